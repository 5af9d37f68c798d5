// The walk of the newer taxation tables: unit head, compartment walk with its duplicate rules,
// species placement, special-status merging, the upper row readers and reading by number.
#include "data_sources/newer_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

#include "code_tables/code_tables.h"
#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/ovr98.h"
#include "data_sources/source_choice.h"
#include "data_sources/tests/ovr98_fixture.h"
#include "forest_model/cell_properties.h"
#include "forest_model/forest_classes.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/world/messages.h"
#include "platform/db/query.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

using namespace ovr98_test;
using Strs = std::vector<std::string>;

namespace {

// ID of the unit row that SetUp puts into LHC.DB. Oddeleni links to it by default, and the reading
// by number checks the loaded compartment's Vazba against it.
constexpr double kLhc = 1;

// Tests describe rows in radky, keyed by file name, and nothing reaches the disk until Otevri or
// the test itself writes them out. All rows a test needs must therefore be added before the module
// is opened. sluzby records the messages shown, and comparing its whole list of texts also proves
// that no further message appeared.
struct Walk : ::testing::Test {
    TAdresareOvr98 adr;
    ui::ScriptedServices sluzby;
    std::map<std::string, std::vector<TRadek>> radky;
    // One counter serves all tables, so the IDs differ across them too and a link can match only
    // its real master. The first row added gets 101.
    double posledni = 100;

    // The model state and the warning log outlive a single test, so both are reset here and again
    // in TearDown. Otherwise a count of warnings could include those of an earlier test.
    void SetUp() override {
        ObnovStavModelu();
        adr.Ciselniky();
        WarningLog().EchoToStandardError = false;
        WarningLog().Clear();
        radky["LHC.DB"] = {{{"ID", C(kLhc)}, {"LHC_KOD", C(512301)}, {"LHC_NAZ", T("Ořechová")}}};
    }
    void TearDown() override {
        WarningLog().Clear();
        WarningLog().EchoToStandardError = true;
        ObnovStavModelu();
    }

    // A row with a fresh ID under its master row.
    double Pridej(const std::string& soubor, double vazba, TRadek r) {
        const double id = ++posledni;
        r.insert(r.begin(), {"VAZBA", C(vazba)});
        if (soubor != "POSKOZ.DB") r.insert(r.begin(), {"ID", C(id)});  // damage rows have no ID
        radky[soubor].push_back(std::move(r));
        return id;
    }
    double Oddeleni(int odd, double lhc = kLhc) { return Pridej("ODDELENI.DB", lhc, {{"ODD", C(odd)}}); }
    double Dilec(double odd, const char* dil) { return Pridej("DILEC.DB", odd, {{"DIL", T(dil)}}); }
    // The designation goes in front of the extra columns. dalsi is taken by value, so the caller's
    // row is not changed.
    double Porost(double dil, const char* por, TRadek dalsi = {}) {
        dalsi.insert(dalsi.begin(), {"POR", T(por)});
        return Pridej("POROST.DB", dil, dalsi);
    }
    double Skupina(double por, const char* psk, TRadek dalsi = {}) {
        dalsi.insert(dalsi.begin(), {"PSK", T(psk)});
        return Pridej("PS.DB", por, dalsi);
    }
    // Share and felling age are the same for each storey; tests tell storeys apart by designation
    // alone.
    double Etaz(double psk, const char* etaz = " 1 ") {
        return Pridej("ETAZ.DB", psk, {{"ETAZ", T(etaz)}, {"PODIL_ET", C(100)}, {"ZAKM_ET", C(9)}});
    }
    double Drevina(double etaz, const char* kod, int procSous, int zast) {
        return Pridej("DREVINA.DB", etaz, {{"DR_ZKR", T(kod)}, {"PROC_SOUS", C(procSous)}, {"ZAST", C(zast)}});
    }
    double Poskozeni(double dr, int druh, int stupen) {
        return Pridej("POSKOZ.DB", dr, {{"Druh_poskozeni", C(druh)}, {"Stupen_poskozeni", C(stupen)}});
    }
    // Compartment 12, sub-compartment "a", stand "1": the stand's ID.
    double Kostra() { return Porost(Dilec(Oddeleni(12), "a"), "1"); }
    // ... with group " 1 " and storey " 1 ": the storey's ID.
    double KostraEtaze() { return Etaz(Skupina(Kostra(), " 1 ")); }

