// Rows of the data standard's files into the forest model, and code lists from its files.
#include "data_sources/standard_import.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "code_tables/code_list_container.h"
#include "code_tables/ownerships.h"
#include "data_sources/forest_unit.h"
#include "data_sources/standard_files.h"
#include "data_sources/startup.h"
#include "data_sources/tests/scratch_dir.h"
#include "data_sources/tests/standard_fixture.h"
#include "forest_model/areal_elements.h"
#include "forest_model/attribute_elements.h"
#include "forest_model/lhc.h"
#include "forest_model/stand_elements.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "framework/values/type_elements.h"
#include "framework/util/text_utils.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format_settings.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

using namespace standard_test;

namespace {

// Takes rows of a data file into one forest unit. The unit lives as long as the test, so several
// Nacti calls add to the same model, while each call has its own reader and import object; what
// the import remembers from row to row lasts for one call. Messages shown on the way collect in
// sluzby.
struct Import : ::testing::Test {
    ScratchDir d;
    ui::ScriptedServices sluzby;
    TLesniCelek celek;
    void SetUp() override {
        RegisterCommonClasses();
        // Source kind 4 is the default here; tests that need the owner codes of other land to be
        // taken set 3 instead.
        celek.ZdrojDat = 4;
    }
    TLHC* lhc() { return celek.GetLHC(); }

