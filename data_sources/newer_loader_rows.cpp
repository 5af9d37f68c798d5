// Row readers of the lower levels of the newer taxation tables: storey with its proposals,
// afforestation, species with its felling volumes, damage, the areal rows, category and special
// status. The walk creates or selects the element and calls the reader on the current row.
// Values go through the published properties, so that the model's writers apply.
#include <span>
#include <string>

#include "code_tables/bark_factors.h"
#include "code_tables/code_tables.h"
#include "code_tables/sequential_find.h"
#include "data_sources/newer_loader.h"
#include "data_sources/ovr98.h"
#include "data_sources/sql_column_map.h"
#include "data_sources/taxation_rules.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/cell_properties.h"
#include "forest_model/run_state.h"
#include "forest_model/storey_elements.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

namespace {

using enum TCteni;

// The property is looked up in the element's run-time class, and the result is used without a
// check, so vlastnost must name an ordinal property which that class publishes.
std::int64_t CteneCele(TPersistent* prvek, const char* vlastnost) {
    return VlastnostTridy(prvek->ClassType(), vlastnost)->GetOrd(*prvek);
}

// Stores through the property's writer, not the field, so whatever the model attaches to setting
// the property happens here too. The arguments of CteneCele and NastavCele can therefore name the
// same property for a read, change and write back.
void NastavCele(TPersistent* prvek, const char* vlastnost, std::int64_t hodnota) {
    VlastnostTridy(prvek->ClassType(), vlastnost)->SetOrd(*prvek, hodnota);
}

// The text counterpart of NastavCele, used chiefly to clear properties with "" when a proposal or
// felling row does not exist.
void NastavText(TPersistent* prvek, const char* vlastnost, const std::string& hodnota) {
    VlastnostTridy(prvek->ClassType(), vlastnost)->SetStr(*prvek, hodnota);
}

// A guarded reader: a failure is shown with the element's designation, and the walk goes on
// with what was read before it.
template <class TPrvek, class F>
void Hlidane(const char* text, TPrvek* prvek, F&& cteni) {
    // The reader is not undone on failure: properties written before the exception keep their new
    // values and the later ones keep what the element held. The caller then continues after the
    // call as if it had succeeded.
    try {
        cteni();
    } catch (const rtl::EProgramExit&) {
        // Caught ahead of the general handler and passed on, since a request to end the program
        // must not turn into a message about one element.
        throw;
    } catch (const std::exception&) {
        ui::ShowMessage(text + prvek->GetCeleOznaceni());
    }
}

// Volumes are stored as the tables give them: the under-bark switch is off while a species row
// is read, and back as it was on every way out.
class TBezKury {
public:
    // The switch belongs to the shared model state, so it affects every volume written while the
    // object lives. Restoring the saved value rather than true lets these objects nest.
    TBezKury() : puvodni_(StavModelu().ObjemyBezKury) { StavModelu().ObjemyBezKury = false; }
    ~TBezKury() { StavModelu().ObjemyBezKury = puvodni_; }
    TBezKury(const TBezKury&) = delete;
    TBezKury& operator=(const TBezKury&) = delete;

private:
    // The setting found at construction; the destructor writes it back also when an exception
    // leaves the scope.
    bool puvodni_;
};

// A processing state S other than 0 means the volume was stored without bark and S - 5 away
// from it: the volume becomes the one with bark, less S - 5; the volume per hectare only gets
// its bark.
void OpravObjemPodleStavu(TDrevina* drevina, const std::string& stav, const char* objem, const char* objemHa) {
    // Runs after the row has been filled, because it reads the volumes, the species code and the
    // state back from the element. It must run once for each fill: a second run would add bark to
    // a volume that already has it.
    const std::int32_t s = RetezecNaCele(stav);
    if (s == 0) return;
    const std::string& kod = drevina->DR_ZKR;
    // With state 7 and a stored volume of 100 that PrictiKuru makes 112, the result is 112 - (7 -
    // 5) = 110. State 3 gives 112 + 2 = 114, and state 5 only adds the bark.
    NastavCele(drevina, objem, PrictiKuru(static_cast<int>(CteneCele(drevina, objem)), kod) - (s - 5));
    // objemHa is nullptr for a felling without a volume per hectare, as the regeneration felling.
    if (objemHa) NastavCele(drevina, objemHa, PrictiKuru(static_cast<int>(CteneCele(drevina, objemHa)), kod));
}

// Never returns. The callers place the call outside their own try blocks, because those catch
// rtl::Exception and would otherwise swallow this one and go on reading.
[[noreturn]] void NekompatibilniEtaze(TOvr98& modul) {
    static const std::string kHlaseni = "Data nejsou kompatibilní s vym2011. Je třeba provést konverzi.";
    // Shown once: the load stops here and the program is asked to end.
    if (!modul.EtazeNekompatibilni) {
        modul.EtazeNekompatibilni = true;
        ui::ShowMessage(kHlaseni);
        ui::RequestTerminate();
    }
    // Thrown on every call, also when the message has been shown already, so no further storey is
    // filled.
    throw rtl::Exception(kHlaseni);
}

// ---- storey ----

constexpr TSloupec kEtazZacatek[] = {
    {"Id", Cele, "RId"},          {"Vazba", Cele, "Vazba"},      {"ETAZ", Text, "ETAZ"},
    {"ETAZ", Text, "Puvodni_oznaceni"}, {"HS", Cele, "HS"},      {"ETAZ_PP", Realne6, "ETAZ_PP"},
    {"ETAZ_PS", Realne6, "ETAZ_PS"},
};
// Read between PODIL_ET and the stocking, which have readers of their own because their columns
// depend on the table layout.
constexpr TSloupec kEtazVek[] = {
    {"OBMYTI", Cele, "OBMYTI"}, {"OBN_DOBA", Cele, "OBN_DOBA"}, {"POC_OBNOVY", Cele, "POC_OBNOVY"}, {"VEK", Cele, "VEK"},
};
// Optional columns: these go through NaplnCoJe98, so a table without them is read without an
// error.
constexpr TSloupec kEtazTBH[] = {{"TBH_P", Realne, "TBH_P"}, {"ProcentoTBH", Cele, "ProcentoTBH"}};
constexpr TSloupec kEtazZasoba[] = {
    {"Metoda_zjisteni_zasoby", Cele, "M_Z_ZASOBY"},
    {"KVAL_HS", Cele, "KVAL_HS"},
};
// Colours found in both storey layouts. The second name is the cell in the model, which can differ
// from the property: TBH_P_br colours TBH_P_TAX.
constexpr TBarvaSloupce kBarvyEtaze[] = {
    {"ETAZ_br", "ETAZ"}, {"HS_br", "HS"}, {"ETAZ_PP_br", "ETAZ_PP"}, {"ETAZ_PS_br", "ETAZ_PS"},
    {"OBMYTI_br", "OBMYTI"}, {"OBN_DOBA_br", "OBN_DOBA"}, {"POC_OBNOVY_br", "POC_OBNOVY"}, {"VEK_br", "VEK"},
    {"Metoda_zjisteni_zasoby_br", "M_Z_ZASOBY"}, {"KVAL_HS_br", "KVAL_HS"},
    {"Rok_zjisteni_zasoby_br", "Rok_zjisteni_zasoby"}, {"MZD_br", "MZDs"}, {"HOSP_TV_br", "HOSP_TV"},
    {"TO_ZPUSOB_br", "TO_ZPUSOB"}, {"EKOL_HOD_br", "EKOL_HOD"}, {"ZAL_P_TAX_br", "ZAL_P_TAX"},
    {"ProcentoTBH_br", "ProcentoTBH"}, {"TBH_P_br", "TBH_P_TAX"},
};
// The layout without PODIL_ET keeps the stocking colour in ZAKM_br. The other layout has
// ZAKM_ET_br, and both colour the same cell ZAKM, so just one of the two lists is applied to a
// storey.
constexpr TBarvaSloupce kBarvyEtazeStare[] = {{"ZAKM_br", "ZAKM"}};
constexpr TBarvaSloupce kBarvyEtazeNove[] = {{"PODIL_ET_br", "PODIL_ET"}, {"ZAKM_ET_br", "ZAKM"}, {"EtVedle_br", "EtVedle"}};

// Two-digit years of the stock survey belong to 1950-2049.
std::int32_t RokZjisteni(std::int32_t rok) {
    // 49 becomes 2049 and 50 becomes 1950. A year raised here is past 99, so the next test leaves
    // it alone, and a four-digit year such as 2011 passes through both unchanged.
    if (rok < 50) rok += 2000;
    if (rok >= 50 && rok <= 99) rok += 1900;
    return rok;
}

// PODIL_ET, unless the storey table has none it can read: then every storey from now on is read
// in the layout without it.
void CtiPodil(TEtaz* etaz, TOvr98& modul) {
    // The flag lives in the module, not in the storey: once one storey has shown that the column
    // cannot be read, the others skip the attempt.
    if (modul.EtazBezPodilu) return;
    try {
        // A missing column gives nil and a column whose value cannot be read as a number raises;
        // both end below the try block and count as the layout without PODIL_ET.
        if (db::TField* podil = SloupecTabulky(modul.TB_ETAZ, "PODIL_ET")) {
            etaz->PODIL_ET = podil->AsInteger();
            return;
        }
    } catch (const rtl::Exception&) {
    }
    // The older layout is accepted only where the module permits it. Otherwise this call throws
    // and EtazBezPodilu stays unset.
    if (!modul.PripustitEtazBezPodilu) NekompatibilniEtaze(modul);
    modul.EtazBezPodilu = true;
}

// Must follow CtiPodil for the same storey, since that call settles which layout the table has and
// so which column holds the stocking.
void CtiZakmeneni(TEtaz* etaz, TOvr98& modul) {
    db::TTable& t = modul.TB_ETAZ;
    if (modul.EtazBezPodilu) {
        // In this layout a missing ZAKM raises straight to the caller; there is no further layout
        // to fall back to.
        etaz->ZAKM = PoleTabulky(t, "ZAKM").AsInteger();
        return;
    }
    try {
        if (db::TField* zakm = SloupecTabulky(t, "ZAKM_ET")) {
            etaz->ZAKM = zakm->AsInteger();
            return;
        }
    } catch (const rtl::Exception&) {
    }
    // Reached when ZAKM_ET is missing or unreadable although PODIL_ET was read: such a mixture
    // fits neither layout, so the load stops.
    NekompatibilniEtaze(modul);
}

// One proposal view of the storey: its first row, or cleared values when it has none.
struct TNavrhEtaze {
    // A pointer to a member of the module, so that one constant table can serve whichever TOvr98
    // is passed in.
    db::TTable TOvr98::*tabulka;
    const char* plocha;
    const char* nalehavost;
    // The third value differs in column, property and kind between the views; its kind also
    // decides whether it is cleared to "" or to 0.
    TSloupec treti;
    // Cells for the colours of the area, the urgency and the third value, in that order.
    const char* policko[3];
};
const TNavrhEtaze kNavrhyEtaze[] = {
    {&TOvr98::TB_Pror, "PRO_P", "PRO_NAL", {"Pocet_Zasahu", Cele, "PRO_POC"}, {"PRO_P", "PRO_NAL", "PRO_POC"}},
    {&TOvr98::TB_NAVRH, "TV_P", "TV_NAL", {"Pocet_Zasahu", Cele, "TV_POC"}, {"TV_P_TAX", "TV_NAL", "TV_POC"}},
    {&TOvr98::TB_TEZOB, "TO_P", "TO_NAL", {"Duvod", Text, "TO_DUVOD"}, {"TO_P_TAX", "TO_NAL", "TO_POC"}},
};

void NactiNavrhyEtaze(TEtaz* etaz, TOvr98& modul, bool bezBarev) {
    for (const auto& n : kNavrhyEtaze) {
        db::TTable& t = modul.*n.tabulka;
        // The properties are cleared explicitly, so an element that is read again does not keep
        // the proposal of an earlier read.
        if (JePrazdnaNeboZavrena(t)) {
            etaz->ClassType()->FindProperty(n.plocha)->SetFloat(*etaz, 0);
            NastavText(etaz, n.nalehavost, "");
            if (n.treti.jak == Text)
                NastavText(etaz, n.treti.vlastnost, "");
            else
                NastavCele(etaz, n.treti.vlastnost, 0);
            continue;
        }
        // Only the first row describes the storey. In the felling views the further rows belong to
        // other species and are looked up by NajdiTezbuDreviny.
        t.First();
        // Built anew for each view, hence Napln98 and not a TCteniSloupcu: that one recognises its
        // column table by address, and a local array may reuse the address with other contents.
        // The column names themselves are literals, as the kept field lookup requires.
        const TSloupec hodnoty[] = {{"N_Plocha", Realne6, n.plocha}, {"N_Nalehavost", Text, n.nalehavost}, n.treti};
        Napln98(etaz, t, hodnoty);
        const TBarvaSloupce barvy[] = {{"N_Plocha_br", n.policko[0]}, {"N_Nalehavost_br", n.policko[1]},
                                {"Pocet_Zasahu_br", n.policko[2]}};
        BarvyZeSloupcu(etaz, t, barvy, bezBarev);
    }
}

// ---- species ----

constexpr TSloupec kDrevina[] = {
    {"Id", Cele, "RId"},
    {"Vazba", Cele, "Vazba"},
    {"DR_ZKR", Text, "DR_ZKR"},
    {"DR_ZKR", Text, "Puvodni_oznaceni"},
    {"ZAST", Cele, "ZAST"},
    {"TLOUSTKA", Cele, "TLOUSTKA"},
    {"VYSKA", Cele, "VYSKA"},
    {"BON_A", Cele, "BON_A"},
    {"ZAS_TAB_HA", Cele, "ZAS_TAB_HA"},
    {"DR_ZAS_HA", Cele, "DR_ZAS_HA"},
    {"DR_ZAS_CELK", Cele, "DR_ZAS_CEL"},
    {"POCET_KMENU", Cele, "POCET_KMENU"},
    {"VYCETNI_ZAKLADNA", Realne6, "VYCETNI_ZAKLADNA"},
    {"GEN_KLAS", Text, "GEN_KLAS"},
    {"VYB_STR", Text, "VYB_STR"},
    {"PUVOD_DR", Text, "DR_PUVOD"},
    {"IMISE", Text, "IMISE"},
    {"PROC_SOUS", Cele, "PROC_SOUS"},
    {"DR_KVAL", Text, "DR_KVAL"},
    {"BON_R", Cele, "BON_R"},
    {"Vi", Realne6, "Vi"},
    {"METODA_ZJISTENI_PRIRUSTU", Cele, "METODA_ZJISTENI_PRIRUSTU"},
    {"DR_CBP", Cele, "DR_CBP"},
    {"PLOCHA_DREVINY", Realne6, "PLOCHA_DREVINY"},
    {"ZPZADZAS", Text, "ZPZADZAS"},
    {"STAV_ZPRAC", Text, "DR_STAV_ZPRAC"},
    {"GEN_PUVOD", Cele, "GEN_PUVOD"},
    {"GEN_PUVOD_OBLAST", Text, "GEN_PUVOD_OBLAST"},
    {"RS_KLON", Cele, "RS_KLON"},
};
// Read only when the module's switch for these columns is on, and then through Napln98, which
// expects them to be in the table.
constexpr TSloupec kDrevinaTloustky[] = {
    {"TVyb", Cele, "TVyb"},       {"TL8_16", Cele, "TL8_16"},   {"TL16_24", Cele, "TL16_24"},
    {"TL24_36", Cele, "TL24_36"}, {"TL36_52", Cele, "TL36_52"}, {"TL52_72", Cele, "TL52_72"},
    {"TL72_plus", Cele, "TL72_plus"},
};
// Kept apart from kDrevina because it is read after the volumes have been corrected for their
// processing state.
constexpr TSloupec kDrevinaKonec[] = {{"POC_JEHL", Cele, "POC_JEHL"}};
constexpr TBarvaSloupce kBarvyDreviny[] = {
    {"DR_ZKR_br", "DR_ZKR"}, {"ZAST_br", "ZAST"}, {"TLOUSTKA_br", "TLOUSTKA"}, {"VYSKA_br", "VYSKA"},
    {"BON_A_br", "BON_A"}, {"ZAS_TAB_HA_br", "ZAS_TAB_HA"}, {"DR_ZAS_HA_br", "DR_ZAS_HA"},
    {"DR_ZAS_CELK_br", "DR_ZAS_CEL"}, {"POCET_KMENU_br", "POCET_KMENU"},
    {"VYCETNI_ZAKLADNA_br", "VYCETNI_ZAKLADNA"}, {"GEN_KLAS_br", "GEN_KLAS"}, {"VYB_STR_br", "VYB_STR"},
    {"PUVOD_DR_br", "DR_PUVOD"}, {"IMISE_br", "IMISE"}, {"PROC_SOUS_br", "PROC_SOUS"}, {"DR_KVAL_br", "DR_KVAL"},
    {"BON_R_br", "BON_R"}, {"Vi_br", "Vi"}, {"PLOCHA_DREVINY_br", "PLOCHA_DREVINY"}, {"POC_JEHL_br", "POC_JEHL"},
    {"GEN_PUVOD_br", "GEN_PUVOD"}, {"GEN_PUVOD_OBLAST_br", "GEN_PUVOD_OBLAST"}, {"RS_KLON_br", "RS_KLON"},
};

// Positions the felling table on the species' row. Several species rows of one code take the
// rows of that code in order: the r-th species row the r-th felling row. The species table and
// the finders are put back as they were.
bool NajdiTezbuDreviny(TDrevina* drevina, TOvr98& modul, db::TTable& tezba, TKSekvenFind& hledTezbu,
                       bool (TOvr98::*jeVPohledu)(const TDrevina&)) {
    // The code is taken from the element, so the species row must have been read before. The
    // species table must still stand on that row, because its ID is taken from there.
    const std::string& kod = drevina->DR_ZKR;
    // With at most one species row of the code there is no order to respect, and the view's own
    // test answers without moving through the species table.
    if (TPoctyKoduDrevin::Pocet(modul, kod) <= 1) return (modul.*jeVPohledu)(*drevina);
    db::TTable& dreviny = modul.TB_DR;
    const db::TBookmark znacka = dreviny.GetBookmark();
    // Held as a copy, because the search below moves the species table away from the row.
    const db::Value id = PoleTabulky(dreviny, "ID").Value();
    int poradi = 0;
    bool nalezena = false;
    modul.HledDrevina.FindStyle = TFindStyle::FromTop;
    // Counts the rows of the code from the top until the one with the remembered ID. For rows A,
    // B, A with the last one being read, poradi ends at 2.
    while (modul.HledDrevina.Find(kod, true)) {
        ++poradi;
        // The first search starts at the top and each later one after the row just found; without
        // the change the search would find the first row again and again.
        modul.HledDrevina.FindStyle = TFindStyle::FromNext;
        if (PoleTabulky(dreviny, "ID").Value() == id) {
            nalezena = true;
            break;
        }
    }
    if (nalezena) {
        hledTezbu.FindStyle = TFindStyle::FromTop;
        // Repeats the search poradi times, so for poradi 2 the felling table stops on its second
        // row of the code. When it has fewer such rows, the search fails, the loop ends and the
        // species counts as having no felling.
        for (int i = 0; i < poradi && nalezena; ++i) {
            nalezena = hledTezbu.Find(kod, true);
            hledTezbu.FindStyle = TFindStyle::FromNext;
        }
    }
    // The storey's species walk continues from this row, so the position has to be back before
    // returning.
    if (dreviny.BookmarkValid(znacka)) dreviny.GotoBookmark(znacka);
    // The finders are shared through the module; left on FromNext, the next search of another
    // caller would miss rows above the current one.
    modul.HledDrevina.FindStyle = TFindStyle::FromTop;
    hledTezbu.FindStyle = TFindStyle::FromTop;
    return nalezena;
}

constexpr TSloupec kTezbaVychovna[] = {
    {"N_Objem", Cele, "DR_TV"},         {"N_Procento", Cele, "N_ProcentoTV"}, {"N_ObjemHa", Cele, "N_ObjemHaTV"},
    {"ZpZadTV", Text, "ZpZadTV"},       {"STAV_ZPRAC", Text, "TV_STAV_ZPRAC"},
};
// The processing state and ZpZadTV have no colour here, so only the three numeric values appear.
constexpr TBarvaSloupce kBarvyTezbyVychovne[] = {
    {"N_Objem_br", "DR_TV"}, {"N_Procento_br", "N_ProcentoTV"}, {"N_ObjemHa_br", "N_ObjemHaTV"}};

void NactiTezbuVychovnou(TDrevina* drevina, TOvr98& modul, bool bezBarev) {
    db::TTable& t = modul.TB_NAVRH;
    // The emptiness test comes first, so that no search is made in a closed or empty view. When
    // the species is found, the table stands on its row for the reads below.
    if (!JePrazdnaNeboZavrena(t) &&
        NajdiTezbuDreviny(drevina, modul, t, modul.HledNavrh, &TOvr98::JeDrevinaVNavrhu)) {
        Hlidane("Chyba při načítání těžby výchovné : ", drevina, [&] {
            // Keeps the fields and property lookups from one species to the next, one set for each
            // thread.
            thread_local TCteniSloupcu cteniTezbaVychovna;
            cteniTezbaVychovna.Napln(drevina, t, kTezbaVychovna);
            // Needs the state and both volumes from the fill just above; the colours do not depend
            // on it.
            OpravObjemPodleStavu(drevina, drevina->TV_STAV_ZPRAC, "DR_TV", "N_ObjemHaTV");
            // Tells whether the felling row carries an area of its own; values up to 0.001 count
            // as none.
            drevina->JedinaProTV_P = PoleTabulky(t, "N_Plocha").AsFloat() > 0.001;
            BarvyZeSloupcu(drevina, t, kBarvyTezbyVychovne, bezBarev);
        });
        return;
    }
    // No felling row for this species: everything the fill would have set is emptied, so that
    // values of an earlier read do not survive.
    NastavCele(drevina, "DR_TV", 0);
    NastavCele(drevina, "N_ProcentoTV", 0);
    NastavCele(drevina, "N_ObjemHaTV", 0);
    NastavText(drevina, "ZpZadTV", "");
    NastavText(drevina, "TV_STAV_ZPRAC", "");
}

// The column is named ZpZadTV in this table as well, but here it feeds ZpZadTO.
constexpr TSloupec kTezbaObnovni[] = {
    {"N_Objem", Cele, "DR_TO"}, {"ZpZadTV", Text, "ZpZadTO"}, {"STAV_ZPRAC", Text, "TO_STAV_ZPRAC"}};

// A regeneration felling set by hand (ZpZadTO "2") or its area alone ("3") shows aqua.
void BarvyZadaniTezbyObnovni(TDrevina* drevina, bool bezBarev) {
    if (bezBarev) return;
    const bool objem = drevina->ZpZadTO == "2";
    if (objem) NastavBarvuPolicka(drevina, "DR_TO", BarvaZKodu(5));
    // The area belongs to the storey, so its cell is coloured there and not on the species. With
    // "2" both the volume and the area cell change, with "3" the area cell alone, and a species
    // without a storey is passed over.
    if (TEtaz* etaz = drevina->OwnerEtaz(); etaz && (objem || drevina->ZpZadTO == "3"))
        NastavBarvuPolicka(etaz, "TO_P_TAX", BarvaZKodu(5));
}

void NactiTezbuObnovni(TDrevina* drevina, TOvr98& modul, bool bezBarev) {
    db::TTable& t = modul.TB_TEZOB;
    // Kept in a variable because the message further down must tell an empty view from one that
    // has rows but none for this species.
    const bool prazdna = JePrazdnaNeboZavrena(t);
    if (!prazdna && NajdiTezbuDreviny(drevina, modul, t, modul.HledTezOb, &TOvr98::JeDrevinaVTezOb)) {
        Hlidane("Chyba při načítání těžby obnovní : ", drevina, [&] {
            thread_local TCteniSloupcu cteniTezbaObnovni;
            cteniTezbaObnovni.Napln(drevina, t, kTezbaObnovni);
            NastavCele(drevina, "DR_TVYB", 0);
            // No column of this table fills a volume per hectare, so only DR_TO is corrected.
            OpravObjemPodleStavu(drevina, drevina->TO_STAV_ZPRAC, "DR_TO", nullptr);
            drevina->JedinaProTO_P = PoleTabulky(t, "N_Plocha").AsFloat() > 0.001;
            BarvaZeSloupce(drevina, "DR_TO", t, "N_Objem_br", bezBarev);
            // Comes after the colour from the table, so for a felling set by hand the fixed colour
            // replaces the stored one.
            BarvyZadaniTezbyObnovni(drevina, bezBarev);
        });
        return;
    }
    // A storey without any regeneration felling is normal and stays silent. Rows for other species
    // but none for this one mean that the proposal and the species list disagree, so the user is
    // told; the values are cleared in both cases.
    if (!prazdna) ui::ShowMessage(drevina->GetCeleOznaceni() + " chybí v TO dřevina. Zruš TO a navrhni jej znovu.");
    NastavCele(drevina, "DR_TO", 0);
    NastavText(drevina, "ZpZadTO", "");
    NastavCele(drevina, "DR_TVYB", 0);
    NastavText(drevina, "TO_STAV_ZPRAC", "");
    drevina->JedinaProTO_P = false;
}

// ---- areal rows ----

// What differs between unstocked land, other land and other areas. Columns, properties and
// cells are named from the designation ("BZL": BZL_P0, BZL_P, BZL_V; cells MAJ_KOD_BZL ...).
struct TPlosnyRadek {
    // Start of the failure message; Hlidane appends the designation of the element.
    const char* chyba;
    // The spans refer to constant arrays of the program's lifetime, which the kept lookup in
    // NactiPlosnyRadek relies on.
    std::span<const TSloupec> spolecne;
    std::span<const TBarvaSloupce> bunky;  // the colours of the columns every kind has
    // Text columns particular to the kind, read after the shared ones and the office rule; barvy
    // holds their colours.
    std::span<const TSloupec> texty;
    std::span<const TBarvaSloupce> barvy;
};

constexpr TSloupec kSpolecneBezlesi[] = {
    {"Id", Cele, "RId"},       {"Vazba", Cele, "Vazba"},         {"BZL", Cele, "BZL"},
    {"BZL", Text, "Puvodni_oznaceni"}, {"KU_KOD", Cele, "KU_KOD"}, {"LES_URAD", Cele, "LLES_URAD"},
    {"BZL_P0", Realne6, "BZL_P0"}, {"BZL_P", Realne6, "BZL_P"}, {"BZL_V", Realne6, "BZL_V"},
    {"KVAL_P", Cele, "KVAL_P"},  {"POT_VLAST", Cele, "POT_VLAST"}, {"SKUPPARC", Text, "SKUPPARC"},
    {"INV_CIS", Text, "INV_CIS"},
};
// Cells carry the designation as a suffix where the column name is shared by the kinds, so
// KU_KOD_br colours KU_KOD_BZL. The area cells BZL_P_st and BZL_V_st differ from the properties
// BZL_P and BZL_V.
constexpr TBarvaSloupce kBunkyBezlesi[] = {
    {"BZL_br", "BZL"},             {"MAJ_KOD_br", "MAJ_KOD_BZL"},   {"MAJ_DRUH_br", "MAJ_DRUH_BZL"},
    {"KU_KOD_br", "KU_KOD_BZL"},   {"LES_URAD_br", "LES_URAD_BZL"}, {"BZL_P0_br", "BZL_P0"},
    {"BZL_P_br", "BZL_P_st"},      {"BZL_V_br", "BZL_V_st"},        {"KVAL_P_br", "KVAL_P_BZL"},
    {"POT_VLAST_br", "POT_VLAST_BZL"}, {"SKUPPARC_br", "SKUPPARC_BZL"}, {"INV_CIS_BR", "INV_CIS_BZL"},
};
constexpr TSloupec kSpolecneJinehoPozemku[] = {
    {"Id", Cele, "RId"},       {"Vazba", Cele, "Vazba"},         {"JP", Cele, "JP"},
    {"JP", Text, "Puvodni_oznaceni"}, {"KU_KOD", Cele, "KU_KOD"}, {"LES_URAD", Cele, "LLES_URAD"},
    {"JP_P0", Realne6, "JP_P0"}, {"JP_P", Realne6, "JP_P"}, {"JP_V", Realne6, "JP_V"},
    {"KVAL_P", Cele, "KVAL_P"},  {"POT_VLAST", Cele, "POT_VLAST"}, {"SKUPPARC", Text, "SKUPPARC"},
    {"INV_CIS", Text, "INV_CIS"},
};
constexpr TBarvaSloupce kBunkyJinehoPozemku[] = {
    {"JP_br", "JP"},             {"MAJ_KOD_br", "MAJ_KOD_JP"},   {"MAJ_DRUH_br", "MAJ_DRUH_JP"},
    {"KU_KOD_br", "KU_KOD_JP"},   {"LES_URAD_br", "LES_URAD_JP"}, {"JP_P0_br", "JP_P0"},
    {"JP_P_br", "JP_P_st"},      {"JP_V_br", "JP_V_st"},        {"KVAL_P_br", "KVAL_P_JP"},
    {"POT_VLAST_br", "POT_VLAST_JP"}, {"SKUPPARC_br", "SKUPPARC_JP"}, {"INV_CIS_BR", "INV_CIS_JP"},
};
constexpr TSloupec kSpolecneOstatniPlochy[] = {
    {"Id", Cele, "RId"},       {"Vazba", Cele, "Vazba"},         {"OST", Cele, "OST"},
    {"OST", Text, "Puvodni_oznaceni"}, {"KU_KOD", Cele, "KU_KOD"}, {"LES_URAD", Cele, "LLES_URAD"},
    {"OST_P0", Realne6, "OST_P0"}, {"OST_P", Realne6, "OST_P"}, {"OST_V", Realne6, "OST_V"},
    {"KVAL_P", Cele, "KVAL_P"},  {"POT_VLAST", Cele, "POT_VLAST"}, {"SKUPPARC", Text, "SKUPPARC"},
    {"INV_CIS", Text, "INV_CIS"},
};
constexpr TBarvaSloupce kBunkyOstatniPlochy[] = {
    {"OST_br", "OST"},             {"MAJ_KOD_br", "MAJ_KOD_OST"},   {"MAJ_DRUH_br", "MAJ_DRUH_OST"},
    {"KU_KOD_br", "KU_KOD_OST"},   {"LES_URAD_br", "LES_URAD_OST"}, {"OST_P0_br", "OST_P0"},
    {"OST_P_br", "OST_P_st"},      {"OST_V_br", "OST_V_st"},        {"KVAL_P_br", "KVAL_P_OST"},
    {"POT_VLAST_br", "POT_VLAST_OST"}, {"SKUPPARC_br", "SKUPPARC_OST"}, {"INV_CIS_BR", "INV_CIS_OST"},
};

constexpr TSloupec kTextyBezlesi[] = {{"BZL_VYUZ", Text, "BZL_VYUZ"}, {"BZL_DRUH", Text, "BZL_DRUH"}};
constexpr TBarvaSloupce kBarvyBezlesi[] = {{"BZL_VYUZ_br", "BZL_VYUZ"}, {"BZL_DRUH_br", "BZL_DRUH"}};
constexpr TSloupec kTextyJinehoPozemku[] = {
    {"JP_PUPFL", Text, "JP_PUPFL"}, {"DRUH_POZ", Text, "DRUH_POZ"}, {"JP_VYUZ", Text, "JP_VYUZ"}, {"JP_DRUH", Text, "JP_DRUH"}};
constexpr TBarvaSloupce kBarvyJinehoPozemku[] = {
    {"JP_PUPFL_br", "JP_PUPFL"}, {"DRUH_POZ_br", "DRUH_POZ_JP"}, {"JP_VYUZ_br", "JP_VYUZ"}, {"JP_DRUH_br", "JP_DRUH"}};
// VYUZITI is the one column here stored under another name: the property and the cell are both
// OP_DRUH.
constexpr TSloupec kTextyOstatniPlochy[] = {
    {"DRUH_POZ", Text, "DRUH_POZ"}, {"OST_VYUZ", Text, "OST_VYUZ"}, {"VYUZITI", Text, "OP_DRUH"}};
constexpr TBarvaSloupce kBarvyOstatniPlochy[] = {
    {"DRUH_POZ_br", "DRUH_POZ_OST"}, {"OST_VYUZ_br", "OST_VYUZ"}, {"VYUZITI_br", "OP_DRUH"}};

const TPlosnyRadek kBezlesi{"Chyba při načítání bezlesí : ", kSpolecneBezlesi, kBunkyBezlesi, kTextyBezlesi,
                            kBarvyBezlesi};
const TPlosnyRadek kJinyPozemek{"Chyba při načítání jiného pozemku : ", kSpolecneJinehoPozemku, kBunkyJinehoPozemku,
                                kTextyJinehoPozemku, kBarvyJinehoPozemku};
const TPlosnyRadek kOstatniPlocha{"Chyba při načítání ostatní plochy : ", kSpolecneOstatniPlochy, kBunkyOstatniPlochy,
                                  kTextyOstatniPlochy, kBarvyOstatniPlochy};

// Read with NaplnCoJe98, since a table may lack the column.
constexpr TSloupec kCisloTelefonu[] = {{"CISLO_TEL", Text, "CISLO_TEL_Lom"}};

template <class TPrvek>
void NactiPlosnyRadek(TPrvek* prvek, db::TDataSet& t, const TPlosnyRadek& r, bool bezBarev) {
    Hlidane(r.chyba, prvek, [&] {
        // Each element class gets its own instance of this template and so its own kept lookup;
        // reading the three kinds in turn does not make them displace each other's fields.
        thread_local TCteniSloupcu spolecne;
        spolecne.Napln(prvek, t, r.spolecne);
        // Needs LLES_URAD and KU_KOD from the fill above. It may replace the office code just
        // read.
        UpravUradPodleKatastru(prvek);
        Napln98(prvek, t, r.texty);
        if (TPorost* porost = prvek->OwnerPorost()) {
            // An element under a stand takes the owner codes from it, so the stand must have been
            // read first. Without a stand the two properties are left as they are.
            prvek->MAJ_KODtransf = porost->MAJ_KOD;
            prvek->MAJ_DRUHtransf = porost->MAJ_DRUH;
        }
        NaplnCoJe98(prvek, t, kCisloTelefonu);
        NactiPolozkyStanoviste_db98(prvek, t, bezBarev);
        BarvyZeSloupcu(prvek, t, r.bunky, bezBarev);
        BarvyZeSloupcu(prvek, t, r.barvy, bezBarev);
    });
}

}  // namespace

