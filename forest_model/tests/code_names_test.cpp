// Code-table names of the model's coded values.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "code_tables/code_list_container.h"
#include "code_tables/code_tables.h"
#include "code_tables/tests/code_table_dir.h"
#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "framework/core/properties.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/memory_tables.h"

namespace {

// No program-wide code tables while it lives.
struct TBezCiselniku {
    // Initialised before the constructor body runs, so it holds the earlier tables by the time
    // they are set to nil. The destructor puts them back when the scope ends, even if an assertion
    // leaves it early.
    tciselnik* predtim = VychoziCiselnik();
    TBezCiselniku() { NastavVychoziCiselnik(nullptr); }
    ~TBezCiselniku() { NastavVychoziCiselnik(predtim); }
};

struct CodeNames : ::testing::Test {
    static void SetUpTestSuite() { RegisterForestClasses(); }
    // No code tables but the test's own (the build's shipped ones lie beside the test program).
    code_tables_test::TSlozkaProgramu programy{false};
    ui::ScriptedServices ui;
    // Declared before celek and therefore destroyed after it: the code tables of celek are handed
    // tables made by this database.
    testsupport::MemoryDatabase tabulky;
    TLesniCelek celek;
    TLHC* lhc = celek.GetLHC();
    // Goes into the name of each memory table, so replacing a code table within a test gives the
    // database a new name, such as tb_posk1 and then tb_posk2.
    int vytvoreno = 0;

    CodeNames() { lhc->AktualniOddeleniVzdy()->SetODD(7); }