    // Every row of the file into the unit, both passes per row, as the driver runs them.
    // After each row, poRadku gets its number (from 1), and the reader is in cteni.
    TPrenasecZeStandarduData* cteni = nullptr;
    // The file name also goes to the import as JmenoTextFile. The reader is a local of this
    // method, so cteni may be used only from within poRadku.
    void Nacti(const std::string& jmeno, const std::vector<std::string>& sloupce, const Radky& radky,
               const std::function<void(int)>& poRadku = {}) {
        TPrenasecZeStandarduData ctecka(d.Write("STD/" + jmeno, DataFst(sloupce, radky)));
        cteni = &ctecka;
        TImportStandardPP_FST import;
        import.LesniCelek = &celek;
        import.Oddelovac = ctecka.OddelovacMeziNasobnymiHodnotami;
        import.JmenoTextFile = jmeno;
        import.PUVOD_DAT_PP = "IS 98";
        for (ctecka.NactiDalsiRadek(); !ctecka.GetKonec(); ctecka.NactiDalsiRadek()) {
            // The pass with Nastavuj true must come first: it selects or makes the elements the
            // row designates, and the second pass puts the values into them. The other way round,
            // values would land in the elements of the row before.
            for (bool nastavuj : {true, false}) {
                import.Nastavuj = nastavuj;
                import.SetInput(&ctecka);
                import.DoIt();
            }
            // Called after both passes, so the callback sees the finished row and can change the
            // model or the reader's columns before the next one is read.
            if (poRadku) poRadku(ctecka.CisloNactenehoRadku);
        }
        cteni = nullptr;
    }
    TEtaz* Etaz() { return lhc()->AktualniEtazKdyzJe(); }
};

TEST_F(Import, HeadAndOneStoreyWithTwoSpeciesFromThreeRows) {
    Nacti("PP.FST", {"LHC_KOD", "LHC_NAZ", "TEZ_PROC", "ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "VEK", "ZAST"},
          {{"51 23x01", "Ořechová", "7", "12", "a", "1", "1", "0", "SM", "40", "60"},
           {"51 23x01", "Ořechová", "7", "12", "a", "1", "1", "0", "BK", "40", "40"},
           // No species: stand, group and storey values only.
           {"51 23x01", "Ořechová", "7", "12", "a", "1", "1", "0", "", "45", "99"}});
    // Only the digits of "51 23x01" count, which gives 512301.
    EXPECT_EQ(lhc()->LHC_KOD, 512301);
    // No column supplies this value; it is the PUVOD_DAT_PP handed to the import.
    EXPECT_EQ(lhc()->PUVOD_DAT, "IS 98");
    EXPECT_EQ(lhc()->LHC_NAZ, "Ořechová");
    EXPECT_EQ(lhc()->TEZ_PROC, 7);
    ASSERT_EQ(lhc()->GetOddeleniMN()->GetCount(), 1);
    TOddeleni* odd = lhc()->GetOddeleni();
    EXPECT_EQ(odd->ODD, 12);
    ASSERT_EQ(odd->DilecMN()->GetCount(), 1);
    ASSERT_EQ(odd->Dilec()->GetPorostMN()->GetCount(), 1);
    TPorost* porost = lhc()->AktualniPorostKdyzJe();
    EXPECT_EQ(porost->POR, "1");
    ASSERT_EQ(porost->GetPorostniSkupinaMN()->GetCount(), 1);
    ASSERT_EQ(lhc()->AktualniPorostniSkupinaKdyzJe()->GetEtazMN()->GetCount(), 1);
    TDrevinaMN* dreviny = Etaz()->GetDrevinaMN();
    // The first two rows designate the same storey and differ in the species, so one storey gets
    // two species.
    ASSERT_EQ(dreviny->GetCount(), 2);
    // The abbreviation is held padded with blanks to three characters.
    EXPECT_EQ(As<TDrevina>(dreviny->GetElement(0))->DR_ZKR, "SM ");
    EXPECT_EQ(dreviny->GetElement(0)->GetPropertyText("ZAST"), "60");
    EXPECT_EQ(dreviny->GetElement(1)->GetPropertyText("ZAST"), "40");
    // The row without a species replaces the storey's 40 by 45. Its ZAST of 99 has no species to
    // go to, so 60 and 40 stand, and afterwards no species is current.
    EXPECT_EQ(Etaz()->GetPropertyText("VEK"), "45");
    EXPECT_EQ(dreviny->GetAktualniPrvek(), nullptr);
}

// Other land belongs to a stand, so the row with empty DIL and POR still makes both levels, each
// designated "-".
TEST_F(Import, OtherLandOfAStandWithoutDesignationGetsDashes) {
    Nacti("JP.FST", {"ODD", "DIL", "POR", "JP", "JP_P"}, {{"3", "", "", "2", "0,75"}});
    TPorost* porost = lhc()->AktualniPorostKdyzJe();
    ASSERT_NE(porost, nullptr);
    EXPECT_EQ(porost->POR, "-");
    EXPECT_EQ(porost->OwnerDilec()->DIL, "-");
    ASSERT_EQ(porost->GetJinyPozemekMN()->GetCount(), 1);
    EXPECT_EQ(porost->GetJinyPozemekMN()->GetElement(0)->GetPropertyText("JP"), "2");
    // Compared as a number, because the property's text is written with the run time's decimal
    // separator and need not repeat the "0,75" of the file.
    EXPECT_DOUBLE_EQ(rtl::StrToFloat(porost->GetJinyPozemekMN()->GetElement(0)->GetPropertyText("JP_P")), 0.75);
}

// Conversions, each through one column of a single PP row.
TEST_F(Import, ValuesAreConvertedAsTheirColumnsSay) {
    // Each value carries something its conversion has to remove: "1 2" loses its blank and "a1b2"
    // its letters, both giving 12, while "2,5" and "2.5" mean the same number whatever the
    // separator of the run time.
    Nacti("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "VEK", "ZAST", "ETAZ_PS", "ETAZ_PP", "PSK_TEXT", "ETAZ_TEXT",
                     "MZD", "MAJ_KOD"},
          {{"1", "a", "1", "1", "0", "SM", "1 2", "a1b2", "2,5", "2.5", "Čtvrť", "Žďárský", "1 0", "12 3"}});
    TEtaz* etaz = Etaz();
    EXPECT_EQ(etaz->GetPropertyText("VEK"), "12");
    EXPECT_EQ(etaz->GetDrevinaMN()->GetElement(0)->GetPropertyText("ZAST"), "12");
    EXPECT_DOUBLE_EQ(rtl::StrToFloat(etaz->GetPropertyText("ETAZ_PS")), 2.5);
    EXPECT_DOUBLE_EQ(rtl::StrToFloat(etaz->GetPropertyText("ETAZ_PP")), 2.5);
    // The storey's text is not kept apart: it is joined to the group's text after "ETÁŽ: ".
    EXPECT_EQ(lhc()->AktualniPorostniSkupinaKdyzJe()->PSK_TEXT, "Čtvrť ETÁŽ: Žďárský");
    // The column MZD fills a property of another name, MZDs.
    EXPECT_EQ(etaz->GetPropertyText("MZDs"), "10");
    EXPECT_EQ(lhc()->AktualniPorostKdyzJe()->MAJ_KOD, "123");
}

// With source kind 3 the owner code 77 and kind 2 reach the stand; with 4 the same row leaves them
// at their defaults, empty and 0. Each kind gets its own unit, so nothing is carried over from the
// first round.
TEST_F(Import, OwnerCodesOfOtherLandCountOnlyForTheOlderForm) {
    for (std::uint8_t druh : {3, 4}) {
        TLesniCelek jiny;
        jiny.ZdrojDat = druh;
        TPrenasecZeStandarduData ctecka(d.Write("JP.FST", DataFst({"ODD", "JP", "MAJ_KOD", "MAJ_DRUH"}, {{"1", "1", "77", "2"}})));
        TImportStandardPP_FST import;
        import.LesniCelek = &jiny;
        import.JmenoTextFile = "JP.FST";
        ctecka.NactiDalsiRadek();
        for (bool nastavuj : {true, false}) {
            import.Nastavuj = nastavuj;
            import.SetInput(&ctecka);
            import.DoIt();
        }
        TPorost* porost = jiny.GetLHC()->AktualniPorostKdyzJe();
        EXPECT_EQ(porost->MAJ_KOD, druh == 3 ? "77" : "") << int(druh);
        EXPECT_EQ(porost->MAJ_DRUH, druh == 3 ? 2 : 0) << int(druh);
    }
}

TEST_F(Import, AFailingIntegerEndsThePassAndNamesFileRowAndColumn) {
    try {
        // Both rows designate the same storey, so the bad "1x" meets a VEK of 40 already there. HS
        // stands after VEK on purpose: had the pass gone on, the storey's HS would have become 6.
        Nacti("PP.FST", {"ODD", "ETAZ", "VEK", "HS"}, {{"4", "0", "40", "5"}, {"4", "0", "1x", "6"}});
        FAIL() << "no error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_NE(e.Message.find("PP.FST"), std::string::npos) << e.Message;
        EXPECT_NE(e.Message.find("řádek 2"), std::string::npos) << e.Message;
        EXPECT_NE(e.Message.find("VEK"), std::string::npos) << e.Message;
        EXPECT_NE(e.Message.find("1x"), std::string::npos) << e.Message;
    }
    // The first row is in; of the second, the value pass stopped before HS.
    EXPECT_EQ(Etaz()->GetPropertyText("VEK"), "40");
    EXPECT_EQ(Etaz()->GetPropertyText("HS"), "5");
}

// The separator between several values splits a column into one element per value, and columns
// that belong together are matched by position: the first ZAL_DR with the first ZAL_DR_P, and so
// on.
TEST_F(Import, SeveralValuesInOneColumn) {
    Nacti("PP.FST", {"ODD", "ETAZ", "DR_ZKR", "KATEGORIE", "ZAL_DR", "ZAL_DR_P", "ZAL_P", "POSKOZ_D", "POSKOZ_R", "ZAST"},
          {{"1", "0", "SM", "10|21B", "SM|BK|DB", "50|30|20", "3", "1|2", "3|x", "70"}});
    TKategorie1MN* kategorie = lhc()->AktualniPorostKdyzJe()->GetKategorie1MN();
    ASSERT_EQ(kategorie->GetCount(), 2);
    EXPECT_EQ(kategorie->GetElement(0)->GetPropertyText("KATEGORIE"), "10");
    EXPECT_EQ(kategorie->GetElement(1)->GetPropertyText("KATEGORIE"), "21B");
    TZalesneniMN* zal = Etaz()->GetZalesneniMN();
    ASSERT_EQ(zal->GetCount(), 3);
    // The single area of 3 is divided by the shares 50, 30 and 20, which gives 1.5, 0.9 and 0.6.
    const double plochy[] = {1.5, 0.9, 0.6};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rtl::StrToFloat(zal->GetElement(i)->GetPropertyText("ZAL_P")), plochy[i], 1e-9) << i;
    // A bad damage value is shown, the values before it are kept and the walk goes on.
    TDrevina* drevina = Etaz()->GetDrevinaMN()->Aktualni<TDrevina>();
    // The count is 2 although the second damage value "x" is refused, since the elements come from
    // the two values of POSKOZ_D.
    ASSERT_EQ(drevina->PoskozeniMN()->GetCount(), 2);
    EXPECT_EQ(drevina->PoskozeniMN()->GetElement(0)->GetPropertyText("POSKOZ_R10"), "3");
    EXPECT_EQ(sluzby.Texts(), std::vector<std::string>{"Chyba při načítání POSKOZ_R10.=\"3|x\""});
    // ZAST stands after the bad column, so its 70 shows that the remaining columns were still
    // read.
    EXPECT_EQ(drevina->GetPropertyText("ZAST"), "70");
}