namespace {

// The innermost live object of this thread. Each one remembers its predecessor, which forms a
// stack, so they must end in the reverse order of their creation, as local objects do.
thread_local TPoctyKoduDrevin* aktivniPocty = nullptr;

}  // namespace

TPoctyKoduDrevin::TPoctyKoduDrevin(TOvr98& modul) : modul_(modul), predchozi_(aktivniPocty) { aktivniPocty = this; }

TPoctyKoduDrevin::~TPoctyKoduDrevin() { aktivniPocty = predchozi_; }

int TPoctyKoduDrevin::Pocet(TOvr98& modul, const std::string& kod) {
    TPoctyKoduDrevin* p = aktivniPocty;
    // Without a live object, or when the innermost one serves another module, the question goes to
    // the finder, which answers from the current view. Outer objects of the same module are not
    // searched.
    if (!p || &p->modul_ != &modul) return modul.HledDrevina.Count(kod);
    if (!p->spocteno_) {
        // TKSekvenFind::Count's pass, for every code at once.
        const TKSekvenFind& hled = modul.HledDrevina;
        db::TDataSet* ds = hled.DataSource ? hled.DataSource->DataSet() : nullptr;
        // Without a data source, a dataset or the field, no row is counted and every code is
        // answered with 0.
        if (db::TField* pole = ds && !hled.DataField.empty() ? ds->FindField(hled.DataField) : nullptr) {
            const db::TBookmark znacka = ds->GetBookmark();
            {
                // Lives just for the pass; the block ends it before the cursor is taken back to
                // the bookmark.
                TTichyDataset ticho(*ds);
                // A code met for the first time starts at 0, so rows A, B, A leave A with 2 and B
                // with 1.
                for (ds->First(); !ds->Eof(); ds->Next()) ++p->pocty_[pole->AsString()];
            }
            if (ds->BookmarkValid(znacka)) ds->GotoBookmark(znacka);
        }
        // Set also when there was no field to count, so that the attempt is not repeated for every
        // species.
        p->spocteno_ = true;
    }
    const auto it = p->pocty_.find(kod);
    return it == p->pocty_.end() ? 0 : it->second;
}

