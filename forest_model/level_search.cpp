// The level searches of the per-stand tables and the operations that copy what they find into
// the model: nature protection, notes, categories and special statuses, the site values, and
// the stand group's note with its "NMD:" and "DTO:" parts.
#include "forest_model/level_search.h"

#include <vector>

#include "code_tables/code_tables.h"
#include "code_tables/table_lookups.h"
#include "forest_model/forest_classes.h"
#include "forest_model/question.h"
#include "forest_model/run_state.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

// ID comes last because Rozsah gives the leading fields fixed values and lets the last one span
// all rows. The values built in Uroven must follow this same field order.
const char* const kPoleDelsiKlic = "ODDELENI;DILEC;POROST;PSKBzlJp;ID";
const char* const kPoleKlic = "ODDELENI;DILEC;POROST;ID";
// The combined table has no element key in this index, so ProRadky has to compare PskBzlJp row by
// row within the range.
const char* const kPoleSpolecne = "ODD;DIL;POR;ID";

void Otevri(db::TTable& t) {
    if (!t.Active()) t.Open();
}

// The index over the fields, unless the table has it already: its primary one when that is
// it, else one made of the fields. Re-setting an index re-sorts the table.
void NastavIndex(db::TTable& t, const std::string& pole) {
    if (rtl::SameText(t.IndexFieldNames(), pole)) return;
    for (const auto& ix : t.IndexDefs.Items)
        if (ix.Primary() && rtl::SameText(ix.Fields, pole)) {
            // With both names empty the table is already in primary order, and setting the name
            // again would re-sort it for nothing.
            if (t.IndexName().empty() && t.IndexFieldNames().empty()) return;
            t.SetIndexName("");
            return;
        }
    t.SetIndexFieldNames(pole);
}

// The ID bound above every row: 99999, or 30999 where the field cannot take it.
void NastavHorniID(db::TField& id) {
    try {
        id.SetAsString("99999");
    } catch (const std::exception&) {
        // 30999 still fits a signed 16-bit field, whose highest value is 32767.
        id.SetAsString("30999");
    }
}

// Applies the range from Od to Do over the leading fields of the index Pole (its last field, ID,
// spans every row) and goes to its first row; true when it has rows. A range that cannot be
// applied has none, with the message when Hlasit.
bool Rozsah(db::TTable& t, const char* pole, const std::vector<db::Value>& od, const std::vector<db::Value>& po,
            bool hlasit) {
    try {
        Otevri(t);
        // Must come before the bounds are set, because IndexFields(i) refers to the fields of the
        // index in use.
        NastavIndex(t, pole);
        t.SetRangeStart();
        for (std::size_t i = 0; i < od.size(); ++i) t.IndexFields(static_cast<int>(i)).SetValue(od[i]);
        // The lower bound of ID, below every ID from 0 up. Its position follows the fixed values,
        // so the vectors must cover all index fields except this one.
        t.IndexFields(static_cast<int>(od.size())).SetAsString("-1");
        t.SetRangeEnd();
        for (std::size_t i = 0; i < po.size(); ++i) t.IndexFields(static_cast<int>(i)).SetValue(po[i]);
        NastavHorniID(t.IndexFields(static_cast<int>(po.size())));
        t.ApplyRange();
        t.First();
        return !t.Eof();
    } catch (const std::exception&) {
        if (hlasit) ui::ShowMessage("Tabulka :" + t.TableName + " chyba při ApplyRange");
        // A failure may come after the bounds were partly set, so the table is put back to showing
        // all its rows.
        ZrusRozsah(&t);
        return false;
    }
}

bool MaPSKBzlJp(db::TTable& t) {
    try {
        // The fields can be looked up only on an open table. If opening fails, the answer is no,
        // and Rozsah then tries to open it again and reports the failure where it was asked to.
        Otevri(t);
    } catch (const std::exception&) {
        return false;
    }
    return t.FindField("PSKBzlJp") != nullptr;
}

// Level U (1 to 5) of the key.
bool Uroven(db::TTable& t, const TKlicRadku& k, int u, bool hlasit) {
    // Each level blanks one more part of the key. For compartment 12, sub-compartment B, stand 3
    // and element 4a the levels are 12/B/3/4a, 12/B/3, 12/B, 12 and finally 0 with everything else
    // blank, which is the whole unit.
    std::vector<db::Value> klic{db::Value(static_cast<std::int64_t>(u == 5 ? 0 : k.oddeleni)),
                                db::Value(u <= 3 ? k.dilec : std::string()),
                                db::Value(u <= 2 ? k.porost : std::string())};
    if (!MaPSKBzlJp(t)) return Rozsah(t, kPoleKlic, klic, klic, hlasit);
    // Above level 1 the element part is blank and still part of the range, so rows that belong to
    // single elements are not found at the stand's level.
    klic.push_back(db::Value(u == 1 ? k.pskBzlJp : std::string()));
    return Rozsah(t, kPoleDelsiKlic, klic, klic, hlasit);
}