// Two areas "1|2" for two species are not divided, and both areas stay 0. An area given with an
// empty or zero share must not wipe out the shares stored before, 60 and 40.
TEST_F(Import, AfforestationValuesThatChangeNothing) {
    Nacti("PP.FST", {"ODD", "ETAZ", "ZAL_DR", "ZAL_DR_P", "ZAL_P"}, {{"1", "0", "SM|BK", "60|40", "1|2"}});
    TZalesneniMN* zal = Etaz()->GetZalesneniMN();
    ASSERT_EQ(zal->GetCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(rtl::StrToFloat(zal->GetElement(i)->GetPropertyText("ZAL_P")), 0.0) << i;
    // Each call goes into the unit filled above and finds the same storey again by ODD and ETAZ.
    for (const char* podily : {"", "0"}) {
        Nacti("PP.FST", {"ODD", "ETAZ", "ZAL_P", "ZAL_DR_P"}, {{"1", "0", "2", podily}});
        EXPECT_EQ(zal->GetElement(0)->GetPropertyText("ZAL_DR_P"), "60") << podily;
        EXPECT_EQ(zal->GetElement(1)->GetPropertyText("ZAL_DR_P"), "40") << podily;
    }
}

// The second row of stand 1 neither replaces its text nor adds a line to it; stand 2 is new and
// takes the text of its own first row.
TEST_F(Import, TheStandTextComesFromTheStandsFirstRow) {
    Nacti("PP.FST", {"ODD", "POR", "POR_TEXT"}, {{"1", "1", "Ořechová"}, {"1", "1", "druhý"}, {"1", "2", "jiný"}});
    TPorostMN* porosty = lhc()->AktualniDilecKdyzJe()->GetPorostMN();
    ASSERT_EQ(porosty->GetCount(), 2);
    EXPECT_EQ(As<TPorost>(porosty->GetElement(0))->GetPOR_TEXT()->GetValue(0), "Ořechová");
    EXPECT_EQ(As<TPorost>(porosty->GetElement(0))->GetPOR_TEXT()->GetCount(), 1);
    EXPECT_EQ(As<TPorost>(porosty->GetElement(1))->GetPOR_TEXT()->GetValue(0), "jiný");
}

// A row designating the elements of the row before, or of an earlier one, selects them as the
// first did, and the sets keep what was current before (JmenoStarehoPrvku); an element renamed
// since is no longer found by its old designation.
TEST_F(Import, RowsRepeatingADesignationSelectItsElementsAgain) {
    std::vector<std::string> predchozi;
    Nacti("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "ZAST"},
          {{"1", "a", "1", "1", "0", "SM", "1"},
           {"1", "a", "2", "1", "0", "JD", "2"},
           {"1", "a", "1", "1", "0", "BK", "3"},
           {"1", "a", "1", "1", "0", "DB", "4"},
           {"1", "a", "1", "1", "0", "BO", "5"}},
          [&](int radek) {
              predchozi.push_back(lhc()->AktualniDilecKdyzJe()->GetPorostMN()->JmenoStarehoPrvku + "," +
                                  lhc()->AktualniPorostKdyzJe()->GetPorostniSkupinaMN()->JmenoStarehoPrvku);
              // From here on the storey is designated 2, so the fifth row, which asks for 0, must
              // not find it through what the import remembers of the fourth.
              if (radek == 4) Etaz()->SetETAZ("2");
          });
    // Each entry is the previous stand and the previous group after one row. Row 3 goes back to
    // stand 1 and reports 2, the stand current until then; row 4 stays in stand 1 and so reports
    // 1.
    EXPECT_EQ(predchozi, (std::vector<std::string>{"1, 1 ", "2, 1 ", "2, 1 ", "1, 1 ", "1, 1 "}));
    TPorostMN* porosty = lhc()->AktualniDilecKdyzJe()->GetPorostMN();
    ASSERT_EQ(lhc()->GetOddeleni()->DilecMN()->GetCount(), 1);
    ASSERT_EQ(porosty->GetCount(), 2);
    // Lists a storey's species in order with their ZAST, as in "SM 1BK 3", so one comparison
    // covers count, order and values.
    auto druhy = [](TEtaz* etaz) {
        std::string text;
        for (TDrevina* drevina : etaz->GetDrevinaMN()->Prvky<TDrevina>()) text += drevina->DR_ZKR + drevina->GetPropertyText("ZAST");
        return text;
    };
    // Expects the stand to have exactly one group and gives that group's storeys.
    auto etaze = [](TPorost* porost) {
        EXPECT_EQ(porost->GetPorostniSkupinaMN()->GetCount(), 1);
        return porost->GetPorostniSkupinaMN()->Prvky<TPorostniSkupina>().at(0)->GetEtazMN()->Prvky<TEtaz>();
    };
    const auto prvni = etaze(As<TPorost>(porosty->GetElement(0)));
    ASSERT_EQ(prvni.size(), 2u);
    EXPECT_EQ(prvni[0]->ETAZ, " 2 ");
    // Species of rows 1, 3 and 4 share the renamed storey, though row 2 went to another stand in
    // between; only row 5 needed a new storey.
    EXPECT_EQ(druhy(prvni[0]), "SM 1BK 3DB 4");
    EXPECT_EQ(prvni[1]->ETAZ, " 0 ");
    EXPECT_EQ(druhy(prvni[1]), "BO 5");
    const auto druhe = etaze(As<TPorost>(porosty->GetElement(1)));
    ASSERT_EQ(druhe.size(), 1u);
    EXPECT_EQ(druhy(druhe[0]), "JD 2");
}

// A row repeating the designation of the row before, whose storey has left its set (still
// alive and current) in between, makes the storey again rather than filling the one outside.
TEST_F(Import, ARepeatedDesignationWhoseElementLeftItsSetMakesItAgain) {
    // Declared before the reading starts, so the removed storey stays alive while the third row is
    // imported.
    std::unique_ptr<TElement> odebrana;
    Nacti("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
          {{"1", "a", "1", "1", "0", "SM"}, {"1", "a", "1", "1", "0", "BK"}, {"1", "a", "1", "1", "0", "DB"}},
          [&](int radek) {
              if (radek != 2) return;
              TEtaz* etaz = Etaz();
              TEtazMN* etaze = lhc()->AktualniPorostniSkupinaKdyzJe()->GetEtazMN();
              etaze->SetElementToRemove(etaz);
              // This is the point of the case: the storey is out of the set but still its current
              // element, so being current does not prove membership.
              ASSERT_EQ(etaze->GetAktualniPrvek(), etaz);
              // The set has let go of the storey, and from here the test owns it.
              odebrana.reset(etaz);
          });
    ASSERT_TRUE(odebrana);
    std::string venku;
    for (TDrevina* drevina : static_cast<TEtaz*>(odebrana.get())->GetDrevinaMN()->Prvky<TDrevina>())
        venku += drevina->DR_ZKR;
    // The removed storey keeps the species of the first two rows; DB must not have been added to
    // it.
    EXPECT_EQ(venku, "SM BK ");
    const auto etaze = lhc()->AktualniPorostniSkupinaKdyzJe()->GetEtazMN()->Prvky<TEtaz>();
    ASSERT_EQ(etaze.size(), 1u);
    EXPECT_EQ(etaze[0]->ETAZ, " 0 ");
    ASSERT_EQ(etaze[0]->GetDrevinaMN()->GetCount(), 1);
    EXPECT_EQ(As<TDrevina>(etaze[0]->GetDrevinaMN()->GetElement(0))->DR_ZKR, "DB ");
}

// A storey renamed in between (its designation kept) is no longer the one the designation
// names: the next row makes the storey again.
TEST_F(Import, ARepeatedDesignationWhoseElementWasRenamedMakesItAgain) {
    Nacti("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR"},
          {{"1", "a", "1", "1", "0", "SM"}, {"1", "a", "1", "1", "0", "BK"}, {"1", "a", "1", "1", "0", "DB"}},
          [&](int radek) {
              // Only the name changes; the property ETAZ still holds the old designation, so a
              // check of ETAZ alone would wrongly accept this storey.
              if (radek == 1) Etaz()->SetName("Jinak");
          });
    std::string text;
    for (TEtaz* etaz : lhc()->AktualniPorostniSkupinaKdyzJe()->GetEtazMN()->Prvky<TEtaz>()) {
        text += etaz->GetName() + ":";
        for (TDrevina* drevina : etaz->GetDrevinaMN()->Prvky<TDrevina>()) text += drevina->DR_ZKR;
        text += ";";
    }
    // Rows 2 and 3 share one new storey: the second row made it and the third found it again. Its
    // name is the set's prefix, a blank and the padded designation " 0 ".
    EXPECT_EQ(text, "Jinak:SM ;" + lhc()->AktualniPorostniSkupinaKdyzJe()->GetEtazMN()->PredponaName + "  0 :BK DB ;");
}