void UpravUradPodleKatastru(TLesniPlosnyPrvek* prvek) {
    // Only codes from 100000 to 199999 are considered; any other office code stays as read.
    if (prvek->LLES_URAD <= 99999 || prvek->LLES_URAD >= 200000) return;
    if (prvek->KU_KOD <= 99999 || prvek->KU_KOD > 999999) return;
    try {
        // Without a code table, with the answer 0 or with an exception the office code is kept,
        // and the row is read on without a message.
        if (tciselnik* ciselnik = prvek->GetCiselnik())
            if (const std::int32_t orp = ciselnik->ORPzKU(prvek->KU_KOD); orp != 0) prvek->LLES_URAD = orp;
    } catch (const std::exception&) {
    }
}

void NactiPolozkyEtaze_db98(TEtaz* etaz, TOvr98& modul, bool bezBarev) {
    if (!etaz) {
        ui::ShowMessage("Pozor Etaz=nil");
        return;
    }
    // A storey table already found incompatible stops every later storey before anything is
    // written to it, without a second message.
    if (modul.EtazeNekompatibilni) NekompatibilniEtaze(modul);
    db::TTable& t = modul.TB_ETAZ;
    thread_local TCteniSloupcu cteniEtazZacatek;
    // Storeys are not read under Hlidane: a missing column or an incompatible layout raises to the
    // caller and ends the walk there.
    cteniEtazZacatek.Napln(etaz, t, kEtazZacatek);
    // Settles the layout of the table, on which the stocking, EtVedle and the choice of colour
    // list below depend.
    CtiPodil(etaz, modul);
    thread_local TCteniSloupcu cteniEtazVek;
    cteniEtazVek.Napln(etaz, t, kEtazVek);
    CtiZakmeneni(etaz, modul);
    thread_local TCteniSloupcu cteniEtazZasoba;
    cteniEtazZasoba.Napln(etaz, t, kEtazZasoba);
    etaz->Rok_zjisteni_zasoby = RokZjisteni(PoleTabulky(t, "Rok_zjisteni_zasoby").AsInteger());
    ZapisSloupec98(etaz, "MZDs", PoleTabulky(t, "MZD"), Text);
    ZapisSloupec98(etaz, "HOSP_TV", PoleTabulky(t, "HOSP_TV"), Text);
    // EtVedle belongs to the layout with PODIL_ET; asking for it in the other one would raise.
    if (!modul.EtazBezPodilu) ZapisSloupec98(etaz, "EtVedle", PoleTabulky(t, "EtVedle"), Text);
    ZapisSloupec98(etaz, "TO_ZPUSOB", PoleTabulky(t, "TO_ZPUSOB"), Text);
    NaplnCoJe98(etaz, t, kEtazTBH);
    if (modul.VerzeProNarodniPark) ZapisSloupec98(etaz, "STR_VRS", PoleTabulky(t, "STR_VRS"), Text);

    BarvyZeSloupcu(etaz, t, kBarvyEtaze, bezBarev);
    if (modul.EtazBezPodilu)
        BarvyZeSloupcu(etaz, t, kBarvyEtazeStare, bezBarev);
    else
        BarvyZeSloupcu(etaz, t, kBarvyEtazeNove, bezBarev);
    // Last, since it works on the proposal views and no longer on the storey row.
    NactiNavrhyEtaze(etaz, modul, bezBarev);
}

