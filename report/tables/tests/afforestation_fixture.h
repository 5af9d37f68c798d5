#pragma once
// What the tests of the afforestation and phenotype lists share: a small species code table
// (padded codes, as the shipped one stores them), the computed unit's record, a computation form
// as pass 2 has it, and afforestation rows given to a storey.
#include <initializer_list>
#include <memory>
#include <string>

#include "code_tables/tests/code_table_dir.h"
#include "forest_model/storey_elements.h"
#include "forest_model/unit_sets.h"
#include "report/shell/report_state.h"
#include "report/tables/computation.h"

namespace afforestation_test {

// One afforestation row: species code, kind, area, share.
struct TRadekZal {
    const char* dr;
    const char* druh;
    double plocha = 1.0;
    int podil = 100;
};

// Cis_drev.DB with BK 50, DB 40, SM 1 and SOU 99; the record of unit 512301 "Ořechová" 2021-2030.
inline void PripravCiselnikAJednotku(const code_tables_test::TSlozkaProgramu& programy) {
    programy.Tabulka("Cis_drev.DB",
                     {{"CKod", db::ftString, 3}, {"NKod", db::ftInteger}, {"CISLO_SLHP", db::ftInteger},
                      {"POPIS_CS", db::ftString, 30}},
                     "CKod",
                     {{"BK ", 50, 13, "buk lesní"}, {"DB ", 40, 12, "dub"}, {"SM ", 1, 1, "smrk ztepilý"},
                      {"SOU", 99, 9, "souše"}});
    SpoctenyKodLHC = "512301";
    SpoctenyNazevLHC = "Ořechová";
    SpoctenaPlatnostOd = "2021";
    SpoctenaPlatnostDo = "2030";
}

// A form as pass 2 has it: the species lists of the report language and the code table open.
inline std::unique_ptr<TFVypoc> VypocetFaze2(const code_tables_test::TSlozkaProgramu& programy) {
    auto v = std::make_unique<TFVypoc>();
    v->TabCisDrev.DatabaseName = "";
    v->TabCisDrev.TableName = programy.Cesta("Cis_drev.DB");
    NaplnDreviny(v->Dreviny, v->TabCisDrev, Nemecky, false);
    v->ZalozAkumulatory();
    v->TabCisDrev.Open();
    return v;
}

// The storey's own kind, then its rows with their own kinds.
inline void Zalesni(TEtaz& e, const std::string& druhEtaze, std::initializer_list<TRadekZal> radky) {
    e.SetZAL_DRUH(druhEtaze);
    int i = 0;
    for (const TRadekZal& r : radky) {
        e.GetZalesneniMN()->SetNovyPrvekVzdy(std::to_string(++i));
        TZalesneni& z = *e.GetZalesneniMN()->GetZalesneni();
        z.ZAL_DR = r.dr;
        z.ZAL_DRUH = r.druh;
        z.ZAL_P = r.plocha;
        z.ZAL_DR_P = r.podil;
    }
}

}  // namespace afforestation_test