// Columns replaced, added and removed between rows, once the rows before have been walked
// alike: each row's items are those of the columns the reader holds then.
TEST_F(Import, ColumnsChangedBetweenRowsAreWalkedAsTheyAreNow) {
    // Row k holds k in the eighth column and 40 + k in the ninth, so each result shows which row
    // and which column it came from. Three unchanged rows come before each change, enough for the
    // import to have settled on a set of columns.
    const std::vector<std::string> druhy{"SM", "BK", "DB", "JD", "BO", "MD", "LP", "JV", "JS", "HB"};
    Radky radky;
    for (int k = 1; k <= 10; ++k)
        radky.push_back({"1", "a", "1", "1", "0", druhy[static_cast<std::size_t>(k - 1)], "x", std::to_string(k),
                         std::to_string(40 + k)});
    // Removed columns are kept until the reading is over, since the import may still refer to
    // them.
    std::vector<std::unique_ptr<TElement>> odebrane;
    std::vector<std::string> veky;
    Nacti("PP.FST", {"ODD", "DIL", "POR", "PSK", "ETAZ", "DR_ZKR", "POZN", "ZAST", "VEK"}, radky, [&](int radek) {
        veky.push_back(Etaz()->GetPropertyText("VEK"));
        TStringListElement* nosic = cteni->GetNosicHlavicka();
        auto odeber = [&](int i) {
            // The pointer has to be taken before the removal, after which the same index names the
            // next column.
            odebrane.emplace_back(nosic->GetElement(i));
            nosic->RemoveElementAt(i);
        };
        if (radek == 3) {
            // In ZAST's place, with the count kept.
            nosic->InsertElement(7, new TStringElement("VYSKA", ""));
            // The insertion moved ZAST from 7 to 8, so removing 8 leaves VYSKA in its place and
            // VEK where it was. Nine columns remain, and a check of the count alone would miss the
            // change.
            odeber(8);
        } else if (radek == 6) {
            // The reader fills only the nine columns its file announced, so this tenth one keeps
            // its 17 for rows 7 to 9.
            nosic->AddNameValue("TLOUSTKA", "17");
        } else if (radek == 9) {
            // The reader's last value now goes into TLOUSTKA.
            odeber(8);
        }
    });
    std::string text;
    for (TDrevina* drevina : Etaz()->GetDrevinaMN()->Prvky<TDrevina>())
        text += rtl::Trim(drevina->DR_ZKR) + ":" + drevina->GetPropertyText("ZAST") + "," + drevina->GetPropertyText("VYSKA") +
                "," + drevina->GetPropertyText("TLOUSTKA") + " ";
    // The figures are ZAST, VYSKA and TLOUSTKA. ZAST ends after row 3, VYSKA takes over from row
    // 4, TLOUSTKA is 17 from row 7, and in row 10 it receives the ninth value, 50, because VEK has
    // left that place.
    EXPECT_EQ(text, "SM:1,0,0 BK:2,0,0 DB:3,0,0 JD:0,4,0 BO:0,5,0 MD:0,6,0 LP:0,7,17 JV:0,8,17 JS:0,9,17 HB:0,10,50 ");
    // VEK has no column in row 10, so the storey keeps the 49 of row 9.
    EXPECT_EQ(veky, (std::vector<std::string>{"41", "42", "43", "44", "45", "46", "47", "48", "49", "49"}));
}