    // A code table of text fields; the first row holds the field names.
    void Tabulka(tciselnik* ciselnik, const std::string& nazev, const std::vector<std::vector<std::string>>& radky) {
        // Row 0 supplies the fields and the data starts at row 1, so radky must hold at least the
        // heading row. {{"Kod", "POPIS"}, {"x", "jiný"}} gives two text fields and one record.
        std::vector<db::TFieldDef> pole;
        for (const std::string& p : radky[0]) pole.push_back({p, db::ftString, 40});
        std::vector<std::vector<db::Value>> hodnoty;
        for (std::size_t i = 1; i < radky.size(); ++i) hodnoty.emplace_back(radky[i].begin(), radky[i].end());
        // The code list knows the table by its plain name; the numbered name exists only in the
        // memory database. A later call with the same nazev replaces the table.
        ciselnik->NastavTabulku(nazev, tabulky.Table(nazev + std::to_string(++vytvoreno), pole, hodnoty));
    }
    void Tabulka(const std::string& nazev, const std::vector<std::vector<std::string>>& radky) {
        Tabulka(celek.GetCiselnik(), nazev, radky);
    }
    // Maps the letter in a table row to the current element of that class. A letter not listed
    // gives nullptr, which the tests would pass straight on to the property access, so a new row
    // needs its letter here.
    TElement* Prvek(char trida) {
        switch (trida) {
            case 'D': return lhc->AktualniDrevinaVzdy();
            case 'Z': return lhc->AktualniZalesneniVzdy();
            case 'K': return lhc->AktualniPoskozeniVzdy();
            case 'E': return lhc->AktualniEtazVzdy();
            case 'P': return lhc->AktualniPorostVzdy();
            case 'S': return lhc->AktualniPorostniSkupinaVzdy();
            case 'B': return lhc->AktualniBezlesiVzdy();
            case 'J': return lhc->AktualniJinyPozemekVzdy();
            case 'O': return lhc->AktualniOstatniVzdy();
        }
        return nullptr;
    }
    // Reads through the published properties, so numbers and truth values come back as text, such
    // as "0" or "False".
    static std::string Cti(TElement* e, const char* jmeno) { return GetPropertyValueByName(e, jmeno); }
    static void Zapis(TElement* e, const char* jmeno, const std::string& hodnota) {
        // A fatal assertion leaves only this helper; the calling test carries on with the old
        // value.
        ASSERT_TRUE(SetPropertyByName(e, jmeno, hodnota)) << jmeno;
    }
};

// One coded value: where its code is written, the code looked up, the table and its fields.
struct TPripad {
    // The letter understood by Prvek.
    char trida;
    const char* vlastnost;
    const char* kodVlastnost;
    const char* zapsano;
    // Differs from zapsano where the model changes the code before the lookup: " A " is trimmed to
    // "A", "0/1" loses its slash and becomes "01", and the forest area "5" is padded to " 5".
    const char* hledano;
    const char* tabulka;
    // The defaults serve the rows that end after the table name; the species and manager rows name
    // their own fields.
    const char* klic = "Kod";
    const char* pole = "POPIS";
};

// Integer codes are written as 0, which is looked up as "0"; trimmed codes carry blanks; codes
// taken as stored keep a leading blank.
const TPripad kPripady[] = {
    {'D', "DR_PUVOD_nazev", "DR_PUVOD", " A ", "A", "Tb_puvod"},
    {'D', "DR_NAZ", "DR_ZKR", "SM", "SM", "tb_DrevCis", "CKOD", "POPIS_CS"},
    {'D', "DR_ZKR_nazev", "DR_ZKR", "SM", "SM", "tb_DrevCis", "CKOD", "POPIS_CS"},
    {'D', "Nazev_nemecky", "DR_ZKR", "SM", "SM", "tb_DrevCis", "CKOD", "POP_NEMEC"},
    {'D', "IMISE_nazev", "IMISE", "0/1", "01", "tb_imise98"},
    {'D', "GEN_KLAS_nazev", "GEN_KLAS", " B ", "B", "tb_genKl"},
    {'D', "GEN_PUVOD_NAZEV", "GEN_PUVOD", "0", "0", "tb_Gen_PUV"},
    {'S', "KVAL_P_nazev", "KVAL_P", "0", "0", "tb_Kval_P"},
    {'B', "KVAL_P_BZL_nazev", "KVAL_P", "3", "3", "tb_Kval_P"},
    {'J', "KVAL_P_JP_nazev", "KVAL_P", "4", "4", "tb_Kval_P"},
    {'S', "PLT_nazev", "PLT", " 1a", " 1a", "tb_PLT"},
    {'S', "LVS_Nazev", "LVS", "0", "0", "tb_LVS"},
    {'S', "PO_Nazev", "PO_KOD", "0", "0", "tb_PO"},
    {'S', "CHKO_Nazev", "CHKO_KOD", "0", "0", "tb_CHKO"},
    {'S', "CHKO_Z_Nazev", "CHKO_Z_KOD", "0", "0", "tb_ZONA"},
    {'S', "NP_Nazev", "NP_KOD", "0", "0", "tb_NP"},
    {'S', "NP_Z_Nazev", "NP_Z_KOD", "0", "0", "tb_ZONA"},
    {'S', "PP_Nazev", "PP_KOD", "0", "0", "tb_PP"},
    {'S', "PR_Nazev", "PR_KOD", "0", "0", "tb_PR"},
    {'B', "BZL_DRUH_nazev", "BZL_DRUH", " 2 ", "2", "TB_Cis_Bezl"},
    {'J', "JP_DRUH_nazev", "JP_DRUH", " 3 ", "3", "TB_Cis_Jine"},
    {'O', "OP_DRUH_nazev", "OP_DRUH", " 4 ", "4", "TB_Cis_Ost"},
    {'J', "DRUH_POZ_JP_nazev", "DRUH_POZ_JP", " 10", " 10", "tb_Druh_poz"},
    {'P', "DRUH_POZ_nazev", "DRUH_POZ", " 11", " 11", "tb_Druh_poz"},
    {'P', "LES_OBL_nazev", "LES_OBL", "5", " 5", "tb_LeOb98"},
    {'P', "LES_PODOBL_nazev", "LES_PODOBL", "6", " 6", "tb_Podob"},
    {'P', "OLH_LIC", "OLH_98", "L1", "L1", "tb_OLH", "Kod", "OLH_LIC"},
    {'P', "OLH_PRAV_TIT", "OLH_98", "L1", "L1", "tb_OLH", "Kod", "OLH_PRAV_TIT"},
    {'P', "OLH_ID", "OLH_98", "L1", "L1", "tb_OLH", "Kod", "OLH_ID"},
    {'S', "HOSP_ZP_Nazev", "HOSP_ZP", "0", "0", "tb_HZ"},
    {'S', "TER_TYP_Nazev", "TER_TYP", " 7", " 7", "tb_TeTy1"},
    {'S', "TypManag_Nazev", "TypManag", " M", " M", "tb_TypManag"},
    {'S', "DAN_Nazev", "DAN", " D ", "D", "tb_Dan"},
    {'S', "POT_VLAST_Nazev", "POT_VLAST", "0", "0", "tb_Pot_vla"},
    {'S', "TypPrirStan", "Biotop", " L2", " L2", "tb_Biotop"},
    {'S', "TYP_STANOVISTE_Nazev", "Biotop", " L2", " L2", "tb_Biotop"},
    {'E', "HOSP_TV_nazev", "HOSP_TV", " P ", "P", "tb_tvar"},
    {'E', "M_Z_ZASOBY_nazev", "M_Z_ZASOBY", "0", "0", "tb_ZJZ"},
    {'E', "PRO_NAL_nazev", "PRO_NAL", " 1 ", "1", "tb_nal"},
    {'E', "TV_NAL_nazev", "TV_NAL", " 2 ", "2", "tb_nal"},
    {'E', "TVYB_NAL_nazev", "TVYB_NAL", " 3 ", "3", "tb_nal"},
    {'E', "TO_NAL_nazev", "TO_NAL", " 4 ", "4", "tb_nal"},
    {'E', "TO_DUVOD_nazev", "TO_DUVOD", " 5 ", "5", "tb_Duv_tezb"},
    {'E', "TO_ZPUSOB_nazev", "TO_ZPUSOB", " 6 ", "6", "TB_Zp_TEZBY"},
    {'E', "ZAL_DRUH_nazev", "ZAL_DRUH", " 2 ", "2", "tb_Druh_Zal"},
    {'K', "POSKOZ_D_nazev", "POSKOZ_D", "0", "0", "tb_posk"},
};

TEST_F(CodeNames, EveryCodedValueIsNamedFromItsTable) {
    // The answer for a missing table can be tested only before the first Tabulka call for it,
    // because a table stays in place for the rest of the test. Of the three tb_DrevCis rows, only
    // the first one checks it.
    std::set<std::string> pouzite;
    for (const TPripad& c : kPripady) {
        SCOPED_TRACE(c.vlastnost);
        TElement* prvek = Prvek(c.trida);
        Zapis(prvek, c.kodVlastnost, c.zapsano);
        if (pouzite.insert(c.tabulka).second) {
            // The mark tells why there is no name: *zz1* when the table is missing, *zz2* when the
            // table is there but has no row for the code. The code looked up follows the mark.
            EXPECT_EQ(Cti(prvek, c.vlastnost), std::string("*zz1*") + c.hledano);
        }
        Tabulka(c.tabulka, {{c.klic, c.pole}, {"x", "jiný"}});
        EXPECT_EQ(Cti(prvek, c.vlastnost), std::string("*zz2*") + c.hledano);
        // The same table again, now with the row. The changed answer shows that a replaced table
        // takes effect at once and the earlier failure is not remembered.
        Tabulka(c.tabulka, {{c.klic, c.pole}, {"x", "jiný"}, {c.hledano, "název"}});
        EXPECT_EQ(Cti(prvek, c.vlastnost), "název");
    }
}

TEST_F(CodeNames, SpeciesNamesAndTheirNumber) {
    TDrevina* drevina = lhc->AktualniDrevinaVzdy();
    const char* prazdne[] = {"DR_NAZ", "Nazev_nemecky", "Zkratka_nebo_Nazev_nemecky", "DR_PUVOD_nazev",
                             "GEN_KLAS_nazev", "Cislo_SLHP"};
    // An empty code is not looked up for these values, so no mark appears even though the tables
    // are missing; the number reads 0.
    for (const char* v : prazdne) EXPECT_EQ(Cti(drevina, v), std::string(v) == "Cislo_SLHP" ? "0" : "") << v;

    // Without any code tables the abbreviation names itself.
    {
        TBezCiselniku bez;
        // Stands outside celek, so with the program-wide tables gone it has none to ask.
        TDrevina samotna;
        samotna.DR_ZKR = "BK";
        EXPECT_EQ(Cti(&samotna, "DR_NAZ"), "BK");
        samotna.DR_ZKR = "";
        EXPECT_EQ(Cti(&samotna, "DR_NAZ"), "");
    }

    // The rows cover the cases of the German short name: one with blanks around it, one of blanks
    // only, and one empty. JD also has a number that cannot be converted.
    Tabulka("tb_DrevCis", {{"CKOD", "POPIS_CS", "POP_NEMEC", "KOD_NEM", "Cislo_SLHP"},
                           {"SM", "smrk", "Fichte", " Fi ", "1"},
                           {"BK", "buk", "Buche", "  ", "20"},
                           {"JD", "jedle", "Tanne", "", "x"}});
    const struct {
        const char* zkratka;
        const char* zkratkaNeboNemecky;
    } druhy[] = {{"SM", "Fi"}, {"BK", "Buche"}, {"KL", "*zz2*KL"}};
    // " Fi " is trimmed and used; the blanks for BK count as no short name, so the full "Buche" is
    // taken; KL has no row and keeps its mark.
    for (const auto& d : druhy) {
        drevina->DR_ZKR = d.zkratka;
        EXPECT_EQ(Cti(drevina, "Zkratka_nebo_Nazev_nemecky"), d.zkratkaNeboNemecky) << d.zkratka;
    }
    TZalesneni* zalesneni = lhc->AktualniZalesneniVzdy();
    // The planted species is found in spite of its leading blank.
    zalesneni->ZAL_DR = " BK";
    EXPECT_EQ(Cti(zalesneni, "ZAL_DR_zkratka_nebo_nazev_nemecky"), "Buche");

    drevina->DR_ZKR = "BK";
    EXPECT_EQ(Cti(drevina, "Cislo_SLHP"), "20");
    for (const char* vadna : {"JD", "KL"}) {
        drevina->DR_ZKR = vadna;
        // A number that is not numeric and a missing row both end in a conversion error. This
        // differs from an empty abbreviation, which gives 0, so callers have to expect the
        // exception.
        EXPECT_THROW(drevina->GetCislo_SLHP(), rtl::EConvertError) << vadna;
    }
}

TEST_F(CodeNames, KindChecksRecogniseTheMarks) {
    TBezlesi* bzl = lhc->AktualniBezlesiVzdy();
    TJinyPozemek* jp = lhc->AktualniJinyPozemekVzdy();
    TOstatni* ost = lhc->AktualniOstatniVzdy();
    // An empty kind is looked up too; without a row for it the kind is not in order.
    Tabulka("TB_Cis_Bezl", {{"Kod", "POPIS"}, {"1", "*zrušeno"}, {"2", "louka"}});
    // The lookup of the empty code ends in a mark, and a mark means not in order.
    EXPECT_EQ(Cti(bzl, "BZL_DRUHVPoradku"), "False");
    const struct {
        const char* druh;
        const char* vPoradku;
    } bezlesi[] = {{"2", "True"}, {"1", "False"}, {"9", "False"}};
    // Kind 1 does have a row, but its text starts with an asterisk just like the marks, so it is
    // refused together with the unknown kind 9.
    for (const auto& b : bezlesi) {
        Zapis(bzl, "BZL_DRUH", b.druh);
        EXPECT_EQ(Cti(bzl, "BZL_DRUHVPoradku"), b.vPoradku) << b.druh;
    }
    Tabulka("TB_Cis_Jine", {{"Kod", "POPIS"}, {"3", ""}});
    Zapis(jp, "JP_DRUH", "3");
    // An empty description is still in order: the row was found and its text does not start with
    // an asterisk.
    EXPECT_EQ(Cti(jp, "JP_DRUHVPoradku"), "True");
    // No table was given for this kind, so the missing-table mark makes it false.
    EXPECT_EQ(Cti(ost, "OP_DRUHVPoradku"), "False");
}

TEST_F(CodeNames, StoreyAndDamageForms) {
    TEtaz* etaz = lhc->AktualniEtazVzdy();
    Tabulka("TB_Zp_TEZBY", {{"Kod", "POPIS"}, {"1", "N - násečná - holá"}, {"2", "výběrná"}});
    Tabulka("tb_Druh_Zal", {{"Kod", "POPIS"}, {"3", "HP-hned"}});
    Zapis(etaz, "TO_ZPUSOB", "1");
    // The text is cut after the first hyphen only. The blank behind that hyphen and the later
    // hyphen stay, and a text without a hyphen, as for code 2, comes back whole.
    EXPECT_EQ(Cti(etaz, "TO_ZPUSOB_JenomNazev"), " násečná - holá");
    Zapis(etaz, "TO_ZPUSOB", "2");
    EXPECT_EQ(Cti(etaz, "TO_ZPUSOB_JenomNazev"), "výběrná");
    etaz->SetZAL_DRUH("3");
    EXPECT_EQ(Cti(etaz, "ZAL_DRUH_JenomNazev"), "hned");

    const struct {
        const char* druh;
        const char* telvr;
    } druhy[] = {{" 1", "H"}, {"2 ", "V"}, {"3", "HP"}, {"5", "P"}, {"4", ""}, {"-", ""}, {"", ""}};
    // The letters do not come from tb_Druh_Zal, which has a row for 3 alone. Blanks on either side
    // of the code are ignored, and codes without a letter give an empty text.
    for (const auto& d : druhy) {
        etaz->SetZAL_DRUH(d.druh);
        EXPECT_EQ(Cti(etaz, "ZAL_DRUH_Telvr"), d.telvr) << d.druh;
    }

    TPoskozeni* poskozeni = lhc->AktualniPoskozeniVzdy();
    Tabulka("tb_posk", {{"Kod", "POPIS"}, {"4", "zvěř"}});
    poskozeni->POSKOZ_D = 4;
    poskozeni->POSKOZ_R = 30;
    // Both forms join the kind and the extent with a hyphen: the first uses the name from the
    // table and puts a blank before the hyphen, the second uses the code.
    EXPECT_EQ(Cti(poskozeni, "POSKOZ_Slovne"), "zvěř -30%");
    EXPECT_EQ(Cti(poskozeni, "POSKOZ_ciselne"), "4-30%");
}

TEST_F(CodeNames, PrintFormsAreEmptyForZeroAndJoinTheSetNames) {
    TPorostniSkupina* skupina = lhc->AktualniPorostniSkupinaVzdy();
    // The print forms treat code 0 as nothing to print, whereas the plain PO_Nazev looks 0 up and
    // answers with a mark.
    for (const char* v : {"PO_Nazev_HEL", "CHKO_Nazev_HEL", "NP_Nazev_HEL", "PP_Nazev_HEL", "PR_Nazev_HEL",
                          "SCHU_Nazev_HEL", "CHKO_Z_KOD_HEL", "NP_Z_KOD_HEL", "EVL_NazevMN_HEL", "NPP_NazevMN_HEL",
                          "NPR_NazevMN_HEL"})
        EXPECT_EQ(Cti(skupina, v), "") << v;
    // The readers made no set.
    EXPECT_EQ(skupina->FindElementByName("EVL_KODmn"), nullptr);

    Tabulka("tb_PO", {{"Kod", "POPIS"}, {"3", "Boletice"}});
    Tabulka("tb_EVL", {{"Kod", "POPIS"}, {"11", "Údolí"}, {"12", "Hora"}});
    skupina->PO_KOD = 3;
    skupina->CHKO_Z_KOD = 2;
    // The codes are split at the slash and kept in the order written, so the names come out as
    // Hora and then Údolí, although the table lists 11 first.
    Zapis(skupina, "EVL_KODLom", "12/11");
    EXPECT_EQ(Cti(skupina, "PO_Nazev_HEL"), "Boletice");
    EXPECT_EQ(Cti(skupina, "CHKO_Z_KOD_HEL"), "2");
    EXPECT_EQ(Cti(skupina, "EVL_NazevMN_HEL"), "Hora@$&Údolí");
    Zapis(skupina, "NPR_KODLom", "5");
    // A mark is not suppressed in the print form: a nonzero code without a table still shows.
    EXPECT_EQ(Cti(skupina, "NPR_NazevMN_HEL"), "*zz1*5");
}

TEST_F(CodeNames, LevelsAndManagerFromTheContainerBeforeTheTables) {
    TPorost* porost = lhc->AktualniPorostVzdy();
    // The dollar signs separate the levels, so level 1 has code 1, level 2 code 2 and level 3 code
    // 3.
    porost->SetORG_UROVEN("1$2$3");
    porost->OLH_98 = "L1";
    const char* nazvy[] = {"ORG_UROVEN1_nazev", "ORG_UROVEN2_nazev", "ORG_UROVEN3_nazev"};

    // Without code tables and container nothing is named.
    {
        TBezCiselniku bez;
        TPorost osamely;
        osamely.SetORG_UROVEN1("1");
        osamely.OLH_98 = "L1";
        for (const char* v : {"ORG_UROVEN1_nazev", "OLH_nazev", "OLH_LIC"}) EXPECT_EQ(Cti(&osamely, v), "") << v;
    }

    for (int u = 1; u <= 3; ++u)
        Tabulka("Tb_OrgUr" + std::to_string(u), {{"Kod", "POPIS"}, {std::to_string(u), "tabulka " + std::to_string(u)}});
    Tabulka("tb_OLH", {{"Kod", "POPIS"}, {"L1", "Novák"}});
    // The container has no elements yet, so the names still come from the tables.
    EXPECT_EQ(Cti(porost, "ORG_UROVEN3_nazev"), "tabulka 3");
    EXPECT_EQ(Cti(porost, "OLH_nazev"), "Novák");

    TCiselQuira* kontejner = celek.CiselQuira();
    // SetNovyPrvekVzdy makes the new element the current one, so the properties have to be set
    // before another element is added to the same set.
    auto pridej = [](TLesniMnozina* mn, const std::string& kod, const std::string& popis) {
        mn->SetNovyPrvekVzdy(kod);
        TElement* e = mn->GetAktualniPrvek();
        e->SetPropertyText("Kod", kod);
        e->SetPropertyText("Popis", popis);
    };
    // Level 2 follows the container once level 1 has elements there; level 3 needs 1 and 2.
    pridej(kontejner->GetOrgUrMN(1), "1", "seznam 1");
    pridej(kontejner->GetOrgUrMN(3), "3", "seznam 3");
    EXPECT_EQ(Cti(porost, nazvy[0]), "seznam 1");
    // The level 2 list is still empty, but the filled level 1 already sends the lookup to the
    // container, so the answer is a mark and not "tabulka 2".
    EXPECT_EQ(Cti(porost, nazvy[1]), "*0");
    // Level 3 has its own element in the container, yet it stays with the table until level 2 is
    // filled too.
    EXPECT_EQ(Cti(porost, nazvy[2]), "tabulka 3");
    pridej(kontejner->GetOrgUrMN(2), "2", "seznam 2");
    EXPECT_EQ(Cti(porost, nazvy[1]), "seznam 2");
    EXPECT_EQ(Cti(porost, nazvy[2]), "seznam 3");

    // Managers carry their name in JMENO instead of Popis, so pridej does not fit here.
    kontejner->GetOLHMN()->SetNovyPrvekVzdy("L1");
    TElement* olh = kontejner->GetOLHMN()->GetAktualniPrvek();
    olh->SetPropertyText("KOD", "L1");
    olh->SetPropertyText("JMENO", "Svoboda");
    // The container wins over the table, which still names L1 "Novák".
    EXPECT_EQ(Cti(porost, "OLH_nazev"), "Svoboda");
}

}  // namespace
