#include "forest_model/code_names.h"

#include "code_tables/code_table_lookup.h"
#include "code_tables/code_tables.h"
#include "forest_model/forest_element.h"
#include "platform/rtl/convert.h"

std::string NazevKodu(TObecnyLesniPrvek& prvek, const TRadekNazvu& radek, const std::string& kod) {
    if (radek.prazdnyBezNazvu && kod.empty()) return {};
    tciselnik* ciselnik = prvek.GetCiselnik();
    return TextZCiselniku(ciselnik ? ciselnik->Tabulka(radek.tabulka) : nullptr, radek.klic, kod, radek.pole);
}

std::string NazevKodu(TObecnyLesniPrvek& prvek, const TRadekNazvu& radek, std::int32_t kod) {
    return NazevKodu(prvek, radek, rtl::IntToStr(kod));
}
