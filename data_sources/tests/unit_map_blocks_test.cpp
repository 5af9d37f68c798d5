// The map blocks of compartments and stand groups, and the owner transformations, on the root
// of a forest unit with a directory item attached.
#include "data_sources/unit_map_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "data_sources/loading_dispatch.h"
#include "data_sources/startup.h"
#include "data_sources/tests/scratch_dir.h"
#include "data_sources/unit_list.h"
#include "forest_model/element_files.h"
#include "framework/values/type_elements.h"
#include "platform/paradox/dbf.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;
using Texty = std::vector<std::string>;

namespace {

// One row of a map-block table. An empty group or one with blanks is written as given, so the
// tests can feed untidy values.
struct TRadekBloku {
    int odd;
    std::string dilec, porost, skupina;
};

// Holds a scratch installation, one directory item and a root attached to it. The order of the
// members matters: NovyCelek uses `dir` and `polozka`, so both must be declared before `celek`,
// and the root, which gets the item as a raw pointer, is destroyed before it.
class BlokyMapy : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterCommonClasses(); }
    ScratchDir dir;
    ui::ScriptedServices ui;
    std::unique_ptr<TpolozkaSeznamuCelku> polozka = std::make_unique<TpolozkaSeznamuCelku>();
    std::unique_ptr<TLesniCelek> celek = NovyCelek();

    // Gives a fresh root on the same item and directories, so whatever a second root knows without
    // the maps comes from files in "pom". Each call also resets the item's fields, so a test that
    // changes one has to do it after the call.
    std::unique_ptr<TLesniCelek> NovyCelek() {
        polozka->AdresarPomDat_SC = dir.Mkdir("pom");
        polozka->AdresarSpolecnychPomDat_SC = dir.Mkdir("spol");
        polozka->AdresarMapy_SC = dir.Path("MAPY");
        // With this padded, lower-case map type the stored list is expected under the name
        // OddSkBlMapKV.QRM.
        polozka->TypMapyLHP_St_SC = " kalve ";
        auto c = std::make_unique<TLesniCelek>();
        c->SetPolozkaSeznamu(polozka.get());
        return c;
    }
    // The map-block table of the block folder under MAPY; without DILEC for an older table.
    void Blok(const std::string& blok, const std::vector<TRadekBloku>& radky, bool sDilcem = true,
              const std::string& soubor = "P0110.DBF") {
        std::vector<paradox::Record> zaznamy;
        for (const auto& r : radky) {
            paradox::Record z{paradox::Value{int64_t{r.odd}}};
            // The values are matched to the fields by position, so leaving out DILEC has to happen
            // here and in the field list below alike.
            if (sDilcem) z.push_back(paradox::Value{r.dilec});
            z.push_back(paradox::Value{r.porost});
            z.push_back(paradox::Value{r.skupina});
            zaznamy.push_back(z);
        }
        std::vector<paradox::DbfField> pole{{"ODDELENI", 'N', 4, 0}};
        if (sDilcem) pole.push_back({"DILEC", 'C', 5, 0});
        pole.push_back({"POROST", 'C', 5, 0});
        pole.push_back({"SKUPINA", 'C', 30, 0});
        paradox::WriteDbf(dir.Mkdir("MAPY/" + blok + "/DET.BLK") + "/" + soubor, pole, zaznamy);
    }
    std::string Adresar(const std::string& blok) { return dir.Path("MAPY/" + blok); }
    Texty Zpravy() const { return ui.Texts(); }
    static Texty Jmena(TLesniMnozina* sada) {
        Texty v;
        for (int i = 0; i < sada->GetCount(); ++i) v.push_back(sada->GetElement(i)->GetName());
        return v;
    }
    // The order of a directory walk is unspecified, hence the sort before names are compared.
    Texty SouboryPom() const {
        Texty v;
        for (const auto& e : fs::directory_iterator(dir.Path("pom"))) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(BlokyMapy, EveryCompartmentGetsTheFirstBlockItIsFoundIn) {
    // Walked in name order: "B1", "Blok 'U Buku'", "b2"; "p0110.dbf" is found as well.
    Blok("B1", {{7, "a", "a", "1"}, {105, "a", "a", "1"}, {7, "a", "b", "2"}});
    Blok("Blok 'U Buku'", {{31, "a", "a", "1"}});
    Blok("b2", {{12, "a", "a", "1"}, {7, "b", "a", "1"}}, true, "p0110.dbf");
    TSeznamRetezcu* seznam = celek->GetOddeleniABlokMapy();
    ASSERT_NE(seznam, nullptr);
    // The lines are sorted as text, not as numbers, which puts 105 before 12 and 7 last.
    EXPECT_EQ(seznam->Radky, (Texty{"105=" + Adresar("B1"), "12=" + Adresar("b2"), "31=" + Adresar("Blok 'U Buku'"),
                                    "7=" + Adresar("B1")}));
    // Compartment 7 has two rows in B1 and one in b2. Rows repeated within a block raise no
    // message; the second block does, and B1, walked first, keeps the compartment.
    EXPECT_EQ(Zpravy(), Texty{"Oddeleni 7 je zároveň v bloku " + Adresar("b2") + " i v bloku " + Adresar("B1")});
    auto* kopie = As<TStringListElement>(celek->FindElementByName("OddeleniABlokMapy_elem"));
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(kopie->GetCount(), 4);

    std::string blok;
    EXPECT_TRUE(celek->BlokMapyOddeleni(7, blok));
    EXPECT_EQ(blok, Adresar("B1"));
    // A compartment that is not found also clears the output, so the block of the previous call
    // cannot linger in it.
    EXPECT_FALSE(celek->BlokMapyOddeleni(8, blok));
    EXPECT_EQ(blok, "");

    // The stored list answers a new root even when the maps are gone; its names come padded.
    EXPECT_EQ(SouboryPom(), Texty{"OddBlMap.QRM"});
    // With the maps gone, the stored file is the only place the second root can get the list from.
    fs::remove_all(dir.Path("MAPY"));
    auto druhy = NovyCelek();
    // Padded to the width of "105", compartment 7 now sorts first. The lookup by number below must
    // still find it despite the blanks.
    EXPECT_EQ(druhy->GetOddeleniABlokMapy()->Radky.front(), "  7=" + Adresar("B1"));
    EXPECT_TRUE(druhy->BlokMapyOddeleni(105, blok));
    EXPECT_EQ(blok, Adresar("B1"));
    EXPECT_TRUE(druhy->BlokMapyOddeleni(7, blok));
    EXPECT_EQ(blok, Adresar("B1"));
    EXPECT_NE(druhy->FindElementByName("OddeleniABlokMapy_elem"), nullptr);
}

TEST_F(BlokyMapy, ACompartmentInOneBlockBecomesOneElementAndOneInTwoBlocksStaysWhole) {
    Blok("B1", {{7, "a", "1", "1 a"}, {7, "b", "1", "2"}, {7, "b", "1", "2"}, {12, "a", "1", "1"}, {31, "b", "1", "1"}});
    Blok("b2", {{12, "a", "2", "1"}}, true, "p0110.dbf");
    // An older table: the stand stands for the sub-compartment.
    Blok("C", {{31, "", "a", " 3 "}}, false);
    TOddDilPorSkABlokMapyMN* sada = celek->GetOddDilPorSkABlokMapy();
    ASSERT_NE(sada, nullptr);
    // A name is the compartment in four digits followed by sub-compartment, stand and group.
    // Compartment 7 lies in B1 alone, so its rows shrink to one element with stars; 12 and 31 each
    // lie in two blocks and keep an element per group, such as 0012a11 from B1 and 0012a21 from
    // b2.
    EXPECT_EQ(Jmena(sada), (Texty{"OddSkBlMap 0007***", "OddSkBlMap 0012a11", "OddSkBlMap 0012a21", "OddSkBlMap 0031a-3",
                                "OddSkBlMap 0031b11"}));
    auto* prvni = As<TOddDilPorSkABlokMapy>(sada->GetElement(0));
    EXPECT_EQ(prvni->SOdd, 7);
    EXPECT_EQ(prvni->SDil + prvni->SPor + prvni->SPsk, "***");
    EXPECT_EQ(prvni->SDirKalveu, Adresar("B1"));
    // The older table gave stand "a" and group " 3 ". The stand moves into the sub-compartment, a
    // dash takes its place and the group loses its blanks.
    auto* bezDilce = As<TOddDilPorSkABlokMapy>(sada->GetElement(3));
    EXPECT_EQ(bezDilce->SDil, "a");
    EXPECT_EQ(bezDilce->SPor, "-");
    EXPECT_EQ(bezDilce->SPsk, "3");
    EXPECT_EQ(As<TOddDilPorSkABlokMapy>(sada->GetElement(2))->SDirKalveu, Adresar("b2"));
    EXPECT_EQ(sada->GetName(), "OddDilPorSkABlokMapy");
    EXPECT_EQ(celek->FindElementByName("OddDilPorSkABlokMapy"), sada);
    EXPECT_TRUE(Zpravy().empty()) << ui.LastText();
    // The temporary table leaves nothing behind: only the cache.
    EXPECT_EQ(SouboryPom(), Texty{"OddSkBlMapKV.QRM"});

    // A second root reads the cache of its map type, which is not written again.
    const auto cas = fs::last_write_time(dir.Path("pom/OddSkBlMapKV.QRM"));
    fs::remove_all(dir.Path("MAPY"));
    auto druhy = NovyCelek();
    TOddDilPorSkABlokMapyMN* nactena = druhy->GetOddDilPorSkABlokMapy();
    ASSERT_NE(nactena, nullptr);
    EXPECT_EQ(Jmena(nactena), Jmena(sada));
    EXPECT_EQ(As<TOddDilPorSkABlokMapy>(nactena->GetElement(2))->SDirKalveu, Adresar("b2"));
    EXPECT_EQ(druhy->FindElementByName("OddDilPorSkABlokMapy"), nactena);
    // An unchanged write time shows that loading the list did not store it again.
    EXPECT_EQ(fs::last_write_time(dir.Path("pom/OddSkBlMapKV.QRM")), cas);

    // Another map type does not take that cache: it builds, here from no tables at all.
    auto treti = NovyCelek();
    // This must follow NovyCelek, which would set the map type back. As the maps were removed
    // above, a count of 0 means the root built its own list, whereas the stored one would have
    // given five elements.
    polozka->TypMapyLHP_St_SC = "QUIRA";
    EXPECT_EQ(treti->GetOddDilPorSkABlokMapy()->GetCount(), 0);
}

TEST_F(BlokyMapy, ATableThatCannotBeQueriedIsReportedAndTheOthersAreRead) {
    dir.Write("MAPY/A/DET.BLK/P0110.DBF", "not a table");
    Blok("B", {{7, "a", "1", "1"}});
    EXPECT_EQ(celek->GetOddDilPorSkABlokMapy()->GetCount(), 1);
    // The unreadable table in A costs one message and its own rows; the walk goes on to B.
    EXPECT_EQ(Zpravy(), Texty{"Nelze otevrit P0110."});
    EXPECT_EQ(celek->GetOddeleniABlokMapy()->Radky, Texty{"7=" + Adresar("B")});
    // Messages are not cleared between the two lists, and each list queries the tables itself, so
    // the same text appears a second time.
    EXPECT_EQ(Zpravy(), (Texty{"Nelze otevrit P0110.", "Nelze otevrit P0110."}));
}

TEST_F(BlokyMapy, WithoutADirectoryItemThereAreNoBlocksAndNothingIsWritten) {
    Blok("B", {{7, "a", "1", "1"}});
    TLesniCelek bez;
    // The root has a map directory of its own here, yet without an attached item it is not
    // searched.
    bez.SetAdresarMapy(dir.Path("MAPY"));
    EXPECT_TRUE(bez.GetOddeleniABlokMapy()->Radky.empty());
    std::string blok = "x";
    EXPECT_FALSE(bez.BlokMapyOddeleni(7, blok));
    EXPECT_EQ(blok, "");
    TOddDilPorSkABlokMapyMN* sada = bez.GetOddDilPorSkABlokMapy();
    ASSERT_NE(sada, nullptr);
    EXPECT_EQ(sada->GetCount(), 0);
    // The empty set is remembered between calls but is not a child of the root, as the count of 0
    // below shows.
    EXPECT_EQ(bez.GetOddDilPorSkABlokMapy(), sada);
    EXPECT_EQ(bez.GetCount(), 0);
    // An item without a map directory: empty, and neither list is stored.
    polozka->AdresarMapy_SC.clear();
    // The fixture's root was built with a map directory in its item; clearing it afterwards still
    // takes effect because the item is consulted when the list is asked for.
    EXPECT_TRUE(celek->GetOddeleniABlokMapy()->Radky.empty());
    EXPECT_EQ(celek->GetOddDilPorSkABlokMapy()->GetCount(), 0);
    EXPECT_TRUE(SouboryPom().empty());
    EXPECT_TRUE(Zpravy().empty()) << ui.LastText();
}

// ---- owner transformations ---------------------------------------------------------------

TTransforDleMajitele* Radek(TTransforDleMajiteleMN& sada, int odd, const std::string& dil, const std::string& por,
                            int druh, const std::string& kod) {
    // Rows are named by their position, so several rows of one stand stay separate elements.
    // Aktualni returns the element just added and therefore has to be called right after it.
    sada.SetNovyPrvekVzdy(std::to_string(sada.GetCount()));
    auto* r = sada.Aktualni<TTransforDleMajitele>();
    r->ODD = odd;
    r->DIL = dil;
    r->POR = por;
    r->MAJ_DRUH = druh;
    r->MAJ_KOD = kod;
    return r;
}

// Writes each row as compartment, sub-compartment and stand, then owner kind and code, for example
// "12A1 1/00123", in the order of the set.
Texty Radky(TTransforDleMajiteleMN* sada) {
    Texty v;
    for (int i = 0; i < sada->GetCount(); ++i) {
        auto* r = As<TTransforDleMajitele>(sada->GetElement(i));
        v.push_back(std::to_string(r->ODD) + r->DIL + r->POR + " " + std::to_string(r->MAJ_DRUH) + "/" + r->MAJ_KOD);
    }
    return v;
}

TEST_F(BlokyMapy, OfTheTransformationsOfAStandTheOneOfItsOwnerStays) {
    {
        // The inner block ends the life of this set once it is saved, so the root has to get the
        // rows from the file in "spol".
        TTransforDleMajiteleMN sada;
        Radek(sada, 12, "A", "1", 2, "9");
        Radek(sada, 12, "A", "1", 1, "00123");
        Radek(sada, 12, "A", "1", 3, "7");
        // Stand 12A2 has no ownership; 7A1 has a single row.
        Radek(sada, 12, "A", "2", 1, "1");
        Radek(sada, 12, "A", "2", 1, "2");
        Radek(sada, 7, "A", "1", 5, "5");
        UlozMnozinuDoSouboru(&sada, dir.Path("spol/TransMaj.QRM"), 0);
    }
    TCiselQuira* kontejner = celek->CiselQuira();
    // Drops whatever was shown while the container was made, so the final check covers the
    // transformations alone.
    ui.shown.clear();
    TmajetkyMN* majetky = kontejner->GetmajetkyMN();
    majetky->SetNovyPrvekVzdy("m");
    auto* majetek = majetky->Aktualni<Tmajetky>();
    // The ownership keeps kind and code as texts, while the transformation row has a number for
    // the kind: "1" here has to match MAJ_DRUH 1, and the code must agree with its leading zeros.
    majetek->MAJ_DRUH_C = "1";
    majetek->MAJ_KOD_C = "00123";
    majetek->PorostyMajitele()->SetNovyPrvekVzdy("12A1");
    auto* porost = majetek->PorostyMajitele()->Aktualni<TMajPoPorostech>();
    porost->ODD = 12;
    porost->DIL = "A";
    porost->POR = "1";

    // The ownership has to be complete before this first call, because the rows are sifted while
    // the set is being made and later calls return the same set.
    TTransforDleMajiteleMN* sada = celek->GetTransforDleMajiteleMN();
    ASSERT_NE(sada, nullptr);
    // Sorted by compartment. Of 12A2, without ownership, one row is left: it has no pair to
    // compare with any more.
    const Texty radky = Radky(sada);
    // Six stored rows become three: 12A1 goes from three to one, 12A2 from two to one, and the
    // single row of 7A1 stays although it has no ownership either.
    ASSERT_EQ(radky.size(), 3u);
    EXPECT_EQ(radky[0], "7A1 5/5");
    EXPECT_EQ(radky[1], "12A1 1/00123");
    // Both rows of 12A2 have kind 1 and differ in the code, so comparing six characters leaves
    // open which of them remains.
    EXPECT_EQ(radky[2].substr(0, 6), "12A2 1");
    EXPECT_EQ(celek->IndexOf(sada) >= 0, true);
    EXPECT_EQ(celek->GetTransforDleMajiteleMN(), sada);
    EXPECT_TRUE(Zpravy().empty()) << ui.LastText();
}

TEST_F(BlokyMapy, WithoutStoredTransformationsTheSetIsEmptyAndKept) {
    TTransforDleMajiteleMN* sada = celek->GetTransforDleMajiteleMN();
    ASSERT_NE(sada, nullptr);
    EXPECT_EQ(sada->GetCount(), 0);
    EXPECT_EQ(celek->GetTransforDleMajiteleMN(), sada);
    // Unlike a set read from the file, the empty one is not placed among the root's children, yet
    // the repeated call above still returns it.
    EXPECT_LT(celek->IndexOf(sada), 0);
}

}  // namespace
