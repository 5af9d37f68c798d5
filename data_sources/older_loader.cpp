/*
 * Builds the forest model from the older taxation tables by a depth-first walk. The tables are
 * linked master to detail, so the row one table stands on decides which rows the next one down
 * shows, and the loops nest from compartment through part, stand, group and storey to species and
 * damage. A parent's list is asked for a new element, null meaning that the designation is taken,
 * and a row reader then copies the columns. Head and code tables come first, then compartments one
 * at a time; the position of TB_ODD is the state that carries over between calls.
 */
#include "data_sources/older_loader.h"

#include <array>
#include <memory>

#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/ovr97.h"
#include "data_sources/taxation_rules.h"
#include "forest_model/lhc.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

// ---- head and code tables ----------------------------------------------------------------------

void NactiPolozkyLHC_db(TLHC& lhc, TOvr& modul) {
    db::TTable& t = modul.Tb_LHC;
    lhc.LHC_KOD = t.FieldByName("LHC_KOD").AsInteger();
    lhc.LHC_NAZ = t.FieldByName("LHC_NAZ").AsString();
    lhc.LHP_OD = t.FieldByName("LHP_OD").AsString();
    lhc.LHP_DO = t.FieldByName("LHP_DO").AsString();
    try {
        // Both cut figures go into locals first, so a failure on the second cannot leave the unit
        // with one real figure beside one -1.
        const int to = t.FieldByName("ETAT_TO").AsInteger();
        const int tv = t.FieldByName("ETAT_TV").AsInteger();
        lhc.ETAT_TO = to;
        lhc.ETAT_TV = tv;
    } catch (const rtl::Exception&) {
        lhc.ETAT_TO = lhc.ETAT_TV = -1;
    }
    // Read outside the guard above, so a head table without this column ends the reading. An empty
    // text and the text 0 both count as no origin and give VYM 97.
    const std::string puvod = t.FieldByName("Puv_Dat").AsString();
    lhc.PUVOD_DAT = puvod.empty() || puvod == "0" ? "VYM 97" : puvod;
}

namespace {

// Pairs a property name of the registry with a member of TOvr. A pointer to member keeps the list
// constant and independent of a particular module object.
struct TPredani {
    const char* vlastnost;
    db::TTable TOvr::*tabulka;
};

// Both forest-region and both pollution names read the module's one table.
const std::array<TPredani, 38> kPredani{{
    {"Tb_HS", &TOvr::TB_HS},
    {"Tb_LT", &TOvr::Tb_LT},
    {"Tb_SLT", &TOvr::Tb_SLT},
    {"Tb_Ktg", &TOvr::Tb_kategorie},
    {"Tb_PorKtg1", &TOvr::TB_porKTG},
    {"tb_nal", &TOvr::Tb_Nal},
    {"tb_tvar", &TOvr::Tb_tvar},
    {"tb_HZ", &TOvr::TB_HZ},
    {"tb_ZJZ", &TOvr::TB_ZJZ},
    {"tb_ZVL_Stat", &TOvr::Tb_Zvl_Stat},
    {"tb_Druh_vla", &TOvr::Tb_DRUH_VLA},
    {"Tb_PaOh", &TOvr::Tb_paoh},
    {"tb_LeOb98", &TOvr::Tb_leob},
    {"tb_LeOb99", &TOvr::Tb_leob},
    {"tb_sdr_por", &TOvr::Tb_sdr_por},
    {"tb_Druh_poz", &TOvr::Tb_druh_poz},
    {"tb_Pot_vla", &TOvr::Tb_pot_vla},
    {"tb_TeTy1", &TOvr::Tb_tety},
    {"tb_LDU", &TOvr::TB_LDU},
    {"tb_Kval_P", &TOvr::Tb_kval_p},
    {"tb_Duv_tezb", &TOvr::Tb_duv_tezb},
    {"tb_Druh_Zal", &TOvr::Tb_druh_zal},
    {"tb_Dan", &TOvr::Tb_dan},
    {"tb_Majetky", &TOvr::TB_Majetky},
    {"tb_Katastry", &TOvr::Tb_katastry},
    {"tb_OLH", &TOvr::TB_OLH},
    {"tb_genKl", &TOvr::TB_GenKL},
    {"tb_imise98", &TOvr::tb_imise},
    {"tb_imise99", &TOvr::tb_imise},
    {"Tb_puvod", &TOvr::Tb_Puvod},
    {"tb_posk", &TOvr::TB_POSK},
    {"tb_DrevCis", &TOvr::Tb_DrevCis},
    {"Tb_OrgUr1", &TOvr::TB_OrgUr1},
    {"Tb_OrgUr2", &TOvr::TB_OrgUr2},
    {"TB_Mel_Drev", &TOvr::TB_MEL_DREV},
    {"TB_Cis_Jine", &TOvr::TB_Cis_Jine},
    {"TB_Cis_Bezl", &TOvr::Tb_CIS_BEZL},
    {"TB_Zp_TEZBY", &TOvr::Tb_ZP_TEZBY},
}};

}  // namespace

