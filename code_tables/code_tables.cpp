/*
 * Keeps one place per table name and answers a name with an open table, or with a wrapper that
 * reads the table through a dataset of its own. A name goes through Misto to its place; Tabulka
 * opens a lazy table there on first read, while NastavTabulku and PrevezmiTabulku fill the place
 * from outside. ObalNa makes the wrappers and copies the path and file name at that moment, so a
 * table handed over later does not reach a wrapper already made. The constant arrays fix the
 * numbering that the maps, places and wrapper slots share.
 */
#include "code_tables/code_tables.h"

#include <unordered_map>

#include "code_tables/database_class.h"
#include "platform/os/paths.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"

namespace {

// One lazy table: the name callers ask for and its file in the folder. Both sides of a name
// comparison are upper-cased, so the mixed spelling in the rows has no effect on the search.
struct TLinaTabulka {
    const char* vlastnost;
    const char* soubor;
};

// The tables opened from the folder on their first read.
constexpr std::array<TLinaTabulka, tciselnik::kLinych> kLine{{
    {"Tb_LT", "Cis_LT.db"},
    {"Tb_SLT", "Cis_SLT.db"},
    {"Tb_Ktg", "Kategori.db"},
    {"tb_nal", "Cis_nale.db"},
    {"tb_tvar", "tvar.db"},
    {"tb_HZ", "Zpusob.db"},
    {"tb_ZJZ", "CIS_ZJZ.DB"},
    {"tb_ZVL_Stat", "ZVL_STAT.DB"},
    {"tb_ZVL_StatZkr", "ZVL_St_Zkr.DB"},  // ZVL_STAT.DB when this file is missing
    {"tb_Druh_vla", "DRUH_VLA.DB"},
    {"Tb_PaOh", "CIS_PAOH.DB"},
    {"tb_LeOb98", "Cis_LeOb.db"},
    {"tb_LeOb99", "CisLeOb99.db"},
    {"tb_Podob", "Cis_Podob.db"},
    {"tb_sdr_por", "SDR_POR.DB"},
    {"tb_Druh_poz", "DRUH_POZ.DB"},
    {"tb_Biotop", "Biotop.DB"},
    {"tb_Pot_vla", "POT_VLA.DB"},
    {"tb_TeTy1", "CIS_TETY.DB"},
    {"tb_PLT", "CIS_PLT.DB"},
    {"tb_EVL", "C_OCHR_EVL.DB"},
    {"tb_ZONA", "C_OCHR_ZONY.DB"},
    {"tb_PO", "C_OCHR_PO.DB"},
    {"tb_CHKO", "C_OCHR_CHKO.DB"},
    {"tb_NP", "C_OCHR_NP.DB"},
    {"tb_NPP", "C_OCHR_NPP.DB"},
    {"tb_NPR", "C_OCHR_NPR.DB"},
    {"tb_PP", "C_OCHR_PP.DB"},
    {"tb_PR", "C_OCHR_PR.DB"},
    {"tb_LVS", "CIS_LVS.DB"},
    {"tb_Gen_PUV", "CIS_Gen_PUV.DB"},
    {"tb_TypManag", "CISManag.DB"},
    {"tb_TechTyp", "technTyp.DB"},
    {"tb_LDU", "CIS_LDU.DB"},
    {"tb_ORP", "ORP.DB"},
    {"tb_KuOrpKraj", "KuOrpKraj.DB"},
    {"tb_KU6a", "KU6.DB"},
    {"tb_KU6b", "KU.DB"},
    {"Tb9_6Win", "9_6_WIN.db"},
    {"tbObce6", "Obce.db"},
    {"tb_Kval_P", "Kval_P.db"},
    {"tb_Duv_tezb", "Duv_Tezb.db"},
    {"Tb_RustTab", "RustTab.DB"},
    {"tb_Druh_Zal", "Druh_Zal.db"},
    {"tb_Dan", "Cis_Dan.db"},
    {"tb_genKl", "Gen_Klas.db"},
    {"tb_imise98", "Imise.db"},
    {"tb_imise99", "Imise99.db"},
    {"Tb_puvod", "PUVOD_DR.DB"},
    {"tb_posk", "Cis_Posk.DB"},
    {"tb_DrevCis", "CIS_DREV.DB"},
    {"TB_Cis_Bezl", "Cis_Bezl.db"},
    {"TB_Cis_Jine", "Cis_Jine.db"},
    {"TB_Cis_Ost", "Cis_ost.db"},
    {"TB_Zp_TEZBY", "Zp_TEZBY.db"},
    {"TB_ODVOZ_TEZ", "ODV_TEZ.db"},
}};

// Position of the tb_ZVL_StatZkr row in kLine, counted from 0. SouborLine tests for it, so a row
// inserted above that one has to move this number too.
constexpr int kZvlStatZkr = 8;
constexpr const char* kZvlStatNahradni = "ZVL_STAT.DB";

// The tables only a data module's hand-over fills.
constexpr std::array<const char*, tciselnik::kDrzenych> kDrzene{{
    "Tb_PorPO", "Tb_PorPR", "Tb_PorPP", "Tb_PorNPP", "Tb_PorNPR", "Tb_PorEVL", "Tb_PorSCHU", "Tb_PorNP",
    "Tb_PorCHKO", "Tb_PorZvl", "Tb_PorKtg", "Tb_PorKtg1", "tb_PLT_LT", "Tb_PorZvlSt", "tb_Majetky", "tb_Katastry",
    "tb_OLH", "Tb_HS", "Tb_OrgUr1", "Tb_OrgUr2", "Tb_OrgUr3", "TB_Mel_Drev",
}};

// One wrapper: its property name, the table it stands over and the settings ObalNa copies into the
// new TDatabaseClass.
struct TObal {
    const char* vlastnost;
    // Has to be a name from kLine or kDrzene; with any other, Misto raises when the wrapper is
    // first read.
    const char* tabulka;
    const char* jmeno;       // "" leaves the element name unset
    // Empty makes the wrapper use NameField as its key, as in the Tb_DrevCisClass row, where CKOD
    // serves for both.
    const char* adresa;      // AdressField
    const char* jmenoPole;   // NameField
};

// The row number is also the slot in obaly_ and the number Publish binds to the property, so the
// order may change only together with kMelDrev.
constexpr std::array<TObal, tciselnik::kObalu> kObaly{{
    {"Tb_LTClass", "Tb_LT", "LT", "KOD", "KOD"},
    {"Tb_SLTClass", "Tb_SLT", "SLT", "KOD", "KOD"},
    {"Tb_KTGClass", "Tb_Ktg", "KATEGORIE", "KOD", "KOD"},
    {"Tb_NalClass", "tb_nal", "NALEHAVOST", "KOD", "KOD"},
    {"Tb_TvarClass", "tb_tvar", "HOSP_TV", "KOD", "KOD"},
    {"Tb_HZClass", "tb_HZ", "HOSP_ZP", "KOD", "KOD"},
    {"Tb_ZJZClass", "tb_ZJZ", "ZJZ", "KOD", "KOD"},
    {"Tb_ZVL_StatClass", "tb_ZVL_Stat", "ZVL_STATUT", "KOD", "KOD"},
    {"Tb_ZVL_StatZkrClass", "tb_ZVL_StatZkr", "ZVL_STATUT", "KOD", "KOD"},
    {"Tb_Druh_vlaClass", "tb_Druh_vla", "DRUH_VLAST", "KOD", "KOD"},
    {"Tb_RustTabClass", "Tb_RustTab", "", "", ""},
    {"Tb_PaOhClass", "Tb_PaOh", "PASMA_OHR", "KOD", "KOD"},
    {"Tb_LeOb98Class", "tb_LeOb98", "LES_OBL", "KOD", "KOD"},
    {"Tb_LeOb99Class", "tb_LeOb99", "LES_OBL", "KOD", "KOD"},
    {"Tb_PodobClass", "tb_Podob", "LES_OBL", "KOD", "KOD"},
    {"Tb_Sdr_porClass", "tb_sdr_por", "Sdr_Por", "KOD", "KOD"},
    {"Tb_Druh_pozClass", "tb_Druh_poz", "DRUH_POZ", "KOD", "KOD"},
    {"Tb_BiotopClass", "tb_Biotop", "popis", "KOD", "KOD"},
    {"Tb_Pot_vlaClass", "tb_Pot_vla", "Pot_Vla", "KOD", "KOD"},
    {"Tb_TetyClass", "tb_TeTy1", "TER_TYPY", "KOD", "KOD"},
    {"Tb_TypManagClass", "tb_TypManag", "TypManag", "KOD", "KOD"},
    {"Tb_LDUClass", "tb_LDU", "LES_URADY", "KOD", "KOD"},
    {"Tb_Kval_PClass", "tb_Kval_P", "KVAL_P", "KOD", "KOD"},
    {"Tb_Duv_tezbClass", "tb_Duv_tezb", "DUV_TEZBY", "KOD", "KOD"},
    {"Tb_Druh_zalClass", "tb_Druh_Zal", "DRUH_ZAL", "KOD", "KOD"},
    {"Tb_DanClass", "tb_Dan", "Dan", "KOD", "KOD"},
    {"Tb_KatastryClass", "tb_Katastry", "Katastry", "KOD", "KOD"},
    {"Tb_OLHClass", "tb_OLH", "OLH", "KOD", "KOD"},
    {"Tb_GenKLClass", "tb_genKl", "GEN_KLAS", "KOD", "KOD"},
    {"Tb_Imise98Class", "tb_imise98", "IMISE", "KOD", "KOD"},
    {"Tb_Imise99Class", "tb_imise99", "IMISE", "KOD", "KOD"},
    {"Tb_PuvodClass", "Tb_puvod", "PUVOD_DR", "KOD", "KOD"},
    {"Tb_PoskClass", "tb_posk", "SKODY", "KOD", "KOD"},
    {"Tb_OrgUr1Class", "Tb_OrgUr1", "OrgUr1", "KOD", "KOD"},
    {"Tb_OrgUr2Class", "Tb_OrgUr2", "OrgUr2", "KOD", "KOD"},
    {"Tb_OrgUr3Class", "Tb_OrgUr3", "OrgUr3", "KOD", "KOD"},
    {"Tb_HSClass", "Tb_HS", "HS", "CISLO_HS", "CISLO_HS"},
    {"Tb_PorKtgClass", "Tb_PorKtg1", "PorKtg", "ID", "ID"},
    {"Tb_MAjetkyClass", "tb_Majetky", "Majetky", "MAJ_KOD", "MAJ_KOD"},
    {"Tb_DrevCisClass", "tb_DrevCis", "DREVINY", "", "CKOD"},
    {"Tb_Mel_DrevClass", "TB_Mel_Drev", "Mel_Drev", "Cislo_HS", "Cislo_HS"},
    {"TB_Cis_BezlClass", "TB_Cis_Bezl", "Cis_bezl", "KOD", "KOD"},
    {"TB_Cis_JineClass", "TB_Cis_Jine", "Cis_Jine", "KOD", "KOD"},
    {"TB_Cis_OstClass", "TB_Cis_Ost", "Cis_ost", "KOD", "KOD"},
    {"TB_Zp_TEZBYClass", "TB_Zp_TEZBY", "Zp_TEZBY", "KOD", "KOD"},
    {"TB_ODVOZ_TEZClass", "TB_ODVOZ_TEZ", "ODVOZ_TEZ", "KOD", "KOD"},
}};

// Position of the Tb_Mel_DrevClass row in kObaly, counted from 0. ObalNa creates the derived class
// at this number and Publish casts to it, so a number that missed the row would give that property
// a class without its extra members.
constexpr int kMelDrev = 40;

// Upper-cased names of the 78 tables to their places (lazy ones first), and of the wrappers.
const std::unordered_map<std::string, int>& PoradiTabulek() {
    // Built on the first call and shared by all registries, since a name has the same place in
    // each. Lazy tables get 0 to 55 and held ones go on from 56, so Tb_PorPO is 56 and TB_Mel_Drev
    // is 77; a comparison with kLinych therefore tells the two kinds apart.
    static const auto poradi = [] {
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < tciselnik::kLinych; ++i) m.emplace(rtl::UpperCase(kLine[i].vlastnost), i);
        for (int i = 0; i < tciselnik::kDrzenych; ++i) m.emplace(rtl::UpperCase(kDrzene[i]), tciselnik::kLinych + i);
        return m;
    }();
    return poradi;
}

