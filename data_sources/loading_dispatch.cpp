/*
 * Routes the loading of a forest unit to the reader of its source kind. Kind 0 goes to the LHP 160
 * reader and kind 2 to the Vym98 tables, both called directly; kinds 1, 3, 4, 5, 8 and 9 go
 * through seams, sets of callbacks that must be installed before loading, since an empty callback
 * is passed over. The list of compartments is kept in memory, then sought in a stored file, then
 * read from the source and saved. Compartments of kind 2 are read while the unit's own code tables
 * serve as the default ones.
 */
#include "data_sources/loading_dispatch.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "code_tables/code_tables.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "data_sources/old_lhp160_driver.h"
#include "data_sources/ovr98.h"
#include "data_sources/unit_list.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/values/type_elements.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

// A sorted list stays ordered and free of duplicates: with "  1" and " 10" present, another "  1"
// is dropped and "  2" goes between them. An unsorted list keeps duplicates and the order of
// arrival. Code that writes to Radky directly bypasses this.
void TSeznamRetezcu::Pridej(const std::string& radek) {
    if (!Setrideny) {
        Radky.push_back(radek);
        return;
    }
    auto it = std::lower_bound(Radky.begin(), Radky.end(), radek);
    if (it == Radky.end() || *it != radek) Radky.insert(it, radek);
}

// Padding to three places makes text order agree with number order: "7" becomes "  7" and sorts
// before " 12", whereas bare "7" would come after "12".
std::string CisloOddeleniDoSeznamu(const std::string& cislo) { return DoplnZleva(cislo, 3, ' '); }

TZavadecVym98& ZavadecVym98() {
    static TZavadecVym98 zavadec;
    return zavadec;
}

// Returns the shared slot itself, so installers fill it in place. Kinds 0 and 2 have no seam
// because the unit's methods handle them directly; they, 6, 7 and numbers from 10 up throw instead
// of yielding a slot nobody would consult.
TZavadecZdroje& ZavadecZdroje(std::uint8_t druh) {
    static std::array<TZavadecZdroje, 10> zavadece;
    if (druh >= zavadece.size() || druh == 0 || druh == 2 || druh == 6 || druh == 7)
        throw rtl::Exception("No loader seam for source kind " + std::to_string(druh));
    return zavadece[druh];
}

// Empty until a user interface installs a factory; table reading then runs without a progress
// window.
TTvorbaOknaPrubehu& OknoPrubehu() {
    static TTvorbaOknaPrubehu tvorba;
    return tvorba;
}

namespace {

// The seam of a kind that has one, else nil.
TZavadecZdroje* Zavadec(std::uint8_t druh) {
    // Must list the same kinds that ZavadecZdroje accepts: a kind added here alone would throw
    // where callers expect a null for "no seam".
    switch (druh) {
        case 1: case 3: case 4: case 5: case 8: case 9: return &ZavadecZdroje(druh);
        default: return nullptr;
    }
}

const char* const kSouborOddeleni = "\\OddSezn.QRM";

// A compartment being read is not under the unit yet: meanwhile the unit's code tables answer
// for its elements (office codes, species, site indexes).
class TCiselnikCteni {
public:
    // The former tables are saved in the initialiser, before the body replaces them, and the
    // destructor puts them back also when a reader throws.
    explicit TCiselnikCteni(tciselnik* ciselnik) : predtim_(VychoziCiselnik()) { NastavVychoziCiselnik(ciselnik); }
    ~TCiselnikCteni() { NastavVychoziCiselnik(predtim_); }
    TCiselnikCteni(const TCiselnikCteni&) = delete;
    TCiselnikCteni& operator=(const TCiselnikCteni&) = delete;

private:
    tciselnik* predtim_;
};

}  // namespace

// Created at first use and then kept, so that the head, the single compartments and the
// end-of-data question are answered by one and the same reader.
TCteniLHP160& TLesniCelek::CteniLHP160() {
    if (!cteniLHP160_) cteniLHP160_ = std::make_unique<TCteniLHP160>(*this, Prubeh);
    return *cteniLHP160_;
}

void TLesniCelek::NactiLHC() {
    const std::uint8_t druh = GetZdrojDat();
    if (druh == 0) return NactiLHCLHP160();
    if (druh == 2) return NactiLHCVym98();
    // No null check is needed on the seam, since the condition above admits just kinds that have
    // one. Kinds 5 and 9 load nothing here; their work is in NactiZacatek.
    if (druh == 1 || druh == 3 || druh == 4 || druh == 8)
        if (auto& f = Zavadec(druh)->NactiLHC) f(*this);
}

