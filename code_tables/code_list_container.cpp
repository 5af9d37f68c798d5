/*
 * Builds the container's sets from one table of classes and names, and gives typed access to them.
 * Each getter goes through Misto, which resolves the stored reference number anew on every call,
 * so a set put in by NastavMisto is seen at once. The decision types are filled separately from a
 * database table into the set that is in their place at that moment. Small helpers for text lists
 * and the registration of the classes complete it.
 */
#include "code_tables/code_list_container.h"

#include <exception>

#include "code_tables/decision_rows.h"
#include "code_tables/management_sets.h"
#include "code_tables/mzd_table.h"
#include "code_tables/national_park_rows.h"
#include "code_tables/ownerships.h"
#include "shared_routines/shared_utils.h"
#include "forest_model/element_data.h"
#include "framework/registry/class_registry.h"
#include "platform/db/table.h"
#include "platform/ui/service/ui_service.h"

// Only Kod loses its blanks and no separator is put between the parts: "A" and "1 2" give "A12".
// The hyphenated key in NactiTypyRozhodnuti is a different one.
std::string TTypRozhodnuti::GetJedinecnyTyp() const { return Typ_Dokum + BezMezer(Kod); }

TPoznNmdDto::TPoznNmdDto() {
    for (int i = 0; i < 3; ++i) SetNextElement(new TVybTextMN());
}

// Walks the list item by item, so "B" is not found in "A1, B2" but "B2" is. A value containing a
// blank never matches, as the list has lost its own. An empty value matches an empty item, such as
// the one after a closing comma.
bool JeVSeznamuCarkou(const std::string& seznam, const std::string& hodnota) {
    const std::string s = BezMezer(seznam);
    if (s.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t carka = s.find(',', start);
        if (s.compare(start, carka == std::string::npos ? std::string::npos : carka - start, hodnota) == 0)
            return true;
        if (carka == std::string::npos) return false;
        start = carka + 1;
    }
}

// The two felling tables are one.
int ProcentoTezbyZTabulky(int vek, int obmyti, int obnovniDoba) {
    return ProcentoTODleObmytiObnovy(vek, obmyti, obnovniDoba);
}

// Container ------------------------------------------------------------------------------------

namespace {

// The class is held as a function, so ClassOf runs when a place is used and not when the table is
// initialised.
struct TPopisMista {
    TClass (*trida)();
    const char* jmeno;  // nullptr: the class name
};

template <class S>
TClass Trida() {
    return ClassOf<S>();
}

// Indexed by TMisto, so the rows must keep the order of the enum: mOrgUr2 is 9 and finds the tenth
// row. The three organisational levels share a class and are told apart by their names alone.
const TPopisMista kMista[TCiselQuira::PocetMist] = {
    {&Trida<THospSoubPhsMN>, nullptr}, {&Trida<TLesTypPhsMN>, nullptr},   {&Trida<TDrKtgPhsMN>, nullptr},
    {&Trida<TSpecPodHSPhsMN>, nullptr}, {&Trida<TProbirkaPhsMN>, nullptr}, {&Trida<TDunvaRSHMN>, nullptr},
    {&Trida<TCisHsMN>, nullptr},        {&Trida<TMZDHospSoubMN>, nullptr}, {&Trida<TOrgUrMN>, "OrgUr1MN"},
    {&Trida<TOrgUrMN>, "OrgUr2MN"},     {&Trida<TOrgUrMN>, "OrgUr3MN"},    {&Trida<TCisSCHUMN>, "CisSCHUMN"},
    {&Trida<TOLHMN>, nullptr},          {&Trida<TKodPopisMN>, "katastryMN"}, {&Trida<TmajetkyMN>, nullptr},
    {&Trida<TTypRozhodnutiMN>, nullptr},
};

}  // namespace

