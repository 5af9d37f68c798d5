/*
 * Exercises owner records, the stand lists inside them and the rows that describe transfers
 * between owners. An owner keeps its stands in a main list, and the forest manager lists refer to
 * the same rows, so assigning a stand to a manager moves it between manager lists without taking
 * it from the main one. Edits arrive as blank-separated text that is parsed and checked before
 * stands move, and refusals show up as messages caught by ui::ScriptedServices. The last test
 * sends the whole structure through a model file and back.
 */
#include "code_tables/ownerships.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "code_tables/code_list_container.h"
#include "forest_model/element_files.h"
#include "framework/core/properties.h"
#include "framework/modelfile/model_reader.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A record in a set, with kind and code.
Tmajetky* Majetek(TmajetkyMN& set, const std::string& druh, const std::string& kod) {
    // Adds a record even if the name is taken, so several owners can share the name "m" and differ
    // by kind and code alone.
    set.SetNovyPrvekVzdy("m");
    auto* m = set.Aktualni<Tmajetky>();
    m->MAJ_DRUH_C = druh;
    m->MAJ_KOD_C = kod;
    return m;
}

// A stand row of the owner's main list.
TMajPoPorostech* Porost(Tmajetky& m, int odd, const std::string& dil, const std::string& por, const std::string& psk) {
    // Asking for the main list creates it when the owner has none, so no setup is needed before
    // the first stand.
    TMajPoPorostechMN* list = m.PorostyMajitele();
    list->SetNovyPrvekVzdy(rtl::IntToStr(odd) + dil + por + psk);
    auto* r = list->Aktualni<TMajPoPorostech>();
    r->ODD = odd;
    r->DIL = dil;
    r->POR = por;
    // The group goes through its writer, which removes blanks, unlike the other parts, which are
    // set as given.
    r->SetPSK(psk);
    return r;
}

TEST(Ownerships, FindingARecordByKindAndCode) {
    TmajetkyMN set;
    Tmajetky* first = Majetek(set, "1", "00123");
    Majetek(set, "1", "123");
    Tmajetky* later = Majetek(set, " 1", "00123 ");
    Majetek(set, "2", "00123");
    // Blanks around kind and code are ignored on both sides, in the record and in the question.
    // Two records then match, and the later one is returned.
    EXPECT_EQ(set.NajdiMajetek("1 ", " 00123"), later);
    EXPECT_NE(set.NajdiMajetek("1", "00123"), first);
    EXPECT_EQ(set.NajdiMajetek("1", "123")->MAJ_KOD_C, "123");  // 00123 and 123 are different owners
    EXPECT_EQ(set.NajdiMajetek("3", "00123"), nullptr);

    TmajetkyMN jen123;
    Majetek(jen123, "1", "123");
    EXPECT_EQ(jen123.NajdiMajetek("1", "00123"), nullptr);
}