// The levels a table has: 1 to 5 with PSKBzlJp, 2 to 5 without, or 2 to 5 when asked.
int PrvniUroven(db::TTable& t, bool porostu) { return porostu || !MaPSKBzlJp(t) ? 2 : 1; }

// Tries the levels from the most specific and stops at the first with rows. The table is left on
// the first of them with the range still applied, so the caller can read on and must cancel the
// range afterwards. Without a result the level is 0.
bool Najdi(const TKlicRadku& k, db::TTable* t, bool porostu, int* uroven) {
    if (uroven) *uroven = 0;
    if (!t) return false;
    const int prvni = PrvniUroven(*t, porostu);
    // Only the first level tried may report an error; a table that cannot be searched would
    // otherwise give the same message for each level.
    for (int u = prvni; u <= 5; ++u)
        if (Uroven(*t, k, u, u == prvni)) {
            if (uroven) *uroven = u;
            return true;
        }
    return false;
}

std::string PoleText(db::TTable& t, const std::string& pole) {
    db::TField* f = t.FindField(pole);
    // A field the table lacks reads as empty, so tables of different structure can share the code.
    return f ? f->AsString() : std::string();
}

// The field's values of the rows from the current one to the end, each followed by "/".
void SeberHodnoty(db::TTable& t, const std::string& pole, std::string& text) {
    // Leaves the table at its end; to read the same rows again the caller has to go back to the
    // first one.
    for (; !t.Eof(); t.Next()) text += PoleText(t, pole) + "/";
}

// Drops the trailing "/" left by SeberHodnoty; an empty text stays empty.
std::string BezPosledniho(std::string text) {
    if (!text.empty()) text.pop_back();
    return text;
}

// Unlike Najdi, this goes on through all levels and keeps repeated values. Rows 5 and 7 at level 2
// and 9 at level 4 give "5/7/9".
std::string Spoj(const TKlicRadku& k, const std::string& pole, db::TTable* t, bool porostu) {
    if (!t) return {};
    std::string text;
    const int prvni = PrvniUroven(*t, porostu);
    for (int u = prvni; u <= 5; ++u)
        if (Uroven(*t, k, u, u == prvni)) SeberHodnoty(*t, pole, text);
    return BezPosledniho(text);
}

// The value counts as contained when the text holds it, both without blanks.
bool Obsahuje(const std::string& text, const std::string& hodnota) {
    // An empty value is found in any text, so callers that test with this function do not append
    // it.
    return BezMezer(text).find(BezMezer(hodnota)) != std::string::npos;
}

void PridejRadky(db::TTable& t, const std::string& pole, std::string& text) {
    // Values are compared with the text as it grows, so one that repeats in later rows is added
    // once.
    for (; !t.Eof(); t.Next()) {
        const std::string hodnota = PoleText(t, pole);
        if (!Obsahuje(text, hodnota)) text += " " + hodnota;
    }
}

// The text, the value and a blank, unless the text holds the value; true when appended.
bool PripojJednou(std::string& text, const std::string& hodnota) {
    if (Obsahuje(text, hodnota)) return false;
    text += hodnota + " ";
    return true;
}

// The value of an integer field; an empty field gives 0.
std::int32_t CeleZPole(db::TTable& t, const std::string& pole) {
    db::TField* f = t.FindField(pole);
    if (!f) return 0;
    // Where the field cannot give an integer directly, its text is converted instead.
    try {
        return f->AsInteger();
    } catch (const std::exception&) {
        return RetezecNaCele(f->AsString());
    }
}

// Null both without code tables and when the lookup yields no table; the callers treat the two
// cases alike.
db::TTable* TabulkaPrvku(TObecnyLesniPrvek& prvek, const char* jmeno) {
    tciselnik* ciselnik = prvek.GetCiselnik();
    return ciselnik ? ciselnik->Tabulka(jmeno) : nullptr;
}

}  // namespace

// Keys and searches ----------------------------------------------------------------------------

TKlicRadku KlicPorostu(TPorost& porost) {
    // The element part is not filled in, so this key suits the searches that start at the stand's
    // level. A missing owner leaves its part at the default.
    TKlicRadku k;
    k.porost = porost.POR;
    if (TDilec* dilec = porost.OwnerDilec()) {
        k.dilec = dilec->DIL;
        if (TOddeleni* oddeleni = dilec->OwnerOddeleni()) k.oddeleni = oddeleni->ODD;
    }
    return k;
}

