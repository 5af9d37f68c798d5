/*
 * Fills the sets held by a TCiselQuira, each at its own place, from two sources: stored .Qrm
 * element files and the database tables of a TOvr98 module. The table loaders mostly share one
 * path: Mnozina finds or creates the set, ProjdiTabulku walks the rows, and Pridej hangs a named
 * element under the set for each row. The place mCisHs is served by both sources; once the file
 * has brought elements there, NactiCisHs leaves them alone, so the order of the two public loaders
 * decides which source is used.
 */
#include "report/variants/management_set_lists.h"

#include <array>
#include <memory>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/management_sets.h"
#include "code_tables/national_park_rows.h"
#include "data_sources/ovr98.h"
#include "forest_model/element_files.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

using M = TCiselQuira::TMisto;

struct TSouborPhs {
    M misto;
    const char* soubor;
};
const std::array<TSouborPhs, 5> kSouboryPhs{{
    {TCiselQuira::mHospSoubPhs, "\\HsPhs.Qrm"},
    {TCiselQuira::mLesTypPhs, "\\LTPhs.Qrm"},
    {TCiselQuira::mDrKtgPhs, "\\DrKtgPhs.Qrm"},
    {TCiselQuira::mSpecPodHSPhs, "\\SpecPPhs.Qrm"},
    {TCiselQuira::mCisHs, "\\CisHsPhs.Qrm"},
}};

// The set of the place; a new one stored there and added as a child when the place is empty.
template <class S>
S* Mnozina(TCiselQuira& c, M misto) {
    if (auto* s = As<S>(c.Misto(misto))) return s;
    auto* s = new S();
    if (misto == TCiselQuira::mCisSCHU) s->SetName("CisSCHUMN");
    // The number comes from the distance to mOrgUr1, so the three places must stay next to each
    // other: mOrgUr2 gives "OrgUr2MN".
    if (misto >= TCiselQuira::mOrgUr1 && misto <= TCiselQuira::mOrgUr3)
        s->SetName("OrgUr" + rtl::IntToStr(misto - TCiselQuira::mOrgUr1 + 1) + "MN");
    c.NastavMisto(misto, s);
    c.SetNextElement(s);
    return s;
}

// Every row from the first; a table the module keeps open is left open.
template <class F>
void ProjdiTabulku(db::TTable& tabulka, F&& radek) {
    const bool otevrena = tabulka.Active();
    if (!otevrena) tabulka.Open();
    for (tabulka.First(); !tabulka.Eof(); tabulka.Next()) radek(tabulka);
    if (!otevrena) tabulka.Close();
}

std::string Text(db::TDataSet& t, const std::string& pole) { return t.FieldByName(pole).AsString(); }
std::int32_t Cele(db::TDataSet& t, const std::string& pole) { return t.FieldByName(pole).AsInteger(); }

// Hands the new element to the set at once and returns it for filling, so the caller must not
// delete it.
template <class P>
P* Pridej(TLesniMnozina* mnozina, const std::string& jmeno) {
    auto* p = new P();
    p->SetName(jmeno);
    mnozina->SetNextElement(p);
    return p;
}

void NactiOLH(TCiselQuira& c, TOvr98& modul) {
    TOLHMN* olh = Mnozina<TOLHMN>(c, TCiselQuira::mOLH);
    // A set that already holds elements is kept, so a repeated load adds no second copy.
    if (olh->GetCount() > 0) return;
    ProjdiTabulku(modul.TB_OLH, [&](db::TTable& t) {
        auto* o = Pridej<TOLH>(olh, Text(t, "KOD"));
        o->KOD = Text(t, "KOD");
        o->JMENO = Text(t, "POPIS");
        if (t.FindField("CIS_LIC"))
            o->CIS_LIC = Text(t, "CIS_LIC");
        else if (t.FindField("OLH_LIC"))
            o->CIS_LIC = Text(t, "OLH_LIC");
    });
}

