/*
 * Runs the computation in a scratch directory and gives tests the means to compare its calls and
 * tables with the sources. SetUp resets the shared state and copies the inputs, Nacti loads the
 * unit and publishes it through LesniCelek, and Spust installs the recording form as FVypoc and
 * starts the run. The form writes into a record held by the fixture, which is still there after
 * the run. A test may install another form in FVypoc instead, but Nacti has to come first.
 * Expected values come from readable CSV sources, read apart from the loader.
 */
#pragma once
// The computation on a small unit in the newer taxation tables (written at build time after the
// built sample's layouts, loaded here by the real loader): a programs' directory with the shipped
// code tables and qdl.ini, the report program's set-up on the unit's data directory, and a
// computation form whose visits and builders record what the run asked of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_tables/mzd_table.h"
#include "data_sources/forest_unit.h"
#include "data_sources/source_choice.h"
#include "data_sources/startup.h"
#include "forest_model/lhc.h"
#include "forest_model/run_state.h"
#include "forest_model/stand_elements.h"
#include "framework/world/messages.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/convert.h"
#include "platform/ui/service/ui_service.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"
#include "report/tables/progress.h"
#include "test_support/scratch_dir.h"

namespace run_test {

namespace fs = std::filesystem;
using Strs = std::vector<std::string>;

// The fixture's inputs are copied from here into the scratch directory, so a run changes its own
// copy and not the built files.
inline const fs::path kBuild = fs::path(QUIRA_TEST_OUTPUT_DIR).parent_path();

// The rows of a table, each field as text, in the table's order.
inline std::vector<Strs> Radky(const fs::path& tabulka) {
    db::TTable t;
    t.TableName = tabulka.string();
    t.ReadOnly = true;
    t.Open();
    std::vector<Strs> out;
    for (t.First(); !t.Eof(); t.Next()) {
        Strs r;
        // Fields are taken by position, so each row has one text per column, and a table without
        // rows gives an empty list.
        for (int i = 0; i < t.FieldCount(); ++i) r.push_back(t.Fields(i).AsString());
        out.push_back(r);
    }
    return out;
}

// What the run asked for, in order: builders by name, visits as "V1 <ODD> <sub> <stand>".
struct TZaznamBehu {
    Strs udalosti;
    // Called after the visit has been recorded, with the running form and the section, so a test
    // can look at or change the state in mid-run. An empty function is skipped.
    std::function<void(TFVypoc&, TOddeleni&)> priNavsteve1, priNavsteve2;
    // Called with the text of each event, visits included; for a visit it comes before
    // priNavsteve1 or priNavsteve2.
    std::function<void(const std::string&)> priUdalosti;
    // Counts whole texts only: "ZapisZalesneni" does not match the recorded "ZapisZalesneni 12",
    // because the section number is part of the event.
    int Pocet(const std::string& u) const { return static_cast<int>(std::count(udalosti.begin(), udalosti.end(), u)); }
};

// None of the overrides calls its base version, so a run with this form shows the order of the
// calls while the work of those visits and builders is left out.
class TZaznamovyVypoc : public TFVypoc {
public:
    explicit TZaznamovyVypoc(TZaznamBehu& z) : z_(z) {}