void NactiPolozkyZalesneni_db98(TZalesneni* zalesneni, TOvr98& modul, bool bezBarev) {
    db::TTable& t = modul.TB_ZAL;
    // Name of the step in progress. It goes into the failure message and tells which column could
    // not be read; a failure before the first step leaves it empty.
    std::string znacka;
    try {
        auto krok = [&](const char* z, const char* sloupec, TCteni jak, const char* vlastnost) {
            // The mark is set before the read, so an exception is reported under the step that
            // raised it.
            znacka = z;
            ZapisSloupec98(zalesneni, vlastnost, PoleTabulky(t, sloupec), jak);
        };
        ZapisSloupec98(zalesneni, "RId", PoleTabulky(t, "ID"), Cele);
        ZapisSloupec98(zalesneni, "Vazba", PoleTabulky(t, "Vazba"), Cele);
        krok("a1", "N_Druh_Vykonu", Text, "ZAL_DRUH");
        krok("a2", "N_Druh_Vykonu", Text, "Puvodni_oznaceni");
        krok("a3", "N_Plocha", Realne6, "ZAL_P");
        krok("a4", "N_Zkratka_dreviny", Text, "ZAL_DR");
        krok("a5", "N_Procento", Cele, "ZAL_DR_P");
        krok("a6", "ZpZadTV", Cislice, "ZpZadZal");
        znacka = "a7";
        if (!bezBarev) ZajistiVlastnosti(zalesneni);
        znacka = "a8";
        // Marks as the step list has them: a9 stands before both the area and species colours.
        znacka = "a9";
        BarvaZeSloupce(zalesneni, "ZAL_P", t, "N_Plocha_br", bezBarev);
        znacka = "a9";
        BarvaZeSloupce(zalesneni, "ZAL_DR", t, "N_Zkratka_dreviny_br", bezBarev);
        znacka = "a10";
        BarvaZeSloupce(zalesneni, "ZAL_DR_P", t, "N_Procento_br", bezBarev);
        znacka = "a11";
        // The kind of work is a cell of the storey, so its colour goes to the owner; a row without
        // a storey skips it.
        if (TEtaz* etaz = zalesneni->OwnerEtaz()) BarvaZeSloupce(etaz, "ZAL_DRUH", t, "N_Druh_Vykonu_br", bezBarev);
        znacka = "a12";
    } catch (const rtl::EProgramExit&) {
        throw;
    } catch (const std::exception&) {
        ui::ShowMessage("Chyba při načítání zalesnění : " + znacka);
        // The designation is asked for separately because building it may fail for an element read
        // only in part; the step mark has been shown by then.
        try {
            ui::ShowMessage("Chyba při načítání zalesnění : " + zalesneni->GetCeleOznaceni());
        } catch (const rtl::EProgramExit&) {
            throw;
        } catch (const std::exception&) {
        }
    }
}

