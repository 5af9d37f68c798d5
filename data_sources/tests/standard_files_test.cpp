/*
 * Checks the two readers of the standard's exchange files, one for data files and one for code
 * lists, and the choice of the directory that holds them. A reader takes in the header when it is
 * constructed; NactiDalsiRadek then puts one row at a time into the header carrier, where its
 * values are looked up by column position or by item number until GetKonec reports the end. Small
 * files written byte by byte pin down offsets, warnings and the handling of damaged input. Large
 * generated files compare two ways of getting to the same row, so that block ends fall at many
 * places within a line.
 */
#include "data_sources/standard_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "data_sources/source_list.h"
#include "data_sources/tests/scratch_dir.h"
#include "framework/values/type_elements.h"
#include "framework/world/messages.h"
#include "platform/os/ini_file.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"
#include "test_support/other_process.h"

namespace {

// The header fills bytes 0 to 26, so the rows "1;a;b" and "2;a;c", seven bytes each with their
// line ends, start at 27 and 34. The offsets and the cuts at 37 and 39 bytes in the tests rest on
// this, so a change to the text moves them all. The lower-case "dil" shows that column names are
// upper-cased.
const std::string kFst = ";\r\n|\r\n3\r\nODD\r\ndil\r\nPOR\r\n2\r\n1;a;b\r\n2;a;c\r\n";

// Copies the values out of the header carrier, because the next read fills the same carrier again;
// a row can only be kept for a later comparison as a copy.
std::vector<std::string> Radek(TPrenasecZeStandarduData& r) {
    std::vector<std::string> v;
    for (int i = 0; i < r.PocetHodnotHlavicky; ++i) v.push_back(r.GetNosicHlavicka()->GetValue(i));
    return v;
}

using Hodnoty = std::vector<std::string>;

TEST(StandardDataFile, HeaderRowsOffsetsAndEnd) {
    ASSERT_EQ(kFst.size(), 41u);
    ScratchDir d;
    TPrenasecZeStandarduData r(d.Write("PP.FST", kFst));
    EXPECT_EQ(r.OddelovacPropert, ";");
    EXPECT_EQ(r.OddelovacMeziNasobnymiHodnotami, "|");
    EXPECT_EQ(r.PocetHodnotHlavicky, 3);
    EXPECT_EQ(r.GetNosicHlavicka()->GetNamesString(), "ODD,DIL,POR");
    EXPECT_EQ(r.PocetDatovychRadku, 2);
    // Items are asked for by number: 7 is ODD and 8 is DIL, and the result is the column's
    // position in this file. Item 22 has no column here, which gives -1 and an empty value instead
    // of an error.
    EXPECT_EQ(r.IndexPolozky(7), 0);
    EXPECT_EQ(r.IndexPolozky(8), 1);
    EXPECT_EQ(r.IndexPolozky(22), -1);
    EXPECT_EQ(r.HodnotaPolozky(22), "");

    r.NactiDalsiRadek();
    ASSERT_FALSE(r.GetKonec());
    EXPECT_EQ(r.SeekRadku, 27);
    EXPECT_EQ(Radek(r), (Hodnoty{"1", "a", "b"}));
    EXPECT_EQ(r.GetCisloOddeleni(), 1);
    r.NactiDalsiRadek();
    ASSERT_FALSE(r.GetKonec());
    EXPECT_EQ(r.SeekRadku, 34);
    EXPECT_EQ(r.HodnotaPolozky(9), "c");
    r.NactiDalsiRadek();
    EXPECT_TRUE(r.GetKonec());
    // At the end the compartment number becomes 32000, so a real compartment of that number could
    // not be told from the end.
    EXPECT_EQ(r.GetCisloOddeleni(), 32000);
}

TEST(StandardDataFile, RepositionedReaderCountsFromZero) {
    ScratchDir d;
    TPrenasecZeStandarduData r(d.Write("PP.FST", kFst));
    r.NactiDalsiRadek();
    r.NactiDalsiRadek();
    // Both rows have been read, yet the move sets the count back to 0. CisloNactenehoRadku
    // therefore counts rows since the last move and is not the row's place in the file: the second
    // row comes back as number 1.
    r.PresunNa(34);
    EXPECT_EQ(r.CisloNactenehoRadku, 0);
    r.NactiDalsiRadek();
    ASSERT_FALSE(r.GetKonec());
    EXPECT_EQ(r.SeekRadku, 34);
    EXPECT_EQ(Radek(r), (Hodnoty{"2", "a", "c"}));
    EXPECT_EQ(r.CisloNactenehoRadku, 1);
    // By row count alone, a reader moved to the end still has rows to give.
    r.konecJenDleRadku = true;
    r.PresunNa(-1);
    // The move left the count at 0 of 2 announced rows, and with konecJenDleRadku set the position
    // in the file is not considered.
    EXPECT_FALSE(r.GetKonec());
}

// Moves within the block read last, back and forth and across block ends, give the rows a
// reader reading straight through gives.
TEST(StandardDataFile, RepositionedReaderReadsTheRowsAtAnyOffset) {
    constexpr int kRadku = 9000;  // about 3 blocks
    std::string text = ";\r\n|\r\n3\r\nODD\r\nDIL\r\nPOR\r\n" + std::to_string(kRadku) + "\r\n";
    // Sixty rows share a compartment, the second value is the row's own index, so no two rows are
    // alike, and the third runs from nothing to six x, so row lengths vary. For i = 60 the row is
    // "2;60;xxxx".
    for (int i = 0; i < kRadku; ++i)
        text += std::to_string(i / 60 + 1) + ";" + std::to_string(i) + ";" + std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n";
    ASSERT_GT(text.size(), 2u * TPrenasecZeStandarduData::VelikostBloku);
    ScratchDir d;
    const std::string soubor = d.Write("PP.FST", text);
    // The straight reading records offset and values side by side: index k in both lists belongs
    // to the same row.
    std::vector<std::int32_t> pozice;
    std::vector<Hodnoty> radky;
    TPrenasecZeStandarduData r(soubor);
    for (r.NactiDalsiRadek(); !r.GetKonec(); r.NactiDalsiRadek()) {
        pozice.push_back(r.SeekRadku);
        radky.push_back(Radek(r));
    }
    ASSERT_EQ(radky.size(), static_cast<std::size_t>(kRadku));

    TPrenasecZeStandarduData s(soubor);
    // The fixed seed repeats the same moves in every run, so a failing position can be reproduced.
    std::mt19937 nahoda(7);
    int i = 0;
    for (int pokus = 0; pokus < 300; ++pokus) {
        // Mostly near the row before (within the block held), sometimes anywhere.
        i = pokus % 5 == 0 ? static_cast<int>(nahoda() % kRadku)
                           : std::clamp(i + static_cast<int>(nahoda() % 41) - 20, 0, kRadku - 1);
        s.PresunNa(pozice[static_cast<std::size_t>(i)]);
        ASSERT_EQ(s.CisloNactenehoRadku, 0);
        // Reading up to three rows on from each target also carries the reader over a block end
        // that lies just behind it; min keeps the walk within the last row.
        for (int k = i; k < std::min(i + 3, kRadku); ++k) {
            s.NactiDalsiRadek();
            ASSERT_FALSE(s.GetKonec()) << k;
            ASSERT_EQ(s.SeekRadku, pozice[static_cast<std::size_t>(k)]) << k;
            ASSERT_EQ(Radek(s), radky[static_cast<std::size_t>(k)]) << k;
        }
    }
    // After the last row, a move to it reads it again and then the end.
    s.PresunNa(pozice.back());
    s.NactiDalsiRadek();
    EXPECT_EQ(Radek(s), radky.back());
    s.NactiDalsiRadek();
    EXPECT_EQ(s.GetCisloOddeleni(), TPrenasecZeStandarduData::KonecOddeleni);
}

// At 39 bytes only the last CR LF is gone, and "2;a;c" still counts as a whole row without a
// warning. At 37 bytes the third value is missing too: the row is not given, the file ends there,
// and one warning names the file and row 2.
TEST(StandardDataFile, LastRowWithoutLineEndIsUsedAndACutRowIsReported) {
    ScratchDir d;
    TWarningCapture warnings;
    TPrenasecZeStandarduData whole(d.Write("A.FST", kFst.substr(0, 39)));
    whole.NactiDalsiRadek();
    whole.NactiDalsiRadek();
    ASSERT_FALSE(whole.GetKonec());
    EXPECT_EQ(Radek(whole), (Hodnoty{"2", "a", "c"}));
    whole.NactiDalsiRadek();
    EXPECT_TRUE(whole.GetKonec());
    EXPECT_TRUE(warnings.Texts().empty());

    TPrenasecZeStandarduData cut(d.Write("B.FST", kFst.substr(0, 37)));  // "2;a" and the end
    cut.NactiDalsiRadek();
    cut.NactiDalsiRadek();
    EXPECT_TRUE(cut.GetKonec());
    ASSERT_EQ(warnings.Texts().size(), 1u);
    EXPECT_NE(warnings.Texts()[0].find("B.FST\", řádek 2"), std::string::npos) << warnings.Texts()[0];
}

TEST(StandardDataFile, SurplusRowCountEndsAndLongValueKeepsLaterColumnsInPlace) {
    ScratchDir d;
    TWarningCapture warnings;
    const std::string dlouha(2500, 'x');
    TPrenasecZeStandarduData r(d.Write("P.FST", ";\r\n|\r\n2\r\nODD\r\nPOR_TEXT\r\n9\r\n" + dlouha + ";t\r\n"));
    r.NactiDalsiRadek();
    ASSERT_FALSE(r.GetKonec());
    // The value of 2500 characters is kept up to 2000. The other 500 must still be passed over, or
    // they would turn up in the next column in place of "t".
    EXPECT_EQ(r.GetNosicHlavicka()->GetValue(0), std::string(2000, 'x'));
    EXPECT_EQ(r.HodnotaPolozky(21), "t");
    EXPECT_EQ(warnings.Texts().size(), 1u);
    // Eight announced rows are still outstanding, but the text is used up, and that ends the file
    // as well.
    for (int i = 0; i < 3; ++i) r.NactiDalsiRadek();  // never hangs
    EXPECT_TRUE(r.GetKonec());
}

// The counts are read from "  2 x" as 2 and from "#1" as 1. The column " ODD" keeps its blank and
// so is not item 7; "odd" becomes ODD and is found at position 1.
TEST(StandardDataFile, ColumnNamesAreUpperCasedButNotTrimmedAndRowsSplitAcrossLines) {
    ScratchDir d;
    TPrenasecZeStandarduData r(d.Write("P.FST", ";\r\n|\r\n  2 x\r\n ODD\r\nodd\r\n#1\r\n5\r\n;7\r\n"));
    EXPECT_EQ(r.PocetHodnotHlavicky, 2);
    EXPECT_EQ(r.PocetDatovychRadku, 1);
    EXPECT_EQ(r.IndexPolozky(7), 1);
    r.NactiDalsiRadek();
    // The line break inside the first value is skipped.
    EXPECT_EQ(Radek(r), (Hodnoty{"5", "7"}));
    EXPECT_EQ(r.GetCisloOddeleni(), 7);
}

// A missing file and one with bare LF line ends both leave the reader without columns. No message
// is shown for the missing one, so a caller has to look at PocetHodnotHlavicky or GetKonec to
// notice.
TEST(StandardDataFile, UnreadableFilesHaveNoHeader) {
    ScratchDir d;
    ui::ScriptedServices services;
    TPrenasecZeStandarduData missing(d.Path("JP.FST"));
    EXPECT_EQ(missing.PocetHodnotHlavicky, 0);
    EXPECT_EQ(missing.PocetDatovychRadku, -1);
    EXPECT_TRUE(missing.GetKonec());
    EXPECT_EQ(missing.GetCisloOddeleni(), 32000);
    EXPECT_EQ(missing.HodnotaPolozky(7), "");
    EXPECT_TRUE(services.shown.empty());

    TPrenasecZeStandarduData lf(d.Write("LF.FST", ";\n|\n1\nODD\n1\n3\n"));
    EXPECT_EQ(lf.PocetHodnotHlavicky, 0);
    lf.NactiDalsiRadek();
    EXPECT_TRUE(lf.GetKonec());
}

// With cistJenPoODD set the columns after ODD stay empty. The rest of the line must still be
// passed over, which the second row's offset of 34 proves.
TEST(StandardDataFile, ReadsUpToOddOnlyWhenAsked) {
    ScratchDir d;
    TPrenasecZeStandarduData r(d.Write("P.FST", kFst));
    r.cistJenPoODD = true;
    r.NactiDalsiRadek();
    EXPECT_EQ(Radek(r), (Hodnoty{"1", "", ""}));
    r.NactiDalsiRadek();
    EXPECT_EQ(r.SeekRadku, 34);
    EXPECT_EQ(r.GetCisloOddeleni(), 2);
}

// The compartment listing reads up to ODD and ends rows by their count only: a last row
// without a line end must still end there.
TEST(StandardDataFile, ListingStopsAtALastRowWithoutLineEnd) {
    ScratchDir d;
    TPrenasecZeStandarduData r(d.Write("P.FST", kFst.substr(0, 39)));
    r.konecJenDleRadku = true;
    r.cistJenPoODD = true;
    r.NactiDalsiRadek();
    r.NactiDalsiRadek();
    ASSERT_FALSE(r.GetKonec());
    EXPECT_EQ(r.GetCisloOddeleni(), 2);
    r.NactiDalsiRadek();
    EXPECT_TRUE(r.GetKonec());
}

// Skipping the rest of a line (the listing's way) against reading it: over random files of
// more than one block, rich in CR and LF near each other, both readers must stand at the same
// place after each line and read the same rows, whether the end is judged by the row count or
// also by the file's size.
TEST(StandardDataFile, SkippingALineLeavesTheReaderWhereReadingItDoes) {
    ScratchDir d;
    std::mt19937 nahoda(44);
    // Three of the nine characters are CR and two are LF, so proper line ends, reversed pairs,
    // doubled and lone characters all occur often.
    const std::string znaky = "ab;;\r\r\r\n\n";
    for (int soubor = 0; soubor < 12; ++soubor) {
        // More rows than the file has (but no more than its bytes): reading runs past the end.
        std::string obsah = ";\r\n|\r\n2\r\nODD\r\nDIL\r\n" + std::string(soubor % 3 ? "60000" : "7000") + "\r\n";
        // At least 70000 bytes, which keeps the 60000 announced rows within the file's size.
        const std::size_t delka = 70000 + nahoda() % 30000;
        while (obsah.size() < delka) obsah += znaky[nahoda() % znaky.size()];
        const std::string cesta = d.Write("R" + std::to_string(soubor) + ".FST", obsah);
        TPrenasecZeStandarduData cte(cesta), preskakuje(cesta);
        // Files with an even number end by the row count only, the others by the file's size too.
        for (auto* r : {&cte, &preskakuje}) r->konecJenDleRadku = soubor % 2 == 0;
        std::string zbytek;
        for (int krok = 0; krok < 200000 && !(cte.GetKonec() && preskakuje.GetKonec()); ++krok) {
            // Every third step reads a row with both readers; in the other two, one reads the line
            // into zbytek while the other skips it.
            if (krok % 3 == 0) {
                cte.NactiDalsiRadek();
                preskakuje.NactiDalsiRadek();
                ASSERT_EQ(Radek(preskakuje), Radek(cte)) << soubor << " " << krok;
            } else {
                cte.CtiRadek(zbytek);
                preskakuje.PreskocRadek();
            }
            // The next row starts where each reader stands.
            TPrenasecZeStandarduData* obe[] = {&cte, &preskakuje};
            std::int32_t seek[2];
            // Reading a row is how each reader shows where it stands. The row stays consumed in
            // both; only its count is taken back, so these probes do not use up the announced
            // rows.
            for (int i = 0; i < 2; ++i) {
                const std::int32_t radek = obe[i]->CisloNactenehoRadku;
                obe[i]->NactiDalsiRadek();
                seek[i] = obe[i]->SeekRadku;
                obe[i]->CisloNactenehoRadku = radek;
            }
            ASSERT_EQ(seek[1], seek[0]) << soubor << " " << krok;
            ASSERT_EQ(preskakuje.GetKonec(), cte.GetKonec()) << soubor << " " << krok;
            // Past the end, where only the row count ends the file.
            if (seek[0] > static_cast<std::int32_t>(obsah.size()) + 3) break;
        }
    }
}

// The reader takes byte 8A as Š and E1 as á. Files in code page 852 come out of it wrongly
// lettered and are put right later by the import's own text conversion.
TEST(StandardDataFile, TextIsDecodedFromCodePage1250) {
    ScratchDir d;
    TPrenasecZeStandarduData r(d.Write("P.FST", ";\r\n|\r\n1\r\nLHC_NAZ\r\n1\r\n\x8A\xE1rka\r\n"));
    r.NactiDalsiRadek();
    EXPECT_EQ(r.HodnotaPolozky(1), "Šárka");
}

// A code list has its own header order: list name, column count, column names, separator, row
// count. The second row has three values for two columns, which is shown as a message and does not
// stop the reading. A column count that is no number throws, while a missing file is merely at its
// end.
TEST(StandardCodeList, RowsWrongLengthAndBadCount) {
    ScratchDir d;
    ui::ScriptedServices services;
    TPrenasecZeStandarduCiselnik c(d.Write("Cis_051.FST", "Druhy\r\n2\r\nkod\r\nNAZ\r\n;\r\n2\r\n1;jedna\r\n2;dva;x\r\n"));
    EXPECT_EQ(c.JmenoCiselniku, "Druhy");
    EXPECT_EQ(c.GetNosicHlavicka()->GetNamesString(), "KOD,NAZ");
    c.NactiDalsiRadek();
    ASSERT_FALSE(c.GetKonec());
    EXPECT_EQ(c.GetNosicHlavicka()->GetValue(1), "jedna");
    EXPECT_TRUE(services.shown.empty());
    c.NactiDalsiRadek();
    EXPECT_EQ(services.LastText(), "Chybná délka řádku \"dva\"");
    c.NactiDalsiRadek();
    EXPECT_TRUE(c.GetKonec());

    EXPECT_THROW(TPrenasecZeStandarduCiselnik(d.Write("Cis_052.FST", "X\r\ndva\r\n")), rtl::Exception);
    TPrenasecZeStandarduCiselnik missing(d.Path("Cis_053.FST"));
    EXPECT_TRUE(missing.GetKonec());
}

// Unlike in a data file, the announced count decides here: of three rows only one exists, yet the
// second and third reads still pass as rows with an empty value, and the shortfall is warned of
// once.
TEST(StandardCodeList, FileEndingBeforeTheAnnouncedRowsIsReportedOnce) {
    ScratchDir d;
    TWarningCapture warnings;
    TPrenasecZeStandarduCiselnik c(d.Write("Cis_054.FST", "X\r\n1\r\nKOD\r\n;\r\n3\r\n1\r\n"));
    for (int i = 0; i < 3; ++i) c.NactiDalsiRadek();
    EXPECT_FALSE(c.GetKonec());
    EXPECT_EQ(c.GetNosicHlavicka()->GetValue(0), "");
    EXPECT_EQ(warnings.Texts().size(), 1u);
}

// Counts that the file cannot hold fail before anything is allocated, naming the file, the
// line and the count, within a small memory bound (the first once grew without end).
TEST(StandardFiles, ImpossibleCountsFailInBoundedMemory) {
    struct Case {
        const char* Name;
        std::string Bytes;
        bool CodeList;
        std::string Line, Value;
    };
    // All 5000 names are present, so this count is not refused for lack of text; the case needs a
    // limit on the number of columns itself.
    std::string manyColumns = ";\r\n|\r\n5000\r\n";
    for (int i = 0; i < 5000; ++i) manyColumns += "C" + std::to_string(i) + "\r\n";
    manyColumns += "0\r\n";
    const std::vector<Case> cases = {
        {"PP.FST", ";\r\n|\r\n2147483647\r\n", false, "řádek 3", "2147483647"},
        {"BZL.FST", ";\r\n|\r\n4\r\nODD\r\n", false, "řádek 3", "4"},
        {"JP.FST", manyColumns, false, "řádek 3", "5000"},
        {"LHC.FST", ";\r\n|\r\n1\r\nODD\r\n2147483647\r\n1\r\n", false, "řádek 5", "2147483647"},
        {"Cis_051.FST", "X\r\n2147483647\r\n", true, "řádek 2", "2147483647"},
        {"Cis_052.FST", "X\r\n1\r\nKOD\r\n;\r\n999999999\r\n1\r\n", true, "řádek 5", "999999999"},
    };
    ScratchDir d;
    for (const Case& c : cases) d.Write(c.Name, c.Bytes);
    // The body reports by its return value and stderr: it gives 0 only if every file was refused
    // with a message holding all three expected parts.
    const int code = testsupport::RunBounded(
        [&] {
            int failures = 0;
            for (const Case& c : cases) {
                try {
                    if (c.CodeList)
                        TPrenasecZeStandarduCiselnik r(d.Path(c.Name));
                    else
                        TPrenasecZeStandarduData r(d.Path(c.Name));
                    // Reached only when the constructor accepted the file, which counts as a
                    // failure here.
                    std::fprintf(stderr, "%s: read\n", c.Name);
                    ++failures;
                } catch (const rtl::Exception& e) {
                    for (const std::string& part : {std::string(c.Name), c.Line, c.Value})
                        if (e.Message.find(part) == std::string::npos) {
                            std::fprintf(stderr, "%s: \"%s\" lacks %s\n", c.Name, e.Message.c_str(), part.c_str());
                            ++failures;
                        }
                }
            }
            return failures ? 1 : 0;
        },
        64, 60);
    EXPECT_EQ(code, 0);
}

TEST(StandardDirectory, StartsAtTheFallbackWhenGoneAndCancelWritesNothing) {
    ScratchDir d;
    const std::string ini = d.Prog() + "/qdl.ini";
    os::TIniFile(ini).WriteString("DATABASE", "IS_KARN", d.Path("zmizely"));
    // Sets the file's exact bytes, so that the comparison after the cancelled choice would notice
    // even a rewrite with the same values.
    const std::string pred = d.Write("prog/qdl.ini", "[DATABASE]\r\nIS_KARN=" + d.Path("zmizely") + "\r\n");
    std::vector<TDotazNaAdresar> dotazy;
    std::string odpoved = NicSeNevybralo;
    // Stands in for the directory dialog: it records each query and answers with odpoved, which is
    // captured by reference, so assigning odpoved later changes the next answer. The finder set
    // before is returned and put back at the end.
    auto predchozi = NastavVyhledavacAdresare([&](const TDotazNaAdresar& q) {
        dotazy.push_back(q);
        return odpoved;
    });
    std::string adresar;
    VyberAdresarStandardu(adresar);
    EXPECT_EQ(adresar, NicSeNevybralo);
    ASSERT_EQ(dotazy.size(), 1u);
    // The stored directory does not exist, so the search starts at the fallback and not at the
    // stored path.
    EXPECT_EQ(dotazy[0].start, VychoziAdresarVyhledavani());
    EXPECT_EQ(dotazy[0].caption, "Vyhledej adresář IS karn .");
    EXPECT_EQ(dotazy[0].maska, "*.FST");
    std::ifstream f(pred, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "[DATABASE]\r\nIS_KARN=" + d.Path("zmizely") + "\r\n");

    odpoved = d.Mkdir("karn");
    VyberAdresarStandardu(adresar);
    EXPECT_EQ(adresar, odpoved);
    EXPECT_EQ(os::TIniFile(ini).ReadString("DATABASE", "IS_KARN", ""), odpoved);
    VyberAdresarStandardu(adresar);
    // The directory chosen last is now stored and does exist, so the next search starts there.
    EXPECT_EQ(dotazy.back().start, odpoved);
    NastavVyhledavacAdresare(predchozi);
}

}  // namespace
