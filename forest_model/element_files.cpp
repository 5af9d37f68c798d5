#include "forest_model/element_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "data_sources/startup.h"
#include "forest_model/forest_classes.h"
#include "shared_routines/shared_utils.h"
#include "forest_model/forest_set.h"
#include "framework/modelfile/model_dump.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/system_info.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSekce = "Sdileni";
constexpr const char* kKlic = "Prave_uziva";
// Beside the computer: two users of one computer must not both count as the holder.
constexpr const char* kKlicUzivatele = "Uzivatel";
constexpr const char* kNikdo = "nikdo";

std::string Uvozene(const std::string& text) { return "\"" + text + "\""; }

// The file name part and the folder part (with its separator) of a stored path.
void RozdelCestu(const std::string& path, std::string& slozka, std::string& jmeno) {
    const std::size_t lomitko = path.find_last_of("/\\");
    slozka = lomitko == std::string::npos ? std::string() : path.substr(0, lomitko + 1);
    jmeno = lomitko == std::string::npos ? path : path.substr(lomitko + 1);
}

// The native path of a stored path; raises when it names nothing on this machine.
fs::path Nativni(const std::string& path) {
    fs::path p = os::ResolvePath(path);
    if (p.empty()) throw rtl::Exception("Cesta " + Uvozene(path) + " neexistuje.");
    return p;
}

