/*
 * Loads a forest unit compartment by compartment from the PP, BZL and JP files of one directory,
 * with a head file and code lists added for IS 98. Opening builds a reader and an importer for
 * each file and keeps them in standard_, which the later steps share. Stored lists or a first scan
 * supply the byte offsets at which compartments start; a compartment asked for by number is
 * reached by moving the readers there, and the merge then turns their current rows into a new
 * compartment. Between calls each reader rests on its first row not yet imported, so reading on in
 * sequence needs no repositioning. Until a directory has been opened, JeKonecDatIS reports the end
 * of the data.
 */
#include "data_sources/standard_driver.h"

#include <algorithm>
#include <array>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/standard_files.h"
#include "data_sources/standard_import.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/unit_sets.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

// Constructor and destructor are defined here because the header only forward-declares the reader
// and importer types, and unique_ptr needs the complete type to delete its object.
TSouboryStandardu::TSouboryStandardu() = default;
TSouboryStandardu::~TSouboryStandardu() = default;

namespace {

// Stands in AdresarStandardu as a marker instead of a path; OtevriStandard compares with it to
// decide whether to ask for the directory.
const char* const kVyberSiSam = "Vyber si sam.";
// A reader at its end, when the smallest compartment is sought.
constexpr std::int32_t kZaKoncem = 30000;

// The file of the standard directory, found without regard to case.
std::string Soubor(const std::string& adresar, const std::string& jmeno) {
    // A file that does not exist still yields a path. The reader made from it opens nothing and
    // stands at its end from the start, so a directory without, say, JP.FST is read as one whose
    // JP has no rows.
    const std::string cesta = adresar + "\\" + jmeno;
    if (auto nalezeny = os::FindExisting(cesta)) return nalezeny->string();
    return os::NativePath(cesta).string();
}

// The separator is copied from the reader here, so the reader must have read its header before its
// importer is made. The importer keeps a plain pointer to the root and does not own it.
std::unique_ptr<TImportStandardPP_FST> Importer(TLesniCelek& celek, const TPrenasecZeStandarduData& ctecka,
                                                const std::string& jmeno, const std::string& puvod) {
    auto import = std::make_unique<TImportStandardPP_FST>();
    import->LesniCelek = &celek;
    import->Oddelovac = ctecka.OddelovacMeziNasobnymiHodnotami;
    import->JmenoTextFile = jmeno;
    import->PUVOD_DAT_PP = puvod;
    return import;
}

// The offset listed for the compartment ("  7=120"); -1 when the list lacks it.
std::int64_t Pozice(const TSeznamRetezcu* seznam, const std::string& klic) {
    // The key must match from the first character and be followed directly by '='. With the key "
    // 7", the row "  7=120" gives 120, while " 17=300" differs in its second character and is
    // passed over.
    if (!seznam) return -1;
    for (const auto& radek : seznam->Radky)
        if (radek.size() > klic.size() && radek.compare(0, klic.size(), klic) == 0 && radek[klic.size()] == '=')
            return RetezecNaCele(radek.substr(klic.size() + 1));
    return -1;
}

// The offset of the first compartment after the number that the list holds; -1 when none.
std::int64_t PoziceDalsiho(const TSeznamRetezcu* seznam, std::int32_t cislo) {
    if (!seznam) return -1;
    // The rows need not be in order, because the smallest number above cislo is sought over the
    // whole list. For cislo 5 and the rows 3=50, 9=400, 7=210, the first is skipped, 9 is taken
    // for want of another, and 7 then replaces it, giving 210. A negative pozice means that
    // nothing has been found yet.
    std::int32_t nejblizsi = 0;
    std::int64_t pozice = -1;
    for (const auto& radek : seznam->Radky) {
        const std::int32_t c = RetezecNaCele(PredZnakem(radek, '='));
        if (c > cislo && (pozice < 0 || c < nejblizsi)) {
            nejblizsi = c;
            pozice = RetezecNaCele(ZaZnakem(radek, '='));
        }
    }
    return pozice;
}

// Gives a reader at its end the value 30000, so that it loses the search for the minimum to a
// reader that still holds a lower number.
std::int32_t Oddeleni(TPrenasecZeStandarduData& r) { return r.GetKonec() ? kZaKoncem : r.GetCisloOddeleni(); }

// The items shown for a row: the row's values of the items joined by commas.
std::string Polozky(TPrenasecZeStandarduData& r, std::initializer_list<int> polozky) {
    // The comma depends on the text gathered so far, not on the item's place: the values "1", "",
    // "B" give "1,,B", but empty values at the beginning leave no comma behind.
    std::string text;
    for (int p : polozky) text += (text.empty() ? "" : ",") + r.HodnotaPolozky(p);
    return text;
}

// Both passes over the reader's current row, each after its progress text. Without a progress
// edit nobody sees the texts: they are not made, and only the message loop runs.
template <class TPopis>
void Importuj(TImportStandardPP_FST& import, TPrenasecZeStandarduData& ctecka, const std::string& nastavuju,
              const std::string& nacitam, TPopis popis, TPrubehEdit* prubeh) {
    // The description is made once, before the first pass, and serves both progress texts. The
    // reader does not move between the passes: both see the same row, first with Nastavuj on and
    // then with it off, and SetInput is called anew before each DoIt.
    const std::string text = prubeh ? popis(ctecka) : std::string();
    import.Nastavuj = true;
    import.SetInput(&ctecka);
    ZobrazPrubeh(prubeh ? nastavuju + text : std::string(), prubeh);
    import.DoIt();
    import.Nastavuj = false;
    import.SetInput(&ctecka);
    ZobrazPrubeh(prubeh ? nacitam + text : std::string(), prubeh);
    import.DoIt();
}

}  // namespace