const std::unordered_map<std::string, int>& PoradiObalu() {
    static const auto poradi = [] {
        std::unordered_map<std::string, int> m;
        for (int i = 0; i < tciselnik::kObalu; ++i) m.emplace(rtl::UpperCase(kObaly[i].vlastnost), i);
        return m;
    }();
    return poradi;
}

// Held by reference number, so that a destroyed registry reads nil.
std::int32_t gVychoziCiselnik = 0;

}  // namespace

// Gives nil both before a registry is set and after the one that was set has been destroyed,
// because the number is resolved anew on each call.
tciselnik* VychoziCiselnik() { return As<tciselnik>(ObjectOfReferenceNumber(gVychoziCiselnik)); }

// The number is stored before the change is noted, so that whatever looks for its registry again
// afterwards meets the new one.
void NastavVychoziCiselnik(tciselnik* ciselnik) {
    gVychoziCiselnik = ReferenceNumberOf(ciselnik);
    // Elements keep the registry they found (TObecnyLesniPrvek::GetCiselnik).
    NoteModelChange();
}

tciselnik::~tciselnik() = default;

// No separator is put in between, so ApplicationDir has to end with one. The result itself ends
// without one, and SouborLine adds it.
std::string tciselnik::SlozkaCiselniku() { return os::ApplicationDir() + "ciselnik"; }