// Adds the element's own part to the stand's key. What that part is depends on the kind of
// element, through KlicPSKBzlJp.
TKlicRadku KlicPrvku(TLesniPlosnyPrvek& prvek) {
    TPorost* porost = prvek.OwnerPorost();
    TKlicRadku k = porost ? KlicPorostu(*porost) : TKlicRadku{};
    k.pskBzlJp = prvek.KlicPSKBzlJp();
    return k;
}

// A stand group is identified by its text without blanks, the other kinds below by their number
// written as text. Level 1 looks for exactly this value.
std::string TPorostniSkupina::KlicPSKBzlJp() { return BezMezer(PSK); }
std::string TBezlesi::KlicPSKBzlJp() { return rtl::IntToStr(BZL); }
std::string TJinyPozemek::KlicPSKBzlJp() { return rtl::IntToStr(JP); }
std::string TOstatni::KlicPSKBzlJp() { return rtl::IntToStr(OST); }

bool NajdiRadkyDleUrovni(const TKlicRadku& klic, db::TTable* tabulka, int* uroven) {
    return Najdi(klic, tabulka, false, uroven);
}

bool NajdiRadkyPrvku(TLesniPlosnyPrvek& prvek, db::TTable* tabulka, int* uroven) {
    return NajdiRadkyDleUrovni(KlicPrvku(prvek), tabulka, uroven);
}

std::string SpojHodnotyVsechUrovni(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka) {
    return Spoj(klic, pole, tabulka, false);
}

std::string SpojHodnotyPrvku(TLesniPlosnyPrvek& prvek, db::TTable* tabulka, const std::string& pole) {
    return SpojHodnotyVsechUrovni(KlicPrvku(prvek), pole, tabulka);
}

bool NajdiRadkyPorostuDleUrovni(const TKlicRadku& klic, db::TTable* tabulka) {
    // Starting at level 2 passes over the rows of single elements even where the table has them.
    return Najdi(klic, tabulka, true, nullptr);
}

std::string SpojHodnotyPorostuVsechUrovni(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka) {
    return Spoj(klic, pole, tabulka, true);
}

void PridejHodnotyPrvku(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka, std::string& text) {
    if (tabulka && Uroven(*tabulka, klic, 1, true)) PridejRadky(*tabulka, pole, text);
}

void PridejHodnotyPorostuVsechUrovni(const TKlicRadku& klic, const std::string& pole, db::TTable* tabulka,
                                     std::string& text) {
    if (!tabulka) return;
    // Walks from the stand to the whole unit, adding only what the text does not hold yet. The
    // more specific values therefore come first.
    for (int u = 2; u <= 5; ++u)
        if (Uroven(*tabulka, klic, u, u == 2)) PridejRadky(*tabulka, pole, text);
}

void ZrusRozsah(db::TTable* tabulka) {
    // Accepting null and closed tables lets a scope guard be set up before it is known whether
    // there is a table.
    if (!tabulka || !tabulka->Active()) return;
    try {
        tabulka->CancelRange();
    } catch (const std::exception&) {
        // Nothing to cancel on a table without an index.
    }
}

// Nature protection from the per-code tables ---------------------------------------------------

namespace {

// Cancels the table's range when it goes out of scope.
struct TRozsahTabulky {
    db::TTable* t;
    ~TRozsahTabulky() { ZrusRozsah(t); }
};

void Zmen(std::int32_t& kod, std::int32_t novy, bool& zmena) {
    // The flag is only ever raised here, so several codes can share it and an unchanged one does
    // not hide an earlier change.
    if (kod != novy) zmena = true;
    kod = novy;
}

}  // namespace