void TLesniCelek::NactiVse() {
    const std::uint8_t druh = GetZdrojDat();
    if (druh == 0) {
        // The driver adds the compartments of the head to the list.
        if (!seznamOddeleni_) seznamOddeleni_ = std::make_unique<TSeznamRetezcu>();
        CteniLHP160().NactiZacatekLHP160(seznamOddeleni_->Radky);
    } else if (druh == 2) {
        NactiZacatekVym98();
    } else if (auto* z = Zavadec(druh)) {
        if (z->NactiZacatek) z->NactiZacatek(*this);
    }
    // Runs after whichever branch was taken, even when no loader was installed.
    TOddeleni::TransformujDleMajitele(GetLHC()->AktualniOddeleniVzdy(), GetTransforDleMajiteleMN());
}

void TLesniCelek::ObnovANactiVse() {
    ObnovSeznamOddeleni();
    NactiVse();
}

// Null means "not loaded yet", while an empty list counts as loaded and is not read again. A list
// taken from the source is stored at once for the next time. For a kind that NactiSeznamOddeleni
// does not know the result stays null, so callers have to check it.
TSeznamRetezcu* TLesniCelek::SeznamOddeleni() {
    if (!seznamOddeleni_) NactiUlozenySeznamOddeleni();
    if (!seznamOddeleni_) {
        NactiSeznamOddeleni();
        UlozSeznamyOddeleni();
    }
    return seznamOddeleni_.get();
}

void TLesniCelek::ObnovSeznamOddeleni() {
    // Dropping the list makes SeznamOddeleni go through its steps again, beginning with the stored
    // file.
    seznamOddeleni_.reset();
    SeznamOddeleni();
}

void TLesniCelek::NactiSeznamOddeleni() {
    seznamOddeleni_.reset();
    const std::uint8_t druh = GetZdrojDat();
    switch (druh) {
        // These kinds offer no list in advance and get an empty one, which still counts as loaded;
        // for kind 0 NactiVse adds the compartments of the head later.
        case 0: case 3: case 4: case 8:
            seznamOddeleni_ = std::make_unique<TSeznamRetezcu>();
            return;
        case 1: case 5: case 9: {
            // Filled in a local first: if the callback throws, the member stays null and no
            // half-read list is mistaken for a complete one.
            auto seznam = std::make_unique<TSeznamRetezcu>();
            if (auto& f = ZavadecZdroje(druh).NactiSeznamOddeleni) f(*this, *seznam);
            seznamOddeleni_ = std::move(seznam);
            return;
        }
        case 2: {
            auto seznam = std::make_unique<TSeznamRetezcu>();
            NactiSeznamOddeleniTabulky(Ovr98()->TB_ODD, "Načítám  seznam oddělení z ziri98", *seznam);
            seznamOddeleni_ = std::move(seznam);
            return;
        }
        default:
            ui::ShowMessage("Neumím načíst seznam oddělení.");
    }
}

void NactiSeznamOddeleniTabulky(db::TTable& odd, const std::string& titulek, TSeznamRetezcu& seznam) {
    std::unique_ptr<TOknoPrubehu> okno;
    if (OknoPrubehu()) okno = OknoPrubehu()();
    if (okno) okno->Zobraz(titulek, odd.RecordCount());
    odd.Open();
    odd.First();
    int radku = 0;
    while (!odd.Eof()) {
        seznam.Pridej(CisloOddeleniDoSeznamu(odd.FieldByName("ODD").AsString()));
        ++radku;
        // The window is refreshed at each tenth row: 25 rows give updates at 10 and 20. It
        // disappears when the function returns.
        if (okno && radku % 10 == 0) okno->NastavPrubeh(radku);
        odd.Next();
    }
}

TOddeleni* TLesniCelek::NactiOddeleni(std::int32_t cislo) {
    const std::uint8_t druh = GetZdrojDat();
    if (druh == 0) {
        TOddeleni* oddeleni = nullptr;
        return CteniLHP160().NactiOddeleniLHP160(cislo, oddeleni);
    }
    if (druh == 2) {
        auto& f = ZavadecVym98().NactiOddeleniPodleCisla_db98;
        if (!f) return nullptr;
        // Has to live until the loader has returned, because elements look up their codes while
        // they are being read.
        TCiselnikCteni ciselnik(GetCiselnik());
        return f(std::to_string(cislo), *Ovr98(), BezBarev());
    }
    if (auto* z = Zavadec(druh))
        if (z->NactiOddeleni) return z->NactiOddeleni(*this, cislo);
    return nullptr;
}

