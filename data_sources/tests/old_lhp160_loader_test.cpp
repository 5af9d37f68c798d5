// Reading old LHP 160 records into the forest model.
#include "data_sources/old_lhp160_loader.h"

#include <gtest/gtest.h>

#include "data_sources/old_lhp160_reader.h"
#include "data_sources/startup.h"
#include "data_sources/tests/old_lhp160_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "forest_model/element_files.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/rtl/date_time.h"
#include "shared_routines/shared_utils.h"
#include "test_support/bytes.h"
#include "test_support/forest_unit.h"
#include "test_support/other_process.h"
#include "platform/ui/service/ui_service.h"

using namespace lhp160_test;
using Texty = std::vector<std::string>;

namespace {

// Gives null for a missing set or an index past its end, so a test can check the result with
// ASSERT_TRUE instead of checking the count first. A negative index is not caught.
template <class T>
T* Prvek(TEntity* mnozina, int i) {
    return mnozina && i < mnozina->GetCount() ? As<T>(mnozina->GetElement(i)) : nullptr;
}

// Stands of a sub-compartment with the designations of their groups, "a: 1 2 4".
Texty PorostySeSkupinami(TDilec* dilec) {
    Texty v;
    for (int i = 0; i < dilec->GetPorostMN()->GetCount(); ++i) {
        TPorost* p = Prvek<TPorost>(dilec->GetPorostMN(), i);
        std::string s = p->POR + ":";
        for (int k = 0; k < p->GetPorostniSkupinaMN()->GetCount(); ++k)
            s += " " + BezMezer(Prvek<TPorostniSkupina>(p->GetPorostniSkupinaMN(), k)->PSK);
        v.push_back(s);
    }
    return v;
}

// A progress line that fails while one text is shown, as a writer that raises would.
class TPadajiciPrubeh : public TPrubehEdit {
public:
    explicit TPadajiciPrubeh(std::string text) : text_(std::move(text)) {}
    // Throws from inside the loading of a record, at the moment its text is shown, and so lets a
    // test break one chosen record while its neighbours load normally.
    void SetText(const std::string& text) override {
        if (text.find(text_) != std::string::npos) throw rtl::Exception("failed");
    }
    bool Showing() const override { return false; }
    void Repaint() override {}

private:
    std::string text_;
};

// Writes records to a text file, opens it with ctecka and loads a compartment from it, so a test
// can state its input as field numbers and check the resulting tree from sub-compartment down to
// species. Messages to the user are collected in ui, and many tests compare them exactly, so an
// extra message fails them too.
class StaryLHPLoader : public ::testing::Test {
protected:
    void SetUp() override { RegisterCommonClasses(); }
    ScratchDir dir;
    ui::ScriptedServices ui;
    TUnivStareLHP ctecka;