// Overwrites each protection code with what its own table says. A code whose table is missing
// keeps its value, while a table without a matching row resets the code to 0 or an empty list. The
// element is marked as edited only when something differs.
void TLesniPlosnyPrvek::DoplnOchrPrirZeSamostTabulek() {
    const TKlicRadku klic = KlicPrvku(*this);
    bool zmena = false;
    auto jeden = [&](const char* tabulka, const char* pole, std::int32_t& kod) {
        db::TTable* t = TabulkaPrvku(*this, tabulka);
        if (!t) return;
        // Cancels the range on leaving the lambda, so the next user of this shared table does not
        // meet a leftover filter. It stands after the null check and before the search.
        TRozsahTabulky rozsah{t};
        Zmen(kod, NajdiRadkyDleUrovni(klic, t) ? CeleZPole(*t, pole) : 0, zmena);
    };
    auto dvojice = [&](const char* tabulka, const char* pole, const char* poleZony, std::int32_t& kod,
                       std::int32_t& zona) {
        db::TTable* t = TabulkaPrvku(*this, tabulka);
        if (!t) return;
        TRozsahTabulky rozsah{t};
        const bool nalezeno = NajdiRadkyDleUrovni(klic, t);
        const std::int32_t novy = nalezeno ? CeleZPole(*t, pole) : 0;
        const std::int32_t novaZona = nalezeno ? CeleZPole(*t, poleZony) : 0;
        // Code and zone are compared as one number: code 12 with zone 3 gives 1203. Pairs stay
        // distinct while zones are below 100.
        if (kod * 100 + zona != novy * 100 + novaZona) zmena = true;
        kod = novy;
        zona = novaZona;
    };
    auto seznam = [&](const char* tabulka, const char* pole, TSadaKodu sada) {
        db::TTable* t = TabulkaPrvku(*this, tabulka);
        if (!t) return;
        TRozsahTabulky rozsah{t};
        std::string text;
        // With CelOddZahrn the codes of all levels are gathered; without it, only those of the
        // most specific level that has rows.
        if (StavModelu().CelOddZahrn) {
            text = SpojHodnotyVsechUrovni(klic, pole, t);
        } else if (NajdiRadkyDleUrovni(klic, t)) {
            SeberHodnoty(*t, pole, text);
            text = BezPosledniho(text);
        }
        // The joined codes are compared before and after storing instead of comparing with the raw
        // text, so a different spelling of the same codes is no change.
        const std::string pred = KodySpojene(sada, "/");
        NahradKody(sada, text, "/");
        if (KodySpojene(sada, "/") != pred) zmena = true;
    };
    jeden("Tb_PorPO", "PO_KOD", PO_KOD);
    jeden("Tb_PorPP", "PP_KOD", PP_KOD);
    jeden("Tb_PorPR", "PR_KOD", PR_KOD);
    seznam("Tb_PorNPP", "NPP_KOD", sadaNPP);
    seznam("Tb_PorNPR", "NPR_KOD", sadaNPR);
    seznam("Tb_PorEVL", "EVL_KOD", sadaEVL);
    jeden("Tb_PorSCHU", "SCHU_KOD", SCHU_KOD);
    dvojice("Tb_PorNP", "NP_KOD", "NP_Z_KOD", NP_KOD, NP_Z_KOD);
    dvojice("Tb_PorCHKO", "CHKO_KOD", "CHKO_Z_KOD", CHKO_KOD, CHKO_Z_KOD);
    if (zmena) SetBylEditovan(true);
}

// The combined per-stand table -----------------------------------------------------------------

namespace {

// Walks the combined table for the element's stand: the stand's rows when the compartment has
// any (blank rows when none of them is the element's), else those of the sub-compartment, the
// compartment or the unit (ODD "0"). Zpracuj(t, prvku) takes the rows of the range from the
// current one on, the element's rows when Prvku, else the blank ones, and answers whether one
// of them was the element's.
template <class F>
void ProjdiSpolecnouTabulku(db::TTable& t, const TKlicRadku& k, F zpracuj) {
    const db::Value odd(rtl::IntToStr(k.oddeleni)), dil(k.dilec), por(k.porost), prazdne{std::string()};
    auto rozsah = [&t](const db::Value& o, const db::Value& d, const db::Value& p, const db::Value& dDo,
                       const db::Value& pDo, bool hlasit) { return Rozsah(t, kPoleSpolecne, {o, d, p}, {o, dDo, pDo}, hlasit); };
    // A probe for any row of the compartment, with sub-compartments up to "Z" and stands up to
    // "z". If there is none, the narrower ranges are skipped and the search goes straight to the
    // unit. It is also the one range here that reports an error.
    if (rozsah(odd, prazdne, prazdne, db::Value(std::string("Z")), db::Value(std::string("z")), true)) {
        if (rozsah(odd, dil, por, dil, por, false)) {
            // The first pass has run to the end of the range, so First is needed before the same
            // rows are read again for the blank ones.
            if (!zpracuj(t, true)) {
                t.First();
                zpracuj(t, false);
            }
            // Once the stand has rows of its own, the wider levels are not consulted, even when
            // none of those rows counted.
            return;
        }
        // The second range is tried only if the first is empty, so the table is left on whichever
        // one succeeded.
        if (rozsah(odd, dil, prazdne, dil, prazdne, false) || rozsah(odd, prazdne, prazdne, prazdne, prazdne, false)) {
            zpracuj(t, false);
            return;
        }
    }
    const db::Value jednotka(std::string("0"));
    if (rozsah(jednotka, prazdne, prazdne, prazdne, prazdne, false)) zpracuj(t, false);
}

// The rows of one range that count: those of the element (Prvku) or the blank ones.
template <class F>
bool ProRadky(db::TTable& t, const TKlicRadku& k, bool prvku, F udelej) {
    bool shoda = false;
    for (; !t.Eof(); t.Next()) {
        const std::string psk = BezMezer(PoleText(t, "PskBzlJp"));
        // For element 4a, rows with "4 a", blank and "5" divide as follows: the element's pass
        // takes the first, the blank pass the second, and the third is skipped in both.
        if (prvku ? psk != k.pskBzlJp : !psk.empty()) continue;
        // A row for which udelej answers false, such as one with an empty value, is no match. The
        // walk then still falls back to the blank rows.
        if (udelej(t)) shoda = shoda || prvku;
    }
    return shoda;
}

}  // namespace