TEST(Ownerships, ComputedReadsAndCheckingWriters) {
    Tmajetky m;
    EXPECT_EQ(m.MAJ_DRUH_C, "0");
    EXPECT_EQ(m.MAJ_KOD_C, "99999");

    m.MAJ_KOD_C = "123";
    // The code is filled with leading zeros to 15 characters. Writing the property has no effect,
    // and a code of 16 characters comes back whole.
    EXPECT_EQ(GetPropertyValueByName(&m, "MAJ_KOD_C0"), "000000000000123");
    SetPropertyByName(&m, "MAJ_KOD_C0", "9");
    EXPECT_EQ(m.GetMAJ_KOD_C0(), "000000000000123");
    m.MAJ_KOD_C = "1234567890123456";
    EXPECT_EQ(m.GetMAJ_KOD_C0(), "1234567890123456");

    // Lengths count characters: a name of 300 letters č splits 254 / 46.
    std::string name;
    // Every second letter takes two bytes in UTF-8, so the 300 characters fill 450 bytes and a
    // split counted in bytes would fall in another place.
    for (int i = 0; i < 300; ++i) name += i % 2 ? "č" : "a";
    m.MAJ_NAZ_C = name;
    const std::string part1 = GetPropertyValueByName(&m, "MAJ_NAZ_C1");
    const std::string part2 = GetPropertyValueByName(&m, "MAJ_NAZ_C2");
    EXPECT_EQ(rtl::Length(part1), 254);
    EXPECT_EQ(rtl::Length(part2), 46);
    EXPECT_EQ(part1 + part2, name);
    // Writing the two parts back in turn must leave the full name as it was.
    SetPropertyByName(&m, "MAJ_NAZ_C1", part1);
    SetPropertyByName(&m, "MAJ_NAZ_C2", part2);
    EXPECT_EQ(m.MAJ_NAZ_C, name);
    // A name of exactly 254 characters fits the first part and leaves the second empty.
    m.MAJ_NAZ_C = rtl::Copy(name, 1, 254);
    EXPECT_EQ(m.GetMAJ_NAZ_C1(), m.MAJ_NAZ_C);
    EXPECT_EQ(m.GetMAJ_NAZ_C2(), "");

    // The text is kept as written while the digits of the code go into PSC_C as a number.
    SetPropertyByName(&m, "PSC_txt_C", "110 00 Praha");
    EXPECT_EQ(m.PSC_C, 11000);
    EXPECT_EQ(GetPropertyValueByName(&m, "PSC_txt_C"), "110 00 Praha");
    // The 7 after the "@" does not enter the number, which stays 60200.
    m.SetPSC_txt_C("602 00@7 Brno");
    EXPECT_EQ(m.PSC_C, 60200);
    m.SetPSC_txt_C("");
    EXPECT_EQ(m.PSC_C, 0);
    EXPECT_EQ(m.GetPSC_txt_C(), "");
    // The text was emptied above, so the reader falls back to the number. A number of 0 reads as
    // empty text.
    m.PSC_C = 37001;
    EXPECT_EQ(m.GetPSC_txt_C(), "37001");
    m.SetPSC_txt_C(" 0 ");
    EXPECT_EQ(m.GetPSC_txt_C(), "");

    // The areas are rounded to four decimals on writing: 1.23456 becomes 1.2346 and 0.00004
    // becomes 0.
    SetPropertyByName(&m, "LesniPoz_C", "1.23456");
    EXPECT_DOUBLE_EQ(m.GetLesniPoz_C(), 1.2346);
    m.SetJinePoz_C(0.00004);
    EXPECT_DOUBLE_EQ(m.GetJinePoz_C(), 0);

    // OLH_C is a second name for the value held in ODB_SPR_C.
    SetPropertyByName(&m, "OLH_C", "Novák");
    EXPECT_EQ(m.ODB_SPR_C, "Novák");
    // Counts the properties beyond those of the base class, so adding or removing one in Tmajetky
    // means changing this number.
    EXPECT_EQ(m.ClassType()->PropCount() - ClassOf<TObecnyLesniPrvek>()->PropCount(), 71);
}

TEST(Ownerships, StandNamesOfTheOwner) {
    Tmajetky m;
    // An empty list reads as a single blank. Merely reading it creates the main list, hence the
    // count of 1 on the next line.
    EXPECT_EQ(m.GetNamePorostu(), " ");
    EXPECT_EQ(m.GetCount(), 1);  // the main list was made
    Porost(m, 12, "A", "", "1a");
    Porost(m, 7, "B", "c", "");
    EXPECT_EQ(GetPropertyValueByName(&m, "NamePorostu"), " 12A1a 7Bc");
    // A manager list that does not exist yet reads as empty text, not as the single blank of an
    // existing empty list.
    EXPECT_EQ(m.GetNamePorostuOLH(1), "");
    // Together with the two stands above this makes 100 rows, which are still listed in full. The
    // 101st row below replaces the whole text with a short notice.
    for (int i = 0; i < 98; ++i) Porost(m, 1, "A", "", rtl::IntToStr(i));
    EXPECT_EQ(m.GetNamePorostu().substr(0, 11), " 12A1a 7Bc ");
    Porost(m, 2, "A", "b", "");
    EXPECT_EQ(m.GetNamePorostu(), "příliš mnoho");

    auto* row = m.PorostyMajitele()->Aktualni<TMajPoPorostech>();
    // The compartment number is filled to four digits, so 2 becomes 0002 before the letters
    // follow.
    EXPECT_EQ(row->GetODD_DIL_PORtr(), "0002Ab");
    row->SetPSK(" 1 a");
    EXPECT_EQ(row->GetPSK(), "1a");
}