void NactiPolozkyDreviny_db98(TDrevina* drevina, TOvr98& modul, bool bezBarev) {
    // Declared ahead of all reading so that it covers the two felling readers as well, whose
    // volumes are stored by the same rule.
    TBezKury bezKury;
    db::TTable& t = modul.TB_DR;
    Hlidane("Chyba při načítání dřeviny : ", drevina, [&] {
        thread_local TCteniSloupcu cteniDrevina;
        cteniDrevina.Napln(drevina, t, kDrevina);
        if (modul.VerzeProSLPMorvec) Napln98(drevina, t, kDrevinaTloustky);
        // Must follow the fill, which supplies the state, the code and both volumes. The total
        // volume is also moved by the state, the volume per hectare gets bark only.
        OpravObjemPodleStavu(drevina, drevina->DR_STAV_ZPRAC, "DR_ZAS_CEL", "DR_ZAS_HA");
        thread_local TCteniSloupcu cteniDrevinaKonec;
        cteniDrevinaKonec.Napln(drevina, t, kDrevinaKonec);
        BarvyZeSloupcu(drevina, t, kBarvyDreviny, bezBarev);
    });
    // Outside the guarded part, so the fellings are looked up even when reading the species row
    // failed midway. Both readers depend on DR_ZKR and on the species table still standing on this
    // row.
    NactiTezbuVychovnou(drevina, modul, bezBarev);
    NactiTezbuObnovni(drevina, modul, bezBarev);
}