void TLesniPlosnyPrvek::DoplnOchrPrirZeSpolecneTabulky(bool ptat) {
    db::TTable* t = TabulkaPrvku(*this, "Tb_PorKtg1");
    if (!t) return;
    TRozsahTabulky rozsah{t};
    const TKlicRadku klic = KlicPrvku(*this);
    // Kept before the codes are cleared: it serves to detect a change, is shown in the question
    // and is restored if the user says no.
    const std::string stara = GetOCHR_PRIR();
    // The rows only add or set codes, so without clearing, codes that no longer have a row would
    // remain.
    VymazOchranuPrirody();
    auto pouzij = [this](db::TTable& r) {
        const std::string spec = BezMezer(PoleText(r, "SpecOchr"));
        if (spec.empty()) return false;
        const std::string druh = BezMezer(PoleText(r, "ochrPrir"));
        // The numeric level is read only when the kind is blank; otherwise -1 matches none of the
        // numbers below. A blank kind with level 11 sets PR_KOD, while the kind "NP" sets NP_KOD
        // whatever the level says.
        const std::int32_t uroven = druh.empty() ? RetezecNaCele(PoleText(r, "Org_Uroven2")) : -1;
        const std::int32_t kod = RetezecNaCele(spec), zona = RetezecNaCele(PoleText(r, "ZONA"));
        if (druh == "CHKO" || (uroven >= 5 && uroven <= 8)) {
            CHKO_Z_KOD = zona;
            CHKO_KOD = kod;
        } else if (druh == "NP" || (uroven >= 1 && uroven <= 4)) {
            NP_Z_KOD = zona;
            NP_KOD = kod;
        } else if (druh == "NPR" || uroven == 10) NPR_KODmn()->PridejCislo(spec);
        else if (druh == "PR" || uroven == 11) PR_KOD = kod;
        else if (druh == "NPP" || uroven == 12) NPP_KODmn()->PridejCislo(spec);
        else if (druh == "PP" || uroven == 13) PP_KOD = kod;
        else if (druh == "EVL" || uroven == 55) EVL_KODmn()->PridejCislo(spec);
        else if (druh == "PO" || uroven == 56) PO_KOD = kod;
        else if (druh == "SCHU" || uroven == 57) SCHU_KOD = kod;
        return true;
    };
    ProjdiSpolecnouTabulku(*t, klic, [&](db::TTable& r, bool prvku) {
        return r.FindField("SpecOchr") && ProRadky(r, klic, prvku, pouzij);
    });
    const std::string nova = GetOCHR_PRIR();
    if (nova != stara) SetBylEditovan(true);
    // No question when yes was given for all before, when the element had no protection, when
    // nothing changed or when the caller forbids it. The newly found values then stand.
    if (StavModelu().OchrPrirAnoVsem || stara.empty() || nova == stara || !ptat) return;
    TDotaz dotaz{"Dotaz na změnu .",
                 "Vypočtená hodnota ochrany přírody je jiná než hodnota na obrazovce. Má se změnit?",
                 "Původní hodnota  :" + stara, "Vypočtená hodnota:" + nova};
    dotaz.AnoVsem = true;
    dotaz.FokusAno = true;
    const TOdpovedDotazu odpoved = PolozDotaz(dotaz);
    // Kept in the state of the model, so the elements that follow take their new values without a
    // question.
    if (odpoved.Ano && odpoved.ProVsechny) StavModelu().OchrPrirAnoVsem = true;
    // The new codes are already in the element at this point, so a no has to write the old ones
    // back.
    if (!odpoved.Ano) SetOCHR_PRIR(stara);
}

