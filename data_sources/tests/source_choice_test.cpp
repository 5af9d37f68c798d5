/*
 * Checks how TLesniCelek::VyberZdrojDat turns a directory or a fixed text into a numeric source
 * kind, and what the choice leaves in the model, in the messages and in qdl.ini. A test builds its
 * data in a ScratchDir, calls the method and compares GetZdrojDat with the expected kind, where 7
 * means nothing was recognised or chosen. An empty path goes through a replaceable global chooser,
 * which Vyhledavac takes over for its lifetime.
 */
#include "data_sources/source_choice.h"

#include <gtest/gtest.h>

#include <functional>

#include "data_sources/forest_unit.h"
#include "data_sources/source_list.h"
#include "data_sources/tests/paradox_fixture.h"
#include "data_sources/tests/scratch_dir.h"
#include "forest_model/lhc.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace fs = std::filesystem;
using namespace source_test;

namespace {

// Both texts name ODD, but this one adds por in lower case. The cases below expect kind 4 or 8
// with it and 3 without it, so letter case must not matter.
const std::string kJpSPor = ";\r\n|\r\n2\r\nODD\r\npor\r\n0\r\n";
const std::string kJpBezPor = ";\r\n|\r\n1\r\nODD\r\n0\r\n";

// Answers the chooser from a queue and records every question.
struct Vyhledavac {
    std::vector<TDotazNaAdresar> dotazy;
    std::vector<std::string> odpovedi;
    TVyhledavacAdresare predchozi;
    Vyhledavac() {
        // The lambda keeps this, so the object must not be copied or moved while installed. The
        // destructor puts the previous chooser back; otherwise a later search would call into a
        // destroyed object.
        predchozi = NastavVyhledavacAdresare([this](const TDotazNaAdresar& q) {
            dotazy.push_back(q);
            // An empty queue answers like a user who cancels, so queuing nothing tests the
            // cancelled path.
            if (odpovedi.empty()) return std::string(NicSeNevybralo);
            std::string o = odpovedi.front();
            odpovedi.erase(odpovedi.begin());
            return o;
        });
    }
    ~Vyhledavac() { NastavVyhledavacAdresare(predchozi); }
};

std::string Ini(const ScratchDir& d, const std::string& key) {
    return os::TIniFile(d.Prog() + "/qdl.ini").ReadString("DATABASE", key, "<none>");
}

TEST(SourceChoice, KindsByWhatTheDirectoryHolds) {
    struct Pripad {
        const char* nazev;
        std::function<void(const ScratchDir&, const std::string&)> priprav;
        int druh;
        int lhcKod;
    };
    const Pripad pripady[] = {
        {"old LHP files of two units",
         [](auto& d, auto& a) {
             for (auto f : {"123.01V", "123.02V", "456.01V"}) d.Write(a + "/" + f, "x");
         },
         0, 123},
        {"names that are no old LHP files",
         [](auto& d, auto& a) {
             // Each name breaks one part of the pattern: letters before the dot, no digits before
             // V, X instead of V.
             for (auto f : {"abc.01V", "12.V", "12.01X"}) d.Write(a + "/" + f, "x");
         },
         7, 0},
        {"PP.FST without JP.FST", [](auto& d, auto& a) { d.Write(a + "/PP.FST", ""); }, 3, 0},
        {"JP.FST without POR",
         [](auto& d, auto& a) {
             d.Write(a + "/PP.FST", "");
             d.Write(a + "/JP.FST", kJpBezPor);
         },
         3, 0},
        {"catalogue 2000",
         [](auto& d, auto& a) {
             // Lower-case pp.fst must be found like PP.FST, and the spaces around 2000 must not
             // hide the value.
             d.Write(a + "/pp.fst", "");
             d.Write(a + "/JP.FST", kJpSPor);
             d.Write(a + "/KATALOG.FST", " 2000 \r\nx\r\n");
         },
         8, 0},
        {"another catalogue",
         [](auto& d, auto& a) {
             d.Write(a + "/PP.FST", "");
             d.Write(a + "/JP.FST", kJpSPor);
             d.Write(a + "/KATALOG.FST", "1998\r\n");
         },
         4, 0},
        {"older taxation tables", [](auto& d, auto& a) { TaxacniTabulky(a, false, true, "12a3"); }, 1, 123},
        {"newer taxation tables", [](auto& d, auto& a) { TaxacniTabulky(a, true, true, "77"); }, 2, 77},
        {"old LHP files beside taxation tables",
         [](auto& d, auto& a) {
             // The tables take precedence: the code is 88 from them, not 5 from the old file.
             d.Write(a + "/5.01V", "x");
             TaxacniTabulky(a, true, true, "88");
         },
         2, 88},
    };
    for (const auto& p : pripady) {
        ScratchDir d;
        ui::ScriptedServices services;
        const std::string dir = d.Mkdir("data");
        p.priprav(d, dir);
        TLesniCelek celek;
        celek.VyberZdrojDat(false, " " + dir + "/ ", false, false);
        EXPECT_EQ(celek.GetZdrojDat(), p.druh) << p.nazev;
        EXPECT_EQ(celek.GetLHC()->LHC_KOD, p.lhcKod) << p.nazev;
        const bool standard = p.druh == 3 || p.druh == 4 || p.druh == 8;
        EXPECT_EQ(celek.AdresarStandardu, standard ? dir : "") << p.nazev;
        EXPECT_EQ(celek.adresarObecnychDatLHP, p.druh == 7 ? "" : dir) << p.nazev;
        if (p.druh == 0) {
            EXPECT_EQ(services.Texts(), std::vector<std::string>{"V adresáři " + dir +
                                                                  "jsou data lhc č.123 i lhc č.456. Načítám pouze lhc č.123 ."});
        } else {
            EXPECT_TRUE(services.shown.empty()) << p.nazev;
        }
    }
}

TEST(SourceChoice, ChoiceTextsAndTrimming) {
    ScratchDir d;
    const struct {
        const char* text;
        const char* upraveny;
    } texty[] = {{" ALIAS ", "ALIAS"}, {"C:\\data\\", "C:\\data"}, {"/a/b/", "/a/b"}, {"/", "/"}, {"C:\\", "C:\\"}};
    for (const auto& t : texty) EXPECT_EQ(UpravenyAdresarZdroje(t.text), t.upraveny) << t.text;

    TLesniCelek celek;
    celek.VyberZdrojDat(false, "ALIAS", false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 5);
    EXPECT_EQ(Ini(d, "DATA_OBECNE"), "ALIAS");
    EXPECT_EQ(Ini(d, "DATA"), "<none>");
    celek.VyberZdrojDat(false, "Server QVT-Oracle 2", false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 9);
    EXPECT_EQ(Ini(d, "DATA_OBECNE"), "Server QVT-Oracle 2");
    // Every call starts from nothing.
    celek.VyberZdrojDat(false, "alias", false, false);
    // The lower-case word is not taken for ALIAS: this match is case-sensitive.
    EXPECT_EQ(celek.GetZdrojDat(), 7);
}

TEST(SourceChoice, AsksTheChooserWhenNoDirectoryIsGiven) {
    ScratchDir d;
    Vyhledavac v;
    TLesniCelek celek;
    celek.VyberZdrojDat(true, "", false, false);
    ASSERT_EQ(v.dotazy.size(), 1u);
    const auto& q = v.dotazy[0];
    EXPECT_TRUE(q.sNovymAdresarem);
    EXPECT_EQ(q.start, "C:");
    EXPECT_EQ(q.caption, "Obecné hledání");
    EXPECT_EQ(q.maska, "*.*");
    EXPECT_TRUE(q.sAliasem);
    EXPECT_NE(q.rozvrzeni, 1);
    // Cancelled: kind 7 and nothing written.
    EXPECT_EQ(celek.GetZdrojDat(), 7);
    EXPECT_FALSE(fs::exists(d.Prog() + "/qdl.ini"));

    const std::string dir = d.Mkdir("data");
    d.Write("data/PP.FST", "");
    v.odpovedi = {dir};
    celek.VyberZdrojDat(false, "", false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 3);
    // The one queued answer is used up, so this call is cancelled; it is made to see that the
    // search now starts from the directory chosen before.
    celek.VyberZdrojDat(false, "", false, false);
    EXPECT_EQ(v.dotazy.back().start, dir);
}

TEST(SourceChoice, RecordsParadoxDataAndTheManagerOnlyWhenAsked) {
    ScratchDir d;
    const std::string dir = d.Mkdir("data");
    TaxacniTabulky(dir, true, true);
    // The flag is global and may still be set by an earlier test, so it is cleared before each
    // checked call.
    ZdrojUzVybran = false;
    TLesniCelek celek;
    celek.VyberZdrojDat(false, dir, false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 2);
    EXPECT_TRUE(ZdrojUzVybran);
    EXPECT_EQ(Ini(d, "DATA"), "PATH=" + dir);
    EXPECT_EQ(Ini(d, "DATA_OBECNE"), dir);
    EXPECT_EQ(Ini(d, "MANAGER"), "<none>");

    ZdrojUzVybran = false;
    // With the third argument true, MANAGER=NE is written and the flag stays false for the same
    // directory.
    celek.VyberZdrojDat(false, dir, true, false);
    EXPECT_EQ(Ini(d, "MANAGER"), "NE");
    EXPECT_FALSE(ZdrojUzVybran);
    // The tables are read, never written: no lock or test file stays.
    EXPECT_EQ(Vypis(dir).size(), 3u);
}

TEST(SourceChoice, NothingIsRecordedForUnknownIncompatibleOrUnreadableData) {
    ScratchDir d;
    ui::ScriptedServices services;
    TLesniCelek celek;
    celek.VyberZdrojDat(false, d.Mkdir("prazdny"), false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 7);
    celek.VyberZdrojDat(false, d.Path("neni"), false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 7);

    const std::string stare = d.Mkdir("stare");
    TaxacniTabulky(stare, true, false);
    celek.VyberZdrojDat(false, stare, false, false);
    EXPECT_EQ(celek.GetZdrojDat(), 7);
    EXPECT_EQ(services.Texts(), std::vector<std::string>{"Data nejsou kompatibilní s vym2011."});
    EXPECT_EQ(services.terminateRequests, 1);

    const std::string katalog = d.Mkdir("katalog");
    d.Write("katalog/PP.FST", "");
    // JP.FST has por here, but there is no KATALOG.FST to tell kind 4 from 8, so the call throws.
    d.Write("katalog/JP.FST", kJpSPor);
    EXPECT_THROW(celek.VyberZdrojDat(false, katalog, false, false), rtl::Exception);
    EXPECT_FALSE(fs::exists(d.Prog() + "/qdl.ini"));

    // With the fourth argument true the same tables pass as kind 2, and no second request to
    // terminate is made.
    celek.VyberZdrojDat(false, stare, false, true);
    EXPECT_EQ(celek.GetZdrojDat(), 2);
    EXPECT_EQ(services.terminateRequests, 1);
}

TEST(SourceChoice, ReadOnlyDataDirectoryIsReadWithoutWritingIntoIt) {
    ScratchDir d;
    const std::string dir = d.Mkdir("ro");
    TaxacniTabulky(dir, true, true, "321");
    d.Write("ro/Paradox.lck", "");
    Pruchozi(dir);
    // The directory of qdl.ini has to stay writable for the call below, because the choice is
    // recorded there while the data directory is closed to writing.
    fs::permissions(d.Prog(), fs::perms(0777));
    const auto pred = Vypis(dir);
    fs::permissions(dir, fs::perms(0555));
    const int vysledek = BezPrav([&] {
        TLesniCelek celek;
        celek.VyberZdrojDat(false, dir, false, false);
        // The result tells which check failed: 1 for the kind, 2 for LHC_KOD, 0 for neither.
        if (celek.GetZdrojDat() != 2) return 1;
        return celek.GetLHC()->LHC_KOD == 321 ? 0 : 2;
    });
    // Without write permission the entries of this directory could not be deleted afterwards.
    fs::permissions(dir, fs::perms(0755));
    EXPECT_EQ(vysledek, 0);
    EXPECT_EQ(Vypis(dir), pred);
    EXPECT_EQ(Ini(d, "DATA"), "PATH=" + dir);
}

}  // namespace