// ---- opening ------------------------------------------------------------------------------------

bool TLesniCelek::OtevriStandardIS97() { return OtevriStandard(false); }
bool TLesniCelek::OtevriStandardIS98() { return OtevriStandard(true); }

// Returns true only when a new set of readers and importers has been put in standard_. When the
// directory does not exist, the user gets a message and the set opened earlier stays in place.
bool TLesniCelek::OtevriStandard(bool is98) {
    if (AdresarStandardu == kVyberSiSam) {
        std::string adresar;
        VyberAdresarStandardu(adresar);
        // The answer replaces the marker, so a later opening does not ask again. A selection that
        // brought nothing is stored too and goes through the same directory test below.
        AdresarStandardu = adresar;
    }
    if (!os::DirectoryExists(AdresarStandardu)) {
        ui::ShowMessage("Adresář ISkarn \"" + AdresarStandardu + "\" neexistuje.");
        return false;
    }
    const std::string& adr = AdresarStandardu;
    if (is98) {
        // Only IS 98 brings code lists. They are filled before the data files are opened, and a
        // null set is skipped.
        TCiselQuira* cq = CiselQuira();
        const std::array<std::pair<const char*, TLesniMnozina*>, 5> seznamy{{
                {"Cis_051.FST", cq->GetCisHsMN()},
                {"Cis_052.FST", cq->GetOrgUrMN(1)},
                {"Cis_053.FST", cq->GetOrgUrMN(2)},
                {"Cis_054.FST", cq->GetOLHMN()},
                {"Cis_055.FST", cq->GetKatastryMN()},
        }};
        // Code lists that came with other data stay.
        for (const auto& [jmeno, mnozina] : seznamy)
            if (mnozina && mnozina->GetCount() == 0) NactiCiselnikFST(Soubor(adr, jmeno), mnozina);
        // The owners follow the same rule as the lists above, filled only while empty, but here
        // the file's existence is tested first.
        if (TmajetkyMN* majetky = cq->GetmajetkyMN(); majetky && majetky->GetCount() == 0 && os::FileExists(Soubor(adr, "Maj.FST")))
            NactiMajetkyFST(Soubor(adr, "Maj.FST"), majetky);
    }
    const std::string puvod = is98 ? "IS 98" : "IS 97";
    // The new set is built aside. A reader's constructor can throw when a header count is too
    // large for the file, and standard_ then still holds the previous set.
    auto s = std::make_unique<TSouboryStandardu>();
    s->PP = std::make_unique<TPrenasecZeStandarduData>(Soubor(adr, "PP.FST"));
    s->BZL = std::make_unique<TPrenasecZeStandarduData>(Soubor(adr, "BZL.FST"));
    s->JP = std::make_unique<TPrenasecZeStandarduData>(Soubor(adr, "JP.FST"));
    s->ImportPP = Importer(*this, *s->PP, "PP.FST", puvod);
    s->ImportBZL = Importer(*this, *s->BZL, "BZL.FST", puvod);
    s->ImportJP = Importer(*this, *s->JP, "JP.FST", puvod);
    // LHC and ImportLHC stay null for IS 97, so code that uses them must be guarded by is98.
    if (is98) {
        s->LHC = std::make_unique<TPrenasecZeStandarduData>(Soubor(adr, "LHC.FST"));
        s->ImportLHC = Importer(*this, *s->LHC, "LHC.FST", puvod);
    }
    // Replaces the previous set, which closes its files. Within a set the importers are destroyed
    // before the readers, since members are destroyed in the reverse order of their declaration.
    standard_ = std::move(s);
    return true;
}