// Kinds 5 and 9 and unknown ones answer false, as does an empty callback, so a reading loop needs
// a second condition to stop on.
bool TLesniCelek::JeKonecDat() {
    const std::uint8_t druh = GetZdrojDat();
    if (druh == 0) return CteniLHP160().JeKonecDat();
    if (druh == 2) return Ovr98()->TB_ODD.Eof();
    if (druh == 1 || druh == 3 || druh == 4 || druh == 8)
        if (auto& f = Zavadec(druh)->JeKonecDat) return f(*this);
    return false;
}

// Clears the four version flags, which would otherwise keep what an earlier Vym98 load had copied
// from its module.
void TLesniCelek::NactiLHCLHP160() {
    JakBylNacten = "LHP160";
    TLHC* lhc = GetLHC();
    lhc->VerzeProPark1 = false;
    lhc->VerzeProSLPMorvec = false;
    lhc->VerzeProDunva = false;
    lhc->VerzeProBrodv = false;
}

void TLesniCelek::NactiLHCVym98() {
    JakBylNacten = "Vym98-Paradox";
    TOvr98& modul = *Ovr98();
    // Without an installed callback the unit's items stay as they are, yet the code tables and
    // version flags below are still taken from the module.
    if (auto& f = ZavadecVym98().NactiPolozkyLHC_db98) f(*this, modul);
    PrevezmiCiselnikyVym98(*GetCiselnik(), modul);
    TLHC* lhc = GetLHC();
    lhc->VerzeProPark1 = modul.VerzeProNarodniPark;
    lhc->VerzeProSLPMorvec = modul.VerzeProSLPMorvec;
    lhc->VerzeProDunva = modul.VerzeProDUNVA;
    lhc->VerzeProBrodv = modul.VerzeProBrodenvald;
    lhc->ZpusobVyplneniPovinnehoMZD = modul.ZpusobVyplneniPovinnehoMZD;
    AdresarStandardu = GetZdrojNazev();
}

void TLesniCelek::NactiZacatekVym98() {
    // Goes first because it hands over the code tables that become the default for the compartment
    // read below.
    NactiLHCVym98();
    TOvr98& modul = *Ovr98();
    // The loader is given no compartment number, so the table is put on its first row beforehand.
    modul.TB_ODD.First();
    auto& f = ZavadecVym98().NactiOddeleni_db98;
    TOddeleni* oddeleni = nullptr;
    if (f) {
        TCiselnikCteni ciselnik(GetCiselnik());
        oddeleni = f(modul, BezBarev());
    }
    // An absent loader and a loader that found nothing end alike: the head is loaded and no
    // compartment is attached.
    if (!oddeleni) return;
    ZobrazPrubeh("Z ziri 98 načteno oddělení " + rtl::IntToStr(oddeleni->ODD), Prubeh);
    GetLHC()->GetOddeleniMN()->SetNextElement(oddeleni);
}

// ---- stored lists ----------------------------------------------------------------------------

TElement* NactiModelovySoubor(const std::string& cesta) {
    // The element outlives the local loader and belongs to the caller, which has to delete it;
    // NactiSeznamZeSouboru holds it in a unique_ptr.
    TLoad nacitac;
    nacitac.FileName = cesta;
    nacitac.NoProgress = true;
    nacitac.DoIt();
    return nacitac.GetOutput();
}

// Leaves the list null when the unit has no list item, the file is missing or it holds another
// kind of element; callers read that as "nothing stored".
void TLesniCelek::NactiSeznamZeSouboru(std::unique_ptr<TSeznamRetezcu>& seznam, const std::string& soubor,
                                       bool setrideny) {
    try {
        seznam.reset();
    } catch (...) {
    }
    seznam = nullptr;
    auto* polozka = GetPolozkaSeznamu();
    if (!polozka) return;
    // Stored names begin with a backslash: the path is made native first.
    const std::filesystem::path cesta = os::NativePath(polozka->AdresarPomDat_SC + soubor);
    // With an error code the check answers false for an unreachable path instead of throwing.
    std::error_code chyba;
    if (!std::filesystem::is_regular_file(cesta, chyba)) return;
    std::unique_ptr<TElement> nacteny(NactiModelovySoubor(cesta.string()));
    auto* prvek = As<TStringListElement>(nacteny.get());
    if (!prvek) return;
    seznam = std::make_unique<TSeznamRetezcu>(setrideny);
    for (int i = 0; i < prvek->GetCount(); ++i) seznam->Pridej(prvek->GetValue(i));
}