// Every item of both passes reaches a property of the model: a row holding every item of the
// standard (and the two columns that are no item) in each data file.
TEST_F(Import, EveryItemOfEveryFileHasItsPlaceInTheModel) {
    std::vector<std::string> sloupce;
    for (const char* p : PolozkyStandardu()) sloupce.push_back(p);
    sloupce.push_back("LHP_LIC");
    sloupce.push_back("ETAZ_TEXT");
    // Every column holds "1", a value that serves as text, whole number, decimal number and
    // designation alike.
    const Radky radky{std::vector<std::string>(sloupce.size(), "1")};
    // With kind 4 the owner columns of the other land would be passed over and their places in the
    // model would go untested.
    celek.ZdrojDat = 3;
    for (const char* soubor : {"PP.FST", "BZL.FST", "JP.FST", "LHC.FST", "PSK.FST"}) {
        EXPECT_NO_THROW(Nacti(soubor, sloupce, radky)) << soubor;
    }
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
    TPorost* porost = lhc()->AktualniPorostKdyzJe();
    // All five files designate the same stand, and its category, unlike the land below, is not
    // added again by each of them.
    EXPECT_EQ(porost->GetKategorie1MN()->GetCount(), 1);
    // Each file's row adds its unstocked and other land.
    EXPECT_EQ(porost->GetJinyPozemekMN()->GetCount(), 5);
    EXPECT_EQ(porost->GetBezlesiMN()->GetCount(), 5);
}

