/*
 * Keeps the rows of the taxation tables consistent while they are edited: values are rounded and
 * defaulted before storing, unsuitable rows are refused, and new proposal rows are filled from the
 * current storey and species. The rules hold no state of their own and act on the current row of
 * the tables passed in. A refused row goes through one shared routine that cancels it and returns
 * the table to editing. Rules that write or post while an event handler is attached take that
 * handler off first and put it back on every way out.
 */
#include "data_sources/taxation_rules.h"

#include "code_tables/growth_species.h"
#include "code_tables/identifier_allocation.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

bool JePrazdnaNeboZavrena(const db::TDataSet& tabulka) { return !tabulka.Active() || tabulka.IsEmpty(); }

// A half goes to the even neighbour: 0.125 becomes 12.5, then 12, and the result is 0.12.
double ZaokrouhliNa2(double hodnota) { return rtl::RoundHalfEven(hodnota * 100) / 100; }

static std::string JmenoTabulky(const db::TDataSet& tabulka) {
    if (auto* t = dynamic_cast<const db::TTable*>(&tabulka); t && !t->TableName.empty()) return t->TableName;
    return tabulka.Name;
}

// Only database errors become a message and false; any other exception passes to the caller.
bool UlozZmenyTabulky(db::TTable& tabulka) {
    try {
        tabulka.FlushBuffers();
        return true;
    } catch (const db::EDatabaseError& e) {
        ui::ShowError("Nepodařilo se zapsat tabulku " + JmenoTabulky(tabulka) + ": " + e.Message);
        return false;
    }
}

void OdmitniRadek(db::TDataSet& tabulka) {
    tabulka.Cancel();
    // Tested after the Cancel, because dropping a pending insert can leave the table without a row
    // to edit.
    if (!JePrazdnaNeboZavrena(tabulka)) tabulka.Edit();
}

// Rounding is no change of the user's: a change rule of the field (the older module's) must
// not see it.
static void NaDveMista(db::TDataSet& tabulka, const char* pole) {
    db::TField& f = tabulka.FieldByName(pole);
    auto priZmene = std::move(f.OnChange);
    // A moved-from std::function has no guaranteed content, so the handler is emptied explicitly
    // before the field is written.
    f.OnChange = nullptr;
    struct TVrat {
        db::TField& f;
        std::function<void(db::TField&)>& h;
        // The destructor restores the handler even when reading or writing the field throws.
        ~TVrat() { f.OnChange = std::move(h); }
    } vrat{f, priZmene};
    f.SetAsFloat(ZaokrouhliNa2(f.AsFloat()));
}

void UpravSkupinuPredUlozenim(db::TDataSet& sk) {
    if (sk.FieldByName("PSK").AsString().empty()) sk.FieldByName("PSK").SetAsString("vv");
    for (const char* pole : {"PSK_P0", "PSK_V", "PSK_P"}) NaDveMista(sk, pole);
}

void UpravEtazPredUlozenim(db::TDataSet& etaz) {
    NaDveMista(etaz, "ETAZ_PP");
    NaDveMista(etaz, "ETAZ_PS");
}

void PrevezmiHodnotyHS(db::TDataSet& etaz, db::TTable& hs) {
    // Another set's rotation must never reach the storey: without the key's row nothing is copied.
    if (!hs.Locate("CISLO_HS", {etaz.FieldByName("HS").Value()})) return;
    for (const char* pole : {"OBMYTI", "OBN_DOBA", "POC_OBNOVY"}) etaz.FieldByName(pole).SetValue(hs.FieldByName(pole).Value());
    // The one value whose field is named differently in the two tables, so it stays outside the
    // loop.
    etaz.FieldByName("MZD").SetValue(hs.FieldByName("POD_MEL_DR").Value());
}

void SmazPrazdnyRadek(db::TDataSet& tabulka, const std::string& pole, bool ignorujChybu) {
    if (JePrazdnaNeboZavrena(tabulka) || !tabulka.FieldByName(pole).AsString().empty()) return;
    try {
        tabulka.Delete();
    } catch (const db::EDatabaseError&) {
        if (!ignorujChybu) throw;
    }
}