bool Existuje(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// A name for a file written aside in the folder of Target, unique in this run and process.
fs::path Docasny(const fs::path& cil, const char* druh) {
    static std::atomic<unsigned> counter{0};
    return cil.parent_path() /
           (cil.filename().string() + "." + druh + "~" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
}

void SmazTiche(const fs::path& p) {
    std::error_code ec;
    if (!p.empty()) fs::remove(p, ec);
}

TOtazkaPrevzeti otazka_ = nullptr;

// Above 0 while a kept set is read: the values a file holds never take or release a lock,
// least of all at a path the file names.
thread_local int nacitani_ = 0;
struct TNacitani {
    TNacitani() { ++nacitani_; }
    ~TNacitani() { --nacitani_; }
    TNacitani(const TNacitani&) = delete;
    TNacitani& operator=(const TNacitani&) = delete;
};

bool OtazkaZpravou(const std::string& radek1, const std::string& radek2, const std::string& radek3) {
    // The dialog focuses "Ne": a take-over is never the default.
    return ui::MessageBox(radek1 + "\n" + radek2 + "\n" + radek3, "Dotaz", ui::Icon::Question, ui::Buttons::YesNo, 1) ==
           ui::Answer::Yes;
}

// The lock ------------------------------------------------------------------------------------------

struct TDrzitel {
    std::string pocitac = kNikdo;
    std::string uzivatel;

    bool Nikdo() const { return pocitac == kNikdo; }
    // This computer's, and this user's when the lock says who.
    bool Muj() const { return pocitac == JmenoPocitace() && (uzivatel.empty() || uzivatel == os::UserName()); }
};

TDrzitel CtiDrzitele(const fs::path& zamek) {
    TDrzitel d;
    if (!Existuje(zamek)) return d;
    os::TIniFile ini(zamek.string());
    d.pocitac = ini.ReadString(kSekce, kKlic, kNikdo);
    d.uzivatel = d.Nikdo() ? std::string() : ini.ReadString(kSekce, kKlicUzivatele, "");
    return d;
}

// Written aside and renamed into place, so that a reader never meets a half-written lock.
void ZapisDrzitele(const fs::path& zamek, const std::string& pocitac, const std::string& uzivatel) {
    const fs::path tmp = Docasny(zamek, "zam");
    try {
        if (Existuje(zamek)) fs::copy_file(zamek, tmp, fs::copy_options::overwrite_existing);
        os::TIniFile ini(tmp.string());
        ini.WriteString(kSekce, kKlic, pocitac);
        ini.WriteString(kSekce, kKlicUzivatele, uzivatel);
        fs::rename(tmp, zamek);
    } catch (...) {
        SmazTiche(tmp);
        throw;
    }
}

// Exclusive right to read and change the lock: a file beside it that only one process can
// create. A guard left by a process that died is taken over after a while.
class TZavora {
public:
    explicit TZavora(const fs::path& zamek) : cesta_(zamek.string() + "~") {
        using namespace std::chrono;
        const auto konec = steady_clock::now() + seconds(3);
        for (;;) {
            const int fd = ::open(cesta_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            if (errno != EEXIST) throw rtl::Exception("Nelze vytvořit soubor " + cesta_.string() + ".");
            std::error_code ec;
            const auto kdy = fs::last_write_time(cesta_, ec);
            if (!ec && fs::file_time_type::clock::now() - kdy > seconds(30)) {
                fs::remove(cesta_, ec);
                continue;
            }
            if (steady_clock::now() > konec) throw rtl::Exception("Soubor " + cesta_.string() + " je obsazen.");
            std::this_thread::sleep_for(milliseconds(20));
        }
    }
    ~TZavora() { SmazTiche(cesta_); }
    TZavora(const TZavora&) = delete;
    TZavora& operator=(const TZavora&) = delete;

private:
    fs::path cesta_;
};

}  // namespace

// Names ---------------------------------------------------------------------------------------------

std::string PracovniKopie(const std::string& path) { return Zaloha(path, -1); }

std::string Zaloha(const std::string& path, int cislo) {
    std::string slozka, jmeno;
    RozdelCestu(path, slozka, jmeno);
    return slozka + VlozPredPosledni(jmeno, '.', cislo < 0 ? std::string("nn") : std::to_string(cislo));
}

std::string SouborZamku(const std::string& path) {
    std::string slozka, jmeno;
    RozdelCestu(path, slozka, jmeno);
    return slozka + PredPoslednimZnakem(jmeno, '.') + ".UZI";
}

std::string DrzitelZamku(const std::string& path) {
    const fs::path zamek = os::ResolvePath(SouborZamku(path));
    return zamek.empty() ? std::string(kNikdo) : CtiDrzitele(zamek).pocitac;
}

TOtazkaPrevzeti SetOtazkaPrevzeti(TOtazkaPrevzeti otazka) {
    TOtazkaPrevzeti previous = otazka_;
    otazka_ = otazka;
    return previous;
}

// Loading -------------------------------------------------------------------------------------------

TElement* NactiPrvekZeSouboru(const std::string& path, bool hlasitChybejici) {
    const fs::path model = os::ResolvePath(path);
    const std::string kopieText = PracovniKopie(path);
    const fs::path kopie = os::ResolvePath(kopieText);
    std::string zvolenyText = path;
    fs::path zvoleny = model;
    if (Existuje(kopie)) {
        std::error_code ec1, ec2;
        const bool novejsi = !Existuje(model) || fs::last_write_time(model, ec1) < fs::last_write_time(kopie, ec2);
        if (novejsi) {
            zvolenyText = kopieText;
            zvoleny = kopie;
        } else {
            SmazTiche(kopie);
        }
    }
    if (!Existuje(zvoleny)) {
        // Named as this system spells it, not with the stored path's separators.
        if (hlasitChybejici)
            ui::ShowMessage("Soubor " + Uvozene(zvoleny.empty() ? zvolenyText : zvoleny.string()) + " neexistuje.");
        return nullptr;
    }

    TElement* output = nullptr;
    try {
        std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(zvoleny.string()));
        if (!loader) throw rtl::Exception("no loader");
        TNacitani nacitani;
        loader->DoIt();
        output = loader->GetOutput();
    } catch (...) {
        ui::ShowMessage("Soubor " + Uvozene(zvolenyText) + " nejde načíst jako Qrm.");
        return nullptr;
    }
    if (!output) {
        ui::ShowMessage("Soubor " + Uvozene(zvolenyText) + " nejde načíst jako Qrm.");
        return nullptr;
    }
    auto* root = As<TOwnerEntity>(output);
    if (!root) {
        ui::ShowMessage("Soubor " + Uvozene(zvolenyText) + " neobsahuje TOwnerEntity.");
        delete output;
        return nullptr;
    }
    TElement* result = root;
    if (root->GetName() == "BaUKL") {
        result = root->GetCount() > 0 ? root->GetElement(0) : nullptr;
        if (result) {
            // Held aside while the wrapper goes, in case others in the tree own it too.
            TOwnerEntity holder;
            holder.SetNextElement(result);
            delete root;
            holder.SetElementToRemove(result);
        } else {
            delete root;
        }
    }
    // The lock of a set follows the file it was loaded from, whatever the file says.
    if (auto* mnozina = As<TLesniMnozina>(result)) mnozina->AdresaQrmu = path;
    return result;
}

// Saving --------------------------------------------------------------------------------------------

void UlozMnozinuDoSouboru(TElement* mnozina, const std::string& path, int pocetZaloh) {
    ui::ProcessMessages();
    std::string krok = "0";
    fs::path docasny;
    try {
        krok = "1";
        const fs::path cil = Nativni(path);
        if (cil.has_parent_path()) fs::create_directories(cil.parent_path());

        // The new file is complete before anything of the old ones is touched.
        krok = "3";
        docasny = Docasny(cil, "ukl");
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(docasny.string()));
        if (!saver) throw rtl::Exception("no saver");
        krok = "4";
        saver->SetInput(mnozina);
        krok = "5";
        ui::ProcessMessages();
        krok = "6";
        saver->DoIt();
        krok = "7";
        ui::ProcessMessages();
        krok = "8";
        saver.reset();
        if (!Existuje(docasny)) throw rtl::Exception("nothing written");

        krok = "2";
        for (int i = pocetZaloh - 1; i >= 1; --i) {
            const fs::path zdroj = Nativni(Zaloha(cil.string(), i));
            const fs::path terc = Nativni(Zaloha(cil.string(), i + 1));
            SmazTiche(terc);
            if (Existuje(zdroj)) fs::rename(zdroj, terc);
        }
        if (pocetZaloh >= 1) {
            const fs::path terc = Nativni(Zaloha(cil.string(), 1));
            SmazTiche(terc);
            // Linked rather than moved: the model file stays in place until the new one replaces it.
            if (Existuje(cil)) {
                std::error_code ec;
                fs::create_hard_link(cil, terc, ec);
                if (ec) fs::copy_file(cil, terc);
            }
        }
        fs::rename(docasny, cil);
        docasny.clear();
    } catch (...) {
        SmazTiche(docasny);
        ui::ProcessMessages();
        ui::ShowMessage("Chyba při ukládání do bloku " + Uvozene(path) + "  č." + krok);
    }
    ui::ProcessMessages();
}