// ---- code lists ---------------------------------------------------------------------------------

// The conversions' quick reading of plain numbers against the general routines, over random
// texts of digits, blanks, separators and signs, under each decimal separator of the run time.
TEST(StandardConversion, QuickReadingGivesWhatTheGeneralRoutinesGive) {
    using standard_import::TPrevod;
    // Holds whichever output a conversion fills, the others staying at their defaults. Comparing
    // all fields therefore also shows that the quick reading leaves outputs alone that are not its
    // own.
    struct TVysledek {
        std::int64_t n = 0;
        double x = 0;
        std::string text;
        bool chyba = false;
        bool operator==(const TVysledek&) const = default;
    };
    // The reference result: each conversion spelled out as a cleaning of the text followed by a
    // general routine. Cele, Mirne and Realne lose their blanks first, Cislice everything but its
    // digits.
    auto obecne = [](TPrevod prevod, const std::string& v) {
        TVysledek r;
        try {
            switch (prevod) {
                case TPrevod::Text: r.text = v; break;
                case TPrevod::Cp: r.text = Z852NaWin1250(v); break;
                case TPrevod::Cele: r.n = rtl::StrToInt(BezMezerNeboNula(v)); break;
                case TPrevod::Cislice: r.n = rtl::StrToInt(JenCisliceNeboNula(v)); break;
                case TPrevod::Mirne: r.n = RetezecNaCele(BezMezerNeboNula(v)); break;
                case TPrevod::Realne: r.x = StrToFloatLenient(BezMezerNeboNula(v)); break;
                case TPrevod::Nb: r.text = BezMezerNeboNula(v); break;
                case TPrevod::BezMezer: r.text = BezMezer(v); break;
            }
        } catch (const rtl::EConvertError&) {
            // Outputs are cleared after an error, so the two ways need to agree only that there
            // was one and not on what had been written before it.
            r = {};
            r.chyba = true;
        }
        return r;
    };
    auto rychle = [](TPrevod prevod, const std::string& v) {
        TVysledek r;
        try {
            standard_import::Preved(prevod, v, r.n, r.x, r.text);
        } catch (const rtl::EConvertError&) {
            r = {};
            r.chyba = true;
        }
        return r;
    };
    rtl::TFormatSettingsScope obnov;
    std::mt19937 nahoda(17);
    const std::string znaky = "0123456789000111 .,-+$xe";
    // The semicolon matches neither mark in the texts, so point and comma are also tried where
    // neither is the separator of the run time.
    for (const char oddelovac : {',', '.', ';'}) {
        rtl::FormatSettings().DecimalSeparator = oddelovac;
        for (int i = 0; i < 6000; ++i) {
            std::string v;
            const int delka = static_cast<int>(nahoda() % 13);
            // Sixteen of the 24 characters are digits, with 0 and 1 repeated; the rest are blanks,
            // marks, signs and letters that make a number invalid or unusual. A length of 0 tests
            // the empty text.
            for (int k = 0; k < delka; ++k) v += znaky[nahoda() % znaky.size()];
            if (i % 3 == 0) {
                // Mostly plain numbers, as the files hold them.
                v = std::to_string(nahoda() % (i % 2 ? 100000u : 4000000000u));
                if (i % 4 == 0) v += std::string(1, i % 8 ? '.' : ',') + std::to_string(nahoda() % 1000);
            }
            // Each text goes through all eight conversions, including those its form does not
            // suit, since failing alike is part of the agreement.
            for (TPrevod prevod : {TPrevod::Text, TPrevod::Cp, TPrevod::Cele, TPrevod::Cislice, TPrevod::Mirne,
                                   TPrevod::Realne, TPrevod::Nb, TPrevod::BezMezer})
                ASSERT_EQ(rychle(prevod, v), obecne(prevod, v))
                        << "\"" << v << "\" conversion " << static_cast<int>(prevod) << " separator " << oddelovac;
        }
    }
}

