// Office, cadastre, owner and site codes of areal elements and stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/forest_unit.h"
#include "test_support/memory_tables.h"

namespace {

// Each test gets its own unit, but the run state read through StavModelu() is shared by the whole
// process. It is therefore reset both before and after a test, so a cadastre mode set in one test
// cannot change how the next one stores its numbers.
struct OfficeCodes : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    testsupport::TJednotka j;
    // Initialised from j, so it must stay declared after it. The pointer is borrowed from the unit
    // and ends with it.
    TLHC* lhc = j.lhc;

    OfficeCodes() {
        ObnovStavModelu();
        lhc->AktualniOddeleniVzdy()->SetODD(3);
    }
    ~OfficeCodes() override { ObnovStavModelu(); }
    // Reads through the published property, so it returns what the reader makes of the field.
    // Tests compare the field itself when they want the stored value.
    static std::string Cti(TElement* e, const char* jmeno) { return GetPropertyValueByName(e, jmeno); }
    // A fatal assertion inside a helper leaves only the helper. After a failed write the test goes
    // on, and its later expectations fail as well.
    static void Zapis(TElement* e, const char* jmeno, const std::string& hodnota) {
        ASSERT_TRUE(SetPropertyByName(e, jmeno, hodnota)) << jmeno;
    }
};

// The office and ORP share one stored number; a number below 200000 is stored by the mode.
TEST_F(OfficeCodes, OfficeNumberByTheCadastreCodeMode) {
    struct TPripad {
        const char* rezim;
        std::int32_t ulozeno;
        const char* vlastnost;
        std::int32_t hodnota;
        std::int32_t ocekavano;
    };
    // Worked rows: ORP 1234 becomes 200000 + 1234 = 201234, while 250000 is already past the limit
    // and stays. Under "DLEDAT" the number stored before decides: over 201234 the value 57 becomes
    // 200057, over 1234 it stays 57. The last row takes the four leading digits of the cadastre
    // code, 612345678 giving 6123, and adds no 200000 although 201234 was stored.
    const TPripad pripady[] = {
        {"", 0, "ORP", 1234, 201234},
        {"", 0, "ORP", 250000, 250000},
        {"KU9MIST", 0, "LES_URAD", 250000, 250000},
        {"KU9MIST", 201234, "LES_URAD", 57, 57},
        {"KU6MIST", 0, "LES_URAD", 57, 200057},
        {" ku6 mist", 0, "LES_URAD", 57, 200057},
        {"DLEDAT", 201234, "LES_URAD", 57, 200057},
        {"dleDat", 1234, "LES_URAD", 57, 57},
        // Any other mode, the empty one included, keeps the stored kind as "DLEDAT" does.
        {"", 201234, "LES_URAD", 57, 200057},
        {"", 1234, "LES_URAD", 57, 57},
        {"XYZ", 201234, "LES_URAD", 57, 200057},
        {"", 201234, "LES_URAD_Z_KU_KOD", 612345678, 6123},
    };
    for (const TPripad& p : pripady) {
        for (TLesniPlosnyPrvek* prvek : std::initializer_list<TLesniPlosnyPrvek*>{
                 lhc->AktualniPorostniSkupinaVzdy(), lhc->AktualniBezlesiVzdy()}) {
            // The mode and the old number must both be in place before the write, because the
            // write consults them. Setting the field directly also keeps the result of the
            // previous row out of this one.
            StavModelu().Katastr6mist9Mist = p.rezim;
            prvek->LLES_URAD = p.ulozeno;
            Zapis(prvek, p.vlastnost, rtl::IntToStr(p.hodnota));
            EXPECT_EQ(prvek->LLES_URAD, p.ocekavano) << p.rezim << " " << p.ulozeno << " " << p.vlastnost << " " << p.hodnota;
        }
    }
    // The last row ran with an empty mode, and writing a number did not fill one in.
    EXPECT_EQ(StavModelu().Katastr6mist9Mist, "");
    // The mode is tidied by the write that uses it, not by this assignment: blanks go and letters
    // become capitals.
    StavModelu().Katastr6mist9Mist = " ku9 mist";
    Zapis(lhc->AktualniJinyPozemekVzdy(), "LES_URAD_JP", "57");
    EXPECT_EQ(StavModelu().Katastr6mist9Mist, "KU9MIST");  // kept normalised

    TOstatni* ostatni = lhc->AktualniOstatniVzdy();
    ostatni->LLES_URAD = 201234;
    // All three names read the one stored number with the 200000 taken off, so 201234 reads as
    // 1234.
    for (const char* vlastnost : {"LES_URAD", "ORP", "LES_URAD_OST"}) EXPECT_EQ(Cti(ostatni, vlastnost), "1234") << vlastnost;
    // One below the limit, so nothing is subtracted on reading.
    ostatni->LLES_URAD = 199999;
    EXPECT_EQ(Cti(ostatni, "LES_URAD"), "199999");
}

