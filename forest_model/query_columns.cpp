/*
 * Publishes the properties of a query column and of the set of columns, and registers both
 * classes. The kind of value is held as a number and exchanged by name through one table, while
 * the export flag is reduced to "ANO" or "NE" on each write.
 */
#include "forest_model/query_columns.h"

#include "framework/registry/class_registry.h"
#include "platform/rtl/strings.h"

// The position is the number that Druh() returns, so a name inserted in the middle would renumber
// those after it.
const char* const TKolonkaDotazu::NazvyDruhu[TKolonkaDotazu::PocetDruhu] = {
    "Unknown", "Integer", "Char",    "Enumeration", "Float",     "String", "Set",   "Class", "Method",
    "WChar",   "LString", "WString", "Variant",     "Array",     "Record", "Interface", "Int64", "DynArray"};

void TKolonkaDotazu::Publish(TPublisher<TKolonkaDotazu>& p) {
    p.Prop("Kolonka", &TKolonkaDotazu::Kolonka);
    p.Prop("Objekt", &TKolonkaDotazu::Objekt);
    p.Prop("Podminka", &TKolonkaDotazu::Podminka);
    p.Prop("Exportovat", &TKolonkaDotazu::GetExportovat, &TKolonkaDotazu::SetExportovat);
    p.Prop("TypeKind_nazev", &TKolonkaDotazu::GetTypeKind_nazev, &TKolonkaDotazu::SetTypeKind_nazev);
    p.Prop("DelkaFtString", &TKolonkaDotazu::DelkaFtString);
}

void TKolonkaDotazu::SetExportovat(const std::string& value) {
    const std::string text = rtl::UpperCase(rtl::Trim(value));
    // Blank text gives "NE". A column whose flag was never written keeps an empty text, which is
    // neither answer.
    exportovat_ = (!text.empty() && text[0] == 'A') ? "ANO" : "NE";
}

std::string TKolonkaDotazu::GetTypeKind_nazev() const { return NazvyDruhu[druh_]; }

void TKolonkaDotazu::SetTypeKind_nazev(const std::string& value) {
    for (int i = 0; i < PocetDruhu; ++i)
        if (value == NazvyDruhu[i]) {
            druh_ = static_cast<std::uint8_t>(i);
            return;
        }
}

void TKolonkaDotazuMN::Publish(TPublisher<TKolonkaDotazuMN>& p) {
    p.Prop("Nazev", &TKolonkaDotazuMN::Nazev).Stored(false);
    p.Prop("OdkudPochazi", &TKolonkaDotazuMN::OdkudPochazi).Stored(false);
}

void RegisterQueryColumnClasses() {
    // The initialiser of the static runs once, so a repeated call registers nothing again.
    static const bool done = [] {
        RegisterElementClass<TKolonkaDotazu>();
        RegisterElementClass<TKolonkaDotazuMN>();
        return true;
    }();
    (void)done;
}