// ---- head and lists -----------------------------------------------------------------------------

void TLesniCelek::NactiZacatekIS97() { NactiZacatekIS(false); }
void TLesniCelek::NactiZacatekIS98() { NactiZacatekIS(true); }

// The order matters: the files must be open before the lists are made, and the lists must exist
// before the first compartment can be found. With an empty compartment list the work ends after
// the head row has been read.
void TLesniCelek::NactiZacatekIS(bool is98) {
    if (!OtevriStandard(is98)) return;
    VytvorSeznamyOddeleniIS();
    // The head row is read once here and stays in the reader; NactiOddeleniIS imports that same
    // row again for each compartment without moving on.
    if (is98) standard_->LHC->NactiDalsiRadek();
    if (!seznamOddeleni_ || seznamOddeleni_->Radky.empty()) return;
    // Starts as null because NactiOddeleniIS leaves the pointer untouched when there is nothing to
    // read; the test below relies on that.
    TOddeleni* oddeleni = nullptr;
    NactiOddeleniIS(RetezecNaCele(seznamOddeleni_->Radky.front()), oddeleni, is98);
    // The compartment comes back detached from the unit's set, so it has to be put in here.
    if (oddeleni) GetLHC()->GetOddeleniMN()->SetNextElement(oddeleni);
}

// With PP at 12, BZL at 9 and JP at its end, the result is 9. Without open files, or with the
// three readers at their ends, it is 30000.
std::int32_t TLesniCelek::NejmensiOddeleniIS() {
    if (!standard_) return kZaKoncem;
    return std::min({Oddeleni(*standard_->PP), Oddeleni(*standard_->JP), Oddeleni(*standard_->BZL)});
}

// The head file is not asked: it says nothing about whether compartments remain. Without open
// files the data count as ended.
bool TLesniCelek::JeKonecDatIS() {
    return !standard_ || (standard_->PP->GetKonec() && standard_->BZL->GetKonec() && standard_->JP->GetKonec());
}

// Does nothing unless a list item is attached. Whatever cannot be loaded shows as a missing list
// in VytvorSeznamyOddeleniIS, which then scans the files.
void TLesniCelek::NactiUlozeneSeznamyIS() {
    if (!GetPolozkaSeznamu()) return;
    NactiUlozenySeznamOddeleni();
    NactiSeznam(SeznamPP, "\\PPFST.QRM", true);
    NactiSeznam(SeznamBZL, "\\BZLFST.QRM", true);
    NactiSeznam(SeznamJP, "\\JPFST.QRM", true);
}