void NactiPolozkyPoskozeni_db98(TPoskozeni* poskozeni, TOvr98& modul, bool bezBarev) {
    // The damage table's own key is not kept.
    poskozeni->RId = 0;
    db::TTable& t = modul.Tb_Poskoz;
    Hlidane("Chyba při načítání poškození : ", poskozeni, [&] {
        const TSloupec hodnoty[] = {
            {"Vazba", Cele, "Vazba"}, {"Druh_poskozeni", Cele, "POSKOZ_D"}, {"Stupen_poskozeni", Cele, "POSKOZ_R"}};
        Napln98(poskozeni, t, hodnoty);
        constexpr TBarvaSloupce barvy[] = {{"Druh_poskozeni_br", "POSKOZ_D"}, {"Stupen_poskozeni_br", "POSKOZ_R"}};
        BarvyZeSloupcu(poskozeni, t, barvy, bezBarev);
        // The number has to be read first; a damage kind 12 gives the designation "12".
        poskozeni->Puvodni_oznaceni = std::to_string(poskozeni->POSKOZ_D);
    });
}

void NactiPolozkyBezlesi_db98(TBezlesi* bezlesi, TOvr98& modul, bool bezBarev) {
    NactiPlosnyRadek(bezlesi, modul.Tb_BZL, kBezlesi, bezBarev);
}