// The ORP of the cadastral area from the cadastre code table, written as an office number.
TEST_F(OfficeCodes, OrpFromTheCadastreTable) {
    // A whole TLesniCelek is needed here because the code tables are reached through its
    // GetCiselnik().
    TLesniCelek celek;
    TPorostniSkupina* skupina = celek.GetLHC()->AktualniPorostniSkupinaVzdy();
    testsupport::MemoryDatabase tabulky;
    celek.GetCiselnik()->NastavTabulku(
        "tb_Katastry", tabulky.Table("KU", {{"Kod", db::ftString, 10}, {"ORP", db::ftString, 10}},
                                     {{"600001", "201234"}, {"600002", "*"}}));
    // This mode stays set to the end of the test. It does not touch 201234, which already lies
    // above 200000.
    StavModelu().Katastr6mist9Mist = "KU9MIST";
    skupina->KU_KOD = 600001;
    // The written "0" only triggers the lookup. The result comes from KU_KOD, which must be set
    // first.
    Zapis(skupina, "NactiORPzKU", "0");
    EXPECT_EQ(skupina->LLES_URAD, 201234);
    skupina->KU_KOD = 600002;  // a marked result is no ORP
    Zapis(skupina, "NactiORPzKU", "0");
    EXPECT_EQ(skupina->LLES_URAD, 0);
    // A non-zero start shows that a failed lookup clears the old number instead of leaving it.
    skupina->LLES_URAD = 7;
    skupina->KU_KOD = 600009;  // not in the table
    Zapis(skupina, "NactiORPzKU", "0");
    EXPECT_EQ(skupina->LLES_URAD, 0);

    // A failed search is no ORP either, not the digits of its mark.
    celek.GetCiselnik()->NastavTabulku("tb_Katastry",
                                       tabulky.Table("KU2", {{"Kod", db::ftString, 10}}, {{"600001"}}));
    skupina->KU_KOD = 600001;
    Zapis(skupina, "NactiORPzKU", "0");
    EXPECT_EQ(skupina->LLES_URAD, 0);

    celek.GetCiselnik()->NastavTabulku(
        "tb_KuOrpKraj", tabulky.Table("KOK", {{"KU_KOD", db::ftString, 10}, {"ORP", db::ftString, 10}}, {{"600001", "1234"}}));
    skupina->KU_KOD = 600001;
    // This lookup uses the other table and adds 200000 to its 1234, even though the mode is still
    // "KU9MIST".
    Zapis(skupina, "NactiORPzKU6", "0");
    EXPECT_EQ(skupina->LLES_URAD, 201234);
}

TEST_F(OfficeCodes, NormalisingWriters) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    Zapis(skupina, "LT", "5b1");
    EXPECT_EQ(skupina->LT, "5B1");
    Zapis(skupina, "DAN", "ab");
    EXPECT_EQ(skupina->DAN, "AB");
    TPorost* porost = lhc->AktualniPorostVzdy();
    // Set past the writer with blanks and small letters, so here it is the reader that tidies the
    // text.
    porost->PAS_OHR = " a b";
    EXPECT_EQ(Cti(porost, "PAS_OHR"), "AB");
    // Only a single letter A, in either case and with blanks around it, counts as yes. Everything
    // else in the rows, "aa" and the empty text included, is stored as "N".
    for (const auto& [zapsano, ulozeno] : std::vector<std::pair<std::string, std::string>>{
             {" a ", "A"}, {"A", "A"}, {"X", "N"}, {"", "N"}, {"aa", "N"}}) {
        Zapis(lhc, "LHO", zapsano);
        EXPECT_EQ(lhc->LHO, ulozeno) << zapsano;
    }
}