void TLesniCelek::VytvorSeznamyOddeleniIS() {
    if (!standard_) return;
    NactiUlozeneSeznamyIS();
    // The four lists count only together: if one is missing, the three position lists are made
    // anew, so that they come from the same scan.
    const bool maSeznamy = SeznamPP && SeznamJP && SeznamBZL && seznamOddeleni_;
    if (maSeznamy && !seznamOddeleni_->Radky.empty()) return;
    // A new pass of a root without stored lists finds the row positions of its first scan and an
    // empty compartment list: the list is then rebuilt from the row positions below.
    if (!maSeznamy) {
        SeznamPP = std::make_unique<TSeznamRetezcu>(false);
        SeznamBZL = std::make_unique<TSeznamRetezcu>(false);
        SeznamJP = std::make_unique<TSeznamRetezcu>(false);
        TSouboryStandardu& s = *standard_;
        std::unique_ptr<TOknoPrubehu> okno;
        if (OknoPrubehu()) okno = OknoPrubehu()();
        if (okno) okno->Zobraz("Načítám seznam oddělení v ISKARN", s.PP->PocetDatovychRadku);
        // One reader with the list it fills. posledni starts at -1 so that the first row is noted
        // even when its number reads as 0.
        struct TCteni {
            TPrenasecZeStandarduData& ctecka;
            TSeznamRetezcu& seznam;
            std::int32_t posledni = -1;
        };
        std::array<TCteni, 3> cteni{{{*s.PP, *SeznamPP}, {*s.BZL, *SeznamBZL}, {*s.JP, *SeznamJP}}};
        for (auto& c : cteni) {
            // For the scan the end is judged by the row count alone, and the columns after ODD are
            // not split, since only the number and the offset are needed. The count is valid
            // because the freshly opened readers start at their first row.
            c.ctecka.konecJenDleRadku = true;
            c.ctecka.cistJenPoODD = true;
            c.ctecka.NactiDalsiRadek();
        }
        // Each round moves every unfinished reader by one row, so files of different lengths
        // simply drop out when they end.
        while (!JeKonecDatIS()) {
            for (auto& c : cteni) {
                if (c.ctecka.GetKonec()) continue;
                if (const std::int32_t odd = c.ctecka.GetCisloOddeleni(); odd != c.posledni) {
                    c.posledni = odd;
                    // SeekRadku is the offset at which the current row starts. Rows of
                    // compartments 1, 1, 2 at offsets 100, 150, 210 add 1=100 and 2=210; the
                    // second row adds nothing, as its number equals posledni.
                    PridejJmenoHodnotuJednou(c.seznam.Radky, rtl::IntToStr(odd), rtl::IntToStr(c.ctecka.SeekRadku));
                }
                c.ctecka.NactiDalsiRadek();
                // Only PP drives the progress window, whose range was set from the PP row count,
                // and only at each fiftieth row.
                if (&c.ctecka == s.PP.get() && okno && s.PP->CisloNactenehoRadku % 50 == 0)
                    okno->NastavPrubeh(s.PP->CisloNactenehoRadku);
            }
        }
        // Full reading must be switched on again, or the later import would find the columns after
        // ODD unfilled. The readers are left at their ends; NactiOddeleniIS moves them before use.
        for (auto& c : cteni) {
            c.ctecka.konecJenDleRadku = false;
            c.ctecka.cistJenPoODD = false;
        }
    }
    // The compartment list takes the part before '=' from the three position lists, so a
    // compartment that occurs in just one of the files is listed too.
    auto seznam = std::make_unique<TSeznamRetezcu>(true);
    for (const TSeznamRetezcu* s : {SeznamPP.get(), SeznamJP.get(), SeznamBZL.get()})
        for (const auto& radek : s->Radky) seznam->Pridej(PredZnakem(radek, '='));
    seznamOddeleni_ = std::move(seznam);
    UlozSeznamyOddeleni();
}

// ---- one compartment ----------------------------------------------------------------------------

void TLesniCelek::NactiOddeleniIS97(std::int32_t cislo, TOddeleni*& oddeleni) { NactiOddeleniIS(cislo, oddeleni, false); }
void TLesniCelek::NactiOddeleniIS98(std::int32_t cislo, TOddeleni*& oddeleni) { NactiOddeleniIS(cislo, oddeleni, true); }

