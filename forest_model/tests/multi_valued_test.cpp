// Multi-valued attributes of areal elements and stands, and the composite nature-protection text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "code_tables/code_tables.h"
#include "data_sources/forest_unit.h"
#include "forest_model/element_files.h"
#include "forest_model/lhc.h"
#include "test_support/memory_tables.h"
#include "framework/core/properties.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;

namespace {

// A group in compartment 7 whose attributes are mostly written and read by property name, so the
// tests cover the text forms as well as the sets behind them.
struct MultiValued : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    ui::ScriptedServices ui;
    testsupport::MemoryDatabase tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    TPorostniSkupina* skupina = nullptr;
    // Makes each table name in the memory database unique, so a test can set the same code table
    // twice: "tb_PO" is first stored as "tb_PO2" and later as "tb_PO8".
    int vytvoreno = 0;
    MultiValued() {
        lhc->AktualniOddeleniVzdy()->SetODD(7);
        skupina = lhc->AktualniPorostniSkupinaVzdy();
    }
    std::string Cti(TElement* e, const char* jmeno) { return GetPropertyValueByName(e, jmeno); }
    // Returns void because ASSERT_TRUE needs that. A failed write leaves only this helper; the
    // test itself goes on and is marked as failed.
    void Zapis(TElement* e, const char* jmeno, const std::string& hodnota) {
        ASSERT_TRUE(SetPropertyByName(e, jmeno, hodnota)) << jmeno;
    }
    // A code table Kod -> POPIS.
    void Ciselnik(const std::string& nazev, const std::vector<std::pair<int, std::string>>& radky) {
        std::vector<std::vector<db::Value>> hodnoty;
        for (const auto& [kod, popis] : radky) hodnoty.push_back({kod, popis});
        celek.GetCiselnik()->NastavTabulku(nazev, tabulky.Table(nazev + std::to_string(++vytvoreno),
                                                                  {{"Kod", db::ftInteger}, {"POPIS", db::ftString, 40}},
                                                                  hodnoty));
    }
    // Counts the direct children with this name. A lookup by name would not reveal a second set of
    // the same name.
    static int Pocet(TEntity* e, const char* jmeno) {
        int n = 0;
        for (int i = 0; i < e->GetCount(); ++i) n += e->GetElement(i)->GetName() == jmeno;
        return n;
    }
};

// Gives the codes in the order in which the set holds them, so the comparisons check the order
// too.
std::vector<std::int32_t> Kody(TNasobny_LongIntMN* sada) {
    std::vector<std::int32_t> kody;
    for (int i = 0; i < sada->GetCount(); ++i) kody.push_back(As<TNasobny_LongInt>(sada->GetElement(i))->CISLO_LongInt);
    return kody;
}