TEST_F(OfficeCodes, SiteTypeFallsBackToTheForestType) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    struct TPripad {
        const char* slt;
        const char* lt;
        const char* ocekavano;
    };
    // An SLT of blanks counts as missing. The fallback is the first two characters of LT, so "5b1"
    // gives "5b" and the shorter "5" is taken whole. Its letters keep their case because LT is
    // assigned directly here, past the writer that capitalises it.
    for (const TPripad& p : {TPripad{"", "5b1", "5b"}, TPripad{"  ", "5", "5"}, TPripad{"3K", "5b1", "3K"},
                             TPripad{"", "", ""}}) {
        skupina->SLT = p.slt;
        skupina->LT = p.lt;
        EXPECT_EQ(Cti(skupina, "SLT"), p.ocekavano) << p.slt << "/" << p.lt;
    }
}

// Stand groups of the site types 3K (2 ha), 5B (3 ha), 3K (2 ha): 3K prevails with 4 ha.
struct PrevailingSite : OfficeCodes {
    TPorost* porost = nullptr;
    // Builds one compartment "a" with two stands of three groups each and no storeys. Only the
    // first stand gets site types here, and tests fill the second when they need it.
    PrevailingSite() {
        testsupport::TRozmery r;
        r.dilce = {"a"};
        r.porostuVDilci = 2;
        r.skupinVPorostu = 3;
        r.etaze = {};
        testsupport::PostavJednotku(*lhc, r);
        TDilec* dilec = lhc->GetOddeleni()->DilecJmenem("a");
        porost = dilec->PorostJmenem("1");
        Skupiny(porost, {{"3K", 2}, {"5B", 3}, {"3K", 2}});
    }
    // Fills the groups that already exist, in order, and creates none. Groups beyond the list are
    // cleared to no site type and no area, so an empty list wipes a stand, and pairs beyond the
    // last group are ignored.
    static void Skupiny(TPorost* p, const std::vector<std::pair<std::string, double>>& skupiny) {
        TPorostniSkupinaMN* mnozina = p->GetPorostniSkupinaMN();
        for (int i = 0; i < mnozina->GetCount(); ++i) {
            auto* s = As<TPorostniSkupina>(mnozina->GetElement(i));
            const bool ma = i < static_cast<int>(skupiny.size());
            s->SLT = ma ? skupiny[i].first : "";
            s->Plocha = ma ? skupiny[i].second : 0;
        }
    }
};

TEST_F(PrevailingSite, LargestAreaWins) {
    EXPECT_EQ(PrevazujiciSLT(*porost), "3K");
    EXPECT_EQ(PrevazujiciLVS(*porost), 3);
    // The compartment counts the groups of both stands: 5B of the other stand tips it.
    TPorost* druhy = porost->OwnerDilec()->PorostJmenem("2");
    Skupiny(druhy, {{"5B", 1.5}, {"x1", 0.75}, {"", 0.5}});
    // Over both stands 5B has 3 + 1.5 = 4.5 ha against 4 ha of 3K.
    EXPECT_EQ(PrevazujiciSLT(*lhc->GetOddeleni()), "5B");
    EXPECT_EQ(PrevazujiciLVS(*lhc->GetOddeleni()), 5);  // "x1" and "" have no zone
    // Equal sums: the first.
    Skupiny(druhy, {{"2A", 1}, {"4C", 1}});
    EXPECT_EQ(PrevazujiciSLT(*druhy), "2A");
    EXPECT_EQ(PrevazujiciLVS(*druhy), 2);
}

TEST_F(PrevailingSite, MoreThanAHundredSiteTypes) {
    TPorostniSkupinaMN* mnozina = porost->GetPorostniSkupinaMN();
    // The winner is i = 105: 105 % 9 + 1 = 7 gives "7Z105", with 50 ha against at most 4 for any
    // other type. It comes after more than a hundred different types, so a tally that stopped at a
    // hundred would miss it.
    for (int i = 0; i < 110; ++i) {
        mnozina->SetNovyPrvek("x" + rtl::IntToStr(i));
        auto* s = mnozina->Aktualni<TPorostniSkupina>();
        s->SLT = rtl::IntToStr(i % 9 + 1) + "Z" + rtl::IntToStr(i);
        s->Plocha = i == 105 ? 50 : 1;
    }
    EXPECT_EQ(PrevazujiciSLT(*porost), "7Z105");
}