// Leaves oddeleni as it was when no files are open or when the readers stand at their ends after
// the move, so the caller should set it to null beforehand.
void TLesniCelek::NactiOddeleniIS(std::int32_t cislo, TOddeleni*& oddeleni, bool is98) {
    if (!standard_) return;
    TSouboryStandardu& s = *standard_;
    // The number gets the form used in the lists, because Pozice compares text and not values.
    const std::string klic = CisloOddeleniDoSeznamu(rtl::IntToStr(cislo));
    const std::array<std::pair<TPrenasecZeStandarduData*, const TSeznamRetezcu*>, 3> cteni{
            {{s.PP.get(), SeznamPP.get()}, {s.BZL.get(), SeznamBZL.get()}, {s.JP.get(), SeznamJP.get()}}};
    // Tells a compartment missing from one file from a number unknown to all three. Only in the
    // first case may a reader go on to a later compartment; otherwise a request for an unknown
    // number would read some other one.
    const bool nekdeJe = std::any_of(cteni.begin(), cteni.end(), [&](const auto& c) { return Pozice(c.second, klic) >= 0; });
    for (const auto& [ctecka, seznam] : cteni) {
        // The structured bindings are captured under copies of their own, since C++17 does not let
        // a lambda capture them directly.
        auto presun = [&, ctecka = ctecka, seznam = seznam] {
            std::int64_t pozice = Pozice(seznam, klic);
            // If 5 is listed for PP but BZL lists only 3=50 and 9=400, BZL goes to offset 400 and
            // waits there at compartment 9.
            if (pozice < 0 && nekdeJe) pozice = PoziceDalsiho(seznam, cislo);
            ctecka->PresunNa(pozice);
            // The move only sets the position. The row must be read before the reader can tell its
            // compartment number, and a reader sent to the end learns only by this read that it is
            // there.
            ctecka->NactiDalsiRadek();
        };
        // A failure while moving JP is dropped for IS 97 only; the other moves pass theirs on to
        // the caller.
        if (!is98 && ctecka == s.JP.get()) {
            try {
                presun();
            } catch (const std::exception&) {
            }
        } else {
            presun();
        }
    }
    if (is98) {
        // The unit's head is set again from the LHC row.
        s.ImportLHC->Nastavuj = true;
        // The LHC reader is not moved and still holds the row read in NactiZacatekIS.
        s.ImportLHC->SetInput(s.LHC.get());
        s.ImportLHC->DoIt();
    }
    if (!JeKonecDatIS()) NactiDalsiOddeleniIS(oddeleni, true, is98);
}

void TLesniCelek::NactiDalsiOddeleniIS97(TOddeleni*& oddeleni, bool ukazovatPrubeh) {
    NactiDalsiOddeleniIS(oddeleni, ukazovatPrubeh, false);
}
void TLesniCelek::NactiDalsiOddeleniIS98(TOddeleni*& oddeleni, bool ukazovatPrubeh) {
    NactiDalsiOddeleniIS(oddeleni, ukazovatPrubeh, true);
}

namespace {

// The unit's compartment set as a workspace: the compartment held is put aside and comes back
// afterwards, whatever happens; a compartment not taken by the reader is freed.
class TPracovniOddeleni {
public:
    // The previous compartment is taken out of the set without being freed, and the current
    // element is cleared so that GetOddeleni no longer returns it.
    explicit TPracovniOddeleni(TOddeleniMN& mnozina) : mnozina_(mnozina), predchozi_(mnozina.GetOddeleni()) {
        if (predchozi_) {
            mnozina_.SetElementToRemove(predchozi_);
            mnozina_.SetAktualniPrvek(nullptr);
        }
    }
    // After Vezmi the set has no current compartment and nothing is freed. If an exception or an
    // early return came first, the unfinished compartment is still there and is freed before the
    // previous one goes back.
    ~TPracovniOddeleni() {
        if (TOddeleni* zbyle = mnozina_.GetOddeleni()) mnozina_.FreeElement(zbyle);
        mnozina_.SetAktualniPrvek(nullptr);
        if (predchozi_) mnozina_.SetNextElement(predchozi_);
    }
    // A copy would put the same compartment back a second time, so copying is ruled out.
    TPracovniOddeleni(const TPracovniOddeleni&) = delete;
    TPracovniOddeleni& operator=(const TPracovniOddeleni&) = delete;
    // Takes the compartment read out of the set; it is the caller's.
    TOddeleni* Vezmi() {
        // Clearing the current element passes ownership to the caller: the destructor would
        // otherwise find this compartment and free it.
        TOddeleni* vysledek = mnozina_.GetOddeleni();
        if (vysledek) mnozina_.SetElementToRemove(vysledek);
        mnozina_.SetAktualniPrvek(nullptr);
        return vysledek;
    }

private:
    TOddeleniMN& mnozina_;
    // Null when the set held no compartment; the destructor then leaves the set without one.
    TOddeleni* predchozi_;
};

}  // namespace