TEST(Ownerships, StandDesignationsAreCheckedRuleByRule) {
    struct Case {
        const char* item;
        const char* odd;
        const char* dil;
        const char* por;
        const char* psk;
        const char* error;  // "" when sound
    };
    // Start of the messages in the first group of cases; those in the second group begin
    // differently and are written out in full.
    const char* q = "Jmeno porostu nebo porostni skupiny ";
    for (const Case& c : {
             Case{"12A1a", "12", "A", "", " 1a", ""},
             Case{"12A2", "12", "A", "", " 2 ", ""},
             Case{"7Bc", "7", "B", "c", "", ""},
             Case{"12A1a/2b", "12", "A", "", " 1a/ 2b", ""},
             Case{"A1", "", "A", "", "1", "\"A1\" musí obsahovat císlo oddělení."},
             Case{"12", "12", "", "", "", "\"12\" musí obsahovat označení dílce."},
             Case{"12a1", "12", "a", "", "1", "\"12a1\" musí být označení dílce velkým písmenem."},
         }) {
        std::string error;
        // The name is cut into number, capital letter, then either a small letter for the stand or
        // a group. In a group the number is set right in two places and a missing letter becomes a
        // blank, so "2" gives " 2 " and "1a/2b" gives " 1a/ 2b".
        TOznaceniPorostu o = RozeberJmenoPorostu(c.item, error);
        EXPECT_EQ(error, *c.error ? q + std::string(c.error) : "") << c.item;
        // The parts are compared for sound names alone; after an error their content is left open.
        if (*c.error) continue;
        EXPECT_EQ(o.ODD, c.odd) << c.item;
        EXPECT_EQ(o.DIL, c.dil) << c.item;
        EXPECT_EQ(o.POR, c.por) << c.item;
        EXPECT_EQ(o.PSK, c.psk) << c.item;
    }
    // These names have a number and a capital letter but fail in what follows: nothing at all, a
    // stand and a group together, three digits, or a digit after the group letter.
    for (const auto& [item, error] : std::vector<std::pair<std::string, std::string>>{
             {"12A", "V \"12A\" musí být jméno porostu nebo porostni skupiny."},
             {"12Ab1", "V \"12Ab1\" je jméno porostu \"b\" a zaroveň jméno por.skupiny \"\" Může být uvedeno buď "
                       "jedno nebo druhé."},
             {"12A123", "V \"12A123\" je jméno porostní skupiny  \"123\" uvedeno chybně. "},
             {"12A1a1", "V \"12A1a1\" je jméno porostní skupiny  \"1a1\" uvedeno chybně. "},
         }) {
        std::string e;
        RozeberJmenoPorostu(item, e);
        EXPECT_EQ(e, error) << item;
    }
}

TEST(Ownerships, MissingStandOfTheOldList) {
    EXPECT_FALSE(ChybiNekteryPorost("", "12A1"));
    // The order of the items does not matter and extra new ones are allowed; what counts is that
    // each old item is still there.
    EXPECT_FALSE(ChybiNekteryPorost(" 12A1a 12A2", "12A2 12A1a 3Bc"));
    EXPECT_TRUE(ChybiNekteryPorost(" 12A1a 12A2", "12A1a"));
    EXPECT_TRUE(ChybiNekteryPorost(" 12A1", "12A1a"));  // an item followed by a blank
}

class ForestManagerLists : public ::testing::Test {
protected:
    // The three stands enter the main list in this order, which is also the order in which the
    // tests expect its text.
    void SetUp() override {
        a1 = Porost(m, 12, "A", "", "1a");
        a2 = Porost(m, 12, "A", "", "2");
        bc = Porost(m, 7, "B", "c", "");
    }
    ui::ScriptedServices ui;
    Tmajetky m;
    TMajPoPorostech *a1 = nullptr, *a2 = nullptr, *bc = nullptr;
};