void NactiCisHs(TCiselQuira& c, TOvr98& modul) {
    TCisHsMN* hs = Mnozina<TCisHsMN>(c, TCiselQuira::mCisHs);
    if (hs->GetCount() > 0) return;
    db::TTable& tabulka = modul.TB_HS;
    const bool otevrena = tabulka.Active();
    // Opened here already so that its columns can be inspected; ProjdiTabulku then finds it active
    // and leaves the closing to the end of this function.
    if (!otevrena) tabulka.Open();
    if (!tabulka.FindField("SEST_DTO")) {
        // A failed upgrade shows when the column is read.
        tabulka.Close();
        try {
            tabulka.AddTableField({"SEST_DTO", db::ftString, 2});
        } catch (const rtl::Exception&) {
        }
        tabulka.Open();
    }
    ProjdiTabulku(tabulka, [&](db::TTable& t) {
        auto* s = Pridej<TCisHs>(hs, Text(t, "Cislo_HS"));
        s->CISLO_HS = Cele(t, "Cislo_HS");
        s->NAZEV_HS = Text(t, "NAZEV_HS");
        s->OBMYTI = Cele(t, "OBMYTI");
        s->OBN_DOBA = Cele(t, "OBN_DOBA");
        s->MZD = Cele(t, "POD_MEL_DR");
        s->ODVOZ_TEZ = Text(t, "ODVOZ_TEZ");
        s->SetJdeDoSestavDTO(Text(t, "SEST_DTO"));
    });
    if (!otevrena) tabulka.Close();
}

void NactiMZD(TCiselQuira& c, TOvr98& modul) {
    TMZDHospSoubMN* mzd = Mnozina<TMZDHospSoubMN>(c, TCiselQuira::mMZDHospSoub);
    ProjdiTabulku(modul.TB_MEL_DREV, [&](db::TTable& t) {
        auto* r = Pridej<TMZDHospSoub>(mzd, Text(t, "Cislo_HS") + " - " + Text(t, "MZD"));
        r->CISLO_HS = Cele(t, "Cislo_HS");
        r->MZD = Cele(t, "MZD");
        r->DR_ZKR = Text(t, "Mel_dr1");
        // Empty columns are passed over, so SM, a blank and BK in the first three give "SM$BK".
        for (int i = 2; i <= 10; ++i) {
            const std::string dr = Text(t, "Mel_dr" + rtl::IntToStr(i));
            if (!BezMezer(dr).empty()) r->DR_ZKR += "$" + dr;
        }
        // Spaces and commas both become "$", so "1S,2S 3K" turns into "1S$2S$3K". A closing "$X"
        // is then cut off: "1S$2S$X" has length 7, its last two characters match, and the first
        // five stay.
        std::string lt = NahradZnak(',', NahradMezery(Text(t, "LT"), "$"), "$");
        if (rtl::Length(lt) >= 2 && rtl::Copy(lt, rtl::Length(lt) - 1, 2) == "$X") lt = rtl::Copy(lt, 1, rtl::Length(lt) - 2);
        r->LT_SLT = lt;
    });
    // Split only after the whole table has been read, because the split walks the set and frees
    // the joined rows.
    RozlozMZDNaPrvky(mzd);
}

void NactiSCHU(TCiselQuira& c, TOvr98& modul) {
    TCisSCHUMN* schu = Mnozina<TCisSCHUMN>(c, TCiselQuira::mCisSCHU);
    ProjdiTabulku(modul.Tb_cisSchu, [&](db::TTable& t) {
        auto* s = Pridej<TCisSCHU>(schu, Text(t, "SCHU_KOD") + " - " + Text(t, "SCHU_NAZEV"));
        s->SCHU_KOD = Cele(t, "SCHU_KOD");
        s->SCHU_NAZEV = Text(t, "SCHU_NAZEV");
        s->SCHU_SML = Text(t, "SCHU_SML");
        s->SCHU_POPIS = Text(t, "SCHU_POPIS");
    });
    // Code 0 must exist in the set; it is added here only when the table did not bring it.
    if (schu->ExistujePrvekSHodnotou("SCHU_KOD", "0")) return;
    auto* s = Pridej<TCisSCHU>(schu, "0 - Není SCHU");
    s->SCHU_KOD = 0;
    s->SCHU_NAZEV = "Není SCHU";
    s->SCHU_SML = "Není";
    s->SCHU_POPIS = "Plocha není součástí žádného smluvně chráněného území";
}

void NactiOrgUr(TCiselQuira& c, M misto, db::TTable& tabulka) {
    TOrgUrMN* ur = Mnozina<TOrgUrMN>(c, misto);
    ProjdiTabulku(tabulka, [&](db::TTable& t) {
        auto* o = Pridej<TOrgUr>(ur, Text(t, "KOD") + " - " + Text(t, "POPIS"));
        o->Kod = Text(t, "KOD");
        o->Popis = Text(t, "POPIS");
    });
}

