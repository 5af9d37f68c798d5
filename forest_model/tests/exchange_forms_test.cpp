// Exchange texts of the forest data standard: readers and writers by property name, under the
// Czech decimal comma.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "forest_model/element_files.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "framework/core/properties.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format_settings.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"
#include "test_support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Shared ground for the tests below: a unit with a current department, message services that
// record what is shown, and the decimal comma. Texts go in and out by property name, as in an
// exchange, while the stored fields are checked directly.
struct ExchangeForms : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    // Initialised before the constructor body runs, so it holds the separator found on entry, not
    // the comma set there; the destructor puts it back.
    char oddelovac = rtl::FormatSettings().DecimalSeparator;
    TLesniCelek celek;
    // Taken from celek, so it has to stay declared after it; members are initialised in the order
    // of declaration.
    TLHC* lhc = celek.GetLHC();

    ExchangeForms() {
        rtl::FormatSettings().DecimalSeparator = ',';
        // The run state is reached through StavModelu() and is not part of the fixture. The MZD
        // test leaves a flag set in it, hence this call both before and after each test.
        ObnovStavModelu();
        lhc->AktualniOddeleniVzdy()->SetODD(7);
    }
    ~ExchangeForms() override {
        rtl::FormatSettings().DecimalSeparator = oddelovac;
        ObnovStavModelu();
    }
    static std::string Cti(TElement* e, const char* jmeno) { return GetPropertyValueByName(e, jmeno); }
    // A failed ASSERT_TRUE returns only from this helper, so the calling test goes on and its next
    // check may fail as well; the property name in the message tells which write was refused.
    // ASSERT_TRUE also needs the function to return void.
    static void Zapis(TElement* e, const char* jmeno, const std::string& hodnota) {
        ASSERT_TRUE(SetPropertyByName(e, jmeno, hodnota)) << jmeno;
    }
};

// One reader: the element of the unit, what is stored in it, the property and its text.
struct TCteni {
    const char* vlastnost;
    // Fills the given unit and returns the element to read from, which need not be the one that
    // was filled: the afforestation case fills two rows and returns their storey.
    std::function<TElement*(TLHC&)> priprav;
    const char* ocekavano;
};

// Lets a table row set fields of the current storey and hand it back in a single expression.
TEtaz* Etaz(TLHC& lhc, const std::function<void(TEtaz&)>& nastav) {
    TEtaz* etaz = lhc.AktualniEtazVzdy();
    nastav(*etaz);
    return etaz;
}

