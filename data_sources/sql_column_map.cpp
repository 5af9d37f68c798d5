/*
 * Carries the fields of a dataset's current row into the published properties of a model element.
 * Napln and NaplnCoJe walk a column table, ZapisSloupec finds and checks each property, and
 * ZapisDoVlastnosti converts the value by the property's kind and the requested reading. The
 * look-ups go through a cache kept per thread.
 */
#include "data_sources/sql_column_map.h"

#include <array>
#include <cstdint>
#include <string>

#include "data_sources/lookup_memo.h"
#include "framework/core/properties.h"
#include "shared_routines/shared_utils.h"

const TPropInfo* VlastnostTridy(TClass trida, const char* jmeno) {
    // Room for every column of every level at once; the class and the text are mixed so that
    // neighbouring literals and class records spread over the whole table.
    using TKlic = std::pair<TClass, const char*>;
    // The key holds the address of the name, not its letters. A buffer refilled with another name
    // would therefore hit the old answer, which is why only static texts may be passed. One table
    // per thread needs no lock.
    thread_local TPametHledani<TKlic, const TPropInfo*, 10> naposled;
    const std::uint64_t h = reinterpret_cast<std::uintptr_t>(trida) * 0x9E3779B97F4A7C15ull ^
                            reinterpret_cast<std::uintptr_t>(jmeno) * 0xC2B2AE3D27D4EB4Full;
    return naposled.Najdi(TKlic{trida, jmeno}, h, [&] { return trida->FindProperty(jmeno); });
}

void ZapisDoVlastnosti(TPersistent* prvek, const TPropInfo* p, const db::TField& f, TCteni jak,
                       std::string (*text)(const db::TField&)) {
    // The caller has made sure that the property exists and has a writer; ZapisSloupec does it
    // before calling.
    switch (p->Kind()) {
        case tkFloat:
            p->SetFloat(*prvek, jak == TCteni::Text || jak == TCteni::Cislice ? db::StrToFloat(f.AsString())
                                : jak == TCteni::Realne6                     ? Zaokrouhli6(f.AsFloat())
                                                                             : f.AsFloat());
            return;
        case tkString:
        case tkLString:
        case tkWString:
            p->SetStr(*prvek, jak == TCteni::Cele      ? std::to_string(f.AsInteger())
                              : jak == TCteni::Cislice ? std::to_string(RetezecNaCele(f.AsString()))
                                                       : text(f));
            return;
        default:
            // All remaining kinds are written as ordinals. The casts cut towards zero, so 2.9 read
            // as Realne gives 2 and -2.9 gives -2, while Realne6 rounds to six decimals first.
            // Text has no case of its own here and is read as a whole number.
            p->SetOrd(*prvek, jak == TCteni::Realne    ? static_cast<std::int64_t>(f.AsFloat())
                              : jak == TCteni::Realne6 ? static_cast<std::int64_t>(Zaokrouhli6(f.AsFloat()))
                              : jak == TCteni::Cislice ? RetezecNaCele(f.AsString())
                                                       : f.AsLargeInt());
            return;
    }
}

namespace {
std::string TextSloupce(const db::TField& f) { return f.AsString(); }
}  // namespace

void ZapisSloupec(TPersistent* prvek, const char* vlastnost, const db::TField& f, TCteni jak) {
    const TPropInfo* p = VlastnostTridy(prvek->ClassType(), vlastnost);
    // A misspelt name in a column table shows up here at the first row, instead of a value
    // silently getting lost.
    if (!p || !p->HasWriter()) throw rtl::Exception(std::string("The model has no writable property ") + vlastnost);
    ZapisDoVlastnosti(prvek, p, f, jak, TextSloupce);
}

void Napln(TPersistent* prvek, db::TDataSet& ds, std::span<const TSloupec> mapa) {
    for (const auto& s : mapa) ZapisSloupec(prvek, s.vlastnost, ds.FieldByName(s.sloupec), s.jak);
}

void NaplnCoJe(TPersistent* prvek, db::TDataSet& ds, std::span<const TSloupec> mapa) {
    // A column the row lacks is passed over, and its property keeps the value it had.
    for (const auto& s : mapa)
        if (const db::TField* f = ds.FindField(s.sloupec)) ZapisSloupec(prvek, s.vlastnost, *f, s.jak);
}

int CeleCisloSQL(const std::string& text) { return static_cast<int>(db::StrToInt64(db::Trim(text))); }