void VyplnNovyRadekNavrhu(db::TTable& pohled, const TTabulkyNavrhu& t, const std::string& druhVykonu, bool jedenRadekNaDrevinu) {
    // Counts are compared, not species: with three species, a view that already counts three rows
    // gets no further one.
    if (jedenRadekNaDrevinu && pohled.RecordCount() >= t.drevina->RecordCount()) {
        ui::ShowMessage("Nelze přidávat, chybí další dřevina.");
        OdmitniRadek(pohled);
        return;
    }
    const bool tezba = druhVykonu == "10";
    pohled.FieldByName("VAZBA").SetValue(t.etaz->FieldByName("ID").Value());
    pohled.FieldByName("N_ZKRATKA_DREVINY").SetAsString(t.drevina->FieldByName("DR_ZKR").AsString());
    pohled.FieldByName("N_Druh_Vykonu").SetAsString(druhVykonu);
    // Felling gets "2" at any age. Otherwise the storey's age decides, and the limit itself
    // belongs to the lower value: 40 gives "1", 41 gives "2".
    pohled.FieldByName("N_NALEHAVOST").SetAsString(tezba || t.etaz->FieldByName("VEK").AsInteger() > 40 ? "2" : "1");
    pohled.FieldByName("N_OBJEM").SetAsString("0");
    pohled.FieldByName("N_PLOCHA").SetAsString("0");
    pohled.FieldByName("POCET_ZASAHU").SetAsString("1");
    pohled.FieldByName("DUVOD").SetAsString("0");
    if (tezba) pohled.FieldByName("ZpZadTV").SetAsString("1");
    // Reached only by a row that was not refused, so a refusal above requests no identifier.
    DalsiIDTabulky(*t.id, pohled, "NAVRH");
}

void DoplnRadkyNavrhuKDrevine(db::TTable& drevina, db::TTable& navrh, db::TTable& tezOb, db::TTable& id) {
    for (db::TTable* pohled : {&navrh, &tezOb}) {
        if (!pohled->Active()) continue;
        const int n = pohled->RecordCount();
        // At most one row is inserted per view and call: one row against three species becomes
        // two, not three. A view with no rows stays empty, so a storey without proposals does not
        // acquire one here.
        if (n >= 1 && n < drevina.RecordCount()) pohled->Insert();
    }
    UlozTabulku(id);
}

void ZkontrolujZalesneni(db::TDataSet& zal, const TOznaceniEtaze& o) {
    NaDveMista(zal, "N_PLOCHA");
    const int druh = zal.FieldByName("N_Druh_Vykonu").AsInteger();
    if (druh < 1 || druh > 5) {
        OdmitniRadek(zal);
        return;
    }
    const std::string dr = zal.FieldByName("N_Zkratka_dreviny").AsString();
    // An empty species passes without a message; only a named one whose growth-table index is 14
    // is refused.
    if (dr.empty() || IndexDrevinyRustTab(dr) != 14) return;
    ui::ShowMessage("Chybně zales.dřevina " + o.oddeleni->FieldByName("ODD").AsString() + o.dilec->FieldByName("DIL").AsString() +
                    o.porost->FieldByName("POR").AsString() + " " + o.etaz->FieldByName("ETAZ").AsString() + " \"" + dr + "\"");
    OdmitniRadek(zal);
}

void OmezPohledyNavrhu(db::TTable& etaz, db::TTable& prorezavky, db::TTable& tezbaObnovni, db::TTable& navrhy,
                       db::TTable& zalesneni) {
    // Without a current storey the key is 0, so the views are still restricted instead of keeping
    // the range of an earlier storey.
    const db::Value id = etaz.Active() && !etaz.IsEmpty() ? etaz.FieldByName("ID").Value() : db::Value(0.0);
    const struct {
        db::TTable* pohled;
        int od, po;
    } rozsahy[] = {{&prorezavky, 12, 12}, {&tezbaObnovni, 10, 10}, {&navrhy, 11, 11}, {&zalesneni, 0, 7}};
    for (const auto& r : rozsahy) {
        if (!r.pohled->Active()) continue;
        // Both bounds repeat the storey and limit the kind, while the third key part runs from 0
        // to 900000. For storey 57 the thinning view spans (57, 11, 0) to (57, 11, 900000).
        r.pohled->SetRange({id, db::Value(std::int64_t{r.od}), db::Value(0.0)},
                           {id, db::Value(std::int64_t{r.po}), db::Value(900000.0)});
    }
}

void UlozPohledNavrhu(db::TTable& pohled, db::TTable& id) {
    UlozTabulku(id);
    UlozZmenyTabulky(pohled);
}

void ZmenaZpusobuZadaniZalesneni(db::TDataSet& zal, bool procento) {
    zal.FieldByName("ZpZadTV").SetAsString(procento ? "1" : "2");
}

void ZkontrolujDuplicituPoskozeni(db::TDataSet& poskoz) {
    auto pravidlo = std::move(poskoz.BeforePost);
    // The Post below would otherwise call this same rule again before storing the row.
    poskoz.BeforePost = nullptr;
    struct TZnovuPripoj {
        db::TDataSet& t;
        db::TDataSetNotify& h;
        ~TZnovuPripoj() { t.BeforePost = std::move(h); }
    } znovu{poskoz, pravidlo};
    try {
        poskoz.Post();
        // Post ends the editing state, so the row is reopened for the store that is still under
        // way.
        poskoz.Edit();
    } catch (const db::EDBEngineError&) {
        ui::ShowMessage("U jedné dřeviny se nemůže vyskytovat dvakrát stejny druh poškozeni. Ruším poslední řádek.");
        poskoz.Delete();
        if (!JePrazdnaNeboZavrena(poskoz)) poskoz.Edit();
    }
}