TCiselQuira::TCiselQuira() {
    for (int i = 0; i < PocetMist; ++i) {
        // Each set is recorded twice: as a child, and by number in its place. The two are
        // independent, so changing a place later does not change the children.
        auto* mnozina = As<TLesniMnozina>(CreateElement(kMista[i].trida()));
        if (kMista[i].jmeno) mnozina->SetName(kMista[i].jmeno);
        mista_[i] = ReferenceNumberOf(mnozina);
        SetNextElement(mnozina);
    }
}

TClass TCiselQuira::TridaMista(TMisto misto) { return kMista[misto].trida(); }

// The pointer holds only for the moment; fetch it again after sets have been freed or replaced.
TLesniMnozina* TCiselQuira::Misto(TMisto misto) const {
    return As<TLesniMnozina>(ObjectOfReferenceNumber(mista_[misto]));
}

// A set of a derived class is accepted too. The set that was in the place is neither freed nor
// removed from the children here.
bool TCiselQuira::NastavMisto(TMisto misto, TLesniMnozina* mnozina) {
    if (mnozina && !mnozina->InheritsFrom(TridaMista(misto))) return false;
    mista_[misto] = mnozina ? ReferenceNumberOf(mnozina) : 0;
    return true;
}

THospSoubPhsMN* TCiselQuira::GetHospSoubPhsMN() const { return MistoTridy<THospSoubPhsMN>(mHospSoubPhs); }
TLesTypPhsMN* TCiselQuira::GetLesTypPhsMN() const { return MistoTridy<TLesTypPhsMN>(mLesTypPhs); }
TDrKtgPhsMN* TCiselQuira::GetDrKtgPhsMN() const { return MistoTridy<TDrKtgPhsMN>(mDrKtgPhs); }
TSpecPodHSPhsMN* TCiselQuira::GetSpecPodHSPhsMN() const { return MistoTridy<TSpecPodHSPhsMN>(mSpecPodHSPhs); }
TProbirkaPhsMN* TCiselQuira::GetProbirkaPhsMN() const { return MistoTridy<TProbirkaPhsMN>(mProbirkaPhs); }
TDunvaRSHMN* TCiselQuira::GetDunvaRSHMN() const { return MistoTridy<TDunvaRSHMN>(mDunvaRSH); }
TCisHsMN* TCiselQuira::GetCisHsMN() const { return MistoTridy<TCisHsMN>(mCisHs); }
TMZDHospSoubMN* TCiselQuira::GetMZDHospSoubMN() const { return MistoTridy<TMZDHospSoubMN>(mMZDHospSoub); }
TOrgUrMN* TCiselQuira::GetOrgUrMN(int uroven) const {
    if (uroven < 1 || uroven > 3) return nullptr;
    // Relies on mOrgUr1 to mOrgUr3 being consecutive: level 2 gives mOrgUr1 + 1, which is mOrgUr2.
    return MistoTridy<TOrgUrMN>(static_cast<TMisto>(mOrgUr1 + uroven - 1));
}
TCisSCHUMN* TCiselQuira::GetCisSCHUMN() const { return MistoTridy<TCisSCHUMN>(mCisSCHU); }
TOLHMN* TCiselQuira::GetOLHMN() const { return MistoTridy<TOLHMN>(mOLH); }
TKodPopisMN* TCiselQuira::GetKatastryMN() const { return MistoTridy<TKodPopisMN>(mKatastry); }
TmajetkyMN* TCiselQuira::GetmajetkyMN() const { return MistoTridy<TmajetkyMN>(mMajetky); }
TTypRozhodnutiMN* TCiselQuira::GetTypyRozhodnutiMN() const { return MistoTridy<TTypRozhodnutiMN>(mTypyRozhodnuti); }