    // Writes the collected rows, opens the tables and stands on the first compartment, which is
    // where Nacti starts reading. A test that alters a table beforehand writes the rows itself and
    // empties radky, so that this loop leaves the altered table alone.
    std::unique_ptr<TOvr98> Otevri() {
        for (const auto& [soubor, r] : radky) adr.Radky(adr.Data(soubor), r);
        auto m = adr.Modul();
        m->OtevriTabulky();
        m->TB_ODD.First();
        return m;
    }
    // The loader hands back a raw pointer through its first argument; wrapping it at once gives
    // the test ownership. With bezBarev true the colour columns are not turned into attributes.
    static std::unique_ptr<TOddeleni> Nacti(TOvr98& m, bool bezBarev = true) {
        TOddeleni* o = nullptr;
        NactiOddeleni_db98(o, m, bezBarev);
        return std::unique_ptr<TOddeleni>(o);
    }
    // Drops a column from a table on disk, to imitate data of another structure. The table must
    // already be written, and the module must not have opened it yet.
    void BezSloupce(const char* tabulka, const char* sloupec) const {
        db::TQuery q;
        q.DatabaseName = adr.Data().string();
        q.SQL.Add(std::string("ALTER TABLE ") + tabulka + " DROP " + sloupec);
        q.ExecSQL();
    }
};

// Messages print IDs as whole numbers, while to_string on a double would give "105.000000".
std::string Cislo(double id) { return std::to_string(static_cast<int>(id)); }

TDilec* PrvniDilec(TOddeleni* o) { return o->DilecIndexem(0); }
TPorost* PrvniPorost(TOddeleni* o) { return PrvniDilec(o)->PorostIndexem(0); }
// Goes through the group that the load left current, not through index 0, so with several groups
// the result depends on that position.
TEtaz* PrvniEtaz(TOddeleni* o) { return PrvniPorost(o)->GetPorostniSkupinaMN()->Aktualni<TPorostniSkupina>()->EtazIndexem(0); }

// A repeated stand designation: the second row is refused with its message, and nothing under
// it is read; the walk goes on and ends.
TEST_F(Walk, ARepeatedStandIsReportedAndItsRowsAreNotRead) {
    const double dil = Dilec(Oddeleni(12), "a");
    Skupina(Porost(dil, "1"), " 1 ");
    const double druhy = Porost(dil, "1");
    Skupina(druhy, " 2 ");
    Pridej("POR_POZN.DB", druhy, {{"POZNAMKA", T("nečíst")}});
    Pridej("BEZLESI.DB", druhy, {{"BZL", C(5)}});
    auto m = Otevri();
    auto o = Nacti(*m);
    ASSERT_EQ(PrvniDilec(o.get())->GetPorostMN()->GetPocetPrvku(), 1);
    TPorost* porost = PrvniPorost(o.get());
    EXPECT_EQ(porost->GetPorostniSkupinaMN()->GetPocetPrvku(), 1);
    EXPECT_EQ(porost->GetBezlesiMN()->GetPocetPrvku(), 0);
    EXPECT_EQ(porost->GetPOR_TEXT()->GetCount(), 0);
    EXPECT_EQ(sluzby.Texts(), Strs{PrvniDilec(o.get())->GetCeleOznaceni() + "1 vyskytuje se duplicitní označení porostu.vazba=" +
                                   Cislo(dil) + "  id=" + Cislo(druhy)});
    // The compartment table has moved past its only row, so a caller looping until Eof ends even
    // after a refused stand.
    EXPECT_TRUE(m->TB_ODD.Eof());
}

// Unlike stands, sub-compartments may repeat a designation without a message. Each keeps its own
// stand, "1" in the first and "2" in the second, so children follow the row's ID and not its
// letter.
TEST_F(Walk, EqualSubCompartmentsAreBothKept) {
    const double odd = Oddeleni(12);
    Porost(Dilec(odd, "a"), "1");
    Porost(Dilec(odd, "a"), "2");
    auto m = Otevri();
    auto o = Nacti(*m);
    TDilecMN* dilce = o->DilecMN();
    ASSERT_EQ(dilce->GetPocetPrvku(), 2);
    EXPECT_EQ(o->DilecIndexem(0)->DIL, o->DilecIndexem(1)->DIL);
    EXPECT_EQ(o->DilecIndexem(1)->PorostIndexem(0)->POR, "2");
    EXPECT_TRUE(sluzby.shown.empty()) << sluzby.LastText();
    EXPECT_TRUE(m->TB_ODD.Eof());
    EXPECT_EQ(m->TB_DL.RecNo(), 1);
}

// Unstocked land 0 is no designation; one number in several rows gives an element per row.
TEST_F(Walk, UnstockedLandZeroIsSkippedAndRepeatedNumbersAreAllKept) {
    const double por = Kostra();
    Pridej("BEZLESI.DB", por, {{"BZL", C(0)}});
    // Together with the zero row this makes four rows, of which three become elements and one
    // causes the single message.
    for (double plocha : {0.1, 0.2, 0.3}) Pridej("BEZLESI.DB", por, {{"BZL", C(5)}, {"BZL_P", C(plocha)}});
    auto m = Otevri();
    auto o = Nacti(*m);
    TPorost* porost = PrvniPorost(o.get());
    TBezlesiMN* mn = porost->GetBezlesiMN();
    ASSERT_EQ(mn->GetPocetPrvku(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(As<TBezlesi>(mn->GetElement(i))->BZL, 5);
    EXPECT_EQ(sluzby.Texts(), Strs{porost->GetCeleOznaceni() + " vyskytuje se chybné označení bezlesi."});
}

// Where a second row of a species code goes, by the dead-wood share (PROC_SOUS 100) of the two.
struct Umisteni {
    int prvni, druhy;
    Strs jmena;  // of the storey's species, in order
};
// GoogleTest prints the parameter with this operator, so a failing case shows up as, say, 40/100.
std::ostream& operator<<(std::ostream& os, const Umisteni& u) { return os << u.prvni << "/" << u.druhy; }

struct SpeciesPlacement : Walk, ::testing::WithParamInterface<Umisteni> {};

// Both rows carry the code SMP, with ZAST 10 and 20 and different damage kinds. Whether they end
// up as one species or two, the last one must hold the second row's values.
TEST_P(SpeciesPlacement, BySharesOfDeadWood) {
    const Umisteni& p = GetParam();
    const double etaz = KostraEtaze();
    Poskozeni(Drevina(etaz, "SMP", p.prvni, 10), 1, 2);
    Poskozeni(Drevina(etaz, "SMP", p.druhy, 20), 3, 1);
    auto m = Otevri();
    auto o = Nacti(*m);
    TDrevinaMN* mn = PrvniEtaz(o.get())->GetDrevinaMN();
    Strs jmena;
    for (int i = 0; i < mn->GetPocetPrvku(); ++i) jmena.push_back(mn->GetElement(i)->GetName());
    EXPECT_EQ(jmena, p.jmena);
    auto* druha = As<TDrevina>(mn->GetElement(mn->GetPocetPrvku() - 1));
    // In the merged case 40/60 the second row replaces the values of the first: ZAST is 20, not
    // the sum 30, and the share is 60. Only the damage adds up.
    EXPECT_EQ(druha->ZAST, 20);
    EXPECT_EQ(druha->PROC_SOUS, p.druhy);
    // A single species holds the damage of both rows.
    EXPECT_EQ(druha->PoskozeniMN()->GetPocetPrvku(), jmena.size() == 1 ? 2 : 1);
    // The second row is read last, yet the first species must be the current one when the load is
    // done.
    EXPECT_EQ(mn->GetAktualniPrvek(), mn->GetElement(0));
    EXPECT_TRUE(sluzby.shown.empty()) << sluzby.LastText();
}

// Shares 40 and 60 fall into one species; a share of 100 on either side keeps the rows apart. When
// the first row has 100 it is the one listed as "SMPs DREV", while 40/100 leaves two entries with
// the same name.
INSTANTIATE_TEST_SUITE_P(Walk, SpeciesPlacement,
                         ::testing::Values(Umisteni{40, 100, {"DREV SMP", "DREV SMP"}},
                                           Umisteni{100, 40, {"SMPs DREV", "DREV SMP"}},
                                           Umisteni{40, 60, {"DREV SMP"}},
                                           // no empty species is left behind
                                           Umisteni{100, 100, {"SMPs DREV", "DREV SMP"}}));

// The species reader moves the species table to match felling rows; the walk still takes every
// species row once, with its own damage.
TEST_F(Walk, SpeciesRowsMatchedToFellingRowsAreEachReadOnce) {
    const double etaz = KostraEtaze();
    Drevina(etaz, "SMP", 0, 60);
    Poskozeni(Drevina(etaz, "SMP", 100, 30), 4, 1);
    Drevina(etaz, "BK ", 0, 10);
    // Both felling rows have the same species and kind, so only the volume shows which one was
    // matched. The first SMP row must get 11 and the second 22; BK has no felling row and stays at
    // 0.
    for (double objem : {11.0, 22.0})
        Pridej("NAVRH.DB", etaz, {{"N_Zkratka_dreviny", T("SMP")}, {"N_Druh_vykonu", C(11)}, {"N_Objem", C(objem)}});
    auto m = Otevri();
    auto o = Nacti(*m);
    TEtaz* e = PrvniEtaz(o.get());
    ASSERT_EQ(e->GetDrevinaMN()->GetPocetPrvku(), 3);
    EXPECT_EQ(e->DrevinaIndexem(0)->DR_TV, 11);
    EXPECT_EQ(e->DrevinaIndexem(1)->DR_TV, 22);
    // ZAST 30 and the single damage row belong to the second SMP row. They would be wrong if the
    // walk went on from wherever the matching had left the species table.
    EXPECT_EQ(e->DrevinaIndexem(1)->ZAST, 30);
    EXPECT_EQ(e->DrevinaIndexem(1)->PoskozeniMN()->GetPocetPrvku(), 1);
    EXPECT_EQ(e->DrevinaIndexem(0)->PoskozeniMN()->GetPocetPrvku(), 0);
    EXPECT_EQ(e->DrevinaIndexem(2)->DR_TV, 0);
    EXPECT_TRUE(m->TB_ODD.Eof());
}

// Rows without kind and grade are skipped silently.
TEST_F(Walk, DamageRowsWithoutValuesAreSkipped) {
    const double etaz = KostraEtaze();
    const double dr = Drevina(etaz, "BK ", 0, 40);
    Poskozeni(dr, 0, 0);
    Poskozeni(dr, 4, 0);
    Poskozeni(dr, 5, 2);
    Drevina(etaz, "SM ", 0, 60);
    auto m = Otevri();
    auto o = Nacti(*m);
    TEtaz* e = PrvniEtaz(o.get());
    ASSERT_EQ(e->GetDrevinaMN()->GetPocetPrvku(), 2);
    EXPECT_EQ(e->DrevinaIndexem(0)->PoskozeniMN()->GetPocetPrvku(), 2);
    EXPECT_TRUE(sluzby.shown.empty()) << sluzby.LastText();
}

// The stand's own status X replaces the first status of the status table (Y) and keeps that
// row's identity; Z stays.
TEST_F(Walk, TheStandsOwnStatusTakesTheFirstTableStatusesPlace) {
    const double por = Porost(Dilec(Oddeleni(12), "a"), "1", {{"ZVL_STATUS", C(11)}});
    const double y = Pridej("ZvlSt.DB", por, {{"ZVL_STATUT", T("22")}});
    Pridej("ZvlSt.DB", por, {{"ZVL_STATUT", T("33")}});
    auto m = Otevri();
    auto o = Nacti(*m);
    TPorost* porost = PrvniPorost(o.get());
    TZvlStMN* mn = porost->GetZvlStMN();
    ASSERT_EQ(mn->GetPocetPrvku(), 2);
    auto* x = As<TZvlSt>(mn->GetElement(0));
    EXPECT_EQ(x->ZVL_STATUT, "11");
    EXPECT_EQ(x->RId, static_cast<int>(y));
    // The merged value differs from what the table row holds, so both the status and the stand
    // must be marked as edited.
    EXPECT_TRUE(x->BylEditovan);
    EXPECT_TRUE(porost->BylEditovan);
    EXPECT_EQ(As<TZvlSt>(mn->GetElement(1))->ZVL_STATUT, "33");
    EXPECT_TRUE(sluzby.shown.empty()) << sluzby.LastText();
}

TEST_F(Walk, AStandWithStatusesAlreadyIsReported) {
    Kostra();
    auto m = Otevri();
    // The item reader is called directly here, without the walk that would position the table, so
    // the stand row has to be made current first.
    m->TB_Porost.First();
    TPorost porost;
    porost.SetZVL_STATUT("1");
    porost.SetZVL_STATUT2("2");
    NactiPolozkyPorostu_db98(&porost, *m, true);
    EXPECT_EQ(sluzby.Texts(), Strs{" V porostu " + porost.GetCeleOznaceni() + " už jsou zvláštní statuty."});
}

// One code at two levels: the second level is left out with a warning, the third is read.
TEST_F(Walk, ARepeatedOrganisationLevelIsLeftOut) {
    Porost(Dilec(Oddeleni(12), "a"), "1", {{"ORG_UROVEN1", C(3)}, {"ORG_UROVEN2", C(3)}, {"ORG_UROVEN3", C(7)}});
    auto m = Otevri();
    auto o = Nacti(*m);
    TOrg_UrovenMN* mn = PrvniPorost(o.get())->GetOrg_UrovenMN();
    ASSERT_EQ(mn->GetPocetPrvku(), 2);
    EXPECT_EQ(mn->GetElement(0)->GetName(), "ORGU 3");
    EXPECT_EQ(As<TOrg_Uroven>(mn->GetElement(0))->ORG_UROVEN, 3);
    EXPECT_EQ(As<TOrg_Uroven>(mn->GetElement(1))->ORG_UROVEN, 7);
    ASSERT_EQ(WarningLog().Count(), 1u);
    // The text names the level and then its code in brackets, here level 2 with code 3. This goes
    // to the warning log, not to a message on screen.
    EXPECT_NE(WarningLog().Texts()[0].find("organizační úroveň 2 (3)"), std::string::npos);
}

// A group whose row cannot be read is reported; its storeys are read all the same.
TEST_F(Walk, AFailedGroupRowIsReportedAndItsStoreysAreRead) {
    const double psk = Skupina(Kostra(), " 1 ");
    Etaz(psk);
    for (const auto& [soubor, r] : radky) adr.Radky(adr.Data(soubor), r);
    radky.clear();
    BezSloupce("PS", "DAN");
    auto m = Otevri();
    auto o = Nacti(*m);
    TPorost* porost = PrvniPorost(o.get());
    EXPECT_EQ(PrvniEtaz(o.get())->ETAZ, " 1 ");
    EXPECT_EQ(sluzby.Texts(), Strs{"Nemohu nacist polozky skupiny " + porost->GetCeleOznaceni() + " \" 1 \" VAZBA=" +
                                   Cislo(psk - 1) + " id=" + Cislo(psk)});
}

// Storey tables of the older generation stop the load with an error to the caller, after one
// message, however many storeys there are.
TEST_F(Walk, IncompatibleStoreyTablesStopTheLoad) {
    const double psk = Skupina(Kostra(), " 1 ");
    Etaz(psk, " 1 ");
    Etaz(psk, " 2 ");
    for (const auto& [soubor, r] : radky) adr.Radky(adr.Data(soubor), r);
    radky.clear();
    BezSloupce("ETAZ", "ZAKM_ET");
    auto m = Otevri();
    // The loader is called without Nacti so that the pointer can be checked after the exception.
    // It must still be null, leaving the caller no half-read compartment to free.
    TOddeleni* o = nullptr;
    EXPECT_THROW(NactiOddeleni_db98(o, *m, true), rtl::Exception);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(sluzby.Texts(), Strs{"Data nejsou kompatibilní s vym2011. Je třeba provést konverzi."});
    EXPECT_EQ(sluzby.terminateRequests, 1);
}

// The values show the conversions: area 3.2500004 is rounded to 3.25, terrain type 0 becomes an
// empty text, and "3k1" is put into capitals. Colour columns hold numbers, where 5 gives clAqua
// and 2 gives clYellow.
TEST_F(Walk, GroupRowValuesSiteBlockAndColours) {
    const double psk = Skupina(Kostra(), " 1 ",
                               {{"PSK_P", C(3.2500004)}, {"TER_TYP", C(0)}, {"LT", T("3k1")}, {"SLT", T("3K")}, {"LVS", C(2)},
                                {"EVL_KOD", T("0")}, {"PO_KOD", C(7)}, {"PSK_br", C(5)}, {"LT_br", C(2)}});
    Pridej("PS_POZN.DB", psk, {{"POZNAMKA", T("první ")}, {"POZNAMKA_br", C(1)}});
    Pridej("PS_POZN.DB", psk, {{"POZNAMKA", T("druhá")}, {"POZNAMKA_br", C(2)}});
    auto m = Otevri();
    auto o = Nacti(*m, false);
    auto* s = PrvniPorost(o.get())->GetPorostniSkupinaMN()->Aktualni<TPorostniSkupina>();
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->Plocha, 3.25);
    EXPECT_EQ(s->TER_TYP, "");
    EXPECT_EQ(s->LT, "3K1");
    EXPECT_EQ(s->LVS, 2);
    EXPECT_EQ(s->PO_KOD, 7);
    EXPECT_EQ(s->EVL_KODmn()->GetPocetPrvku(), 0);  // the zero code is freed after the walk
    // Note rows are joined without a separator; the space comes from the end of the first note.
    // The notes have colours 1 and 2, and the joined text ends up with the yellow of 2.
    EXPECT_EQ(s->PSK_TEXT, "první druhá");
    EXPECT_EQ(BarvaPolicka(s, "PSK"), clAqua);
    EXPECT_EQ(BarvaPolicka(s, "LT"), clYellow);
    EXPECT_EQ(BarvaPolicka(s, "PSK_TEXT"), clYellow);
}

// The stand's text takes its lines in order; a note table without a colour column loads.
TEST_F(Walk, StandTextAndColours) {
    const double por = Porost(Dilec(Oddeleni(12), "a"), "1", {{"POR_br", C(5)}});
    Pridej("POR_POZN.DB", por, {{"POZNAMKA", T("řádek 1")}});
    Pridej("POR_POZN.DB", por, {{"POZNAMKA", T("řádek 2")}});
    auto m = Otevri();
    auto o = Nacti(*m, false);
    TPorost* porost = PrvniPorost(o.get());
    // A stand keeps its note rows as separate lines counted from 0, whereas a group joins them
    // into one text.
    ASSERT_EQ(porost->GetPOR_TEXT()->GetCount(), 2);
    EXPECT_EQ(porost->GetPOR_TEXT()->GetValue(1), "řádek 2");
    EXPECT_EQ(BarvaPolicka(porost, "POR"), clAqua);
}

TEST_F(Walk, WithoutColoursNoAttributeSetIsMade) {
    // The colour value is present in the data, so the missing attribute sets come from the
    // bezBarev argument and not from an empty column.
    Skupina(Kostra(), " 1 ", {{"PSK_br", C(5)}});
    auto m = Otevri();
    auto o = Nacti(*m, true);
    EXPECT_EQ(PrvniPorost(o.get())->Vlastnosti(), nullptr);
    EXPECT_EQ(PrvniPorost(o.get())->GetPorostniSkupinaMN()->Aktualni<TPorostniSkupina>()->Vlastnosti(), nullptr);
}

// ---- unit head ------------------------------------------------------------------------------

TEST_F(Walk, HeadOriginOfData) {
    auto m = Otevri();
    // An origin of at most one character, here empty or "0", is replaced by "VYM 98"; a longer
    // text is kept as it is.
    for (const char* puvod : {"", "0", "ÚHÚL"}) {
        SCOPED_TRACE(puvod);
        m->TB_LHC.First();
        // The row must be in edit mode before its fields are set, and Post stores the change that
        // the head reader then finds in the current row.
        m->TB_LHC.Edit();
        m->TB_LHC.FieldByName("Puv_Dat").SetAsString(puvod);
        m->TB_LHC.FieldByName("ETAT").SetAsInteger(900);
        m->TB_LHC.Post();
        TLesniCelek celek;
        NactiPolozkyLHC_db98(celek, *m);
        TLHC* lhc = celek.GetLHC();
        EXPECT_EQ(lhc->PUVOD_DAT, std::string(puvod).size() > 1 ? puvod : "VYM 98");
        EXPECT_EQ(lhc->LHC_KOD, 512301);
        EXPECT_EQ(lhc->LHC_NAZ, "Ořechová");
        EXPECT_EQ(lhc->ETAT, 900);
        EXPECT_EQ(lhc->LHO, "N");
    }
}

// Group A ends at its first missing column, without a message; the rest of the head is read.
TEST_F(Walk, HeadGroupEndsSilentlyAtAMissingColumn) {
    radky["LHC.DB"].front().insert(radky["LHC.DB"].front().end(),
                                   {{"ETAT_TO", C(1)}, {"ETAT_TVYB", C(3)}, {"LHC_MAX", C(4)}, {"LHC_IND_TO", C(5)}});
    for (const auto& [soubor, r] : radky) adr.Radky(adr.Data(soubor), r);
    radky.clear();
    BezSloupce("LHC", "ETAT_TV");
    auto m = Otevri();
    m->TB_LHC.First();
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    // 77 differs from the 3 in the row, so finding it afterwards proves that the field was never
    // assigned. Reading stops at ETAT_TV, after ETAT_TO, so LHC_MAX also stays 0 despite the 4 in
    // its column. LHC_IND_TO lies outside that group and does get its 5.
    lhc->ETAT_TVYB = 77;
    NactiPolozkyLHC_db98(celek, *m);
    EXPECT_EQ(lhc->ETAT_TO, 1);
    EXPECT_EQ(lhc->ETAT_TVYB, 77);
    EXPECT_EQ(lhc->LHC_MAX, 0);
    EXPECT_EQ(lhc->LHC_IND_TO, 5);
    EXPECT_TRUE(sluzby.shown.empty()) << sluzby.LastText();
}

// ---- through the loading dispatch -----------------------------------------------------------

struct ByNumber : Walk {
    void SetUp() override {
        Walk::SetUp();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(adr.koren / "prog" / "qdl.ini", std::ios::binary)
            << "[DATABASE]\nDATA=PATH=" << adr.Data().parent_path().string() << "\nMANAGER=NE\n";
        PripojZavadecVym98();
    }
    void TearDown() override {
        ZavadecVym98() = {};
        ZdrojUzVybran = false;
        ObnovNahradniTabulkuMZD();
        Walk::TearDown();
    }
};

TEST_F(ByNumber, ReadsTheCompartmentOfTheCurrentUnit) {
    const double cizi = 2;
    radky["LHC.DB"].push_back({{"ID", C(cizi)}, {"LHC_KOD", C(999)}});
    // Another unit also has a compartment 12, written first and with a sub-compartment "x". A
    // search by number alone would find this one; the checks for Vazba 1 and sub-compartment "-"
    // rule that out.
    Dilec(Oddeleni(12, cizi), "x");
    Oddeleni(7);
    Oddeleni(12);
    Oddeleni(31);
    for (const auto& [soubor, r] : radky) adr.Radky(adr.Data(soubor), r);
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    TOvr98& m = *celek.Ovr98();
    // The current unit row decides whose compartments are searched, so it has to be set before
    // reading by number.
    m.TB_LHC.First();

    TOddeleni* o = nullptr;
    NactiOddeleniPodleCisla_db98(" 12 ", o, m, true);
    // Takes ownership before o is used again, because the next call sets o to null and the pointer
    // to compartment 12 would be lost.
    std::unique_ptr<TOddeleni> drzitel(o);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->ODD, 12);
    EXPECT_EQ(o->Vazba, static_cast<int>(kLhc));
    // Without sub-compartments the compartment is made walkable.
    ASSERT_NE(o->Dilec(), nullptr);
    EXPECT_EQ(o->Dilec()->DIL, "-");
    // Reading 12 leaves the table on the next compartment of the unit, 31.
    EXPECT_EQ(m.TB_ODD.FieldByName("ODD").AsInteger(), 31);

    // Spaces around the number are accepted, an unknown number gives null, and text that is not a
    // number throws.
    NactiOddeleniPodleCisla_db98("13", o, m, true);
    EXPECT_EQ(o, nullptr);
    EXPECT_THROW(NactiOddeleniPodleCisla_db98("1x", o, m, true), std::exception);

    std::unique_ptr<TOddeleni> pres(celek.NactiOddeleni(7));
    ASSERT_NE(pres, nullptr);
    EXPECT_EQ(pres->ODD, 7);
}

// The office rule asks the unit's code tables, which answer although the compartment is not
// under the unit yet; an area they do not know keeps the stored office.
TEST_F(ByNumber, OfficeFromTheCadastreThroughTheUnitsCodeTables) {
    const double por = Kostra();
    Skupina(por, " 1 ", {{"LES_URAD", C(150000)}, {"KU_KOD", C(612345)}});
    Skupina(por, " 2 ", {{"LES_URAD", C(150000)}, {"KU_KOD", C(612999)}});
    Skupina(por, " 3 ", {{"LES_URAD", C(250000)}, {"KU_KOD", C(612345)}});
    for (const auto& [soubor, r] : radky) adr.Radky(adr.Data(soubor), r);
    TLesniCelek celek;
    celek.ZdrojDat = 2;
    celek.Ovr98()->TB_LHC.First();
    testsupport::MemoryDatabase tabulky;
    // The table has to be in place before the compartment is loaded, since the rule looks the area
    // up while the group rows are read.
    celek.GetCiselnik()->NastavTabulku(
        "tb_KuOrpKraj", tabulky.Table("KOK", {{"KU_KOD", db::ftString, 10}, {"ORP", db::ftString, 10}}, {{"612345", "4321"}}));
    std::unique_ptr<TOddeleni> o(celek.NactiOddeleni(12));
    ASSERT_NE(o, nullptr);
    TPorostniSkupinaMN* mn = PrvniPorost(o.get())->GetPorostniSkupinaMN();
    ASSERT_EQ(mn->GetPocetPrvku(), 3);
    // Area 612345 leads to 4321 in the table, and the office becomes 200000 + 4321 = 204321. The
    // third group has the same known area but keeps its 250000, so a hit in the table does not by
    // itself replace the office.
    EXPECT_EQ(As<TPorostniSkupina>(mn->GetElement(0))->LLES_URAD, 204321);
    EXPECT_EQ(As<TPorostniSkupina>(mn->GetElement(1))->LLES_URAD, 150000);
    EXPECT_EQ(As<TPorostniSkupina>(mn->GetElement(2))->LLES_URAD, 250000);
    // No default code tables are set, so the office can only have come from those of the unit.
    EXPECT_EQ(VychoziCiselnik(), nullptr);
}

}  // namespace
