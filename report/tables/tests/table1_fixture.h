#pragma once
// TABULKA1.DB as the computation writes it (28 fields), one row per category code from the
// first, with the values a test gives by field name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_sources/forest_unit.h"
#include "forest_model/lhc.h"
#include "platform/db/table.h"
#include "platform/gfx/printer.h"
#include "report/shell/dexa_glo.h"
#include "report/shell/report_state.h"
#include "test_support/scratch_dir.h"

namespace table1_test {

inline const char* const kKategorie[17] = {"  ",  "10",  "21a", "21b", "21c", "31a", "31b", "31c", "32a",
                                           "32b", "32c", "32d", "32e", "32f", "32g", "32h", "Cel"};
inline const char* const kPole[26] = {"LesniP",       "Plocha",         "Stat",           "Obec",
                                      "Prav_os",      "Fyz_os",         "Zasoba",         "Tez_Celk",
                                      "Tez_Mytni",    "Tez_Predmyt",    "Plo_Prob",       "Plo_Prob_Ma",
                                      "Plo_Prob_N",   "Plo_Prob_NMa",   "Plo_Pro_40",     "Plo_Pro_40_Ma",
                                      "Plo_Pro_40_N", "Plo_Pro_40_NMa", "Plo_Pror",       "Plo_Pror_Ma",
                                      "Plo_Pror_N",   "Plo_Pror_NMa",   "Plo_Sku_Pro_40N", "Plo_Sku_Pror_N",
                                      "Zal_hol",      "Zal_tez"};
using TRadek = std::map<std::string, double>;

inline void ZapisTabulku1(const std::filesystem::path& soubor, const std::vector<TRadek>& radky) {
    db::TTable t;
    t.TableName = soubor.string();
    t.TableType = db::ttParadox;
    t.FieldDefs.Add("Ktg", db::ftString, 1);
    t.FieldDefs.Add("Kateg", db::ftString, 3);
    for (const char* p : kPole) t.FieldDefs.Add(p, db::ftFloat);
    t.CreateTable();
    t.Open();
    for (std::size_t i = 0; i < radky.size(); ++i) {
        t.Append();
        t.FieldByName("Ktg").SetAsString(std::string(kKategorie[i]).substr(0, 1));
        t.FieldByName("Kateg").SetAsString(kKategorie[i]);
        for (const auto& [pole, hodnota] : radky[i]) t.FieldByName(pole).SetAsFloat(hodnota);
        t.Post();
    }
    t.Close();
}

// The report state of a test: a Tabulky folder of its own as DexaPracovni, and a loaded unit
// without a source, whose head keeps what the test sets.
struct TProstredi {
    std::filesystem::path koren = testsupport::ScratchDir();
    std::unique_ptr<TFDexaGlo> glo;
    TLesniCelek celek;

    TProstredi() {
        ObnovStavSestav();
        std::filesystem::create_directories(koren / "Tabulky");
        AdresarTabulek = (koren / "Tabulky").string() + "/";
        glo = std::make_unique<TFDexaGlo>();
        glo->DBPracovni.Params.Clear();
        glo->DBPracovni.Params.Add("PATH=" + (koren / "Tabulky").string());
        LesniCelek = &celek;
        celek.GetLHC()->ETAT = 2370;
    }
    ~TProstredi() {
        glo.reset();
        ObnovStavSestav();
    }
};

// The bundled sample's unit as the loaded one, and the printer writing tisk.pdf in the folder
// in the orientation given.
inline void NactenaUkazkaATiskDoPdf(const std::filesystem::path& koren, gfx::TPrinterOrientation orientace) {
    KodLHC = "512301";
    NazevLHC = "Ukázkový lesní celek Ořechová";
    PlatnostOd = "2021";
    PlatnostDo = "2030";
    gfx::TPrinter& tiskarna = gfx::Printer();
    tiskarna.PrinterName.clear();
    tiskarna.PdfFile = (koren / "tisk.pdf").string();
    tiskarna.Orientation = orientace;
}

}  // namespace table1_test