    // Section 12 with d 1 and p 3 is recorded as "V1 12 1 3". The stand itself is not passed on to
    // the hook.
    void NavstivPorostFaze1(TOddeleni& o, int d, int p, TPorost&) override {
        Zapis("V1 " + rtl::IntToStr(o.ODD) + " " + rtl::IntToStr(d) + " " + rtl::IntToStr(p));
        if (z_.priNavsteve1) z_.priNavsteve1(*this, o);
    }
    void NavstivPorostFaze2(TOddeleni& o, int d, int p, TPorost&) override {
        Zapis("V2 " + rtl::IntToStr(o.ODD) + " " + rtl::IntToStr(d) + " " + rtl::IntToStr(p));
        if (z_.priNavsteve2) z_.priNavsteve2(*this, o);
    }
    void VytvorSeznamKatastru() override { Zapis("VytvorSeznamKatastru"); }
    void ZalozVychovu40() override { Zapis("ZalozVychovu40"); }
    void ZalozPlochoveTabulky() override { Zapis("ZalozPlochoveTabulky"); }
    void ZalozMelioracniDreviny() override { Zapis("ZalozMelioracniDreviny"); }
    void ZalozMimoradneTezby() override { Zapis("ZalozMimoradneTezby"); }
    void ZalozTabulkyZalesneni() override { Zapis("ZalozTabulkyZalesneni"); }
    void ZalozTabulkuGenKlas() override { Zapis("ZalozTabulkuGenKlas"); }
    void ZalozTabulkyRekapitulace() override { Zapis("ZalozTabulkyRekapitulace"); }
    void PredejLHCRekapitulaci(std::int32_t kod, const std::string& nazev) override {
        Zapis("PredejLHCRekapitulaci " + rtl::IntToStr(kod) + " " + nazev);
    }
    void ZapisPorostyOddeleni() override { Zapis("ZapisPorostyOddeleni"); }
    void UkonciRekapitulaci() override { Zapis("UkonciRekapitulaci"); }
    void UlozSesit() override { Zapis("UlozSesit"); }
    void UvolniRekapitulaci() override { Zapis("UvolniRekapitulaci"); }
    void ZalozProbProc() override { Zapis("ZalozProbProc"); }
    void ZavriProbProc() override { Zapis("ZavriProbProc"); }
    void ZapisPlochyOddeleni() override { ZapisOdd("ZapisPlochyOddeleni"); }
    void SectiTabulku5() override { ZapisOdd("SectiTabulku5"); }
    void SectiTabulku6() override { ZapisOdd("SectiTabulku6"); }
    void ZapisVychovu40() override { ZapisOdd("ZapisVychovu40"); }
    void ZapisMelioracniDreviny() override { ZapisOdd("ZapisMelioracniDreviny"); }
    void ZapisMimoradneTezby() override { ZapisOdd("ZapisMimoradneTezby"); }
    void ZapisZalesneni() override { ZapisOdd("ZapisZalesneni"); }
    void ZapisFenotypoveTridy() override { ZapisOdd("ZapisFenotypoveTridy"); }
    void UlozTabulku2() override { Zapis("UlozTabulku2"); }
    void UlozTabulku3() override { Zapis("UlozTabulku3"); }
    void UlozTabulku4() override { Zapis("UlozTabulku4"); }
    void UlozTabulku5() override { Zapis("UlozTabulku5"); }
    void UlozTabulku6() override { Zapis("UlozTabulku6"); }
    void ZapisSumarPloch() override { Zapis("ZapisSumarPloch"); }
    void DokonciVychovu40() override { Zapis("DokonciVychovu40"); }
    void DokonciMelioracniDreviny() override { Zapis("DokonciMelioracniDreviny"); }
    void DokonciMimoradneTezby() override { Zapis("DokonciMimoradneTezby"); }
    void DokonciZalesneni() override { Zapis("DokonciZalesneni"); }
    void UzavriTabulkuGenKlas() override { Zapis("UzavriTabulkuGenKlas"); }
    void UlozTabulku1() override { Zapis("UlozTabulku1"); }
    void UvolniXls() override { Zapis("UvolniXls"); }
    void RtfMelioracniDreviny() override { Zapis("RtfMelioracniDreviny"); }
    // The flag is written as 1 or 0, so the two calls can be told apart in the record.
    void RtfOdchylkyTezby(bool n) override { Zapis(std::string("RtfOdchylkyTezby ") + (n ? "1" : "0")); }
    void RtfZalesneni(int druh) override { Zapis("RtfZalesneni " + rtl::IntToStr(druh)); }
    void RtfZalesneniPoDrevinach() override { Zapis("RtfZalesneniPoDrevinach"); }
    void RtfFenotypoveTridy() override { Zapis("RtfFenotypoveTridy"); }
    void RtfVychova40(const std::string& n, const std::string& p) override { Zapis("RtfVychova40 " + n + " " + p); }
    // The argument is left out of the event, so a test can count these calls but not tell them
    // apart.
    void UlozRtf(const std::string&) override { Zapis("UlozRtf"); }

private:
    void Zapis(const std::string& u) {
        // The event is stored before the callback runs, so the callback finds it as the last entry
        // of udalosti.
        z_.udalosti.push_back(u);
        if (z_.priUdalosti) z_.priUdalosti(u);
    }
    // AktOdd is read at the moment of the call, so the number shows which section was current when
    // the builder was asked.
    void ZapisOdd(const std::string& u) { Zapis(u + " " + rtl::IntToStr(AktOdd)); }
    // Not owned: the record has to outlive the form, which the run frees.
    TZaznamBehu& z_;
};

struct Vypocet : ::testing::Test {
    ui::ScriptedServices ui;
    TWarningCapture varovani;
    // prog and data are built from this path, so it must stay declared before them.
    fs::path koren = testsupport::ScratchDir();
    fs::path prog = koren / "prog";
    fs::path data = koren / "LHP" / "ZDROJ";
    std::unique_ptr<TFDexaGlo> glo;
    std::unique_ptr<TLesniCelek> celek;
    TZaznamBehu zaznam;