// Only the combined table can lead to a question; the per-code tables overwrite without asking,
// whatever ptat says.
void TLesniPlosnyPrvek::DoplnOchrPrir(bool ptat) {
    if (StavModelu().DoplnovatKtgZvlOchrZeSamostTabulek)
        DoplnOchrPrirZeSamostTabulek();
    else
        DoplnOchrPrirZeSpolecneTabulky(ptat);
}

// Notes ----------------------------------------------------------------------------------------

void TLesniPlosnyPrvek::DoplnPoznamku() {
    if (StavModelu().DoplnovatKtgZvlOchrZeSamostTabulek)
        PridejTextyOchrPrir();
    else
        DoplnPoznamkuZeSpolecneTabulky();
}

namespace {

// The texts of the stand's and the element's rows of a multi-valued code's table.
void PridejTextySeznamu(TLesniPlosnyPrvek& prvek, TPorost& porost, db::TTable& t) {
    // Null for elements that are not stand groups; of these, only the stand's note can be extended
    // here.
    auto* skupina = As<TPorostniSkupina>(&prvek);
    const TKlicRadku klic = KlicPrvku(prvek);
    if (StavModelu().CelOddZahrn) {
        // Cumulative mode: texts of levels 2 to 5 go to the stand's note and those of level 1 to
        // the group's, each stored only when it has grown.
        std::string text = porost.GetPOR_TEXT_Vse();
        PridejHodnotyPorostuVsechUrovni(klic, "TEXT", &t, text);
        if (text != porost.GetPOR_TEXT_Vse()) {
            porost.SetPOR_TEXT_Vse(text);
            porost.SetBylEditovan(true);
        }
        if (!skupina) return;
        std::string poznamka = skupina->PSK_TEXT;
        PridejHodnotyPrvku(klic, "TEXT", &t, poznamka);
        if (poznamka != skupina->PSK_TEXT) {
            skupina->PSK_TEXT = poznamka;
            skupina->SetBylEditovan(true);
        }
        return;
    }
    int uroven = 0;
    if (!NajdiRadkyDleUrovni(klic, &t, &uroven)) return;
    std::string text = porost.GetPOR_TEXT_Vse();
    for (; !t.Eof(); t.Next()) {
        const std::string radek = PoleText(t, "TEXT");
        if (radek.empty()) continue;
        // The level found decides the target for all rows: above 1 they concern the stand, at 1
        // the group alone.
        if (uroven > 1)
            PripojJednou(text, radek);
        else if (skupina && PripojJednou(skupina->PSK_TEXT, radek))
            skupina->SetBylEditovan(true);
    }
    porost.SetPOR_TEXT_Vse(text);
    porost.SetBylEditovan(true);
}

}  // namespace

void TLesniPlosnyPrvek::PridejTextyOchrPrir() {
    TPorost* porost = OwnerPorost();
    if (!porost) return;
    auto* skupina = As<TPorostniSkupina>(this);
    const TKlicRadku klic = KlicPrvku(*this);
    // Tables with a single code per element: only the first row of the level found is used, as it
    // is for the code itself.
    for (const char* jmeno : {"Tb_PorPO", "Tb_PorPP", "Tb_PorPR", "Tb_PorSCHU", "Tb_PorNP", "Tb_PorCHKO"}) {
        db::TTable* t = TabulkaPrvku(*this, jmeno);
        if (!t) continue;
        TRozsahTabulky rozsah{t};
        if (!NajdiRadkyDleUrovni(klic, t)) continue;
        const std::string text = PoleText(*t, "TEXT");
        if (text.empty()) continue;
        // A row without an element key speaks for the stand or something wider, so its text goes
        // to the stand's note. A table that lacks the field reads as blank and is treated the same
        // way.
        if (BezMezer(PoleText(*t, "PSKBzlJp")).empty()) {
            std::string textPorostu = porost->GetPOR_TEXT_Vse();
            if (PripojJednou(textPorostu, text)) {
                porost->SetPOR_TEXT_Vse(textPorostu);
                porost->SetBylEditovan(true);
            }
        } else if (skupina) {
            PripojJednou(skupina->PSK_TEXT, text);
        }
    }
    for (const char* jmeno : {"Tb_PorEVL", "Tb_PorNPP", "Tb_PorNPR"}) {
        db::TTable* t = TabulkaPrvku(*this, jmeno);
        if (!t) continue;
        TRozsahTabulky rozsah{t};
        PridejTextySeznamu(*this, *porost, *t);
    }
}