TEST_F(ForestManagerLists, StandsMoveBetweenManagersAndStayInTheMainList) {
    SetPropertyByName(&m, "NamePorostuOLH2", "12A1a");
    EXPECT_EQ(m.GetNamePorostuOLH(2), " 12A1a");
    // 12A1a currently belongs to manager 2. Naming it for manager 1 takes it away there, leaving
    // that list empty.
    SetPropertyByName(&m, "NamePorostuOLH1", " 12A1a 12A2");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
    EXPECT_EQ(GetPropertyValueByName(&m, "NamePorostuOLH1"), " 12A1a 12A2");
    EXPECT_EQ(m.GetNamePorostuOLH(2), " ");
    // Manager 3 was never written, yet the single blank shows that its list exists by now.
    EXPECT_EQ(m.GetNamePorostuOLH(3), " ");
    EXPECT_EQ(m.PorostyOLH(1)->GetName(), "MajPoPorostechOLH1MN");
    // The row is shared: one owner is the main list, the other the list of manager 1.
    EXPECT_EQ(a1->GetOwnersCount(), 2);
    EXPECT_EQ(m.GetNamePorostu(), " 12A1a 12A2 7Bc");
    // The main list must stay the first element even after the manager lists have been added.
    EXPECT_EQ(m.PorostyMajitele(), m.GetElement(0));

    // Writing the same text again changes nothing; moving one stand on leaves the other.
    SetPropertyByName(&m, "NamePorostuOLH1", " 12A1a 12A2");
    // 12A2 comes from manager 1, whereas 7Bc had no manager and is taken straight from the main
    // list.
    SetPropertyByName(&m, "NamePorostuOLH3", "12A2 7Bc");
    EXPECT_EQ(m.GetNamePorostuOLH(1), " 12A1a");
    EXPECT_EQ(m.GetNamePorostuOLH(3), " 12A2 7Bc");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(ForestManagerLists, RefusedEditsChangeNothing) {
    SetPropertyByName(&m, "NamePorostuOLH1", "12A1a 12A2");
    ui.shown.clear();

    // Leaving out a stand already listed is refused, because a stand leaves a manager by being
    // named for another one.
    SetPropertyByName(&m, "NamePorostuOLH1", "12A1a");
    EXPECT_EQ(ui.LastText(),
              "V porostech OLH nelze mazat, pokud chcete ubrat porost, zapište jej k novému OLH. Oddělujte mezerou.");
    // The first name is sound and the second is not. The check of the whole text comes before any
    // move, so 7Bc is not taken over either, as the last line of the test confirms.
    SetPropertyByName(&m, "NamePorostuOLH2", "7Bc 12a1");
    EXPECT_EQ(ui.LastText(), "Chyba při vkládání porostu u OLH2:\"Jmeno porostu nebo porostni skupiny \"12a1\" musí "
                             "být označení dílce velkým písmenem.\"");
    SetPropertyByName(&m, "NamePorostuOLH2", "12");
    EXPECT_EQ(ui.LastText(), "Chyba při vkládání porostu u OLH2:\"Jmeno porostu nebo porostni skupiny \"12\" musí "
                             "obsahovat označení dílce.\"");
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(m.GetNamePorostuOLH(1), " 12A1a 12A2");
    EXPECT_EQ(m.GetNamePorostuOLH(2), " ");
}

TEST_F(ForestManagerLists, StandOfAnotherOwnerIsReportedAndThePassGoesOn) {
    // Well-formed names of stands the owner does not have are treated more mildly than malformed
    // ones: each gets its own message and is skipped, while 7Bc between them is still assigned.
    SetPropertyByName(&m, "NamePorostuOLH1", "13Bc 7Bc 12A9");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].message.text, " Porost \"13Bc\" nepatří majiteli.");
    EXPECT_EQ(ui.shown[1].message.text, " Porost \"12A9\" nepatří majiteli.");
    EXPECT_EQ(m.GetNamePorostuOLH(1), " 7Bc");
}

TEST(Ownerships, FindingTheOwnerOfAStand) {
    TmajetkyMN set;
    Tmajetky* prvni = Majetek(set, "1", "1");
    Tmajetky* druhy = Majetek(set, "1", "2");
    Majetek(set, "1", "3");  // no main list yet: it gets an empty one
    Porost(*prvni, 12, "A", "", "1a");
    TMajPoPorostech* pozdejsi = Porost(*druhy, 12, "A", "", "1a");
    Porost(*druhy, 12, "A", "b", "");
    Tmajetky* owner = nullptr;
    // Both owners have this stand, and the match in the later owner wins. The owner comes back
    // through the last argument and is set to null when nothing is found.
    EXPECT_EQ(set.NajdiMajetekPorostu(12, "A", "", "1a", owner), pozdejsi);
    EXPECT_EQ(owner, druhy);
    EXPECT_EQ(set.NajdiMajetekPorostu(12, "A", "", " 1a", owner), nullptr);  // the group compares exactly
    EXPECT_EQ(owner, nullptr);
    EXPECT_NE(set.NajdiMajetekPorostu(12, "A", "b", "", owner), nullptr);
    EXPECT_EQ(owner, druhy);
}