// Turns a name into its place in three steps: the last name asked, then the spellings met so far,
// then the upper-cased map. Only the last step converts the text. The caches hold place numbers
// and not pointers, which is why they can serve every registry. An unknown name raises and is not
// remembered.
tciselnik::TMisto& tciselnik::Misto(const std::string& jmeno, int* poradi) {
    // The names as the callers spell them, which are few and asked for on every element; a
    // name's place never changes, and the last one is asked again most often.
    static std::string posledni;
    // -1 means that no name has been asked yet; without this test an empty name would match the
    // empty posledni and index the array with -1.
    static int posledniPoradi = -1;
    if (posledniPoradi >= 0 && jmeno == posledni) {
        if (poradi) *poradi = posledniPoradi;
        return mista_[static_cast<std::size_t>(posledniPoradi)];
    }
    static std::unordered_map<std::string, int> podleZapisu;
    auto zapsany = podleZapisu.find(jmeno);
    if (zapsany == podleZapisu.end()) {
        const auto& mapa = PoradiTabulek();
        auto it = mapa.find(rtl::UpperCase(jmeno));
        if (it == mapa.end()) throw rtl::Exception("Číselníky neznají tabulku " + jmeno);
        // Keeps the number of remembered spellings bounded. Clearing loses nothing but time, as
        // the next request for a spelling finds its place through the upper-cased map again.
        if (podleZapisu.size() >= 1024) podleZapisu.clear();
        zapsany = podleZapisu.emplace(jmeno, it->second).first;
    }
    posledni = jmeno;
    posledniPoradi = zapsany->second;
    if (poradi) *poradi = zapsany->second;
    return mista_[static_cast<std::size_t>(zapsany->second)];
}