void TLesniPlosnyPrvek::DoplnPoznamkuZeSpolecneTabulky() {
    TPorost* porost = OwnerPorost();
    db::TTable* t = TabulkaPrvku(*this, "Tb_PorKtg1");
    if (!porost || !t) return;
    TRozsahTabulky rozsah{t};
    const TKlicRadku klic = KlicPrvku(*this);
    const std::string pred = porost->GetPOR_TEXT_Vse();
    std::string textPorostu = pred;
    // The text, two blanks and the note, unless the text holds the note as it is.
    auto pripoj = [](std::string& text, const std::string& poznamka) {
        // Unlike PripojJednou this compares the note exactly, blanks included.
        if (text.find(poznamka) == std::string::npos) text += "  " + poznamka;
    };
    ProjdiSpolecnouTabulku(*t, klic, [&](db::TTable& r, bool prvku) {
        return r.FindField("Poznamka") && ProRadky(r, klic, prvku, [&](db::TTable& radek) {
                   const std::string poznamka = PoleText(radek, "Poznamka");
                   // An empty note of the element does not count as a match, so the blank rows are
                   // then used for the stand.
                   if (poznamka.empty()) return false;
                   // Rows without an element key go to the stand's note. The element's own rows go
                   // to VYUZITI or PSK_TEXT, depending on its kind.
                   if (!prvku)
                       pripoj(textPorostu, poznamka);
                   else if (auto* neporostni = As<TLesniPlosnyNeporostniPrvek>(this))
                       pripoj(neporostni->VYUZITI, poznamka);
                   else if (auto* skupina = As<TPorostniSkupina>(this))
                       pripoj(skupina->PSK_TEXT, poznamka);
                   else
                       ui::ShowMessage("Chyba u plošného prvku");
                   return true;
               });
    });
    if (textPorostu != pred) {
        porost->SetPOR_TEXT_Vse(textPorostu);
        SetBylEditovan(true);
    }
}

// Site values ----------------------------------------------------------------------------------

void TLesniPlosnyPrvek::SpoctiPLT(std::string& plt) {
    tciselnik* ciselnik = GetCiselnik();
    if (!ciselnik) {
        // Without code tables the result carries this text in place of a value, so callers must
        // not take every non-empty result for a valid one.
        plt = "není čísel";
        return;
    }
    TPorost* porost = OwnerPorost();
    plt = PLTdleLTaPLO(LT, porost ? porost->GetLES_OBL() : std::string(),
                       porost ? porost->GetLES_PODOBL() : std::string(), ciselnik->Tabulka("tb_PLT_LT"));
}

std::int32_t TLesniPlosnyPrvek::SpoctiCIL_HS() {
    tciselnik* ciselnik = GetCiselnik();
    // -11 tells the caller that there are no code tables.
    if (!ciselnik) return -11;
    TPorost* porost = OwnerPorost();
    return CIHOdleLTaPLO(LT, porost ? porost->GetLES_OBL() : std::string(),
                         porost ? porost->GetLES_PODOBL() : std::string(), ciselnik->Tabulka("tb_PLT_LT"));
}

// Categories and special statuses of a stand ---------------------------------------------------

namespace {

std::string HodnotyPorostu(TPorost& porost, const char* tabulka, const char* pole, bool kumulativne) {
    // May be null; the guard and both searches accept that, and the result is then empty.
    db::TTable* t = TabulkaPrvku(porost, tabulka);
    TRozsahTabulky rozsah{t};
    const TKlicRadku klic = KlicPorostu(porost);
    if (kumulativne) return SpojHodnotyPorostuVsechUrovni(klic, pole, t);
    std::string text;
    if (NajdiRadkyPorostuDleUrovni(klic, t)) SeberHodnoty(*t, pole, text);
    return BezPosledniho(text);
}

}  // namespace

void TPorost::KategorieZTabulky(bool kumulativne, std::string& text) {
    text = HodnotyPorostu(*this, "Tb_PorKtg", "KTG", kumulativne);
    // A stand without any category row gets category 10, so the result is not empty.
    if (text.empty()) text = "10";
}

void TPorost::DoplnKategorieZTabulky() {
    // Without this check a missing table would look like one without rows, and the default "10"
    // would replace the stand's categories.
    if (!TabulkaPrvku(*this, "Tb_PorKtg")) return;
    std::string kategorie;
    KategorieZTabulky(StavModelu().CelOddZahrn, kategorie);
    TKategorie1MN* sada = GetKategorie1MN();
    // The setter is called only for a real difference, so an unchanged stand is left alone.
    if (kategorie != sada->GetKategorieVcetnePrekryvu()) sada->SetNovaKategorieVcetnePrekryvu(kategorie);
}

void TPorost::ZvlStZTabulky(bool kumulativne, std::string& text) {
    text = HodnotyPorostu(*this, "Tb_PorZvl", "ZVL_KOD", kumulativne);
}

