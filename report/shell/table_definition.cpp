/*
 * Derives from one column list what a result table needs elsewhere: the fields to create it, the
 * columns of a view, the SELECT text and the number formats for page and grid. SeznamPoli builds
 * on Pohled, so both keep the table's column order, and NastavFormaty puts the FormatMrizky result
 * on the fields of an open data set. The column pointers handed out point into Sloupce and last
 * only while that vector stays unchanged.
 */
#include "report/shell/table_definition.h"

namespace dexa {

std::vector<db::TFieldDef> TDefiniceTabulky::Pole() const {
    std::vector<db::TFieldDef> pole;
    pole.reserve(Sloupce.size());
    for (const auto& s : Sloupce) pole.push_back({s.Jmeno, s.Typ, s.Velikost});
    return pole;
}

const TSloupecTabulky* TDefiniceTabulky::Sloupec(const std::string& jmeno) const {
    for (const auto& s : Sloupce)
        if (jmeno == s.Jmeno) return &s;
    return nullptr;
}

std::vector<const TSloupecTabulky*> TDefiniceTabulky::Pohled(unsigned pohled) const {
    std::vector<const TSloupecTabulky*> v;
    // One shared bit is enough: pohled 3 takes columns marked 1 as well as those marked 2.
    for (const auto& s : Sloupce)
        if (s.Pohledy & pohled) v.push_back(&s);
    return v;
}

std::string TDefiniceTabulky::SeznamPoli(unsigned pohled) const {
    std::string seznam;
    for (const TSloupecTabulky* s : Pohled(pohled)) {
        if (!seznam.empty()) seznam += ", ";
        seznam += s->Jmeno;
    }
    return seznam;
}

const char* FormatTisku(TDruhSloupce druh) {
    switch (druh) {
        case TDruhSloupce::Plocha: return "%9.2f";
        case TDruhSloupce::Objem: return "%9.0f";
        case TDruhSloupce::Podil: return "%9.2f";
        case TDruhSloupce::Text: break;
    }
    return "%s";
}

std::string FormatTisku(TDruhSloupce druh, int sirka) {
    if (druh == TDruhSloupce::Text) return "%s";
    // Width 10 gives "%10.0f" for Objem and "%10.2f" for Plocha and Podil.
    return "%" + std::to_string(sirka) + (druh == TDruhSloupce::Objem ? ".0f" : ".2f");
}

const char* FormatMrizky(TDruhSloupce druh) {
    switch (druh) {
        case TDruhSloupce::Plocha: return "0.00";
        case TDruhSloupce::Objem: return "0.";
        case TDruhSloupce::Podil: return "0.00";
        case TDruhSloupce::Text: break;
    }
    return "";
}

void NastavFormaty(db::TDataSet& data, const TDefiniceTabulky& definice) {
    for (const auto& s : definice.Sloupce)
        if (s.Druh != TDruhSloupce::Text)
            if (db::TField* f = data.FindField(s.Jmeno)) f->DisplayFormat = FormatMrizky(s.Druh);
}

}  // namespace dexa