// The position in this array is the index in ProcTV, so the order must follow the ages: entry 3,
// "Proc21_25", fills ProcTV[3], which the other column layout reads from "ProcTV4".
const std::array<const char*, TProbirkaPhs::PocetProcent> kProcentaPodleVeku{
    "Proc06_10", "Proc11_15", "Proc16_20", "Proc21_25", "Proc26_30", "Proc31_35", "Proc36_40",
    "Proc41_45", "Proc46_50", "Proc51_55", "Proc56_60", "Proc61_65", "Proc66_70", "Proc71_75",
    "Proc76_80", "Proc81_85", "Proc86_90", "Proc91_95", "Proc96_100"};

void NactiProbirky(TCiselQuira& c, TOvr98& modul) {
    TProbirkaPhsMN* probirky = Mnozina<TProbirkaPhsMN>(c, TCiselQuira::mProbirkaPhs);
    ProjdiTabulku(modul.Tb_probir, [&](db::TTable& t) {
        // Added once it is read whole: a row that fails leaves the set as it was.
        auto p = std::make_unique<TProbirkaPhs>();
        p->SetName(Text(t, "DREVINA"));
        p->Drevina = Text(t, "DREVINA");
        p->Podminka = Text(t, "PODMINKA");
        try {
            // The first 16 columns are required and a missing one leads to the catch; from 17 on
            // they are optional, and an absent one leaves its entry as it was constructed.
            for (int i = 1; i <= 16; ++i) p->ProcTV[i - 1] = Cele(t, "ProcTV" + rtl::IntToStr(i));
            for (int i = 17; i <= TProbirkaPhs::PocetProcent; ++i)
                if (db::TField* f = t.FindField("ProcTV" + rtl::IntToStr(i))) p->ProcTV[i - 1] = f->AsInteger();
        } catch (const rtl::Exception&) {
            // Starts again from entry 0, so values read before the failure are overwritten. If
            // this fails too, the exception leaves the function and the unfinished p is freed.
            for (int i = 0; i < TProbirkaPhs::PocetProcent; ++i) p->ProcTV[i] = Cele(t, kProcentaPodleVeku[i]);
        }
        probirky->SetNextElement(p.release());
    });
}

bool JeVPhs(const TOvr98& modul, const std::string& soubor) { return os::FileExists(AdresarPHSModulu(modul) + soubor); }

// The parts of a "$" list, at least one.
std::vector<std::string> Polozky(const std::string& seznam) {
    std::vector<std::string> polozky;
    std::string zbytek = seznam;
    // Runs at least once, so an empty list gives one empty part; RozlozMZDNaPrvky needs that to
    // keep a row whose species or forest types are blank.
    do {
        std::string polozka, dal;
        RozdelRetezec(zbytek, "$", polozka, dal);
        polozky.push_back(polozka);
        zbytek = dal;
    } while (!zbytek.empty());
    return polozky;
}

}  // namespace

void OtevriCiselnikyPhs(TCiselQuira& ciselnik, const std::string& adresar, bool hlasitChybejici) {
    for (const auto& s : kSouboryPhs) ciselnik.FreeElement(ciselnik.Misto(s.misto));
    std::array<TElement*, kSouboryPhs.size()> nactene{};
    for (std::size_t i = 0; i < kSouboryPhs.size(); ++i) {
        nactene[i] = NactiPrvekZeSouboru(adresar + kSouboryPhs[i].soubor, hlasitChybejici);
        ciselnik.NastavMisto(kSouboryPhs[i].misto, As<TLesniMnozina>(nactene[i]));
    }
    for (TElement* e : nactene) ciselnik.SetNextElement(e);
}