void TPorost::DoplnZvlStZTabulky() {
    // A missing table keeps the statuses, whereas a table without rows for the stand gives an
    // empty text and clears them.
    if (!TabulkaPrvku(*this, "Tb_PorZvl")) return;
    std::string statuty;
    ZvlStZTabulky(StavModelu().CelOddZahrn, statuty);
    TZvlStMN* sada = GetZvlStMN();
    if (statuty != sada->GetZvlStVcetnePrekryvu()) sada->SetNovaZvlStVcetnePrekryvu(statuty);
}

namespace {

// One of the combined table's per-stand values; "" without code tables.
std::string ZeSpolecneTabulky(TPorost& porost, std::string (*hledej)(const std::string&, const std::string&,
                                                                      const std::string&, db::TTable*)) {
    if (!porost.GetCiselnik()) return {};
    db::TTable* t = TabulkaPrvku(porost, "Tb_PorKtg1");
    TRozsahTabulky rozsah{t};
    const TKlicRadku klic = KlicPorostu(porost);
    // This table is keyed by text, so the compartment number is passed as a string. The guard
    // above removes any range the search leaves behind.
    return hledej(rtl::IntToStr(klic.oddeleni), klic.dilec, klic.porost, t);
}

}  // namespace

std::string TPorost::GetKategorieVcetnePrekryvu_zTabulkyPorostu() {
    return ZeSpolecneTabulky(*this, &KategorieDleRadkuPorostu);
}

std::string TPorost::GetZvlStVcetnePrekryvu_zTabulkyPorostu() { return ZeSpolecneTabulky(*this, &ZvlStDleRadkuPorostu); }

std::string TPorost::GetTexty_Z_KategPor() { return ZeSpolecneTabulky(*this, &PoznamkaDleRadkuPorostu); }

// Notes of a stand and a stand group -----------------------------------------------------------

void TPorost::SetPRIDPOZN(const std::string& hodnota) {
    const std::string text = GetPOR_TEXT_Vse();
    // An empty value is found in any text, so it adds nothing.
    if (text.find(hodnota) == std::string::npos) SetPOR_TEXT_Vse(text + " " + hodnota);
}

namespace {

// The part before the first marker (the whole text without it).
std::string PredZnackou(const std::string& text, const std::string& znacka) {
    const std::size_t p = text.find(znacka);
    return p == std::string::npos ? text : text.substr(0, p);
}

// The part after the first marker, cut before the other marker; "" without the marker.
std::string CastZaZnackou(const std::string& text, const std::string& znacka, const std::string& jina) {
    const std::size_t p = text.find(znacka);
    // The markers may stand in either order. From "x NMD:a DTO:b" the NMD part is "a " and the DTO
    // part "b"; blanks are kept.
    return p == std::string::npos ? std::string() : PredZnackou(text.substr(p + znacka.size()), jina);
}

}  // namespace

bool TPorostniSkupina::GetJePritomenNMD_DTO() {
    return PSK_TEXT.find("NMD:") != std::string::npos || PSK_TEXT.find("DTO:") != std::string::npos;
}

// Cutting at both markers in turn leaves the part before whichever comes first.
std::string TPorostniSkupina::GetPoznamka_Text() { return PredZnackou(PredZnackou(PSK_TEXT, "NMD:"), "DTO:"); }

std::string TPorostniSkupina::GetNMD_Text() { return CastZaZnackou(PSK_TEXT, "NMD:", "DTO:"); }

std::string TPorostniSkupina::GetDTO_Text() { return CastZaZnackou(PSK_TEXT, "DTO:", "NMD:"); }

void TPorostniSkupina::SetPRIDPOZN(const std::string& hodnota) {
    if (PSK_TEXT.find(hodnota) != std::string::npos) return;
    // The note is put together again so that the new text lands before the markers and does not
    // become part of the NMD or DTO text. Adding "c" to "a NMD:b" gives "a  c NMD:b".
    std::string poznamka = GetPoznamka_Text() + " " + hodnota;
    // A part of blanks only is dropped along with its marker. Whatever the order was before, NMD
    // now comes ahead of DTO.
    if (const std::string nmd = GetNMD_Text(); !rtl::Trim(nmd).empty()) poznamka += " NMD:" + nmd;
    if (const std::string dto = GetDTO_Text(); !rtl::Trim(dto).empty()) poznamka += " DTO:" + dto;
    // The longest note stored has a length of 1023. A longer one leaves the old note untouched and
    // tells the user.
    if (rtl::Length(poznamka) < 1024)
        PSK_TEXT = poznamka;
    else
        ui::ShowMessage("Do poznámky skupiny " + GetCeleOznaceni() + " nelze přidat.");
}