    void SetUp() override {
        // Model, report and settings state lives outside the fixture, so it is reset before
        // anything is loaded and again in TearDown; otherwise one test's settings would reach the
        // next.
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ObnovStavSestav();
        FNastVyp = TNastaveniVypoctu();
        ZdrojUzVybran = false;
        fs::create_directories(prog);
        testsupport::CopyWithoutLocks(kBuild / "ciselnik", prog / "ciselnik");
        testsupport::CopyWithoutLocks(kBuild / "ObjULT", prog / "ObjULT");
        // Zdroj is virtual and called from SetUp, not from a constructor, so a derived fixture's
        // own folder is the one copied. Whatever its source, the copy lands in LHP, where data
        // expects its ZDROJ.
        testsupport::CopyWithoutLocks(Zdroj(), koren / "LHP");
        os::SetApplicationDir(prog.string());
        auto& session = db::Session();
        // The passwords belong to the session and not to the fixture, so old ones are removed
        // before this installation's first one is added.
        session.RemoveAllPasswords();
        session.PasswordSettings = TablePasswordsOfInstallation();
        session.AddPassword(session.PasswordSettings.First);
        Qdl("");
        StartCommonLibrary();
    }
    // The unit's folder (its ZDROJ beside its PHS), copied for the test.
    virtual fs::path Zdroj() const { return kBuild / "test-fixtures" / "report_units" / "ctyri"; }
    void TearDown() override {
        // The form, the unit and the set-up are released in the reverse order of their making, and
        // only then is the shared state reset.
        FVypoc.reset();
        celek.reset();
        glo.reset();
        db::Session().RemoveAllPasswords();
        os::SetApplicationDir("");
        ObnovStavSestav();
        FNastVyp = TNastaveniVypoctu();
        ObnovStavModelu();
        ObnovNahradniTabulkuMZD();
        ZdrojUzVybran = false;
    }
    void Qdl(const std::string& sestavy) const {
        // Each call replaces the whole file. The given text follows the [DATABASE] section as it
        // is, so it must bring its own section heads and line ends; a line without a head would
        // fall into [DATABASE].
        std::ofstream(prog / "qdl.ini", std::ios::binary)
            << "[DATABASE]\r\nDATA=PATH=" << data.string() << "\r\nMANAGER=NE\r\n" << sestavy;
    }
    // The program's set-up and the unit loaded, as the main form leaves them.
    void Nacti() {
        glo = std::make_unique<TFDexaGlo>();
        glo->FormCreate();
        // A failed ASSERT ends Nacti and not the test that called it.
        ASSERT_TRUE(glo->NastavProstredi());
        celek = std::make_unique<TLesniCelek>();
        celek->VyberZdrojDat(false, data.string(), false, false);
        // Checked before loading, so a wrongly chosen source stops here and not as odd values
        // later on.
        ASSERT_EQ(celek->ZdrojDat, 2);
        celek->NactiLHC();
        // A plain pointer to the unit that celek owns; it is valid only as long as celek holds
        // that unit.
        LesniCelek = celek.get();
        PlatnostOd = "2021";
        PlatnostDo = "2030";
        TextVerze = "1.2.3.4";
    }
    // One run with the recording form.
    void Spust() {
        // The record is not cleared here, so a second Spust in one test adds its events after
        // those of the first.
        FVypoc = std::make_unique<TZaznamovyVypoc>(zaznam);
        SpustVypocet();
    }
    // Without a name this gives the directory itself, with a separator at its end.
    fs::path Tabulky(const std::string& f = {}) const { return data / "Tabulky" / f; }
};

// The rows of one of the sample's sources, each field by name (pxload notation in the head).
inline std::vector<std::map<std::string, std::string>> Zdrojova(const std::string& tabulka) {
    // A file that cannot be opened gives no rows and no failure, so a caller needs its own check
    // that rows came.
    std::ifstream in(fs::path(QUIRA_SOURCE_DIR) / "samples" / "ukazka" / "ZDROJ" / (tabulka + ".csv"));
    // Splits one line at the commas outside quotes and drops the quotes: 1,"a,b",3 gives 1 / a,b /
    // 3. A doubled quote switches twice and disappears as well. Carriage returns are dropped, so
    // both kinds of line ends read alike.
    auto pole = [](const std::string& radek) {
        // Starts with one empty field, so out.back() is valid from the first character and an
        // empty line gives one empty field.
        Strs out(1);
        bool uvozovky = false;
        for (char c : radek) {
            if (c == '"')
                uvozovky = !uvozovky;
            else if (c == ',' && !uvozovky)
                out.emplace_back();
            else if (c != '\r')
                out.back() += c;
        }
        return out;
    };
    std::string radek;
    std::getline(in, radek);
    Strs hlavicka = pole(radek);
    // Keeps the name before the colon; a head without a colon stays whole, since substr then takes
    // everything.
    for (auto& h : hlavicka) h = h.substr(0, h.find(':'));
    std::vector<std::map<std::string, std::string>> out;
    while (std::getline(in, radek)) {
        const Strs hodnoty = pole(radek);
        auto& r = out.emplace_back();
        // In a short row the missing columns are absent from the map, so at() throws for them;
        // values beyond the head are dropped.
        for (std::size_t i = 0; i < hlavicka.size() && i < hodnoty.size(); ++i) r[hlavicka[i]] = hodnoty[i];
    }
    return out;
}

// The sum of one column of a readable source of the bundled sample.
inline double SoucetZdroje(const std::string& tabulka, const std::string& sloupec) {
    double suma = 0;
    for (const auto& r : Zdrojova(tabulka)) {
        const auto i = r.find(sloupec);
        // A column missing from the source fails the test instead of quietly adding nothing; an
        // empty value counts as zero.
        EXPECT_NE(i, r.end()) << tabulka << " " << sloupec;
        if (i != r.end() && !i->second.empty()) suma += std::stod(i->second);
    }
    return suma;
}

}  // namespace run_test