// Long numbers: the quick reading is exact up to fifteen digits and hands longer ones on.
TEST(StandardConversion, PlainDecimalsOfEveryLengthReadToTheNearestNumber) {
    // Whole numbers below 10^15 and the powers of ten up to 10^15 are exact in a double, so digits
    // divided by such a power are rounded just once: 57 / 100 is the double nearest to 0.57. With
    // more digits the whole number itself may be inexact; 9007199254740993, which is 2^53 + 1, has
    // no double of its own and goes to the even neighbour ending in 992.
    rtl::TFormatSettingsScope obnov;
    rtl::FormatSettings().DecimalSeparator = '.';
    const std::vector<std::pair<std::string, double>> pripady = {
        {"0.57", 0.57},
        {"3,71", 3.71},
        {"007", 7.0},
        {"0.000000000000001", 0.000000000000001},
        {"999999999999999", 999999999999999.0},
        {"99999999999999.9", 99999999999999.9},
        {"9007199254740993", 9007199254740992.0},
        {"0.30000000000000004441", 0.30000000000000004441},
        {"1234567890123456789.5", 1234567890123456789.5},
    };
    for (const auto& [text, ocekavane] : pripady) {
        double x = -1;
        ASSERT_TRUE(standard_import::JednoducheRealne(text, x)) << text;
        // Compared exactly, because a tolerance would hide the error in the last bit that is
        // looked for here.
        EXPECT_EQ(x, ocekavane) << text;
    }
    // These are refused, not read as something near: the caller must then use the general routine.
    // The -1 set beforehand shows that a refusal leaves the output untouched.
    for (const char* spatne : {"", ".5", "5.", "1.2.3", "1 2", "-1", "1e5"}) {
        double x = -1;
        EXPECT_FALSE(standard_import::JednoducheRealne(spatne, x)) << spatne;
        EXPECT_EQ(x, -1) << spatne;
    }
}

