#pragma once
// The recognised stands program's forms as its main block makes them, on a copy of the bundled
// sample and fresh program state, for the tests that go through the main form.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data_sources/startup.h"
#include "forest_model/run_state.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/service/ui_service.h"
#include "platform/ui/testing.h"
#include "recognised_stands/forms/gkdb_form.h"
#include "recognised_stands/forms/pelgon_forms.h"
#include "test_support/sample_program.h"

namespace pelgon_forms {

namespace fs = std::filesystem;

struct TOknaProgramu : ::testing::Test {
    ui::ScriptedServices ui;
    sample_program::TUkazka ukazka;
    std::unique_ptr<pelgon::TFGenKl> genkl;
    std::unique_ptr<pelgon::TFRData> rdata;
    std::unique_ptr<pelgon::TFGKDB> gkdb;
    std::unique_ptr<pelgon::TFSestRTF> sestRtf;

    explicit TOknaProgramu(const std::string& nazev) : ukazka(nazev) {}
    void SetUp() override {
        ObnovStavModelu();
        pelgon::ObnovStav();
        StartCommonLibrary();
        ui::EnsureApplication();
        genkl = std::make_unique<pelgon::TFGenKl>();
        rdata = std::make_unique<pelgon::TFRData>();
        gkdb = std::make_unique<pelgon::TFGKDB>();
        sestRtf = std::make_unique<pelgon::TFSestRTF>();
    }
    void TearDown() override {
        ui::ProcessEvents();
        sestRtf.reset();
        gkdb.reset();
        rdata.reset();
        genkl.reset();
        pelgon::ObnovStav();
        ObnovStavModelu();
    }
    // The first showing on the sample.
    void Ukaz() {
        ui.ReplyPath(ukazka.data.string());
        genkl->FormShow();
        ASSERT_NE(rdata->Data.LesniCelek(), nullptr);
        ASSERT_TRUE(pelgon::Stav().Cesty.TabulkyPripraveny) << ui.LastText();
    }
    // "Výpočet" whose grid is closed as soon as it is up; true when it was up.
    bool Vypocet() {
        bool otevren = false;
        ui::testing::WhenModal([&](ui::TForm& f) {
            otevren = &f == gkdb.get();
            f.Close();
        });
        genkl->BitBtn1Click();
        return otevren;
    }
    fs::path Soubor() const { return *os::FindExisting(pelgon::Stav().Cesty.AdresarTabulek + "TGENKL.DB"); }
};

}  // namespace pelgon_forms