void PrevezmiCiselnikyVym97(tciselnik& ciselnik, TOvr& modul) {
    // Hands over the addresses of the module's own table objects, not copies, so the module has to
    // outlive the registry's use of them.
    for (const auto& p : kPredani) ciselnik.PrevezmiTabulku(p.vlastnost, &(modul.*p.tabulka));
}

// ---- compartment walk --------------------------------------------------------------------------

namespace {

// Loops over the rows a detail table shows for its master's current row; the body may skip a
// row in any way, the table moves on exactly once.
template <class F>
void ProKazdyRadek(db::TTable& tabulka, F&& telo) {
    // First also rewinds a table that an earlier parent row left at its end. A return inside the
    // body ends just that row, while an exception leaves the loop with the table standing on the
    // failing row.
    for (tabulka.First(); !tabulka.Eof(); tabulka.Next()) telo();
}

// The display pointer may be null: the search for a single compartment by its number passes none.
void Prubeh(TPrubehEdit* prubeh, const std::string& text) { ZobrazPrubeh(text, prubeh); }

// The species writer names a species by its normalised abbreviation; a repeated row is found
// under the same name.
std::string OznaceniDreviny(const std::string& text) {
    // Works on a copy because the normalising routine changes its argument in place; the caller
    // still needs the column's own text.
    std::string s = text;
    UpravZkratkuDreviny(s);
    return s;
}

// Adds the current species row to the storey and then its damages. Living and wholly dead trees of
// one species may share an abbreviation. With a living SM first, a later SM row with PROC_SOUS 100
// becomes SMs. With the dead row first, that earlier element is renamed with the ending "s DREV"
// and the living row takes the plain name. Two living rows of one abbreviation remain a duplicate,
// which is reported and skipped.
void NactiDrevinu(TEtaz* etaz, TOvr& modul) {
    db::TTable& dr = modul.TB_DR;
    TDrevinaMN* dreviny = etaz->GetDrevinaMN();
    const std::string zkratka = dr.FieldByName("DR_ZKR").AsString();
    const std::string oznaceni = OznaceniDreviny(zkratka);
    dreviny->SetNovyPrvek(oznaceni);
    if (!dreviny->GetDrevina()) {
        // The failed addition leaves no current element, so the earlier holder of the name is made
        // current here in order to look at its PROC_SOUS.
        dreviny->SetJmenoAktualnihoPrvku(oznaceni);
        if (TDrevina* drivejsi = dreviny->GetDrevina(); drivejsi && drivejsi->PROC_SOUS == 100) {
            // A wholly dead species gives way to the living one of the same abbreviation.
            drivejsi->SetName(drivejsi->GetDR_ZKR() + "s DREV");
            dreviny->SetNovyPrvek(oznaceni);
        }
        if (dr.FieldByName("PROC_SOUS").AsInteger() == 100) dreviny->SetNovyPrvek(rtl::Trim(zkratka) + "s");
    }
    TDrevina* drevina = dreviny->GetDrevina();
    if (!drevina) {
        ui::ShowMessage(etaz->GetCeleOznaceni() + " vyskytuje se duplicitní drevina.");
        return;
    }
    NactiPolozkyDreviny_db(drevina, modul);
    // Tb_Poskoz is linked to TB_DR, so the rows shown belong to the species just read. A species
    // skipped as a duplicate above loses its damages with it.
    ProKazdyRadek(modul.Tb_Poskoz, [&] {
        TPoskozeniMN* poskozeni = drevina->PoskozeniMN();
        poskozeni->SetNovyPrvek(modul.Tb_Poskoz.FieldByName("Druh_poskozeni").AsString());
        if (TPoskozeni* p = poskozeni->GetPoskozeni())
            NactiPolozkyPoskozeni_db(p, modul);
        else
            ui::ShowMessage(drevina->GetCeleOznaceni() + " vyskytuje se duplicitní označení poškození.");
    });
}

// Reads the storeys of the group on which TB_SK stands. For a repeated designation the message is
// shown and the storey is left out together with its planting and species rows.
void NactiEtaze(TPorostniSkupina* skupina, TOvr& modul) {
    ProKazdyRadek(modul.TB_ETAZ, [&] {
        // The four proposal views are cursors on one file and must be limited to this storey
        // before anything reads them. Without this step the storey reader and the planting loop
        // below would still see the ranges of the storey before. The hook is empty until
        // FormCreate has run, hence the test.
        if (modul.RozsahyNavrhu) modul.RozsahyNavrhu();
        TEtazMN* etaze = skupina->GetEtazMN();
        etaze->SetNovyPrvek(modul.TB_ETAZ.FieldByName("ETAZ").AsString());
        TEtaz* etaz = etaze->GetEtaz();
        if (!etaz) {
            ui::ShowMessage(skupina->GetCeleOznaceni() + " vyskytuje se duplicitní označení etáže.");
            return;
        }
        // Comes before the species loop, because it takes the storey's figures from the first
        // thinning and felling rows, while the species reader later moves those same views to the
        // row of its species.
        NactiPolozkyEtaze_db(etaz, modul);
        ProKazdyRadek(modul.TB_ZAL, [&] {
            TZalesneniMN* zalesneni = etaz->GetZalesneniMN();
            zalesneni->SetNovyPrvek(OznaceniDreviny(modul.TB_ZAL.FieldByName("N_Zkratka_Dreviny").AsString()));
            if (TZalesneni* z = zalesneni->GetZalesneni())
                NactiPolozkyZalesneni_db(z, modul);
            else
                ui::ShowMessage(etaz->GetCeleOznaceni() + " vyskytuje se duplicitní drevina k zalesnění.");
        });
        ProKazdyRadek(modul.TB_DR, [&] { NactiDrevinu(etaz, modul); });
    });
}

// A non-forest plot takes the first free of BZL, BZL + "a", BZL + "b" ...; it keeps that name,
// which its number alone would not tell apart.
void NactiBezlesi(TPorost* porost, TOvr& modul) {
    db::TTable& t = modul.Tb_BZL;
    // Zero is no valid plot number; the row is reported and nothing is created for it.
    if (t.FieldByName("BZL").AsInteger() == 0) {
        ui::ShowMessage(porost->GetCeleOznaceni() + " vyskytuje se chybné označení bezlesi.");
        return;
    }
    TBezlesiMN* bezlesi = porost->GetBezlesiMN();
    const std::string bzl = t.FieldByName("BZL").AsString();
    std::string oznaceni = bzl;
    bezlesi->SetNovyPrvek(oznaceni);
    // Tries the suffixes until the list accepts a name: plot 3 gives 3, then 3a, then 3b. The
    // unsigned counter runs from 97 up to 255 and wraps to 0, which ends the loop after 159
    // suffixes. If even those are taken, the row is dropped without a message.
    for (unsigned char pripona = 'a'; !bezlesi->GetBezlesi() && pripona != 0; ++pripona) {
        oznaceni = bzl + static_cast<char>(pripona);
        bezlesi->SetNovyPrvek(oznaceni);
    }
    TBezlesi* prvek = bezlesi->GetBezlesi();
    if (!prvek) return;
    NactiPolozkyBezlesi_db(prvek, modul);
    // Set after the reader, which copies the bare number into BZL: plots 3 and 3a both hold the
    // number 3 and differ in this name alone.
    prvek->SetName(bezlesi->PredponaName + " " + oznaceni);
}

// Reads the stand on which TB_Porost stands, with its notes, category overlaps, non-forest plots
// and groups. These detail tables follow the stand's row, so skipping a duplicate stand skips what
// lies under it as well.
void NactiPorost(TDilec* dilec, TOvr& modul, TPrubehEdit* prubeh) {
    TPorostMN* porosty = dilec->GetPorostMN();
    porosty->SetNovyPrvek(modul.TB_Porost.FieldByName("POR").AsString());
    TPorost* porost = porosty->GetPorost();
    if (!porost) {
        ui::ShowMessage(dilec->GetCeleOznaceni() + " vyskytuje se duplicitní označení porostu.");
        return;
    }
    NactiPolozkyPorostu_db(porost, modul);
    Prubeh(prubeh, "Za NactiPolozkyPorostu_db " + dilec->GetCeleOznaceni());
    // A stand may have several note rows; they are appended in table order as successive values of
    // one text.
    ProKazdyRadek(modul.TB_POR_POZN,
                  [&] { porost->GetPOR_TEXT()->SetNextValue(modul.TB_POR_POZN.FieldByName("POZNAMKA").AsString()); });
    ProKazdyRadek(modul.TB_PREKRYV, [&] {
        TKategorie1MN* kategorie = porost->GetKategorie1MN();
        const std::string ktg = modul.TB_PREKRYV.FieldByName("Ktg_str").AsString();
        kategorie->SetNovyPrvek(ktg);
        if (TKategorie1* k = kategorie->GetKategorie1())
            NactiPolozkyKategorie_db(k, modul);
        else
            ui::ShowMessage(porost->GetCeleOznaceni() + " KTG:\"" + ktg +
                            "\" vyskytuje se duplicitní označení kategorie v překryvu.");
    });
    ProKazdyRadek(modul.Tb_BZL, [&] { NactiBezlesi(porost, modul); });
    ProKazdyRadek(modul.TB_SK, [&] {
        TPorostniSkupinaMN* skupiny = porost->GetPorostniSkupinaMN();
        skupiny->SetNovyPrvek(modul.TB_SK.FieldByName("PSK").AsString());
        TPorostniSkupina* skupina = skupiny->GetPorostniSkupina();
        if (!skupina) {
            ui::ShowMessage(porost->GetCeleOznaceni() + " vyskytuje se duplicitní označení porostní skupiny.");
            return;
        }
        NactiPolozkyPorostniSkupiny_db(skupina, modul);
        NactiEtaze(skupina, modul);
    });
}

// Other land and other areas belong to the compartment: they go to its current stand.
void NactiPlochyOddeleni(TOddeleni* oddeleni, TOvr& modul, TPrubehEdit* prubeh) {
    // Tb_jine and Tb_ost are linked to TB_ODD and carry no stand of their own. The caller must
    // therefore have prepared the current elements first. A compartment without a part or a stand
    // has nowhere to put these rows, and they stay unread.
    TPorost* porost = oddeleni->Dilec() ? oddeleni->Dilec()->GetPorost() : nullptr;
    if (!porost) return;
    ProKazdyRadek(modul.Tb_jine, [&] {
        TJinyPozemekMN* jine = porost->GetJinyPozemekMN();
        jine->SetNovyPrvekVzdy(modul.Tb_jine.FieldByName("JP").AsString());
        TJinyPozemek* jiny = jine->GetJinyPozemek();
        Prubeh(prubeh, "Za jinypozemek " + jiny->GetCeleOznaceni());
        NactiPolozkyJinehoPozemku_db(jiny, modul);
    });
    ProKazdyRadek(modul.Tb_ost, [&] {
        Prubeh(prubeh, "Pred ostatni ");
        TOstatniMN* ostatni = porost->GetOstatniMN();
        ostatni->SetNovyPrvek(modul.Tb_ost.FieldByName("OST").AsString());
        TOstatni* o = ostatni->GetOstatni();
        // A row that gives no element is passed over here without a message, unlike the duplicates
        // within a stand.
        if (!o) return;
        Prubeh(prubeh, "Za Ostatni " + o->GetCeleOznaceni());
        NactiPolozkyOstatniPlochy_db(o, modul);
    });
}

}  // namespace