// Elements are named by the set's prefix and the row's number from 1, not by their code, so KOD 12
// stands in the element " 2".
TEST_F(Import, ACodeListFileGivesOneElementPerRowWithItsColumns) {
    TCiselQuira* cq = celek.CiselQuira();
    sluzby.shown.clear();  // the container's decision types are not in this programs' directory
    NactiCiselnikFST(d.Write("Cis_054.FST", CiselnikFst("OLH", {"KOD", "POPIS"}, {{"11", "a"}, {"12", "b"}, {"13", "c"}})),
                     cq->GetOLHMN());
    TOLHMN* olh = cq->GetOLHMN();
    ASSERT_EQ(olh->GetCount(), 3);
    EXPECT_EQ(olh->GetElement(0)->GetName(), olh->PredponaName + " 1");
    EXPECT_EQ(olh->GetElement(2)->GetName(), olh->PredponaName + " 3");
    EXPECT_EQ(olh->GetElement(1)->GetPropertyText("KOD"), "12");

    // The column name "kod" in lower case still finds its property, and the text written in code
    // page 852 arrives with the right letters.
    NactiCiselnikFST(d.Write("Cis_055.FST", CiselnikFst("KU", {"kod", "POPIS"}, {{"612345", "Žďárský"}})), cq->GetKatastryMN());
    ASSERT_EQ(cq->GetKatastryMN()->GetCount(), 1);
    auto* ku = As<TKodPopis>(cq->GetKatastryMN()->GetElement(0));
    EXPECT_EQ(ku->Kod, "612345");
    EXPECT_EQ(ku->GetPropertyText("Popis"), "Žďárský");

    // A missing file leaves the set as it was.
    NactiCiselnikFST(d.Path("Cis_053.FST"), cq->GetOLHMN());
    EXPECT_EQ(cq->GetOLHMN()->GetCount(), 3);
    EXPECT_TRUE(sluzby.Texts().empty()) << sluzby.LastText();
}

// Column names get "_C" appended to find the property: MAJ_KOD fills MAJ_KOD_C and MAJ_NAZ fills
// MAJ_NAZ_C. The file's own MAJ_NAZ_C must be passed over without an error, or its "x" would
// replace the name read from MAJ_NAZ.
TEST_F(Import, OwnershipColumnsFillTheirPropertiesWithTheSuffix) {
    TmajetkyMN* majetky = celek.CiselQuira()->GetmajetkyMN();
    NactiMajetkyFST(d.Write("Maj.FST", DataFst({"MAJ_KOD", "MAJ_NAZ", "MAJ_NAZ_C"}, {{"7", "Obec Čtvrť", "x"}, {"8", "b", "y"}})),
                    majetky);
    ASSERT_EQ(majetky->GetCount(), 2);
    auto* m = As<Tmajetky>(majetky->GetElement(0));
    EXPECT_EQ(m->MAJ_KOD_C, "7");
    // MAJ_NAZ_C itself is no column's target: "MAJ_NAZ_C_C" does not exist.
    EXPECT_EQ(m->MAJ_NAZ_C, "Obec Čtvrť");
    // A file that cannot be found adds nothing and keeps the two ownerships already loaded.
    NactiMajetkyFST(d.Path("chybi/Maj.FST"), majetky);
    EXPECT_EQ(majetky->GetCount(), 2);
}

}  // namespace
