// The management-set code lists of a loaded unit.
#include "code_tables/code_list_container.h"
#include "data_sources/forest_unit.h"
#include "data_sources/ovr98.h"
#include "report/variants/management_set_lists.h"

void NactiCiselnikyPhsCelku(TLesniCelek& celek) {
    TCiselQuira& ciselnik = *celek.CiselQuira();
    OtevriCiselnikyPhs(ciselnik, AdresarPHSModulu(*celek.Ovr98()), true);
    NactiHospodarskeSoubory(ciselnik, *celek.Ovr98());
}