// Brings stored "number=value" lines to the padded form: "7=x" becomes "  7=x". Lines without an
// equals sign, or beginning with one, stay as they are.
void TLesniCelek::NactiSeznam(std::unique_ptr<TSeznamRetezcu>& seznam, const std::string& soubor, bool setrideny) {
    NactiSeznamZeSouboru(seznam, soubor, setrideny);
    if (!seznam) return;
    for (auto& radek : seznam->Radky) {
        const auto rovnitko = radek.find('=');
        if (rovnitko == std::string::npos || rovnitko == 0) continue;
        radek = CisloOddeleniDoSeznamu(radek.substr(0, rovnitko)) + radek.substr(rovnitko);
    }
    // Padding can change the order: "10=a" stood before "7=b", but " 10=a" belongs after "  7=b".
    // The lines are therefore inserted anew, since Pridej searches by halving and relies on sorted
    // rows.
    if (seznam->Setrideny) {
        auto radky = std::move(seznam->Radky);
        // A moved-from vector has no promised content, so it is emptied before the refill.
        seznam->Radky.clear();
        for (auto& r : radky) seznam->Pridej(r);
    }
}

void TLesniCelek::UlozSeznamDoSouboru(const TSeznamRetezcu* seznam, const std::string& soubor) {
    auto* polozka = GetPolozkaSeznamu();
    if (!polozka || !seznam) return;
    // Declared before the writer, which keeps a pointer to it, and so destroyed after it.
    TStringListElement prvek;
    for (const auto& radek : seznam->Radky) prvek.SetNextValue(radek);
    TSave ukladac;
    ukladac.FileName = os::NativePath(polozka->AdresarPomDat_SC + soubor).string();
    ukladac.NoProgress = true;
    ukladac.SetInput(&prvek);
    ukladac.DoIt();
}

void TLesniCelek::NactiUlozenySeznamOddeleni() {
    if (GetPolozkaSeznamu())
        NactiSeznam(seznamOddeleni_, kSouborOddeleni, true);
    else
        seznamOddeleni_.reset();
}

void TLesniCelek::UlozSeznamOddeleni() {
    if (GetPolozkaSeznamu()) UlozSeznamDoSouboru(seznamOddeleni_.get(), kSouborOddeleni);
}

void TLesniCelek::UlozSeznamyOddeleni() {
    if (!GetPolozkaSeznamu()) return;
    UlozSeznamOddeleni();
    // A list that is null is skipped by UlozSeznamDoSouboru, and its earlier file stays in place.
    UlozSeznamDoSouboru(SeznamBZL.get(), "\\BZLFST.QRM");
    UlozSeznamDoSouboru(SeznamJP.get(), "\\JPFST.QRM");
    UlozSeznamDoSouboru(SeznamPP.get(), "\\PPFST.QRM");
}

// ---- hand-over of the code tables ------------------------------------------------------------