// Builds one compartment from the current TB_ODD row. The caller's pointer is assigned at the very
// end, so after an exception it keeps the value it had before the call.
void NactiOddeleni_db(TOddeleni*& oddeleni, TOvr& modul, TPrubehEdit* prubeh) {
    Prubeh(prubeh, "V NactiOddeleni_db ");
    // The caller's only once it is whole: a failure of an unguarded reader frees it.
    std::unique_ptr<TOddeleni> nove(NovyPrvekTridy<TOddeleni>());
    NactiPolozkyOddeleni_db(nove.get(), modul);
    Prubeh(prubeh, "Za NactiPolozkyOddeleni_db " + rtl::IntToStr(nove->ODD));
    ProKazdyRadek(modul.TB_DL, [&] {
        TDilecMN* dilce = nove->DilecMN();
        dilce->SetNovyPrvek(modul.TB_DL.FieldByName("DIL").AsString());
        TDilec* dilec = dilce->GetDilec();
        if (!dilec) return;
        NactiPolozkyDilce_db(dilec, modul);
        Prubeh(prubeh, "Za NactiPolozkyDilce_db " + dilec->GetCeleOznaceni());
        ProKazdyRadek(modul.TB_Porost, [&] { NactiPorost(dilec, modul, prubeh); });
    });
    // The walk has left both tables at their end. TB_DL goes back first, because its row decides
    // which stands TB_Porost shows.
    modul.TB_DL.First();
    modul.TB_Porost.First();
    // Chooses the current part and stand, which NactiPlochyOddeleni then asks for; the two calls
    // cannot change places.
    nove->PripravAktualniPrvky();
    NactiPlochyOddeleni(nove.get(), modul, prubeh);
    oddeleni = nove.release();
}