void TCiselQuira::NactiTypyRozhodnuti(const std::string& soubor) {
    // The step reached and the code last overwritten go into the message of a failure.
    std::string krok = "1";
    // Takes the Kod an element held just before a row overwrites it, not the Kod of the row being
    // read.
    std::string predchoziKod;
    db::TTable tabulka;
    tabulka.TableName = soubor;
    // Set before Open, so that the table is opened shared and for reading only.
    tabulka.ReadOnly = true;
    tabulka.Exclusive = false;
    try {
        tabulka.Open();
        krok = "2";
        TTypRozhodnutiMN* typy = GetTypyRozhodnutiMN();
        // With the place of the decision types empty, no row is read and no message appears.
        while (typy && !tabulka.Eof()) {
            krok = "3";
            // Step 3 in a message points here: the key fields could not be read or the element not
            // made.
            typy->SetNovyPrvek(tabulka.FieldByName("Typ_Dokum").AsString() + "-" +
                               tabulka.FieldByName("Kod").AsString());
            if (auto* typ = typy->Aktualni<TTypRozhodnuti>()) {
                krok = "4";
                krok = "5";
                if (db::TField* f = tabulka.FindField("Typ_Dokum")) {
                    krok = "6";
                    typ->Typ_Dokum = f->AsString();
                }
                krok = "7";
                if (db::TField* f = tabulka.FindField("Kod")) {
                    krok = "8";
                    predchoziKod = typ->Kod;
                    typ->Kod = f->AsString();
                }
                krok = "9";
                // A table without this field still gives its types; their Popis stays as it was.
                if (db::TField* f = tabulka.FindField("Popis")) {
                    krok = "10";
                    typ->Popis = f->AsString();
                }
                krok = "11";
                krok = "12";
            }
            krok = "13";
            krok = "14";
            // Step 14 in a message means that moving to the next row failed, after the current one
            // had been stored.
            tabulka.Next();
            krok = "15";
        }
    } catch (const std::exception&) {
        ui::ShowMessage("Problémy v tabulce \"" + soubor + "\". Volejte horkou linku. Pkod=" + predchoziKod +
                        " Krok=" + krok);
    }
    // Stands behind the handler, so it runs after a failure as well as after a full reading.
    tabulka.Close();
}

// Registration ---------------------------------------------------------------------------------

void RegisterCodeListClasses() {
    // The static runs the registration on the first call only; later calls do nothing. Should it
    // throw, the static stays unset and the next call starts again from the top.
    static const bool done = [] {
        // The core and forest base classes go in before the code lists.
        RegisterCoreClasses();
        RegisterForestBaseClasses();
        RegisterElementClass<Tmajetky>();
        RegisterElementClass<TmajetkyMN>();
        RegisterElementClass<TMajPoPorostech>();
        RegisterElementClass<TMajPoPorostechMN>();
        RegisterElementClass<TTransforDleMajiteleMN>();
        RegisterElementClass<TTransforDleMajitele>();
        RegisterElementClass<THospSoubPhsMN>();
        RegisterElementClass<THospSoubPhs>();
        RegisterElementClass<TLesTypPhsMN>();
        RegisterElementClass<TLesTypPhs>();
        RegisterElementClass<TDrKtgPhsMN>();
        RegisterElementClass<TDrKtgPhs>();
        RegisterElementClass<TSpecPodHSPhsMN>();
        RegisterElementClass<TSpecPodHSPhs>();
        RegisterElementClass<TProbirkaPhsMN>();
        RegisterElementClass<TProbirkaPhs>();
        RegisterElementClass<TDunvaRSHMN>();
        RegisterElementClass<TDunvaRSH>();
        RegisterElementClass<TCisHsMN>();
        RegisterElementClass<TCisHs>();
        RegisterElementClass<TVybTextMN>();
        RegisterElementClass<TVybText>();
        RegisterElementClass<TPoznNmdDto>();
        RegisterElementClass<TOLH>();
        RegisterElementClass<TOLHMN>();
        RegisterElementClass<TRadekRozhodnuti>();
        RegisterElementClass<TRadekRozhodnutiMN>();
        return true;
    }();
    (void)done;
}
