#include "data_sources/whole_unit.h"

#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/source_list.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/unit_sets.h"
#include "framework/modelfile/model_writer.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

// The services in use, with a note of every request to end the program: a loader asks for it
// when it cannot go on, and the load then counts as failed.
class THlidaniKonce : public ui::IServices {
public:
    THlidaniKonce() : dalsi_(ui::SetServices(this)) {}
    ~THlidaniKonce() override { ui::SetServices(dalsi_); }
    THlidaniKonce(const THlidaniKonce&) = delete;
    THlidaniKonce& operator=(const THlidaniKonce&) = delete;
    bool Konec() const { return konec_; }

    void ShowMessage(const std::string& text) override { Dalsi().ShowMessage(text); }
    ui::Answer MessageBox(const ui::Message& message) override { return Dalsi().MessageBox(message); }
    void Beep() override { Dalsi().Beep(); }
    std::optional<std::string> ChooseFile(const ui::FileChoice& c) override { return Dalsi().ChooseFile(c); }
    std::optional<std::string> ChooseDirectory(const ui::FileChoice& c) override { return Dalsi().ChooseDirectory(c); }
    bool PrinterSetup(ui::PrinterChoice& c) override { return Dalsi().PrinterSetup(c); }
    std::optional<std::string> FindText(const std::string& s) override { return Dalsi().FindText(s); }
    bool ChooseFont(ui::FontChoice& f) override { return Dalsi().ChooseFont(f); }
    std::optional<ui::LoginAnswer> Login(const ui::LoginQuestion& q) override { return Dalsi().Login(q); }
    void ProcessMessages() override { Dalsi().ProcessMessages(); }
    void RequestTerminate() override {
        konec_ = true;
        Dalsi().RequestTerminate();
    }

private:
    ui::IServices& Dalsi() { return dalsi_ ? *dalsi_ : konzole_; }
    ui::IServices* dalsi_;
    ui::ConsoleServices konzole_;
    bool konec_ = false;
};

// While it lives, a data module's question for its data directory answers the directory given.
class TOdpovedAdresarem {
public:
    explicit TOdpovedAdresarem(std::string adresar)
        : predchozi_(NastavVyhledavacAdresare([adresar = std::move(adresar)](const TDotazNaAdresar&) { return adresar; })) {}
    ~TOdpovedAdresarem() { NastavVyhledavacAdresare(predchozi_); }
    TOdpovedAdresarem(const TOdpovedAdresarem&) = delete;
    TOdpovedAdresarem& operator=(const TOdpovedAdresarem&) = delete;

private:
    TVyhledavacAdresare predchozi_;
};

int Pocet(TEntity* mnozina) {
    return mnozina ? mnozina->GetCount() : 0;
}

template <class T, class F>
void Kazdy(TEntity* mnozina, F f) {
    if (!mnozina) return;
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<T>(mnozina->GetElement(i))) f(*prvek);
}

}  // namespace

template <class F>
void TCelyCelek::Faze(const char* nazev, F krok) {
    const auto od = std::chrono::steady_clock::now();
    krok();
    faze_.push_back({nazev, std::chrono::duration<double>(std::chrono::steady_clock::now() - od).count()});
}

TCelyCelek::TCelyCelek(const std::string& zadany)
    : celek_(std::make_unique<TLesniCelek>()), koren_(std::make_unique<TOwnerEntity>()) {
    // The choice of the data moves the current directory to the programs' one.
    const std::string adresar = zadany.empty() ? zadany : fs::absolute(zadany).string();
    koren_->SetName("LHC2QRM");
    if (!os::DirectoryExists(adresar)) throw rtl::Exception("no directory " + adresar);
    THlidaniKonce hlidani;
    TOdpovedAdresarem odpoved(adresar);
    auto hlidej = [&](const char* co) {
        if (hlidani.Konec()) throw rtl::Exception(std::string(co) + " stopped: the data of " + adresar + " cannot be loaded");
    };
    // Tables without the storey share are accepted, as the field notebook accepts them: the
    // older generation has none.
    Faze("VyberZdrojDat", [&] { celek_->VyberZdrojDat(false, adresar, false, true); });
    hlidej("the choice of the data");
    const int druh = celek_->GetZdrojDat();
    if (druh == TObecnyLesniPrvek::ZdrojNeznamy) throw rtl::Exception("no forest unit data recognised in " + adresar);
    Faze("NactiLHC", [&] {
        if (druh != 0) return celek_->NactiLHC();
        // Old LHP 160 files are listed while their head is read, which also reads the first
        // compartment: the unit keeps the head only, the compartments come by the list.
        celek_->ObnovANactiVse();
        celek_->GetLHC()->GetOddeleniMN()->ZrusVsechnyPrvky();
    });
    hlidej("reading the unit head");
    koren_->SetNextElement(celek_->GetLHC());
    Faze("SeznamOddeleni", [&] {
        if (TSeznamRetezcu* s = celek_->SeznamOddeleni()) seznam_ = s->Radky;
    });
    hlidej("listing the compartments");
    Faze("NactiOddeleni", [&] {
        for (const std::string& radek : seznam_) {
            // Held by the root at once, so that a failure below frees it with the rest.
            TOddeleni* oddeleni = celek_->NactiOddeleni(rtl::StrToInt(rtl::Trim(radek)));
            if (oddeleni) koren_->SetNextElement(oddeleni);
            hlidej("reading the compartments");
            if (!oddeleni) throw rtl::Exception("compartment \"" + radek + "\" of the list cannot be read from " + adresar);
        }
    });
}

TCelyCelek::~TCelyCelek() {
    // The root lets go of the head before the unit that owns it goes.
    koren_.reset();
    celek_.reset();
}

TPoctyCelku TCelyCelek::Pocty() {
    TPoctyCelku p;
    Kazdy<TOddeleni>(koren_.get(), [&](TOddeleni& o) {
        ++p.oddeleni;
        Kazdy<TDilec>(o.DilecMN(), [&](TDilec& d) {
            ++p.dilce;
            Kazdy<TPorost>(d.GetPorostMN(), [&](TPorost& por) {
                ++p.porosty;
                // Counting makes no set: a stand without the land rows keeps none.
                p.bezlesi += Pocet(por.BezlesiMNKdyzJe());
                p.jinePozemky += Pocet(por.JinyPozemekMNKdyzJe());
                p.ostatni += Pocet(por.OstatniMNKdyzJe());
                Kazdy<TPorostniSkupina>(por.GetPorostniSkupinaMN(), [&](TPorostniSkupina& s) {
                    ++p.skupiny;
                    Kazdy<TEtaz>(s.GetEtazMN(), [&](TEtaz& e) {
                        ++p.etaze;
                        Kazdy<TDrevina>(e.GetDrevinaMN(), [&](TDrevina& dr) {
                            ++p.dreviny;
                            p.poskozeni += Pocet(dr.PoskozeniMNKdyzJe());
                        });
                    });
                });
            });
        });
    });
    return p;
}

void TCelyCelek::Uloz(const std::string& soubor) {
    const fs::path cil(soubor);
    fs::path docasny = cil;
    docasny += ".part";
    RegisterWholeUnitClasses();
    Faze("TSave", [&] {
        try {
            TSave ukladac;
            ukladac.FileName = docasny.string();
            ukladac.NoProgress = true;
            ukladac.SetInput(koren_.get());
            ukladac.DoIt();
            fs::rename(docasny, cil);
        } catch (...) {
            std::error_code ec;
            fs::remove(docasny, ec);
            throw;
        }
    });
}

long SpickaPametiKB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}