TEST_F(ExchangeForms, ReadersGiveTheStandardsTexts) {
    // 0.125 is 12.5 hundredths, a tie, and goes to the even 0.12. BZL_P0_XML rounds to hundredths
    // as well but prints four places, hence 0.1200, while PSK_V_XML keeps four places for 1.2.
    // POSKOZ_R_xml gives tens: 30 reads as 3. For VYB_STR the letter V reads as 99, a number as
    // itself and other text as 0.
    const TCteni pripady[] = {
        // Decimals: a point under the decimal comma, hundredths rounded half to even.
        {"TV_P_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.TV_P = 0.5; }); }, "0.50"},
        {"TO_P_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.TO_P = 0.125; }); }, "0.12"},
        {"ETAZ_PS_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.ETAZ_PS = 1234567.5; }); }, "1234567.50"},
        {"PSK_P_XML", [](TLHC& l) {
             // With PouzivatPlochuJakoVymeru set the reader takes Vymera: 0.125 gives 0.12, where
             // Plocha would give 3.00. The two values differ so that the text shows which field
             // was read.
             TPorostniSkupina* s = l.AktualniPorostniSkupinaVzdy();
             s->PouzivatPlochuJakoVymeru = true;
             s->Vymera = 0.125;
             s->Plocha = 3;
             return s;
         }, "0.12"},
        {"PSK_V_XML", [](TLHC& l) { l.AktualniPorostniSkupinaVzdy()->Vymera = 1.2; return l.AktualniPorostniSkupinaVzdy(); }, "1.2000"},
        {"BZL_P0_XML", [](TLHC& l) { l.AktualniBezlesiVzdy()->Plocha0 = 0.125; return l.AktualniBezlesiVzdy(); }, "0.1200"},
        {"OP_P_XML", [](TLHC& l) { l.AktualniOstatniVzdy()->Plocha = 2; return l.AktualniOstatniVzdy(); }, "2.00"},
        {"MVYCH_DO40_XML", [](TLHC& l) { l.MVYCH_DO40 = 1.5; return &l; }, "1.50"},
        // Afforestation area: empty without one, else width 6 without its blanks.
        {"ZAL_P_xml", [](TLHC& l) { return l.AktualniEtazVzdy(); }, ""},
        {"ZAL_P_xml", [](TLHC& l) {
             l.AktualniZalesneniVzdy()->ZAL_P = 10;
             // The new row becomes the current one, so the next line fills it and leaves the first
             // row alone. The reader adds up both: 10 + 2.5 = 12.50.
             l.AktualniEtazVzdy()->GetZalesneniMN()->SetNovyPrvek("BK");
             l.AktualniEtazVzdy()->GetZalesneni()->ZAL_P = 2.5;
             return l.AktualniEtazVzdy();
         }, "12.50"},
        // Empty when zero.
        {"KU_KOD_xml", [](TLHC& l) { return l.AktualniPorostniSkupinaVzdy(); }, ""},
        {"POSKOZ_R_xml", [](TLHC& l) { return l.AktualniPoskozeniVzdy(); }, ""},
        {"POSKOZ_R_xml", [](TLHC& l) { l.AktualniPoskozeniVzdy()->POSKOZ_R = 30; return l.AktualniPoskozeniVzdy(); }, "3"},
        {"BON_R_XML", [](TLHC& l) { return l.AktualniDrevinaVzdy(); }, ""},
        // "0" when absent.
        {"EVL_KOD_XML", [](TLHC& l) { return l.AktualniPorostniSkupinaVzdy(); }, "0"},
        {"SCHU_KOD_XML", [](TLHC& l) { return l.AktualniJinyPozemekVzdy(); }, "0"},
        // Codes without blanks.
        {"ETAZ_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.ETAZ = " 1 "; }); }, "1"},
        {"PAS_OHR_XML", [](TLHC& l) { return l.AktualniPorostVzdy(); }, "D"},
        {"PAS_OHR_XML", [](TLHC& l) { l.AktualniPorostVzdy()->PAS_OHR = " -"; return l.AktualniPorostVzdy(); }, "D"},
        {"PAS_OHR_XML", [](TLHC& l) { l.AktualniPorostVzdy()->PAS_OHR = " a b"; return l.AktualniPorostVzdy(); }, "AB"},
        {"PLT_XML", [](TLHC& l) { l.AktualniBezlesiVzdy()->PLT = "***"; return l.AktualniBezlesiVzdy(); }, "0"},
        {"PLT_XML", [](TLHC& l) { l.AktualniBezlesiVzdy()->PLT = "   "; return l.AktualniBezlesiVzdy(); }, ""},
        {"PLT_XML", [](TLHC& l) { l.AktualniBezlesiVzdy()->PLT = " 12"; return l.AktualniBezlesiVzdy(); }, " 12"},
        // Urgencies in two values, compared exactly as stored.
        {"TV_NAL_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.TV_NAL = "4"; }); }, "1"},
        {"TO_NAL_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.TO_NAL = "3"; }); }, "0"},
        {"PRO_NAL_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.PRO_NAL = "7"; }); }, ""},
        {"TVYB_NAL_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.TVYB_NAL = " 1"; }); }, ""},
        {"TV_NAL_XML", [](TLHC& l) { return l.AktualniEtazVzdy(); }, ""},
        // Computed values.
        {"ZAKM_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.GetDrevinaMN(); }); }, "10"},
        {"ZAKM_XML", [](TLHC& l) { l.AktualniDrevinaVzdy(); return l.AktualniEtazVzdy(); }, "0"},
        {"ZAKM_XML", [](TLHC& l) { return Etaz(l, [](TEtaz& e) { e.VEK = 5; }); }, "0"},
        {"VYB_STR_XML", [](TLHC& l) { l.AktualniDrevinaVzdy()->VYB_STR = "V"; return l.AktualniDrevinaVzdy(); }, "99"},
        {"VYB_STRInt", [](TLHC& l) { l.AktualniDrevinaVzdy()->VYB_STR = "12"; return l.AktualniDrevinaVzdy(); }, "12"},
        {"VYB_STR_XML", [](TLHC& l) { l.AktualniDrevinaVzdy()->VYB_STR = "x"; return l.AktualniDrevinaVzdy(); }, "0"},
        {"LHC_KOD_XML", [](TLHC& l) { l.LHC_KOD = 123456; return &l; }, "123456"},
    };
    for (const TCteni& pripad : pripady) {
        // A fresh unit for each case, because several cases read the same property and would
        // otherwise see the values left by the one before.
        TLesniCelek jiny;
        TLHC* l = jiny.GetLHC();
        l->AktualniOddeleniVzdy()->SetODD(1);
        EXPECT_EQ(Cti(pripad.priprav(*l), pripad.vlastnost), pripad.ocekavano) << pripad.vlastnost;
    }
    // Checked once after the loop: no case may show a message, so reading empty or odd values has
    // to stay silent.
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(ExchangeForms, DecimalWritersParseIntoTheStoredField) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    // A nonzero start, so that the written 0 can be told from a write that did nothing.
    skupina->Plocha = 3;
    Zapis(skupina, "PSK_P_XML", "0");  // straight into the area: 0 is stored too
    EXPECT_EQ(skupina->Plocha, 0);
    // This writer and the next drop inner blanks before parsing: "1 234.5" becomes 1234.5 and "1
    // 5" becomes 15. TV_P_XML below does not.
    Zapis(skupina, "PSK_V_XML", "1 234.5");
    EXPECT_EQ(skupina->Vymera, 1234.5);
    Zapis(etaz, "ETAZ_PP_XML", "1 5");
    EXPECT_EQ(etaz->ETAZ_PP, 15);
    // The point is accepted although the decimal separator is a comma. The value also prepares the
    // next step: 1.25 has to be replaced by 0, not kept.
    Zapis(etaz, "TV_P_XML", "1.25");
    EXPECT_EQ(etaz->TV_P, 1.25);
    Zapis(etaz, "TV_P_XML", "1 5");  // blanks kept: no number
    EXPECT_EQ(etaz->TV_P, 0);
    // The comma is accepted too, and blanks around the number do no harm; only a blank inside it
    // spoils the text.
    Zapis(etaz, "TVYB_P_XML", " 2,5 ");
    EXPECT_EQ(etaz->TVYB_P, 2.5);
    // The writer fills a field of the storey itself, whereas the reader of the same name sums the
    // afforestation rows. Writing and reading are therefore not inverse here.
    Zapis(etaz, "ZAL_P_xml", "1.5");
    EXPECT_EQ(etaz->ZAL_P_TAXulozena, 1.5);
    // Text that is no number still counts as a successful write, since Zapis asserts it, and the
    // field ends as 0.
    Zapis(lhc, "VYCH_DO40_XML", "x");
    EXPECT_EQ(lhc->VYCH_DO40, 0);
}

TEST_F(ExchangeForms, CodeAndNumberWriters) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    // Stored three characters wide with the code in the middle; the reader strips the blanks, so
    // the exchange text is "1" again.
    Zapis(etaz, "ETAZ_XML", "1");
    EXPECT_EQ(etaz->ETAZ, " 1 ");
    // Stored as it comes. Only the reader reduces urgencies to two values, a stored "4" giving
    // "1", so a text that was read and written back does not restore the stored code.
    Zapis(etaz, "TV_NAL_XML", "7");
    EXPECT_EQ(etaz->TV_NAL, "7");
    Zapis(etaz, "ZAKM_XML", "0");
    EXPECT_EQ(etaz->ZAKM, 0);

    TDrevina* drevina = lhc->AktualniDrevinaVzdy();
    // The text 99 is kept as such and is not turned back into the "V" that reads as 99.
    Zapis(drevina, "VYB_STR_XML", "99");
    EXPECT_EQ(drevina->VYB_STR, "99");
    // The written relative site index is kept; the reader still computes its own.
    const std::string vypoctena = Cti(drevina, "BON_R");
    // Characters that are no digits are skipped, so "x3" gives 3. Both property names write the
    // same field.
    Zapis(drevina, "BON_R_XML", "x3");
    EXPECT_EQ(drevina->BON_Rulozena, 3);
    Zapis(drevina, "BON_R", "4");
    EXPECT_EQ(drevina->BON_Rulozena, 4);
    // Compared with the text taken before the two writes, neither of which may influence the
    // computed index.
    EXPECT_EQ(Cti(drevina, "BON_R"), vypoctena);

    TPoskozeni* poskozeni = lhc->AktualniPoskozeniVzdy();
    // The reverse of the reader's tens: 3 is stored as 30. POSKOZ_D_xml below is not scaled, so
    // "a12" is stored as 12.
    Zapis(poskozeni, "POSKOZ_R_xml", "3");
    EXPECT_EQ(poskozeni->POSKOZ_R, 30);
    Zapis(poskozeni, "POSKOZ_D_xml", "a12");
    EXPECT_EQ(poskozeni->POSKOZ_D, 12);

    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    Zapis(skupina, "EVL_KOD_XML", "11$12");
    EXPECT_EQ(Cti(skupina, "EVL_KOD_XML"), "11$12");
    // "0" is the exchange text for no code. Writing it clears the earlier codes, which shows in
    // the plain property: that one reads as empty, not as "0".
    Zapis(skupina, "EVL_KOD_XML", "0");
    EXPECT_EQ(Cti(skupina, "EVL_KOD_XML"), "0");
    EXPECT_EQ(Cti(skupina, "EVL_KOD"), "");
}

// The MZD text: empty unsets it; a text that is no integer is refused and changes nothing. A
// storey that must carry MZD and has none writes "0", or nothing when the run says so.
TEST_F(ExchangeForms, MzdTextOfStoreysThatMustCarryIt) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    Zapis(etaz, "MZD_xml", "25");
    EXPECT_EQ(etaz->MZD, 25);
    // The setter is called directly here, not by property name, and the check on the next line
    // shows that 25 survived the refused text.
    EXPECT_THROW(etaz->SetMZDs("2x"), rtl::EConvertError);
    EXPECT_EQ(etaz->MZD, 25);
    // Age decides only what is written out. The stored 25 stays and appears again once the storey
    // is 90.
    etaz->VEK = 10;
    EXPECT_EQ(Cti(etaz, "MZD_xml"), "");  // a young storey need not carry it
    etaz->VEK = 90;
    // The cases below mean something only for a storey that must carry MZD, so the test stops here
    // if this one need not.
    ASSERT_TRUE(etaz->GetMusiBytMZD());
    EXPECT_EQ(Cti(etaz, "MZD_xml"), "25");
    Zapis(etaz, "MZD_xml", "");
    // -1 marks an unset value, which keeps it apart from a real 0.
    EXPECT_EQ(etaz->MZD, -1);
    EXPECT_EQ(Cti(etaz, "MZD_xml"), "0");
    // The storey still has to carry MZD and still has none; the flag alone turns the "0" into an
    // empty text.
    StavModelu().VMzdNeexportovatMezeruJakoNuluAniKdyzMZDMusiByt = true;
    EXPECT_EQ(Cti(etaz, "MZD_xml"), "");
}

TEST_F(ExchangeForms, KindOfAfforestation) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    TZalesneni* radek = lhc->AktualniZalesneniVzdy();
    EXPECT_EQ(Cti(etaz, "ZAL_DRUH_xml"), "");  // "-" as made
    Zapis(etaz, "ZAL_DRUH_xml", "3");
    EXPECT_EQ(Cti(etaz, "ZAL_DRUH_xml"), "3");
    EXPECT_EQ(radek->ZAL_DRUH, "3");  // through the storey's writer
    // A text of blanks is accepted but changes nothing, unlike the MZD writer, where an empty text
    // unsets the value.
    Zapis(etaz, "ZAL_DRUH_xml", "  ");
    EXPECT_EQ(Cti(etaz, "ZAL_DRUH_xml"), "3");
}

// The stand's text lines in one text: "@$&" before lines 3, 4 and 6, a blank before the others.
TEST_F(ExchangeForms, StandTextLinesJoinedForPrint) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    EXPECT_EQ(Cti(porost, "POR_TEXT_Xml"), "");
    // Lines count from 0, so r3, r4 and r6 get the mark and r0 has nothing before it. The blanks
    // in " r0" and "r1 " are trimmed when joining; otherwise two blanks would stand between r0 and
    // r1.
    for (const char* radek : {" r0", "r1 ", "r2", "r3", "r4", "r5", "r6", "r7"}) porost->GetPOR_TEXT()->SetNextValue(radek);
    EXPECT_EQ(Cti(porost, "POR_TEXT_Xml"), "r0 r1 r2@$&r3@$&r4 r5@$&r6 r7");
    EXPECT_EQ(Cti(porost, "POR_TEXT_Vse"), "r0 r1 r2@$&r3@$&r4 r5@$&r6 r7");
    // Writing splits at every "@$&" and trims nothing: "a", " b" and, after the closing mark, an
    // empty third line.
    Zapis(porost, "POR_TEXT_Vse", "a@$& b@$&");
    EXPECT_EQ(porost->GetPOR_TEXT()->GetCount(), 3);
    EXPECT_EQ(porost->GetPOR_TEXT()->GetValue(1), " b");
    // An empty text leaves one empty line, not an empty list.
    Zapis(porost, "POR_TEXT_Xml", "");
    EXPECT_EQ(porost->GetPOR_TEXT()->GetCount(), 1);
    EXPECT_EQ(porost->GetPOR_TEXT_1Radek(), "");
}

TEST_F(ExchangeForms, SpecialStatusesJoinedOnceEach) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    EXPECT_EQ(Cti(porost, "ZVL_STATUT_XML"), "");
    EXPECT_EQ(porost->FindElementByName("ZvlStMN"), nullptr);  // reading made no set
    // 29 reads as 53 outside the customer's export.
    Zapis(porost, "ZVL_STATUT_XML", " 29$53$4 ");
    // All three codes are stored, as 53, 53 and 4; repeats are dropped only on reading. The second
    // element therefore gives an empty text of its own, its 53 having been given by the first.
    ASSERT_EQ(porost->GetZvlStMN()->GetCount(), 3);
    EXPECT_EQ(Cti(porost, "ZVL_STATUT_XML"), "53$4");
    EXPECT_EQ(Cti(porost->GetZvlStMN()->GetElement(1), "ZVL_STATUT_XML"), "");
    // A blank text empties the set that the earlier write made.
    Zapis(porost, "ZVL_STATUT_XML", " ");
    EXPECT_EQ(porost->GetZvlStMN()->GetCount(), 0);
}

// Writing a cadastre, forester or owner adds it to the unit's code lists once.
TEST_F(ExchangeForms, WritersRegisterCodeListEntries) {
    TCiselQuira* kontejner = celek.CiselQuira();
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    TBezlesi* bezlesi = lhc->AktualniBezlesiVzdy();
    Zapis(skupina, "KU_KOD_xml", "612345");
    // Another element and another property name, yet the same code: the cadastre list must still
    // hold a single entry. The fields keep the code as a number, the list entry as text.
    Zapis(bezlesi, "KATUZE_KOD", "612345");
    EXPECT_EQ(skupina->KU_KOD, 612345);
    EXPECT_EQ(bezlesi->KU_KOD, 612345);
    ASSERT_EQ(kontejner->GetKatastryMN()->GetCount(), 1);
    EXPECT_EQ(As<TKodPopis>(kontejner->GetKatastryMN()->GetElement(0))->Kod, "612345");

    testsupport::MemoryDatabase tabulky;
    // The forester's licence number is looked up by code in this table. It has no column for a
    // name, and the entry's JMENO then carries the licence number as well.
    celek.GetCiselnik()->NastavTabulku(
        "tb_OLH", tabulky.Table("OLH", {{"Kod", db::ftString, 5}, {"OLH_LIC", db::ftString, 20}}, {{"7", "L-77"}}));
    TPorost* porost = lhc->AktualniPorostVzdy();
    Zapis(porost, "OLH_XML", "7");
    // Repeated on purpose: the second write must find the entry made by the first.
    Zapis(porost, "OLH_XML", "7");
    EXPECT_EQ(porost->OLH_98, "7");
    ASSERT_EQ(kontejner->GetOLHMN()->GetCount(), 1);
    auto* olh = As<TOLH>(kontejner->GetOLHMN()->GetElement(0));
    EXPECT_EQ(olh->KOD, "7");
    EXPECT_EQ(olh->CIS_LIC, "L-77");
    EXPECT_EQ(olh->JMENO, "L-77");
}

// The unit code for the state administration and for the customer, through the customer's
// table in the programs' own folder.
struct ExchangeUnitCode : ExchangeForms {
    fs::path programy = testsupport::ScratchDir();
    ExchangeUnitCode() {
        fs::create_directories(programy / "Ciselnik");
        os::SetApplicationDir(programy.string() + "/");
    }
    // The application folder is set for the whole process, so it must not go on pointing at this
    // scratch folder in later tests.
    ~ExchangeUnitCode() override { os::SetApplicationDir(""); }
    // Each row holds the state code first and the customer's code second.
    void Tabulka(const char* soubor, const std::vector<std::vector<db::Value>>& radky) {
        testsupport::MakeTable("", (programy / "Ciselnik" / soubor).string(),
                               {{"LHC_KOD", db::ftInteger}, {"LHC_KOD_QVT", db::ftInteger}}, {}, radky);
    }
    // Compared word for word, and the same text is expected for either direction of the export. It
    // names LHC_QVT.DB even when the state code was wanted.
    static constexpr const char* kChyba =
        "V tabulce \"\\ciselnik\\LHC_QVT.DB\" není uveden LHC_KOD A LHC_KOD_QVT exportovaného LHC. V XML "
        "bude uveden LHC_KOD pro státní správu.";
};

TEST_F(ExchangeUnitCode, LookedUpInTheCustomersTable) {
    // The two tables pair 567890 with different customer codes, 1234 and 4321, so each result
    // shows which table was read: this one for the state export, LHC_QVT.DB for the customer's.
    Tabulka("lhc_ssl_qvt.db", {{567890, 1234}, {600000, 99}});
    Tabulka("LHC_QVT.DB", {{567890, 4321}});
    lhc->LHC_KOD = 1234;
    EXPECT_EQ(Cti(lhc, "LHC_KOD_XML"), "567890");
    // 100000 and 99999 lie on either side of the border between the two kinds of code. Each is
    // returned unchanged when it already is the kind wanted; 1234 and 567890 had to be looked up.
    lhc->LHC_KOD = 100000;  // a state code as it is
    EXPECT_EQ(Cti(lhc, "LHC_KOD_XML"), "100000");
    lhc->ExportProQVT = true;
    lhc->LHC_KOD = 567890;
    EXPECT_EQ(Cti(lhc, "LHC_KOD_XML"), "4321");
    lhc->LHC_KOD = 99999;  // a customer code as it is
    EXPECT_EQ(Cti(lhc, "LHC_KOD_XML"), "99999");
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

TEST_F(ExchangeUnitCode, AMissingTableOrRecordGivesTheUnitCodeAfterTheMessage) {
    // A code below 100000 needs the lookup for the state export, and no table has been made yet.
    lhc->LHC_KOD = 1234;
    EXPECT_EQ(Cti(lhc, "LHC_KOD_XML"), "1234");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.LastText(), kChyba);

    Tabulka("LHC_QVT.DB", {{567890, 4321}});
    lhc->ExportProQVT = true;
    // Now the table exists but has no row for 500000. The outcome is the same: the unit's own code
    // and one more message.
    lhc->LHC_KOD = 500000;
    EXPECT_EQ(Cti(lhc, "LHC_KOD_XML"), "500000");
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.LastText(), kChyba);
}

// Every exchange text reads the same after a model file round trip of the element (the owner
// name aside, which comes from the code tables).
TEST_F(ExchangeForms, ModelFileKeepsTheExchangeTexts) {
    const fs::path dir = testsupport::ScratchDir();
    // The elements are made on their own, outside any unit, with values whose exchange text
    // differs from what is stored, such as 0.125, "***" or "V".
    auto etaz = std::make_unique<TEtaz>();
    etaz->TV_P = 0.125;
    etaz->TO_NAL = "4";
    etaz->ETAZ_PS = 2.5;
    etaz->ZAKM = 7;
    auto skupina = std::make_unique<TPorostniSkupinaMoje>();
    skupina->Vymera = 1.2;
    skupina->PLT = "***";
    skupina->KU_KOD = 612345;
    Zapis(skupina.get(), "EVL_KOD_XML", "11$12");
    auto porost = std::make_unique<TPorostMoje>();
    porost->PAS_OHR = "a";
    porost->SetPOR_TEXT_Vse("první řádek@$&druhý");
    Zapis(porost.get(), "ZVL_STATUT_XML", "4$29");
    auto drevina = std::make_unique<TDrevina>();
    drevina->VYB_STR = "V";
    drevina->PLOCHA_DREVINY = 0.333;
    auto jednotka = std::make_unique<TLHCMoje>();
    // Already a state code, so reading LHC_KOD_XML needs no table and shows no message, which the
    // last check of the test relies on.
    jednotka->LHC_KOD = 100001;
    jednotka->MVYCH_DO40 = 3.25;

    // The list type is spelled out because the pointers are of different classes and no common
    // type could be deduced.
    for (TElement* e : std::initializer_list<TElement*>{etaz.get(), skupina.get(), porost.get(), drevina.get(),
                                                          jednotka.get()}) {
        std::vector<std::pair<std::string, std::string>> texty;
        TClass trida = e->ClassType();
        // Goes through the class's own property list, so a new exchange property with a reader is
        // covered without a change here. The ending is spelled in three ways, and each has to be
        // matched.
        for (int i = 0; i < trida->PropCount(); ++i) {
            const TPropInfo* prop = trida->PropAt(i);
            const std::string& jmeno = prop->Name();
            const bool vymenny = jmeno.ends_with("_XML") || jmeno.ends_with("_xml") || jmeno.ends_with("_Xml");
            if (vymenny && prop->HasReader() && jmeno != "MAJ_NAZ_xml")
                texty.emplace_back(jmeno, GetPropertyValueText(e, prop));
        }
        // Without this, a class with no matching property would pass with nothing compared.
        ASSERT_FALSE(texty.empty());
        const std::string soubor = (dir / (e->ClassName() + ".qrm")).string();
        UlozMnozinuDoSouboru(e, soubor, 0);
        // The loaded element belongs to the caller, hence the unique_ptr. Its texts are compared
        // with those taken before saving.
        std::unique_ptr<TElement> nacteny(NactiPrvekZeSouboru(soubor, true));
        ASSERT_NE(nacteny, nullptr);
        for (const auto& [jmeno, text] : texty)
            EXPECT_EQ(GetPropertyValueByName(nacteny.get(), jmeno), text) << e->ClassName() << "." << jmeno;
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
}

}  // namespace