// Imports the rows of the lowest compartment number at which the readers stand. Callers should ask
// JeKonecDatIS first: with the three readers at their ends that number would be 30000 and an empty
// compartment would be made.
void TLesniCelek::NactiDalsiOddeleniIS(TOddeleni*& oddeleni, bool ukazovatPrubeh, bool is98) {
    if (!standard_) return;
    TSouboryStandardu& s = *standard_;
    TPrenasecZeStandarduData &pp = *s.PP, &bzl = *s.BZL, &jp = *s.JP;
    // The compartment is made below, once for the three files, so the importers are told not to
    // make their own.
    for (auto* import : {s.ImportPP.get(), s.ImportJP.get(), s.ImportBZL.get()}) import->NevytvaretNoveOddeleni = true;

    TOddeleniMN& mnozina = *GetLHC()->GetOddeleniMN();
    // From here on, every way out, including an exception, restores the set through this object's
    // destructor.
    TPracovniOddeleni prace(mnozina);
    const std::int32_t n = NejmensiOddeleniIS();
    mnozina.SetNovyPrvekVzdy(rtl::IntToStr(n));
    TOddeleni* nove = mnozina.GetOddeleni();
    if (!nove) return;
    nove->SetODD(n);

    std::unique_ptr<TOknoPrubehu> okno;
    if (ukazovatPrubeh && OknoPrubehu()) okno = OknoPrubehu()();
    if (okno) {
        okno->Zobraz("Načítám  z ZUZOVO98 oddělení " + rtl::IntToStr(nove->ODD), 1000);
        okno->Umisti(200, 200);
    }
    // This test allows equal numbers, while the next one demands a strictly lower one. Together
    // they settle ties: PP goes before BZL, and BZL before JP.
    auto zaKoncem = [](TPrenasecZeStandarduData& r, TPrenasecZeStandarduData& proti) {
        return proti.GetKonec() || r.GetCisloOddeleni() <= proti.GetCisloOddeleni();
    };
    auto mensi = [](TPrenasecZeStandarduData& r, TPrenasecZeStandarduData& proti) {
        return proti.GetKonec() || r.GetCisloOddeleni() < proti.GetCisloOddeleni();
    };
    // The rows of one file while they belong to the compartment.
    auto radky = [&](TPrenasecZeStandarduData& r, TImportStandardPP_FST& import, const std::string& nastavuju,
                     const std::string& nacitam, auto popis, bool sPrubehem) {
        // The first row needs no test, as the conditions below admit a reader only when it stands
        // at the lowest number. Each row is imported before the reader moves on, because the
        // importer works from the reader's current row.
        do {
            Importuj(import, r, nastavuju, nacitam, popis, Prubeh);
            r.NactiDalsiRadek();
            if (sPrubehem && okno && r.CisloNactenehoRadku % 10 == 0) {
                try {
                    okno->NastavPrubeh(r.CisloNactenehoRadku);
                } catch (const std::exception&) {
                    // A failure of the progress window ends the reading for IS 97; for IS 98 it
                    // only shows a message and the rows go on.
                    if (!is98) throw;
                    ui::ShowMessage(" bacha Bacha");
                }
            }
        } while (nove->ODD == r.GetCisloOddeleni() && !r.GetKonec());
    };
    // Rows of the areal files join the compartment being read (or one stored already).
    auto brana = [&](TPrenasecZeStandarduData& r) {
        // The importers write to the unit's current compartment, so an areal row with another
        // number is kept out while that compartment is not yet stored.
        TOddeleni* aktualni = GetLHC()->GetOddeleni();
        return !aktualni || aktualni->Ulozeno || aktualni->ODD == r.GetCisloOddeleni();
    };

    // With PP at 5, 5, 6, BZL at 5, 7 and JP at 5, 8, PP passes with 5 against 5 and its two rows
    // are read, which leaves it at 6. BZL then passes with 5 < 6, moves to 7, and JP passes with 5
    // < 6 and 5 < 7. The order of the three blocks is therefore part of the merge.
    if (!pp.GetKonec() && zaKoncem(pp, bzl) && zaKoncem(pp, jp)) {
        ZobrazPrubeh("Z IS karn načítám oddělení " + rtl::IntToStr(pp.GetCisloOddeleni()), Prubeh);
        radky(pp, *s.ImportPP, "Z IS karn nastavuju PP ", "Z IS karn načítám PP ",
              [](TPrenasecZeStandarduData& r) { return "\"" + Polozky(r, {7, 8, 9, 22, 37, 62}) + "\""; }, true);
    }
    if (!bzl.GetKonec() && mensi(bzl, pp) && zaKoncem(bzl, jp) && brana(bzl))
        radky(bzl, *s.ImportBZL, "Z IS karn nastavuju BZL", "Z IS karn načítám BZL",
              [](TPrenasecZeStandarduData& r) {
                  return "\"" + Polozky(r, {7, 8, 9}) + ",Bezlesi \"" + r.HodnotaPolozky(82) + "\"";
              }, false);
    if (!jp.GetKonec() && mensi(jp, pp) && mensi(jp, bzl) && brana(jp))
        radky(jp, *s.ImportJP, "Z IS karn nastavuju JINY POZ ", "Z IS karn načítám JINY POZ ",
              [](TPrenasecZeStandarduData& r) {
                  return "\"" + Polozky(r, {7, 8, 9}) + ",JINY \"" + r.HodnotaPolozky(87) + "\"";
              }, false);

    // Reached only when the rows were read without failure; otherwise oddeleni keeps its old
    // value. The compartment must be taken before prace goes out of scope.
    oddeleni = prace.Vezmi();
    okno.reset();
    NastavPrvniPrvkyRekurz(oddeleni);
}