TEST(Ownerships, TransformationRows) {
    ui::ScriptedServices ui;
    TTransforDleMajitele t;
    t.ODD = 7;
    t.DIL = "B";
    t.POR = "c";
    // A leading 1 and four digits for the compartment give the text a fixed numeric start, so
    // comparing as text follows the numbers: 10007 comes before 10123.
    EXPECT_EQ(GetPropertyValueByName(&t, "OddDilPor"), "10007Bc");
    t.ODD = 123;
    EXPECT_EQ(t.GetOddDilPor(), "10123Bc");
    EXPECT_GT(t.GetOddDilPor(), "10007Bc");

    t.MAJ_DRUH = 1;
    t.MAJ_KOD = "123";
    t.ODD = 12;
    t.DIL = "A";
    t.POR = "1";
    t.PSK = "a";
    // The stand name is the plain chain of ODD, DIL, POR and PSK, and a new row starts as
    // "nezmenilse".
    EXPECT_EQ(GetPropertyValueByName(&t, "celeOzn"), "M_DR:1M_KD:123 por:\"12A1a\" Zm:nezmenilse");
    t.PSK.clear();
    EXPECT_EQ(t.GetceleOzn(), "M_DR:1M_KD:123 por:\"12A1\" Zm:nezmenilse");

    // Names of the change are recognised without regard to case and read back in their fixed
    // spelling.
    SetPropertyByName(&t, "Zmena_nazev", "BYLNOVEZAVEDEN");
    EXPECT_EQ(GetPropertyValueByName(&t, "Zmena_nazev"), "bylNoveZaveden");
    EXPECT_TRUE(ui.shown.empty());
    SetPropertyByName(&t, "Zmena_nazev", "ZMENA");
    EXPECT_EQ(ui.LastText(), "Neznám typZmeny =\"zmena\"");
    EXPECT_EQ(t.GetZmena_nazev(), "bylNoveZaveden");  // the kind stays
    t.SetZmena_nazev("budesmazan");
    EXPECT_EQ(t.TypZmeny, BudeSmazan);
}

TEST(Ownerships, RecordsWithStandListsAndTransformationRowsRoundTripThroughAModelFile) {
    // Both class registrations come before the save and the load.
    RegisterModelFileClasses();
    RegisterCodeListClasses();
    ui::ScriptedServices ui;
    const fs::path dir = testsupport::ScratchDir();
    const std::string soubor = (dir / "majetky.qrm").string();

    // One file with both sets, as children of a plain element.
    auto holder = std::make_unique<TObecnyLesniPrvek>();
    auto* set = new TmajetkyMN();
    // The set is handed to the holder, as is the second set below, so the test deletes neither
    // itself.
    holder->SetNextElement(set);
    set->TridenoPodle = "MAJ_KOD_C";
    Tmajetky* m = Majetek(*set, "1", "00123");
    // Writers of the not-stored properties would change these on loading.
    m->MAJ_NAZ_C = std::string(260, 'x') + "Žluťoučký kůň";
    m->SetPSC_txt_C("110 00 Praha");
    m->SetLesniPoz_C(2.5);
    m->ODB_SPR_C = "Novák";
    Porost(*m, 12, "A", "", "1a");
    Porost(*m, 12, "A", "", "2");
    // The second stand now sits in two lists of the same owner, so the file has to preserve a
    // shared row and not write two separate ones.
    m->SetNamePorostuOLH(2, "12A2");
    auto* transf = new TTransforDleMajiteleMN();
    holder->SetNextElement(transf);
    transf->SetNovyPrvek("1");
    auto* row = transf->Aktualni<TTransforDleMajitele>();
    row->ODD = 7;
    row->DIL = "B";
    row->MAJ_KOD = "55";
    row->SetZmena_nazev("BudeSmazan");
    UlozMnozinuDoSouboru(holder.get(), soubor, 0);
    ASSERT_TRUE(ui.shown.empty()) << ui.LastText();

    std::unique_ptr<TElement> loaded(NactiPrvekZeSouboru(soubor, true));
    ASSERT_NE(loaded, nullptr);
    auto* back = As<TEntity>(loaded.get())->FindByClass<TmajetkyMN>();
    // A failed lookup stops the test here, since the lines below use the pointer.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->TridenoPodle, "MAJ_KOD_C");
    Tmajetky* b = back->NajdiMajetek("1", "00123");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->MAJ_NAZ_C, m->MAJ_NAZ_C);
    EXPECT_EQ(b->GetPSC_txt_C(), "110 00 Praha");
    EXPECT_EQ(b->PSC_C, 11000);
    EXPECT_DOUBLE_EQ(b->GetLesniPoz_C(), 2.5);
    EXPECT_EQ(b->ODB_SPR_C, "Novák");
    EXPECT_EQ(b->GetNamePorostu(), " 12A1a 12A2");
    EXPECT_EQ(b->GetNamePorostuOLH(2), " 12A2");
    EXPECT_EQ(b->PorostyOLH(2)->GetElement(0), b->PorostyMajitele()->GetElement(1));  // one row, two lists
    auto* t = As<TEntity>(loaded.get())->FindByClass<TTransforDleMajiteleMN>();
    ASSERT_NE(t, nullptr);
    auto* tr = As<TTransforDleMajitele>(t->GetElement(0));
    // Kind and group were never set, so the kind reads as 0 and the stand name ends after the
    // letter.
    EXPECT_EQ(tr->GetceleOzn(), "M_DR:0M_KD:55 por:\"7B\" Zm:BudeSmazan");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

}  // namespace