void NactiOddeleniPodleCisla_db(const std::string& cislo, TOddeleni*& oddeleni, TOvr& modul) {
    // Cleared before the search, so the caller gets null both when the number is not found and
    // when the search raises.
    oddeleni = nullptr;
    db::TTable& odd = modul.TB_ODD;
    const std::int64_t lhc = modul.Tb_LHC.FieldByName("ID").AsInteger();
    // The search needs both key fields in order, whatever indexes the file has; the walk's
    // order comes back afterwards, on the row found.
    const std::string index = odd.IndexFieldNames();
    odd.SetIndexFieldNames("VAZBA;ODD");
    bool nalezeno = false;
    try {
        odd.SetKey();
        odd.FieldByName("VAZBA").SetAsInteger(lhc);
        odd.FieldByName("ODD").SetAsString(cislo);
        odd.GotoNearest();
        // GotoNearest may stop on a neighbouring row: a search for 12 in a unit with 11 and 13
        // lands on 13. Hence both key fields are compared again. The number is compared as text,
        // so it must be written as the column gives it, without leading zeros.
        nalezeno = !odd.Eof() && odd.FieldByName("VAZBA").AsInteger() == lhc && odd.FieldByName("ODD").AsString() == cislo;
    } catch (...) {
        // Ends the key entry begun by SetKey before the index is put back, since the failure may
        // have come in between.
        odd.Cancel();
        odd.SetIndexFieldNames(index);
        throw;
    }
    odd.SetIndexFieldNames(index);
    // Reads from the row found. The search moves TB_ODD, so a sequential walk over the same module
    // would go on from here.
    if (nalezeno) NactiOddeleni_db(oddeleni, modul, nullptr);
}