void NactiPolozkyJinehoPozemku_db98(TJinyPozemek* jiny, TOvr98& modul, bool bezBarev) {
    NactiPlosnyRadek(jiny, modul.Tb_jine, kJinyPozemek, bezBarev);
}

void NactiPolozkyOstatniPlochy_db98(TOstatni* ostatni, TOvr98& modul, bool bezBarev) {
    NactiPlosnyRadek(ostatni, modul.Tb_OST, kOstatniPlocha, bezBarev);
}

void NactiPolozkyKategorie_db98(TKategorie1* kategorie, TOvr98& modul) {
    Hlidane("Chyba při načítání kategorie : ", kategorie, [&] {
        // KTG_STR is stored twice, as the category and as the original designation, which keeps
        // the table's text when the category is changed later.
        const TSloupec hodnoty[] = {{"Id", Cele, "RId"},
                                    {"Vazba", Cele, "Vazba"},
                                    {"KTG_STR", Text, "KATEGORIE"},
                                    {"KTG_STR", Text, "Puvodni_oznaceni"}};
        Napln98(kategorie, modul.TB_PREKRYV1, hodnoty);
    });
}

void NactiPolozkyZvlStatutu_db98(TZvlSt* statut, TOvr98& modul, bool bezBarev) {
    db::TTable& t = modul.Tb_ZvlSt;
    Hlidane("Chyba při načítání ZvlSt : ", statut, [&] {
        const TSloupec hodnoty[] = {{"Id", Cele, "RId"},
                                    {"Vazba", Cele, "Vazba"},
                                    {"ZVL_STATUT", Text, "ZVL_STATUT"},
                                    {"ZVL_STATUT", Text, "Puvodni_oznaceni"}};
        Napln98(statut, t, hodnoty);
    });
    // The remaining steps concern colours alone.
    if (bezBarev) return;
    ZajistiVlastnosti(statut);
    // A guard of its own, with its own text: when the colour fails, the values read above remain
    // and the message shows that only the colour is affected.
    Hlidane("Chyba při načítání barva ZvlSt : ", statut,
            [&] { BarvaZeSloupce(statut, "ZVL_STATUT", t, "ZVL_STATUT_br", bezBarev); });
}