TEST_F(MultiValued, CodeListIsReplacedOnlyWhenItDiffers) {
    // Spaces around the slash are dropped.
    Zapis(skupina, "EVL_KODLom", "11 / 12");
    TNasobny_LongIntMN* evl = skupina->EVL_KODmn();
    EXPECT_EQ(Kody(evl), (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(evl->GetElement(1)->GetName(), "NasLongInt 12");
    // Remembers the element itself. After the same codes are written again it must still be this
    // object, which shows that the set was compared and not rebuilt.
    const TElement* prvni = evl->GetElement(0);
    Zapis(skupina, "EVL_KODLom", "11/12");
    EXPECT_EQ(evl->GetElement(0), prvni);
    EXPECT_EQ(Cti(skupina, "EVL_KOD"), "11$12");
    EXPECT_EQ(Cti(skupina, "EVL_KOD_XML"), "11$12");
    // The sign at the end makes no third, empty code.
    Zapis(skupina, "NPP_KOD", "3$4$");
    EXPECT_EQ(Cti(skupina, "NPP_KODLom"), "3/4");
    Zapis(skupina, "EVL_KODLom", "");
    EXPECT_EQ(evl->GetCount(), 0);
    // The XML form writes an empty list as "0", and reading "0" back gives an empty list again. A
    // code 0 therefore cannot be carried in this form.
    EXPECT_EQ(Cti(skupina, "EVL_KOD_XML"), "0");
    Zapis(skupina, "NPP_KOD_XML", "0");
    EXPECT_EQ(Cti(skupina, "NPP_KOD"), "");
    // Each set is one child under its own name.
    EXPECT_EQ(Pocet(skupina, "EVL_KODmn"), 1);
    EXPECT_EQ(Pocet(skupina, "NPP_KODmn"), 1);
    // The NPR set was not used, so it must not exist: sets are made on first use, and looking one
    // up by name does not make it.
    EXPECT_EQ(skupina->FindElementByName("NPR_KODmn"), nullptr);
}

TEST_F(MultiValued, OwnerNumbersAreAlwaysRebuilt) {
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_XML"), "0");
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_Lom"), "");
    Zapis(bzl, "CISLO_TEL_XML", "3$4");
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_Lom"), "3/4");
    // The three names are views of one set, differing in the separator or in the kind of element
    // they are meant for.
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_BZL"), "3/4");
    // The old element is freed and a new one may lie at its address; its number is never reused.
    const std::int32_t prvni = ReferenceNumberOf(bzl->GetNasobny_VlastnikMN()->GetElement(0));
    // The same numbers again, yet the elements are new. Unlike the code lists, the owner set is
    // not compared before it is replaced.
    Zapis(bzl, "CISLO_TEL_Lom", "3/4");
    EXPECT_NE(ReferenceNumberOf(bzl->GetNasobny_VlastnikMN()->GetElement(0)), prvni);
    Zapis(bzl, "CISLO_TEL_XML", "0");
    // For owners "0" is a number like any other and gives one element, whereas in the code lists
    // the same text means an empty list.
    EXPECT_EQ(bzl->GetNasobny_VlastnikMN()->GetCount(), 1);
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_Lom"), "0");

    // This word is a command, not a number: it empties the set, so the two additions start from
    // nothing. The repeated 5 is taken once, and a text of spaces is ignored.
    Zapis(bzl, "PridejCislo_TEL", "VymazVse");
    for (const char* cislo : {"5", "5"}) Zapis(bzl, "PridejCislo_TEL", cislo);
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_XML"), "5");
    Zapis(bzl, "PridejCislo_TEL", "   ");
    EXPECT_EQ(Cti(bzl, "CISLO_TEL_XML"), "5");
    Zapis(bzl, "PridejCislo_TEL", "VymazVse");
    EXPECT_EQ(bzl->GetNasobny_VlastnikMN()->GetCount(), 0);
}

TEST_F(MultiValued, ZeroCodeAddedFromAnEmptyTextIsRemovedWithoutMakingOtherSets) {
    // An empty text is taken as code 0, so the "0" after it is already a repeat, and the set holds
    // 0 and 8.
    skupina->EVL_KODmn()->PridejCislo("");
    skupina->EVL_KODmn()->PridejCislo("0");
    skupina->EVL_KODmn()->PridejCislo("8");
    EXPECT_EQ(Kody(skupina->EVL_KODmn()), (std::vector<std::int32_t>{0, 8}));
    // Called on the stand, it reaches the sets of the elements in it. It may only look for
    // existing sets, as the checks for the NPP and NPR ones show.
    lhc->AktualniPorostVzdy()->OdstranNuloveKody();
    EXPECT_EQ(Kody(skupina->EVL_KODmn()), std::vector<std::int32_t>{8});
    EXPECT_EQ(skupina->FindElementByName("NPP_KODmn"), nullptr);
    EXPECT_EQ(skupina->FindElementByName("NPR_KODmn"), nullptr);
    skupina->EVL_KODmn()->PridejCislo("VymazVse");
    EXPECT_EQ(skupina->EVL_KODmn()->GetCount(), 0);
}

TEST_F(MultiValued, CompositeProtectionTextReadsAndParsesEveryCode) {
    Zapis(skupina, "EVL_KODLom", "11/12");
    skupina->PO_KOD = 5;
    // Codes equal to 0 are left out, several codes of one kind are joined by a slash, and every
    // part ends with "; ". The telvra form lists only the labels.
    EXPECT_EQ(Cti(skupina, "OCHR_PRIR"), "EVL:11/12; PO:5; ");
    EXPECT_EQ(skupina->GetOCHR_PRIR_telvra(), "EVL PO ");

    // "NP:" is not found in "NPP:", nor "PR:" in "NPR:"; a missing label clears its code.
    Zapis(skupina, "OCHR_PRIR", "NPP:7; PR:1");
    EXPECT_EQ(skupina->PO_KOD, 0);
    EXPECT_EQ(skupina->NP_KOD, 0);
    EXPECT_EQ(Cti(skupina, "NPP_KODLom"), "7");
    EXPECT_EQ(Cti(skupina, "NPR_KODLom"), "");
    EXPECT_EQ(skupina->PR_KOD, 1);
    EXPECT_EQ(Cti(skupina, "EVL_KODLom"), "");

    // All eleven labels in the order in which they are written out, so the text must come back
    // unchanged.
    const std::string vse = "EVL:1/2; PO:3; CHKO:4; CHKO-Z:5; NP:6; NP-Z:7; NPP:8; NPR:9/10; PP:11; PR:12; SCHU:13; ";
    Zapis(skupina, "OCHR_PRIR", vse);
    EXPECT_EQ(Cti(skupina, "OCHR_PRIR"), vse);
    // One line per code: eleven labels, with one more for the second EVL code and one for the
    // second NPR code, make 13.
    EXPECT_EQ(skupina->GetOCHR_PRIR_pocet_RadkuProTisk(), 13);
    skupina->VymazOchranuPrirody();
    EXPECT_EQ(Cti(skupina, "OCHR_PRIR"), "");
    EXPECT_EQ(skupina->GetOCHR_PRIR_telvra(), "");

    // Zones count as lines of their own.
    Zapis(skupina, "OCHR_PRIR", "EVL:1/2; CHKO:2; CHKO-Z:3; ");
    // Two EVL codes, the CHKO code and its zone: 2 + 1 + 1 = 4.
    EXPECT_EQ(skupina->GetOCHR_PRIR_pocet_RadkuProTisk(), 4);
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    Zapis(bzl, "OCHR_PRIR_BZL", "CHKO:2; CHKO-Z:3");
    // The text was written without the last separator and comes back with it, since it is put
    // together anew from the codes.
    EXPECT_EQ(Cti(bzl, "OCHR_PRIR"), "CHKO:2; CHKO-Z:3; ");
}

TEST_F(MultiValued, ProtectionNamesAndCheckUseTheCodeTables) {
    // Each table has a row for 0 because unset codes are checked too; without it an untouched
    // group would already report a fault.
    Ciselnik("tb_EVL", {{11, "Údolí"}, {0, "-"}});
    Ciselnik("tb_PO", {{0, "-"}, {3, "Boletice"}});
    Ciselnik("tb_CHKO", {{0, "-"}, {2, "Šumava"}});
    for (const char* t : {"tb_ZONA", "tb_NP", "tb_PP", "tb_PR"}) Ciselnik(t, {{0, "-"}});
    EXPECT_EQ(skupina->GetChybaVOchrPrir(), "");
    skupina->PO_KOD = 5;
    EXPECT_EQ(skupina->GetChybaVOchrPrir(), "  PO=5 ,kod není v poradku.");
    skupina->PO_KOD = 3;
    skupina->CHKO_KOD = 2;
    skupina->CHKO_Z_KOD = 1;
    Zapis(skupina, "EVL_KODLom", "11/13");
    // The zone table knows only 0, so zone 1 is reported, and of the two EVL codes only 13. The
    // faults come in the order of the checks, not of the writes.
    EXPECT_EQ(skupina->GetChybaVOchrPrir(), "  CHKO_Z=1 ,kod není v poradku.  EVL=13 ,kod není v poradku.");
    // Each name ends with "@$&". A code missing from its table appears as "*zz2*" and its number,
    // but the zone within the CHKO line shows its number directly, so it needs no row in the zone
    // table.
    EXPECT_EQ(skupina->GetOCHR_PRIR_Nazvy(),
              "Evropsky významná lokalita: Údolí@$&Evropsky významná lokalita: *zz2*13@$&Ptačí oblast: Boletice@$&"
              "Chráněná krajinná oblast: Šumava  1.zóna @$&");
    EXPECT_EQ(Cti(skupina, "CHKO_Z_Nazev"), "*zz2*1");
    std::string nazev;
    // The index counts from 0, so this is the name of code 11.
    skupina->EVL_NazevIndexem(0, nazev);
    EXPECT_EQ(nazev, "Údolí");

    // A code 0 is looked up as well.
    Ciselnik("tb_PO", {{3, "Boletice"}});
    skupina->PO_KOD = 0;
    // Pos counts from 1, so the PO fault must open the text. The faults left over from the CHKO
    // zone and EVL may follow it.
    EXPECT_EQ(rtl::Pos("  PO=0 ,kod není v poradku.", skupina->GetChybaVOchrPrir()), 1);
    // Contractual protection comes from the code-list container: "*" without one.
    skupina->SCHU_KOD = 4;
    EXPECT_EQ(Cti(skupina, "SCHU_Nazev"), "*");
}

TEST_F(MultiValued, StatusWrittenFurtherOnFillsTheOnesBeforeWithZero) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    Zapis(porost, "ZVL_STATUT", " ");
    // A blank status written to an empty stand makes no element.
    EXPECT_EQ(porost->GetZvlStMN()->GetCount(), 0);
    // The third place can exist only when the first two do, so they are filled with 0. The later
    // writes to places 2 and 1 replace those zeros and leave the 7 alone.
    Zapis(porost, "ZVL_STATUT3", "7");
    EXPECT_EQ(Cti(porost, "ZVL_STATUTLom"), "0/0/7");
    EXPECT_EQ(Cti(porost, "ZVL_STATUT2"), "0");
    EXPECT_EQ(porost->GetZvlStMN()->GetElement(2)->GetName(), "ZVLST 7");
    Zapis(porost, "ZVL_STATUT2", "5");
    Zapis(porost, "ZVL_STATUT", "1");
    EXPECT_EQ(Cti(porost, "ZVL_STATUTMezery"), "1 5 7");

    porost->GetZvlStMN()->ZrusVsechnyPrvky();
    // Values are trimmed before they are compared, so " 2 " and "2" are one status and two
    // elements remain.
    for (const char* s : {" 2 ", "2", "6"}) Zapis(porost, "ZVL_ST_Pridej", s);
    EXPECT_EQ(Cti(porost, "ZVL_STATUTLom"), "2/6");
    // A place beyond the end reads as an empty text, whereas a filled-up place reads as "0".
    EXPECT_EQ(Cti(porost, "ZVL_STATUT3"), "");
    EXPECT_TRUE(porost->ExistujeZvlSt(" 6"));
    EXPECT_FALSE(porost->ExistujeZvlSt("7"));
}

TEST_F(MultiValued, StatusNumbersAndTheCustomerForm) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    Zapis(porost, "ZVL_STATUT", "29");
    TZvlSt* status = porost->GetZvlStMN()->GetZvlSt();
    EXPECT_EQ(Cti(status, "ZVL_STATUT_P"), "53");
    // The flag is looked up when the property is read: the same status gives "53" before it is set
    // and its own "29" after.
    lhc->ExportProQVT = true;
    EXPECT_EQ(Cti(status, "ZVL_STATUT_P"), "29");
    // The codes 2, 6, 10 and 11 come out lowered by 50, for example 2 - 50 = -48, while 7 and 53
    // keep their number. The loop runs with the export flag still set.
    for (auto [kod, cislo] : std::vector<std::pair<const char*, int>>{{"2", -48}, {"6", -44}, {"10", -40}, {"11", -39}, {"7", 7}, {"53", 53}}) {
        status->SetZVL_STATUT(kod);
        EXPECT_EQ(status->GetCisloZvlStInduktDopredu(), cislo) << kod;
    }
}