// ---- the root's reading of kind 1 --------------------------------------------------------------

TOvr* TLesniCelek::Ovr() {
    // The module is made on first request and kept for later calls. Its FormCreate connects the
    // databases and may ask the user for a folder, so the first call can be slow or end the
    // program.
    if (!ovr_) {
        ovr_ = std::make_unique<TOvr>();
        JakBylNacten = "Vym97-Paradox";
        ovr_->FormCreate();
    }
    return ovr_.get();
}

void TLesniCelek::NactiLHCVym97() {
    // Set here as well, because Ovr sets it just when it creates the module and a later reading
    // finds the module already there.
    JakBylNacten = "Vym97-Paradox";
    TOvr& modul = *Ovr();
    TLHC* lhc = GetLHC();
    NactiPolozkyLHC_db(*lhc, modul);
    PrevezmiCiselnikyVym97(*GetCiselnik(), modul);
    AdresarStandardu = GetZdrojNazev();
    lhc->VerzeProPark1 = false;
    lhc->VerzeProSLPMorvec = false;
    lhc->VerzeProDunva = false;
    lhc->VerzeProBrodv = false;
}

void TLesniCelek::NactiZacatekVym97() {
    NactiLHCVym97();
    TOvr& modul = *Ovr();
    modul.TB_ODD.First();
    TOddeleni* oddeleni = nullptr;
    NactiOddeleni_db(oddeleni, modul, Prubeh);
    // Moves on before returning, because NactiDalsiOddeleni reads the current row first and steps
    // afterwards. With three compartments this call reads the first and stands on the second; two
    // further calls read the rest, and JeKonecDat is then true. With a single compartment it is
    // true at once.
    modul.TB_ODD.Next();
    ZobrazPrubeh("Z ziri 97 načteno oddělení " + rtl::IntToStr(oddeleni->ODD), Prubeh);
    GetLHC()->GetOddeleniMN()->SetNextElement(oddeleni);
}

