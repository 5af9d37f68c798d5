// Every result table's definition (file, then each column's name, type, size and kind in their
// order), compared with a list checked in beside this test: a dropped, moved or resized column
// shows at once. A new table adds its definition to kDefinice and its lines to the list.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "report/tables/area_table_data.h"
#include "report/tables/recapitulation.h"
#include "report/tables/side_table_data.h"
#include "report/tables/table1_data.h"
#include "report/tables/table2_data.h"
#include "report/tables/table5_data.h"
#include "report/tables/table6_data.h"
#include "report/tables/table3_data.h"
#include "report/tables/table4_data.h"
#include "report/tables/table7_data.h"

namespace {

// The order of the entries is part of the test: the texts are joined in this order and compared as
// one string, so moving an entry needs the same move in result_tables.txt.
const dexa::TDefiniceTabulky* const kDefinice[] = {&kTabulka1, &kTabulkaE, &kTabulka2, &kTabulka5, &kTabulka6,
                                                   &kTabulka3, &kTabDeta3,
                                                   // the side tables
                                                   &kTabulkaVychovy, &kTabulkaMelioracnichDrevin,
                                                   &kTabulkaMimoradnychTezeb, &kTabulkaMimoradnychTezeb_N, &kTabulkaHolin,
                                                   &kTabulkaZalesneniDrevin, &kTabulkaGenKlas,
                                                   &kTabulka4,
                                                   // the recapitulation
                                                   &kTabulkaRekapitulace, &kTabulkaRekapitulaceVychovy,
                                                   // the area tables
                                                   &kTabulkaPloch, &kTabulkaPlochA, &kTabulkaPlosu};

// A kind outside the four cases comes out as "?", so it shows as a difference in the list instead
// of stopping the test.
const char* Druh(dexa::TDruhSloupce d) {
    switch (d) {
        case dexa::TDruhSloupce::Text: return "text";
        case dexa::TDruhSloupce::Plocha: return "area";
        case dexa::TDruhSloupce::Objem: return "volume";
        case dexa::TDruhSloupce::Podil: return "share";
    }
    return "?";
}

// The file name stands unindented and each column under it with two spaces in front, which is what
// separates one table from the next once the texts are joined. Every line ends in a single line
// feed, the last one too.
std::string Seznam(const dexa::TDefiniceTabulky& d) {
    std::ostringstream out;
    out << d.Soubor << '\n';
    for (const auto& s : d.Sloupce)
        out << "  " << s.Jmeno << ' ' << db::FieldTypeName(s.Typ) << ' ' << s.Velikost << ' ' << Druh(s.Druh) << '\n';
    return out.str();
}

TEST(ResultTables, EveryDefinitionMatchesTheCheckedInList) {
    std::string ocekavany;
    {
        // Binary mode keeps the line ends as they are stored, so a copy of the list saved with
        // carriage returns would not match.
        std::ifstream in(std::string(QUIRA_SOURCE_DIR) + "/report/tables/tests/result_tables.txt", std::ios::binary);
        ASSERT_TRUE(in) << "result_tables.txt missing";
        std::ostringstream s;
        s << in.rdbuf();
        ocekavany = s.str();
    }
    std::string skutecny;
    for (const auto* d : kDefinice) skutecny += Seznam(*d);
    EXPECT_EQ(skutecny, ocekavany);
}

TEST(ResultTables, ResizingOneColumnChangesTheList) {
    dexa::TDefiniceTabulky zmeneny = kTabulka1;
    // The change goes into the copy only, and the test needs kTabulka1 to keep its own size here.
    // It also needs that size to differ from 4, or both texts would be equal.
    zmeneny.Sloupce[1].Velikost = 4;
    EXPECT_NE(Seznam(zmeneny), Seznam(kTabulka1));
}

TEST(ResultTables, ViewsKeepTheTableOrderAndKindsGiveTheFormats) {
    EXPECT_EQ(kTabulka1.SeznamPoli(t1Mrizka),
              "Kateg, Plocha, Zasoba, Tez_Celk, Tez_Mytni, Tez_Predmyt, Plo_Prob, Plo_Pro_40, Plo_Pror, Zal_hol, "
              "Zal_tez");
    ASSERT_EQ(kTabulka1.Pohled(t1Stranka).size(), 10u);
    EXPECT_EQ(kTabulka1.Pohled(t1Celkem).size(), 21u);
    // Area and share print with two decimals and volume with none: 1234.56 gives "  1234.56" with
    // the first print format and "     1235" with the volume one.
    const struct {
        dexa::TDruhSloupce druh;
        const char* tisk;
        const char* mrizka;
    } pripady[] = {{dexa::TDruhSloupce::Plocha, "%9.2f", "0.00"},
                   {dexa::TDruhSloupce::Objem, "%9.0f", "0."},
                   {dexa::TDruhSloupce::Podil, "%9.2f", "0.00"},
                   {dexa::TDruhSloupce::Text, "%s", ""}};
    for (const auto& p : pripady) {
        // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(dexa::FormatTisku(p.druh), p.tisk);
        EXPECT_STREQ(dexa::FormatMrizky(p.druh), p.mrizka);
    }
}

}  // namespace