    // Each call overwrites the same file and opens it again, so one test can load several sets of
    // records in turn.
    void Otevri(const std::vector<TZaznam>& zaznamy) {
        ZapisZaznamy(dir.Root() / "data/123456.01V", zaznamy);
        ctecka.JmenoSouboru = dir.Path("data/123456.01V");
        ctecka.Otevri();
    }
    // Loads one compartment from the start of the file and passes it to the caller, who owns it.
    // Without a progress line the loader gets null, which it has to accept.
    std::unique_ptr<TOddeleni> Nacti(const std::vector<TZaznam>& zaznamy, TPrubehEdit* prubeh = nullptr) {
        Otevri(zaznamy);
        TOddeleni* oddeleni = nullptr;
        NactiOddeleni_LHP(oddeleni, ctecka, prubeh);
        return std::unique_ptr<TOddeleni>(oddeleni);
    }
    // The code table of units in the programs' directory, holding 123456.
    void TabulkaJednotek() {
        db::TTable t;
        t.TableName = dir.Path("prog/ciselnik/SEZLHC00.DB");
        // The directory must exist before CreateTable writes the table into it.
        std::filesystem::create_directories(dir.Root() / "prog/ciselnik");
        t.FieldDefs.Add("LHC_KOD", db::ftString, 10);
        t.FieldDefs.Add("A", db::ftString, 2);
        t.FieldDefs.Add("LHP_OD", db::ftString, 10);
        t.FieldDefs.Add("LHP_DO", db::ftString, 10);
        t.FieldDefs.Add("LHC_NAZ", db::ftString, 40);
        t.IndexDefs.Add("", "LHC_KOD;A", db::ixPrimary);
        t.CreateTable();
        t.Open();
        // The code 12345 is the beginning of 123456, so a lookup that compared just the first
        // characters could stop at the wrong row.
        for (const Texty& r : {Texty{"12345", "", "1.1.2001", "31.12.2010", "Jiný"},
                               Texty{"123456", "", "1.1.2019", "31.12.2028", "Lesy pod Horou"}}) {
            t.Append();
            // Values go in by position, so their order in each row must follow that of FieldDefs
            // above.
            for (std::size_t i = 0; i < r.size(); ++i) t.Fields(static_cast<int>(i)).SetAsString(r[i]);
            t.Post();
        }
    }
};

TEST_F(StaryLHPLoader, TheWorkedRecordFillsEveryLevel) {
    Otevri({VzorovyZaznam()});
    testsupport::TJednotka j;
    // Reading the unit's items does not use up the record: the compartment below is loaded from
    // the same one.
    NactiPolozkyLHC_LHP160(j.lhc, ctecka);
    EXPECT_EQ(j.lhc->LHC_KOD, 123456);
    // The substitute name is made of the six-digit code from fields 2 to 5 and the text of field
    // 1.
    EXPECT_EQ(j.lhc->LHC_NAZ, "Ze staré věty :123456  ABCDE");
    EXPECT_EQ(j.lhc->PUVOD_DAT, "LHP 160");
    // With no code table to give the dates, the start falls back to the current day.
    EXPECT_EQ(j.lhc->LHP_OD, rtl::DateToStr(rtl::Now()));
    EXPECT_EQ(j.lhc->LHP_DO, "");

    TOddeleni* vraceny = nullptr;
    NactiOddeleni_LHP(vraceny, ctecka, nullptr);
    std::unique_ptr<TOddeleni> odd(vraceny);
    EXPECT_EQ(odd->ODD, 12);
    EXPECT_EQ(odd->GetName(), " 12");
    TDilec* dil = odd->DilecJmenem("a");
    ASSERT_TRUE(dil);
    EXPECT_EQ(dil->DIL, "a");
    TPorost* por = dil->PorostJmenem("a");
    ASSERT_TRUE(por);
    EXPECT_EQ(por->POR, "a");
    EXPECT_EQ(por->MAJ_DRUH, 1);
    // Field 10 is 112: its first digit gives MAJ_DRUH 1, and 12 is followed by 34 from field 31
    // and by "00". Leading zeros are dropped, so 205 with 001 gives "5100" in a later test.
    EXPECT_EQ(por->MAJ_KOD, "123400");
    EXPECT_EQ(por->DRUH_POZ, "10");
    EXPECT_EQ(por->SDR_POR, "N");
    EXPECT_EQ(por->GetOrg_UrovenMN()->GetCount(), 2);
    TPorostniSkupina* psk = Prvek<TPorostniSkupina>(por->GetPorostniSkupinaMN(), 0);
    ASSERT_TRUE(psk);
    // The group "01 " from the record has its leading zero turned into a space.
    EXPECT_EQ(psk->PSK, " 1 ");
    // Areas are written in hundredths: 0250 is 2.5.
    EXPECT_DOUBLE_EQ(psk->GetPlocha(), 2.5);
    TEtaz* et = Prvek<TEtaz>(psk->GetEtazMN(), 0);
    ASSERT_TRUE(et);
    EXPECT_EQ(et->ETAZ, " 1 ");
    // The age is field 18, and field 20, "12010", splits into 120 for OBMYTI and 10 for OBN_DOBA.
    EXPECT_EQ(std::make_tuple(et->VEK, et->HS, et->OBMYTI, et->OBN_DOBA, et->HOSP_TV),
              std::make_tuple(45, 1123, 120, 10, std::string("V")));
    ASSERT_EQ(et->GetDrevinaMN()->GetCount(), 1);
    TDrevina* dr = Prvek<TDrevina>(et->GetDrevinaMN(), 0);
    EXPECT_EQ(dr->DR_ZKR, "SM ");
    // The volume 500 on an area of 2.5 makes 200 per hectare, and 20 percent of that is 40.
    EXPECT_EQ(std::make_tuple(dr->DR_ZAS_CEL, dr->DR_ZAS_HA, dr->N_ProcentoTV, dr->N_ObjemHaTV),
              std::make_tuple(500, 200, 20, 40));
    EXPECT_EQ(std::make_tuple(dr->ZPZADZAS, dr->ZpZadTV, dr->ZpZadTO),
              std::make_tuple(std::string("8"), std::string("3"), std::string("1")));
    ASSERT_EQ(et->GetZalesneniMN()->GetCount(), 1);
    TZalesneni* zal = Prvek<TZalesneni>(et->GetZalesneniMN(), 0);
    EXPECT_EQ(zal->ZAL_DR, "JD ");
    EXPECT_EQ(zal->ZAL_DRUH, "1");
    EXPECT_DOUBLE_EQ(zal->ZAL_P, 0.5);
    EXPECT_EQ(zal->ZpZadZal, 2);
    // The only afforestation row takes the whole share.
    EXPECT_EQ(zal->ZAL_DR_P, 100);
    EXPECT_TRUE(ctecka.JeKonec());
    EXPECT_EQ(ui.Texts(), Texty{"Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"});
}

TEST_F(StaryLHPLoader, VolumesPerHectareRoundHalvesToEven) {
    struct Pripad {
        const char *zasoba, *plocha, *procento;
        int zasobaHa, objemHaTV;
    };
    // In the second case 5 / 0.08 = 62.5 rounds to 62, and 75 percent of the rounded 62 is 46.5,
    // which gives 46; taken from 62.5 it would be 46.875 and give 47. In the third 87.5 rounds up
    // to the even 88. A zero area gives zeros instead of a division.
    for (const Pripad& p : {Pripad{"00500", "0250", "20", 200, 40}, Pripad{"00005", "0008", "75", 62, 46},
                            Pripad{"00007", "0008", "50", 88, 44}, Pripad{"00500", "0000", "20", 0, 0}}) {
        auto odd = Nacti({Zaznam({{32, p.zasoba}, {17, p.plocha}, {43, p.procento}})});
        TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
        TEtaz* et = Prvek<TEtaz>(Prvek<TPorostniSkupina>(por->GetPorostniSkupinaMN(), 0)->GetEtazMN(), 0);
        TDrevina* dr = Prvek<TDrevina>(et->GetDrevinaMN(), 0);
        EXPECT_EQ(std::make_pair(dr->DR_ZAS_HA, dr->N_ObjemHaTV), std::make_pair(p.zasobaHa, p.objemHaTV))
            << p.zasoba << " / " << p.plocha;
    }
}

TEST_F(StaryLHPLoader, TheCodeTableOfUnitsGivesNameAndDatesWhenItCanBeHad) {
    TabulkaJednotek();
    Otevri({VzorovyZaznam()});
    testsupport::TJednotka j;
    NactiPolozkyLHC_LHP160(j.lhc, ctecka);
    EXPECT_EQ(std::make_tuple(j.lhc->LHC_NAZ, j.lhc->LHP_OD, j.lhc->LHP_DO),
              std::make_tuple(std::string("Lesy pod Horou"), std::string("1.1.2019"), std::string("31.12.2028")));
    EXPECT_TRUE(ui.shown.empty());

    // Another program holds the table: the record's values stay.
    testsupport::OtherProcess drzitel([&](const std::function<void()>& drzi) {
        db::TTable t;
        t.TableName = dir.Path("prog/ciselnik/SEZLHC00.DB");
        // Exclusive is set before Open, as it decides how the table is opened. The table stays
        // open until drzi() returns, because t lives to the end of the lambda.
        t.Exclusive = true;
        t.Open();
        drzi();
    });
    ASSERT_TRUE(drzitel.Holding());
    testsupport::TJednotka k;
    // ctecka still stands on the record, as no compartment has been loaded from it; a fresh unit
    // shows what is filled in this time.
    NactiPolozkyLHC_LHP160(k.lhc, ctecka);
    EXPECT_EQ(k.lhc->LHC_NAZ, "Ze staré věty :123456  ABCDE");
    EXPECT_EQ(ui.Texts(), Texty{"Nebudou načteny položky LHP_OD,LHP_DO,LHC_NAZ z číselníku LHC"});
    EXPECT_EQ(drzitel.Release(), 0);
}

TEST_F(StaryLHPLoader, TheShippedCodeTableOfUnitsIsRead) {
    std::filesystem::create_directories(dir.Root() / "prog/ciselnik");
    // The .PX file is the primary index of the Paradox table and has to lie beside it under the
    // same name.
    for (const char* soubor : {"SEZLHC00.DB", "SEZLHC00.PX"})
        std::filesystem::copy_file(std::filesystem::path(QUIRA_TEST_OUTPUT_DIR) / "../ciselnik" / soubor,
                                   dir.Root() / "prog/ciselnik" / soubor);
    // Fields 2 to 5 give 000101, so the code is 101 although the file is still named 123456: the
    // code comes from the record, not from the name.
    Otevri({Zaznam({{2, "0"}, {3, "00"}, {4, "10"}, {5, "1"}})});
    testsupport::TJednotka j;
    NactiPolozkyLHC_LHP160(j.lhc, ctecka);
    EXPECT_EQ(j.lhc->LHC_KOD, 101);
    EXPECT_EQ(j.lhc->LHC_NAZ, "Lesy Horní Lhota");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StaryLHPLoader, TheDbaseFormGivesAnIdenticalModelFile) {
    // The records cover a second species with damage and a storey without age, so that the two
    // forms are compared on more than the plain case.
    const std::vector<TZaznam> zaznamy = {VzorovyZaznam(), Zaznam({{23, "BK "}, {33, "05"}, {34, "3"}}),
                                          Zaznam({{16, "02 "}, {18, "000"}, {47, "0120"}, {46, "3"}})};
    ZapisZaznamy(dir.Root() / "data/123456.01V", zaznamy);
    ZapisDbf(dir.Root() / "data/LHP160.DBF", zaznamy);
    Texty soubory;
    for (const char* zdroj : {"data/123456.01V", "data/LHP160.DBF"}) {
        TUnivStareLHP r;
        r.JmenoSouboru = dir.Path(zdroj);
        r.Otevri();
        r.Prvni();
        testsupport::TJednotka j;
        NactiPolozkyLHC_LHP160(j.lhc, r);
        TOddeleni* odd = nullptr;
        NactiOddeleni_LHP(odd, r, nullptr);
        // The compartment is attached to the unit before saving, otherwise the model file would
        // lack it.
        j.lhc->GetOddeleniMN()->SetNextElement(odd);
        const std::string model = dir.Path(std::string(zdroj) + ".qrm");
        UlozMnozinuDoSouboru(j.lhc, model, 0);
        soubory.push_back(testsupport::ReadBytes(model));
    }
    // Two empty files would be equal as well, so the comparison means something only after this
    // check.
    ASSERT_FALSE(soubory[0].empty());
    EXPECT_TRUE(soubory[0] == soubory[1]);
}

TEST_F(StaryLHPLoader, RunsOfOwnersFormTheStandsOfASubCompartment) {
    const TZaznam a = Zaznam({{10, "112"}, {31, "034"}});
    const TZaznam b = Zaznam({{10, "205"}, {31, "001"}});
    // The record is taken by value, so a and b stay unchanged and can be used again.
    auto s = [](TZaznam z, const char* psk, const char* dil = "a") {
        z[16] = psk;
        z[8] = dil;
        return z;
    };
    auto odd = Nacti({s(a, "01 "), s(a, "02 "), s(b, "03 "), s(a, "04 "), s(b, "01 ", "b"), s(a, "02 ", "b")});
    // Stands get their letters in the order in which owners first appear. Owner a comes back in
    // the fourth record and its group 4 joins the existing stand "a" instead of opening a third.
    EXPECT_EQ(PorostySeSkupinami(odd->DilecJmenem("a")), (Texty{"a: 1 2 4", "b: 3"}));
    // Lettering starts again in each sub-compartment: here owner b comes first and gets "a", which
    // the code 5100 below confirms. Group 1 may occur again because it lies in another
    // sub-compartment.
    EXPECT_EQ(PorostySeSkupinami(odd->DilecJmenem("b")), (Texty{"a: 1", "b: 2"}));
    EXPECT_EQ(odd->DilecJmenem("b")->PorostJmenem("a")->MAJ_KOD, "5100");
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(StaryLHPLoader, RecordsOfOneGroupAreItsSpeciesWithTheirDamage) {
    auto odd = Nacti({VzorovyZaznam(), Zaznam({{23, "BK "}, {33, "05"}, {34, "3"}, {35, "12"}, {36, "1"}})});
    TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
    ASSERT_EQ(por->GetPorostniSkupinaMN()->GetCount(), 1);
    TEtaz* et = Prvek<TEtaz>(Prvek<TPorostniSkupina>(por->GetPorostniSkupinaMN(), 0)->GetEtazMN(), 0);
    EXPECT_EQ(testsupport::Jmena(et->GetDrevinaMN()), (Texty{"DREV SM ", "DREV BK "}));
    TDrevina* bk = Prvek<TDrevina>(et->GetDrevinaMN(), 1);
    ASSERT_EQ(bk->PoskozeniMN()->GetCount(), 2);
    TPoskozeni* p1 = Prvek<TPoskozeni>(bk->PoskozeniMN(), 0);
    TPoskozeni* p2 = Prvek<TPoskozeni>(bk->PoskozeniMN(), 1);
    // Fields 33 and 34 make the first damage and 35 and 36 the second; the one-digit degree is in
    // tens, so 3 becomes 30 and 1 becomes 10.
    EXPECT_EQ(std::make_tuple(p1->POSKOZ_D, p1->POSKOZ_ST, p1->POSKOZ_R), std::make_tuple(5, 5, 30));
    EXPECT_EQ(std::make_tuple(p2->POSKOZ_D, p2->POSKOZ_R), std::make_tuple(12, 10));
    EXPECT_EQ(et->GetZalesneniMN()->GetCount(), 2);  // each record's afforestation slot adds a row
}

TEST_F(StaryLHPLoader, AStoreyWithoutAgeGetsAfforestationAndCleaningOnly) {
    // The first record fills two afforestation slots: fields 48 to 50, kept from the worked
    // record, and 51 to 53 given here. The second has just the kept slot.
    auto odd = Nacti({Zaznam({{18, "000"}, {47, "0150"}, {46, "3"}, {51, "50"}, {53, "0150"}}),
                      Zaznam({{18, "000"}, {47, "0050"}, {46, "3"}})});
    TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
    TEtaz* et = Prvek<TEtaz>(Prvek<TPorostniSkupina>(por->GetPorostniSkupinaMN(), 0)->GetEtazMN(), 0);
    // Field 23 still says SM, but with age 000 no species is made from it.
    EXPECT_EQ(et->GetDrevinaMN()->GetCount(), 0);
    EXPECT_EQ(testsupport::Jmena(et->GetZalesneniMN()), (Texty{"ZAL JD ", "ZAL BK ", "ZAL JD "}));
    // Field 47 adds up over both records: 1.5 + 0.5.
    EXPECT_DOUBLE_EQ(et->PRO_P, 2.0);
    EXPECT_EQ(et->PRO_NAL, "1");
    EXPECT_EQ(et->PRO_POC, 2);
    // Shares from the areas 0.5, 1.5 and 0.5.
    EXPECT_EQ(Prvek<TZalesneni>(et->GetZalesneniMN(), 1)->ZAL_DR_P, 60);
}

TEST_F(StaryLHPLoader, OperationsOfTheStoreyAddUpWithTheirUrgency) {
    auto odd = Nacti({Zaznam({{47, "0100"}, {42, "0200"}, {39, "0050"}, {46, "2"}}), Zaznam({{42, "0100"}, {46, "3"}})});
    TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
    TEtaz* et = Prvek<TEtaz>(Prvek<TPorostniSkupina>(por->GetPorostniSkupinaMN(), 0)->GetEtazMN(), 0);
    // Every record with a total above zero sets the urgency again.
    EXPECT_DOUBLE_EQ(et->PRO_P, 1.0);
    EXPECT_EQ(std::make_tuple(et->PRO_NAL, et->PRO_POC), std::make_tuple(std::string("1"), 2));
    // Field 42 adds up to 2.0 + 1.0.
    EXPECT_DOUBLE_EQ(et->TV_P, 3.0);
    EXPECT_EQ(std::make_tuple(et->TV_NAL, et->TV_POC), std::make_tuple(std::string("1"), 2));
    EXPECT_DOUBLE_EQ(et->TO_P, 0.5);
    EXPECT_EQ(std::make_tuple(et->TO_NAL, et->TO_DUVOD), std::make_tuple(std::string("3"), std::string("1")));
    EXPECT_EQ(ui.shown.size(), 0u);
}

TEST_F(StaryLHPLoader, ARepeatedGroupIsReportedAndPassedOver) {
    auto odd = Nacti({Zaznam({{16, "01 "}}), Zaznam({{16, "02 "}}), Zaznam({{16, "01 "}}), Zaznam({{16, "03 "}})});
    TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
    EXPECT_EQ(PorostySeSkupinami(odd->DilecJmenem("a")), (Texty{"a: 1 2 3"}));
    // The message carries the designation as it stands in the record, "01 ", not in the form " 1 "
    // kept in the model. The group after the repeated one is still read.
    EXPECT_EQ(ui.Texts(), (Texty{por->GetCeleOznaceni() + " vyskytuje se duplicitní označení porostní skupiny.", "01 "}));
}

TEST_F(StaryLHPLoader, ASubCompartmentAgainLaterIsReportedOnceAndTheRestIsRead) {
    // The third and fourth records both belong to the repeated "a". They are passed over together
    // with one message, so groups 2 and 3 are missing below, and reading resumes at "c".
    auto odd = Nacti({Zaznam({{8, "a"}}), Zaznam({{8, "b"}}), Zaznam({{8, "a"}, {16, "02 "}}),
                      Zaznam({{8, "a"}, {16, "03 "}}), Zaznam({{8, "c"}})});
    EXPECT_EQ(testsupport::Jmena(odd->DilecMN()), (Texty{"DIL a", "DIL b", "DIL c"}));
    EXPECT_EQ(PorostySeSkupinami(odd->DilecJmenem("a")), (Texty{"a: 1"}));
    EXPECT_EQ(ui.Texts(), Texty{"nelze přidat stejný dílec"});
    EXPECT_TRUE(ctecka.JeKonec());
}

TEST_F(StaryLHPLoader, ARecordThatFailsIsReportedOnceAndPassed) {
    TPadajiciPrubeh prubeh("Drev: BK");
    // The failing record stands in the middle: one of the same group follows it, then one of a new
    // group, and both have to be loaded.
    auto odd = Nacti({VzorovyZaznam(), Zaznam({{23, "BK "}}), Zaznam({{23, "JD "}}), Zaznam({{16, "02 "}})}, &prubeh);
    EXPECT_EQ(ui.Texts(), Texty{" bacha NactiDrevinaZalesneni chyb=4"});
    EXPECT_EQ(PorostySeSkupinami(odd->DilecJmenem("a")), (Texty{"a: 1 2"}));
    TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
    TEtaz* et = Prvek<TEtaz>(Prvek<TPorostniSkupina>(por->GetPorostniSkupinaMN(), 0)->GetEtazMN(), 0);
    // BK is in the list although its record failed, so the species was already in the storey when
    // the progress line threw.
    EXPECT_EQ(testsupport::Jmena(et->GetDrevinaMN()), (Texty{"DREV SM ", "DREV BK ", "DREV JD "}));
    EXPECT_TRUE(ctecka.JeKonec());
}

TEST_F(StaryLHPLoader, TheDescriptionBecomesTheStandsText) {
    // The description file is named after the data file, 123456.01V giving 12345601.tlh, and has
    // to exist before the compartment is loaded.
    ZapisPopisy(dir.Root() / "data/12345601.tlh", {{"nadpis", "smrková tyčovina", "", "", "bez poškození", "probírka"}});
    auto odd = Nacti({VzorovyZaznam()});
    TPorost* por = odd->DilecJmenem("a")->PorostJmenem("a");
    const std::string mezery(22, ' ');
    Texty radky;
    for (int i = 0; i < por->GetPOR_TEXT()->GetCount(); ++i) radky.push_back(por->GetPOR_TEXT()->GetValue(i));
    // Of the nine description lines the first, the heading, is left out and the other eight give
    // one row each. The second, fifth, sixth and eighth get a label, and the remaining ones are
    // indented by 22 spaces even when they hold no text.
    EXPECT_EQ(radky, (Texty{"Popis porostu: smrková tyčovina", mezery, mezery, "Zdravotní stav: bez poškození",
                            "Plán hosp.opatření: probírka", mezery, "Perspektivní záměr: ", mezery}));
}

}  // namespace