// ---- seams of the dispatch ----------------------------------------------------------------------

void PripojZavadecStandardu() {
    // Kind 3 is read as IS 97, kinds 4 and 8 as IS 98. The lambdas capture is98 by value because
    // they outlive the loop.
    for (std::uint8_t druh : {3, 4, 8}) {
        const bool is98 = druh != 3;
        auto& z = ZavadecZdroje(druh);
        z.NactiLHC = [is98](TLesniCelek& c) { is98 ? c.NactiZacatekIS98() : c.NactiZacatekIS97(); };
        z.NactiZacatek = z.NactiLHC;
        // The result is null when nothing was read for the number; otherwise the caller receives a
        // compartment that is no longer in the unit's set.
        z.NactiOddeleni = [is98](TLesniCelek& c, std::int32_t cislo) {
            TOddeleni* oddeleni = nullptr;
            is98 ? c.NactiOddeleniIS98(cislo, oddeleni) : c.NactiOddeleniIS97(cislo, oddeleni);
            return oddeleni;
        };
        z.JeKonecDat = [](TLesniCelek& c) { return c.JeKonecDatIS(); };
        z.NactiDalsiOddeleni = [is98](TLesniCelek& c, bool ukazovatPrubeh) {
            TOddeleni* oddeleni = nullptr;
            is98 ? c.NactiDalsiOddeleniIS98(oddeleni, ukazovatPrubeh) : c.NactiDalsiOddeleniIS97(oddeleni, ukazovatPrubeh);
            return oddeleni;
        };
    }
}