// Valid for lazy places only, below kLinych. The replacement file is chosen on each call from what
// the folder holds at that time.
std::string tciselnik::SouborLine(int poradi) const {
    const std::string slozka = SlozkaCiselniku() + "/";
    if (poradi == kZvlStatZkr && !os::FileExists(slozka + kLine[kZvlStatZkr].soubor)) return slozka + kZvlStatNahradni;
    return slozka + kLine[static_cast<std::size_t>(poradi)].soubor;
}

db::TTable* tciselnik::Tabulka(const std::string& jmeno) {
    int poradi = 0;
    TMisto& misto = Misto(jmeno, &poradi);
    // Three cases end here: a table is already present, the file was tried before, or the name is
    // a held one, for which there is no file to try.
    if (misto.tabulka || misto.zkouseno || poradi >= kLinych) return misto.tabulka;
    // Set before the attempt, so that a failed opening counts as tried and later reads do not go
    // to the disk again.
    misto.zkouseno = true;
    auto tabulka = std::make_unique<db::TTable>();
    tabulka->TableName = SouborLine(poradi);
    try {
        tabulka->Open();
    } catch (const std::exception&) {
        // A missing, locked or unreadable file reads as no table, silently.
        return nullptr;
    }
    // The place is filled only after Open has succeeded. On failure the local pointer frees the
    // table and the place stays nil.
    misto.tabulka = tabulka.get();
    otevrene_.push_back(std::move(tabulka));
    return misto.tabulka;
}