namespace {

// The table is a pointer to a member, not to an object, so one constant list serves whichever
// module instance is handed over.
struct TPredani {
    const char* vlastnost;
    db::TTable TOvr98::*tabulka;
};

// The registry's name and the module's table; both category tables are paired on purpose:
// Tb_Ktg is the category code list, Tb_PorKtg1 the categories by stand.
const std::array<TPredani, 54> kPredani{{
        {"Tb_PorPO", &TOvr98::Tb_PorPO},
        {"Tb_PorPP", &TOvr98::Tb_PorPP},
        {"Tb_PorPR", &TOvr98::Tb_PorPR},
        {"Tb_PorNPP", &TOvr98::Tb_PorNPP},
        {"Tb_PorNPR", &TOvr98::Tb_PorNPR},
        {"Tb_PorSCHU", &TOvr98::Tb_PorSCHU},
        {"Tb_PorEVL", &TOvr98::Tb_PorEVL},
        {"Tb_PorNP", &TOvr98::Tb_PorNP},
        {"Tb_PorCHKO", &TOvr98::Tb_PorCHKO},
        {"Tb_PorKtg", &TOvr98::TB_PorKtg},
        {"Tb_PorZvl", &TOvr98::Tb_PorZvl},
        {"Tb_HS", &TOvr98::TB_HS},
        {"Tb_LT", &TOvr98::Tb_LT},
        {"Tb_SLT", &TOvr98::Tb_SLT},
        {"Tb_Ktg", &TOvr98::Tb_kategorie},
        {"Tb_PorKtg1", &TOvr98::TB_porKTG1},
        {"tb_PLT_LT", &TOvr98::Tb_PLT_LT},
        {"Tb_PorZvlSt", &TOvr98::Tb_porZvlSt},
        {"tb_nal", &TOvr98::Tb_Nal},
        {"tb_tvar", &TOvr98::Tb_tvar},
        {"tb_HZ", &TOvr98::TB_HZ},
        {"tb_ZJZ", &TOvr98::TB_ZJZ},
        {"tb_ZVL_Stat", &TOvr98::Tb_Zvl_Stat},
        {"tb_Druh_vla", &TOvr98::Tb_DRUH_VLA},
        {"Tb_PaOh", &TOvr98::Tb_paoh},
        {"tb_LeOb98", &TOvr98::Tb_leob98},
        {"tb_LeOb99", &TOvr98::Tb_leob99},
        {"tb_sdr_por", &TOvr98::Tb_sdr_por},
        {"tb_Druh_poz", &TOvr98::Tb_druh_poz},
        {"tb_Pot_vla", &TOvr98::Tb_pot_vla},
        {"tb_TeTy1", &TOvr98::Tb_tety1},
        {"tb_LDU", &TOvr98::TB_LDU},
        {"tb_Kval_P", &TOvr98::Tb_kval_p},
        {"tb_Duv_tezb", &TOvr98::Tb_duv_tezb},
        {"tb_Druh_Zal", &TOvr98::Tb_druh_zal},
        {"tb_Dan", &TOvr98::Tb_dan},
        {"tb_Majetky", &TOvr98::TB_Majetky},
        {"tb_Katastry", &TOvr98::TB_KATAStry},
        {"tb_OLH", &TOvr98::TB_OLH},
        {"tb_genKl", &TOvr98::TB_GenKL},
        {"tb_imise98", &TOvr98::tb_imise98},
        {"tb_imise99", &TOvr98::TB_Imise99},
        {"Tb_puvod", &TOvr98::Tb_Puvod},
        {"tb_posk", &TOvr98::TB_POSK},
        {"tb_DrevCis", &TOvr98::Tb_DrevCis},
        {"Tb_OrgUr1", &TOvr98::TB_OrgUr1},
        {"Tb_OrgUr2", &TOvr98::TB_OrgUr2},
        {"Tb_OrgUr3", &TOvr98::Tb_OrgUr3},
        {"TB_Mel_Drev", &TOvr98::TB_MEL_DREV},
        {"TB_Cis_Bezl", &TOvr98::Tb_CIS_BEZL},
        {"TB_Cis_Jine", &TOvr98::TB_Cis_Jine},
        {"TB_Zp_TEZBY", &TOvr98::Tb_ZP_TEZBY},
        {"TB_ODVOZ_TEZ", &TOvr98::Tb_ODVOZ_TEZ},
        {"Tb_RustTab", &TOvr98::Tb_RustTab},
}};

}  // namespace

void PrevezmiCiselnikyVym98(tciselnik& ciselnik, TOvr98& modul) {
    // Joins the member pointer with the given module; the registry gets the address of the
    // module's own table.
    for (const auto& p : kPredani) ciselnik.PrevezmiTabulku(p.vlastnost, &(modul.*p.tabulka));
}

// Has to run before units of kinds 5 and 9 are loaded. Until then NactiVse loads nothing for them,
// NactiOddeleni returns null and their compartment list comes out empty. NactiLHC and JeKonecDat
// are left unset, as the dispatch does not ask these kinds for them.
void PripojZdrojeSqlAQvt() {
    auto& sql = ZavadecZdroje(5);
    sql.NactiZacatek = [](TLesniCelek& c) { c.NactiZacatekDatabazeLHP(); };
    sql.NactiSeznamOddeleni = [](TLesniCelek& c, TSeznamRetezcu& s) {
        for (const auto& o : c.NactiSeznamOddeleniSQL()) s.Pridej(o);
    };
    sql.NactiOddeleni = [](TLesniCelek& c, std::int32_t cislo) { return c.NactiOddeleniSQL(cislo); };
    auto& qvt = ZavadecZdroje(9);
    qvt.NactiZacatek = [](TLesniCelek& c) { c.NactiZacatekQVTOracle(); };
    qvt.NactiSeznamOddeleni = [](TLesniCelek& c, TSeznamRetezcu& s) {
        for (const auto& o : c.NactiSeznamOddeleniQVT()) s.Pridej(o);
    };
    qvt.NactiOddeleni = [](TLesniCelek& c, std::int32_t cislo) { return c.NactiOddeleniQVT(cislo); };
}