// A missing site type or zone of an element is the stand's prevailing one, else the
// compartment's.
TEST_F(PrevailingSite, ElementsFallBackToStandThenCompartment) {
    auto* bezlesi = As<TBezlesi>(porost->GetBezlesiMN()->GetAktualniPrvekVzdy());
    ASSERT_NE(bezlesi, nullptr);
    EXPECT_EQ(Cti(bezlesi, "SLT_BZL"), "3K");
    EXPECT_EQ(Cti(bezlesi, "SLT_XML"), "3K");
    EXPECT_EQ(Cti(bezlesi, "LVS_XML"), "3");
    // With SLT still empty, the element's own forest type now comes before the stand's 3K, just as
    // its own zone 4 comes before the stand's 3.
    bezlesi->LT = "6a";
    bezlesi->LVS = 4;
    EXPECT_EQ(Cti(bezlesi, "SLT_XML"), "6a");
    EXPECT_EQ(Cti(bezlesi, "LVS_XML"), "4");

    TPorost* druhy = porost->OwnerDilec()->PorostJmenem("2");
    // With its groups cleared this stand has no prevailing type, so the answer comes from the
    // compartment, where the first stand's 3K leads by 4 ha to 3.
    Skupiny(druhy, {});
    TJinyPozemek* jiny = As<TJinyPozemek>(druhy->GetJinyPozemekMN()->GetAktualniPrvekVzdy());
    EXPECT_EQ(Cti(jiny, "SLT_XML"), "3K");
    EXPECT_EQ(Cti(jiny, "LVS_XML"), "3");
    Zapis(jiny, "SLT_XML", "1A");
    EXPECT_EQ(jiny->SLT, "1A");
}

TEST_F(OfficeCodes, OwnerAsOneSixCharacterText) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    porost->SetPOR("4");
    // The first character is the kind of owner and the other five are the code.
    Zapis(porost, "VLASTNIK", "212345");
    EXPECT_EQ(porost->MAJ_DRUH, 2);
    EXPECT_EQ(porost->MAJ_KOD, "12345");
    // A short code is padded with zeros to five characters on reading: 2 and "45" give "200045".
    porost->MAJ_KOD = "45";
    EXPECT_EQ(Cti(porost, "VLASTNIK"), "200045");
    EXPECT_TRUE(ui.shown.empty());

    // A text of five characters is refused with a message to the user, while the write itself
    // still reports success. Both stored parts keep their former values.
    Zapis(porost, "VLASTNIK", "12345");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.LastText(), "U porostu " + porost->GetCeleOznaceni() + " není vlastník \"12345\" šestimístný.");
    EXPECT_EQ(porost->MAJ_DRUH, 2);
    EXPECT_EQ(porost->MAJ_KOD, "45");

    // The elements without a stand's data read the stand's owner.
    TJinyPozemek* jiny = lhc->AktualniJinyPozemekVzdy();
    EXPECT_EQ(Cti(jiny, "MAJ_KOD_JP"), "45");
    EXPECT_EQ(Cti(jiny, "MAJ_DRUH"), "2");
    EXPECT_EQ(Cti(lhc->AktualniOstatniVzdy(), "MAJ_DRUH_OST"), "2");
}

TEST_F(OfficeCodes, StandCadastreReachesEveryArealElement) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    // The elements must exist before the stand is written, since the write passes the code down to
    // them.
    std::vector<TLesniPlosnyPrvek*> prvky{lhc->AktualniPorostniSkupinaVzdy(), lhc->AktualniBezlesiVzdy(),
                                          lhc->AktualniJinyPozemekVzdy(), lhc->AktualniOstatniVzdy()};
    Zapis(porost, "KU_KODpor", "612345");
    for (TLesniPlosnyPrvek* prvek : prvky) EXPECT_EQ(prvek->KU_KOD, 612345) << prvek->ClassName();
    EXPECT_EQ(Cti(prvky[3], "KU_KOD_OST"), "612345");
}

}  // namespace