void PripojZavadecVym97() {
    // Taken by reference, so the assignments fill the dispatch's own entry. The lambdas capture
    // nothing and work on the unit passed to them.
    auto& z = ZavadecZdroje(1);
    z.NactiLHC = [](TLesniCelek& c) { c.NactiLHCVym97(); };
    z.NactiZacatek = [](TLesniCelek& c) { c.NactiZacatekVym97(); };
    z.NactiSeznamOddeleni = [](TLesniCelek& c, TSeznamRetezcu& s) {
        NactiSeznamOddeleniTabulky(c.Ovr()->TB_ODD, "Načítám  seznam oddělení z ziri97", s);
    };
    // Gives null when the unit has no such compartment; otherwise the new element is the caller's.
    z.NactiOddeleni = [](TLesniCelek& c, std::int32_t cislo) {
        TOddeleni* oddeleni = nullptr;
        NactiOddeleniPodleCisla_db(rtl::IntToStr(cislo), oddeleni, *c.Ovr());
        return oddeleni;
    };
    z.JeKonecDat = [](TLesniCelek& c) { return c.Ovr()->TB_ODD.Eof(); };
    // The reader leaves TB_ODD where it stands; the walk moves on.
    z.NactiDalsiOddeleni = [](TLesniCelek& c, bool) {
        TOddeleni* oddeleni = nullptr;
        NactiOddeleni_db(oddeleni, *c.Ovr(), c.Prubeh);
        c.Ovr()->TB_ODD.Next();
        return oddeleni;
    };
}
