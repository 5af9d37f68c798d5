/*
 * Checks two things about TDunvaRSH rows: how a set picks the row for a stand's set number, forest
 * type and zone, and how a row keeps flags for reached shares of its target species. The flags
 * build up over calls of OznacPodilDreviny until VynulujPriznaky resets them.
 */
#include "code_tables/national_park_rows.h"

#include <gtest/gtest.h>

namespace {

// Types fill the row from its first place, so an empty string leaves a gap. Zones left at zero put
// no limit on the zone.
TDunvaRSH* Radek(TDunvaRSHMN& set, int tvl, std::initializer_list<const char*> typy,
                 std::array<std::int32_t, 3> zony = {0, 0, 0}) {
    set.SetNovyPrvekVzdy("");
    auto* r = set.Aktualni<TDunvaRSH>();
    r->TVL = tvl;
    int i = 0;
    for (const char* t : typy) r->SLT_LT[i++] = t;
    r->MNG = zony;
    return r;
}

TEST(NationalParkRows, RowForSetForestTypeAndZone) {
    TDunvaRSHMN set;
    TDunvaRSH* s5 = Radek(set, 1, {"", "", "5S"});
    TDunvaRSH* s52 = Radek(set, 2, {"5S2"});
    TDunvaRSH* jen5 = Radek(set, 3, {"5S", "5"});
    TDunvaRSH* zona2 = Radek(set, 4, {"3K"}, {2, 0, 0});
    TDunvaRSH* later = Radek(set, 4, {"3K1"}, {0, 0, 0});
    struct Case {
        int tvl;
        const char* typ;
        int zona;
        TDunvaRSH* expected;
    };
    // The first two characters decide, so "5S1" finds the row with "5S2", while "5" needs an entry
    // "5". An empty type is matched by set number here, and of two fitting rows the later wins.
    for (const Case& c : {Case{1, "5S1", 1, s5}, Case{2, "5S1", 1, s52}, Case{3, "5", 1, jen5},
                          Case{2, "5", 1, nullptr}, Case{1, "", 9, s5}, Case{2, "", 1, s52},
                          Case{4, "3K", 2, later}, Case{3, "5SX9", 1, jen5}})
        EXPECT_EQ(set.NajdiRadekRSH(c.tvl, c.typ, c.zona), c.expected) << c.tvl << " " << c.typ << " " << c.zona;
    // With the later row gone the earlier one is found, but its zone 2 now excludes zone 1.
    set.FreeElement(later);
    EXPECT_EQ(set.NajdiRadekRSH(4, "3K", 2), zona2);
    EXPECT_EQ(set.NajdiRadekRSH(4, "3K", 1), nullptr);
    EXPECT_EQ(set.NajdiRadekRSH(5, "5S1", 1), nullptr);
}

TEST(NationalParkRows, SharesOfTargetSpecies) {
    TDunvaRSH r;
    r.HL_DR = {"BK ", "", "JD", "SM"};
    r.ZAST_DR = {40, 0, 20, 0};
    r.V_DR[6] = " DB";
    EXPECT_FALSE(r.VsechnyNad50());
    r.OznacPodilDreviny("BK", 30);  // 0.75: both flags
    EXPECT_TRUE(r.Nad75[0]);
    EXPECT_TRUE(r.Nad50[0]);
    r.OznacPodilDreviny("JD", 10);  // 0.5: half only
    EXPECT_FALSE(r.Nad75[2]);
    EXPECT_TRUE(r.Nad50[2]);
    // A target share of 0 sets nothing and is never reached.
    r.OznacPodilDreviny("SM", 50);
    EXPECT_FALSE(r.Nad50[3]);
    EXPECT_FALSE(r.VsechnyNad50());
    // A blank name takes the place out of the count, so SM no longer holds the result back.
    r.HL_DR[3] = " ";
    EXPECT_TRUE(r.VsechnyNad50());  // places 1 and 3 alone
    EXPECT_FALSE(r.VsechnyNad75());
    // 14.95 of 20 is 0.7475, just under the limit.
    r.OznacPodilDreviny("JD", 29.9 / 2);
    EXPECT_FALSE(r.Nad75[2]);
    r.OznacPodilDreviny("JD", 20);
    EXPECT_TRUE(r.VsechnyNad75());
    r.OznacPodilDreviny("JD", 0);  // flags are never cleared here
    EXPECT_TRUE(r.Nad75[2]);
    r.VynulujPriznaky();
    EXPECT_FALSE(r.Nad50[0] || r.Nad75[0] || r.Nad50[2] || r.Nad75[2]);

    TDunvaRSH bezCilovych;
    // With no target species there is nothing left to fail, so the answer is true.
    EXPECT_TRUE(bezCilovych.VsechnyNad75());
    EXPECT_TRUE(r.JeVSeznamu("DB"));
    EXPECT_FALSE(r.JeVSeznamu("db"));

    TDunvaRSH hranice;
    hranice.HL_DR[0] = "BK";
    hranice.ZAST_DR[0] = 40;
    hranice.OznacPodilDreviny("BK", 29.9);
    EXPECT_FALSE(hranice.Nad75[0]);
    EXPECT_TRUE(hranice.Nad50[0]);
}

}  // namespace