// The first tables are required and their errors pass to the caller. OrgUr3 and probir are read
// only when their files exist, and an rtl::Exception from them is swallowed so that the rest still
// loads; one from DunvaRSH is passed on.
void NactiHospodarskeSoubory(TCiselQuira& ciselnik, TOvr98& modul) {
    NactiOLH(ciselnik, modul);
    NactiCisHs(ciselnik, modul);
    NactiMZD(ciselnik, modul);
    NactiSCHU(ciselnik, modul);
    NactiOrgUr(ciselnik, TCiselQuira::mOrgUr1, modul.TB_OrgUr1);
    NactiOrgUr(ciselnik, TCiselQuira::mOrgUr2, modul.TB_OrgUr2);
    if (JeVPhs(modul, "\\ORGUR3.DB")) try {
            NactiOrgUr(ciselnik, TCiselQuira::mOrgUr3, modul.Tb_OrgUr3);
        } catch (const rtl::Exception&) {
        }
    if (JeVPhs(modul, "\\probir.DB")) try {
            NactiProbirky(ciselnik, modul);
        } catch (const rtl::Exception&) {
        }
    if (JeVPhs(modul, "\\DunvaRSH.DB"))
        NactiRadkyRSH(Mnozina<TDunvaRSHMN>(ciselnik, TCiselQuira::mDunvaRSH), modul.Tb_DunvaRSH);
}

std::string AdresarPHSModulu(const TOvr98& modul) { return CestaVlastnickychDat(modul.AdresarZdroje()); }

// Opens and closes the table itself, unlike ProjdiTabulku, so the table is closed on return.
void NactiRadkyRSH(TDunvaRSHMN* mnozina, db::TTable& tabulka) {
    tabulka.Open();
    auto kod3 = [&](const std::string& pole) { return rtl::Copy(Text(tabulka, pole), 1, 3); };
    for (tabulka.First(); !tabulka.Eof(); tabulka.Next()) {
        auto* r = Pridej<TDunvaRSH>(mnozina, "");
        r->TVL = Cele(tabulka, "TVL");
        for (int i = 0; i < TDunvaRSH::PocetZon; ++i) r->MNG[i] = RetezecNaCele(Text(tabulka, "MNG" + rtl::IntToStr(i + 1)));
        for (int i = 0; i < TDunvaRSH::PocetCilovych; ++i) {
            r->HL_DR[i] = kod3("HL_DR" + rtl::IntToStr(i + 1));
            r->ZAST_DR[i] = RetezecNaCele(Text(tabulka, "ZAST_DR" + rtl::IntToStr(i + 1)));
        }
        for (int i = 0; i < TDunvaRSH::PocetDalsich; ++i) r->V_DR[i] = kod3("V_DR" + rtl::IntToStr(i + 1));
        for (int i = 0; i < TDunvaRSH::PocetTypu; ++i) r->SLT_LT[i] = kod3("SLT_LT" + rtl::IntToStr(i + 1));
    }
    tabulka.Close();
}

// Replaces each joined row by one element for each pair of species and forest type: "SM$BK" with
// "1S$2S$3K" gives six, each with the row's CISLO_HS and MZD.
void RozlozMZDNaPrvky(TMZDHospSoubMN* mnozina) {
    ui::ProcessMessages();
    // Runs backwards, as the new elements are added behind the old ones: the loop does not reach
    // them, and freeing row i leaves the lower positions unchanged.
    for (int i = mnozina->GetCount() - 1; i >= 0; --i) {
        auto* radek = As<TMZDHospSoub>(mnozina->GetElement(i));
        if (!radek) continue;
        for (const std::string& dr : Polozky(radek->DR_ZKR))
            for (const std::string& lt : Polozky(radek->LT_SLT)) {
                auto* p = Pridej<TMZDHospSoub>(mnozina, radek->GetName() + "_" + dr + "_" + lt);
                p->CISLO_HS = radek->CISLO_HS;
                p->MZD = radek->MZD;
                p->DR_ZKR = dr;
                p->LT_SLT = lt;
                ui::ProcessMessages();
            }
        ui::ProcessMessages();
        mnozina->FreeElement(radek);
        ui::ProcessMessages();
    }
}

std::string NahradMezery(const std::string& text, const std::string& oddelovac) {
    std::string s = rtl::Trim(text);
    // Each turn drops one space of a pair until only single ones remain, so a run of three spaces
    // gives one separator, not three.
    for (auto p = s.find("  "); p != std::string::npos; p = s.find("  ")) s.erase(p, 1);
    return NahradZnak(' ', s, oddelovac);
}

// The result is built apart and not searched again, so nahrada may contain znak; an empty nahrada
// removes the character.
std::string NahradZnak(char znak, const std::string& text, const std::string& nahrada) {
    std::string vysledek;
    for (char c : text) {
        if (c == znak)
            vysledek += nahrada;
        else
            vysledek += c;
    }
    return vysledek;
}