// With nil, a lazy name that has not been tried yet still opens its file on the next read, while
// one already tried stays empty.
void tciselnik::NastavTabulku(const std::string& jmeno, std::unique_ptr<db::TTable> tabulka) {
    TMisto& misto = Misto(jmeno);
    // This frees the table given earlier under the same name, so pointers that callers took from
    // Tabulka for it end here. A table opened from the folder is not freed, as otevrene_ holds it.
    misto.dana = std::move(tabulka);
    misto.tabulka = misto.dana.get();
}

// Only the answer changes. A table given by NastavTabulku before stays in dana, unused but alive,
// until the next NastavTabulku for the name or the end of the registry.
void tciselnik::PrevezmiTabulku(const std::string& jmeno, db::TTable* tabulka) { Misto(jmeno).tabulka = tabulka; }

void tciselnik::ZapomenTabulku(const db::TTable* tabulka) {
    if (!tabulka) return;
    // The walk does not stop at the first match, because the same table can have been handed over
    // under several names.
    for (auto& misto : mista_)
        if (misto.tabulka == tabulka) misto.tabulka = nullptr;
}

TDatabaseClass* tciselnik::Obal(const std::string& vlastnost) {
    const auto& mapa = PoradiObalu();
    auto it = mapa.find(rtl::UpperCase(vlastnost));
    if (it == mapa.end()) throw rtl::Exception("Číselníky neznají třídu " + vlastnost);
    return ObalNa(it->second);
}

// Needs a number from 0 to kObalu - 1.
TDatabaseClass* tciselnik::ObalNa(int poradi) {
    std::int32_t& odkaz = obaly_[static_cast<std::size_t>(poradi)];
    // The slot holds a reference number and not a pointer, so a wrapper destroyed elsewhere reads
    // nil here and a new one takes its slot.
    if (auto* obal = As<TDatabaseClass>(ObjectOfReferenceNumber(odkaz))) return obal;
    const TObal& popis = kObaly[static_cast<std::size_t>(poradi)];
    TDatabaseClass* obal = poradi == kMelDrev ? new TDatabaseMel_DrevClass() : new TDatabaseClass();
    obal->DataSourceType = dstTable;
    int tabulka = 0;
    // Looks at the place without going through Tabulka, so making a wrapper does not open the
    // registry's table.
    const TMisto& misto = Misto(popis.tabulka, &tabulka);
    // An open table passes on its database and file name, and the wrapper opens the same data
    // separately, which keeps its cursor apart from the registry's. A held name with no table yet
    // leaves both settings empty.
    if (misto.tabulka) {
        obal->DataSourcePath = misto.tabulka->DatabaseName;
        obal->DataSource = misto.tabulka->TableName;
    } else if (tabulka < kLinych) {
        // Not read yet: the file the registry would open.
        obal->DataSource = SouborLine(tabulka);
    }
    if (*popis.jmeno) obal->SetName(popis.jmeno);
    obal->AdressField = popis.adresa;
    obal->NameField = popis.jmenoPole;
    SetNextElement(obal);
    odkaz = ReferenceNumberOf(obal);
    return obal;
}

void tciselnik::Publish(TPublisher<tciselnik>& p) {
    // Each getter captures its own row number and makes the wrapper only when the property is
    // read. The row at kMelDrev is published with its derived type, so that paths can reach DR_ZKR
    // and LT_SLT.
    for (int i = 0; i < kObalu; ++i) {
        if (i == kMelDrev)
            p.Prop(kObaly[i].vlastnost, [i](tciselnik& c) { return static_cast<TDatabaseMel_DrevClass*>(c.ObalNa(i)); })
                .Stored(false);
        else
            p.Prop(kObaly[i].vlastnost, [i](tciselnik& c) { return c.ObalNa(i); }).Stored(false);
    }
}