// Opening and closing a kept set --------------------------------------------------------------------

void TLesniMnozina::SetPouzeCteni(bool value) {
    if (nacitani_ > 0) {
        PouzeCteni = value;
        return;
    }
    std::string krok = "0";
    std::string adresa;
    try {
        ui::ProcessMessages();
        if (value) {
            krok = "1";
            if (!PouzeCteni && KontrolovatSdileni) {
                krok = "2";
                const fs::path zamek = Nativni(SouborZamku(AdresaQrmu));
                krok = "3";
                TZavora zavora(zamek);
                krok = "4";
                // Another's lock stays as it is.
                if (CtiDrzitele(zamek).Muj()) {
                    krok = "5";
                    ZapisDrzitele(zamek, kNikdo, "");
                }
            }
            krok = "6";
            PouzeCteni = true;
            return;
        }
        if (!KontrolovatSdileni) {
            krok = "7";
            PouzeCteni = false;
            return;
        }
        krok = "10";
        adresa = AdresaQrmu;
        const fs::path zamek = Nativni(SouborZamku(adresa));
        krok = "11";
        TDrzitel drzitel = CtiDrzitele(zamek);
        krok = "12";
        ui::ProcessMessages();
        if (drzitel.Nikdo() || drzitel.Muj()) {
            krok = "13";
            TZavora zavora(zamek);
            krok = "14";
            // Taken by someone else since it was read: that one is asked about below.
            drzitel = CtiDrzitele(zamek);
            if (drzitel.Nikdo() || drzitel.Muj()) {
                krok = "15";
                ZapisDrzitele(zamek, JmenoPocitace(), os::UserName());
                krok = "16";
                ui::ProcessMessages();
                krok = "17";
                PouzeCteni = false;
                return;
            }
        }
        krok = "20";
        TOtazkaPrevzeti otazka = otazka_ ? otazka_ : OtazkaZpravou;
        const bool prepsat = otazka("Soubor " + Uvozene(adresa),
                                    "je uživatelem " + Uvozene(drzitel.pocitac) + " již otevřen pro zápis.",
                                    "Pokud jej přepišete, nemusí se zapsat některé změny. Chcete přesto zapsat?");
        if (prepsat) {
            krok = "21";
            TZavora zavora(zamek);
            krok = "22";
            ZapisDrzitele(zamek, JmenoPocitace(), os::UserName());
            krok = "23";
            PouzeCteni = false;
        } else {
            krok = "24";
            PouzeCteni = true;
        }
    } catch (...) {
        ui::ShowMessage(" chyba v TLesniMnozina.SetPouzeCteni chy=" + krok);
        ui::ShowMessage("AO=" + adresa);
        ui::ShowMessage("historie=" + Historie);
    }
}

int DumpForestModelFile(const std::string& path, std::ostream& out, std::ostream& err) {
    RegisterCommonClasses();
    RegisterWholeUnitClasses();
    return DumpModelFile(path, out, err);
}