TEST_F(MultiValued, StandWritesReachEveryArealElement) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    TJinyPozemek* jp = lhc->AktualniJinyPozemekVzdy();
    Zapis(porost, "CHKO_Z_POR", "3");
    Zapis(porost, "CIS_TELpor", "8/9");
    // The zone cannot be read back through the stand, so the values are checked on the elements.
    // The owner numbers, written with a slash, are read there with "$".
    EXPECT_EQ(Cti(porost, "CHKO_Z_POR"), "0");
    for (TLesniPlosnyPrvek* p : std::vector<TLesniPlosnyPrvek*>{skupina, bzl, jp}) {
        EXPECT_EQ(p->CHKO_Z_KOD, 3) << p->GetName();
        EXPECT_EQ(p->GetCISLO_TEL_XML(), "8$9") << p->GetName();
    }
}

// A model file read back holds every list once: the file's sets take the place of those its
// stored lists made meanwhile.
TEST_F(MultiValued, ModelFileKeepsEachListOnce) {
    const fs::path dir = fs::path(QUIRA_TEST_OUTPUT_DIR) / "multi_valued";
    // Files left by an earlier run must not be read in place of the ones written now.
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto psk = std::make_unique<TPorostniSkupinaMoje>();
    auto bzl = std::make_unique<TBezlesi>();
    auto porost = std::make_unique<TPorostMoje>();
    // NPP stands before PO here on purpose: the text read from the file has PO first, which shows
    // that it is built from the codes and not stored as written.
    SetPropertyByName(psk.get(), "OCHR_PRIR", "EVL:11/12; NPP:4; PO:5; ");
    SetPropertyByName(psk.get(), "CISLO_TEL_XML", "3$4");
    SetPropertyByName(bzl.get(), "CISLO_TEL_BZL", "6/7");
    SetPropertyByName(porost.get(), "ZVL_STATUT2", "8");

    for (TElement* e : std::initializer_list<TElement*>{psk.get(), bzl.get(), porost.get()}) {
        // The class name keeps the three files apart.
        const std::string soubor = (dir / (e->ClassName() + ".qrm")).string();
        UlozMnozinuDoSouboru(e, soubor, 0);
        // Stops before the reading if the save reported anything, so a failure is not blamed on
        // the wrong step.
        ASSERT_TRUE(ui.shown.empty()) << ui.LastText();
        // The reader hands over ownership of the new element, and the pointer frees it at the end
        // of each pass.
        std::unique_ptr<TElement> nacteny(NactiPrvekZeSouboru(soubor, true));
        ASSERT_NE(nacteny, nullptr);
        EXPECT_TRUE(ui.shown.empty()) << ui.LastText();
        auto* entita = As<TEntity>(nacteny.get());
        // As gives null for another class, so the element's own type picks the branch.
        if (auto* s = As<TPorostniSkupina>(nacteny.get())) {
            EXPECT_EQ(s->GetOCHR_PRIR(), "EVL:11/12; PO:5; NPP:4; ");
            EXPECT_EQ(s->GetCISLO_TEL_Lom(), "3/4");
            EXPECT_EQ(Kody(s->EVL_KODmn()), (std::vector<std::int32_t>{11, 12}));
            // The values alone could look right with a doubled list, because a lookup by name may
            // stop at the first one. Hence the children are counted.
            for (const char* jmeno : {"EVL_KODmn", "NPP_KODmn", "CISLO_TELmn"}) EXPECT_EQ(Pocet(entita, jmeno), 1) << jmeno;
        } else if (auto* b = As<TBezlesi>(nacteny.get())) {
            EXPECT_EQ(b->GetCISLO_TEL_Lom(), "6/7");
            EXPECT_EQ(Pocet(entita, "CISLO_TELmn"), 1);
        } else {
            auto* p = As<TPorost>(nacteny.get());
            ASSERT_NE(p, nullptr);
            // Only the second place was written, so the 0 that filled the first must survive the
            // file as well.
            EXPECT_EQ(p->GetZVL_STATUTLom(), "0/8");
            EXPECT_EQ(Pocet(entita, "ZvlStMN"), 1);
        }
    }
}

}  // namespace
