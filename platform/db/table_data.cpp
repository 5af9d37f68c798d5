#include "platform/db/table_data.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/db/errors.h"
#include "platform/db/store.h"
#include "platform/rtl/rounding.h"

namespace db {

std::vector<std::string> SplitFieldList(const std::string& list) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : list) {
        if (c == ';' || c == ',') {
            if (!Trim(cur).empty()) out.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!Trim(cur).empty()) out.push_back(Trim(cur));
    return out;
}

int TableData::FieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < Fields.size(); ++i)
        if (SameText(Fields[i].Name, name)) return static_cast<int>(i);
    return -1;
}

const TIndexDef* TableData::PrimaryIndex() const {
    for (const auto& ix : Indexes)
        if (ix.Primary()) return &ix;
    return nullptr;
}

const TIndexDef* TableData::FindIndex(const std::string& name) const {
    for (const auto& ix : Indexes)
        if (SameText(ix.Name, name)) return &ix;
    return nullptr;
}

std::vector<int> TableData::IndexColumns(const TIndexDef& ix) const {
    std::vector<int> cols;
    for (const auto& f : SplitFieldList(ix.Fields)) {
        int c = FieldIndex(f);
        if (c < 0) EngineError(DbErrorCode::FieldNotFound, "Field '" + f + "' not found");
        cols.push_back(c);
    }
    return cols;
}

static std::size_t PositionOf(const std::map<std::uint64_t, Row>& rows, std::uint64_t id) {
    return static_cast<std::size_t>(std::distance(rows.begin(), rows.find(id)));
}

std::int64_t TableData::GreatestInt(int column) const {
    std::int64_t greatest = 0;
    for (const auto& [id, r] : Rows)
        if (r[static_cast<std::size_t>(column)].IsInt()) greatest = std::max(greatest, std::get<std::int64_t>(r[static_cast<std::size_t>(column)].v));
    return greatest;
}

std::int64_t TableData::NextAutoInc(int column) { return Owner ? Owner->NextAutoInc(*this, column) : GreatestInt(column) + 1; }

std::uint64_t TableData::Append(Row row) {
    std::uint64_t id = NextId++;
    if (Journaled) Journal.push_back({Change::Insert, id, {}, row, Rows.size()});
    Rows.emplace(id, std::move(row));
    Touch();
    return id;
}

void TableData::Replace(std::uint64_t id, Row row, std::vector<bool> columns) {
    if (Journaled && Rows.count(id)) Journal.push_back({Change::Update, id, Rows[id], row, PositionOf(Rows, id), std::move(columns)});
    Rows[id] = std::move(row);
    Touch();
}

void TableData::Remove(std::uint64_t id) {
    if (!Rows.count(id)) return;
    if (Journaled) Journal.push_back({Change::Delete, id, Rows[id], {}, PositionOf(Rows, id)});
    Rows.erase(id);
    Touch();
}

void TableData::CheckKeys(const Row& row, std::uint64_t selfId) const {
    for (const auto& ix : Indexes) {
        if (!(ix.Options & (ixPrimary | ixUnique))) continue;
        auto cols = IndexColumns(ix);
        bool ci = ix.Options & ixCaseInsensitive;
        for (const auto& [id, other] : Rows) {
            if (id == selfId) continue;
            bool same = true;
            for (int c : cols)
                if (CompareValues(row[c], other[c], ci) != 0) { same = false; break; }
            if (same) EngineError(DbErrorCode::KeyViolation, "Key violation");
        }
    }
}

Value CoerceToType(const TFieldDef& def, const Value& v) {
    if (v.IsNull()) return v;
    auto rangeError = [&](const std::string& shown, long long lo, long long hi) {
        throw EDBEngineError(DbErrorCode::InvalidValue, shown + " is not a valid value for field '" + def.Name +
                                                            "'. The allowed range is " + std::to_string(lo) + " to " +
                                                            std::to_string(hi));
    };
    switch (def.DataType) {
        case ftString:
        case ftMemo: {
            std::string s;
            if (v.IsString()) s = v.Str();
            else if (v.IsBool()) s = std::get<bool>(v.v) ? "True" : "False";
            else if (v.IsInt()) s = std::to_string(std::get<std::int64_t>(v.v));
            else s = FloatToStr(v.AsDouble());
            if (def.DataType == ftString && def.Size > 0) s = Utf8Left(s, static_cast<std::size_t>(def.Size));
            if (s.empty()) return Value();
            return Value(std::move(s));
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: {
            long long x;
            if (v.IsString()) x = StrToInt64(v.Str());
            else if (v.IsFloat()) {
                double d = std::get<double>(v.v);
                if (!std::isfinite(d) || std::fabs(d) > 9e18) throw EConvertError("Invalid integer value");
                x = static_cast<long long>(rtl::RoundHalfEven(d));  // halves to even
            } else x = static_cast<long long>(v.AsDouble());
            long long lo = -2147483648LL, hi = 2147483647LL;
            if (def.DataType == ftSmallint) lo = -32768, hi = 32767;
            if (def.DataType == ftWord) lo = 0, hi = 65535;
            if (x < lo || x > hi) rangeError(std::to_string(x), lo, hi);
            return Value(static_cast<std::int64_t>(x));
        }
        case ftBoolean: {
            if (v.IsString()) {
                std::string s = UpperAscii(Trim(v.Str()));
                if (s == "TRUE" || s == "T" || s == "ANO" || s == "1") return Value(true);
                if (s == "FALSE" || s == "F" || s == "NE" || s == "0") return Value(false);
                throw EConvertError("'" + v.Str() + "' is not a valid boolean value");
            }
            return Value(v.AsDouble() != 0);
        }
        case ftDate:
        case ftTime:
        case ftDateTime: {
            double d;
            if (v.IsString()) {
                d = def.DataType == ftDate ? StrToDate(v.Str()) : def.DataType == ftTime ? StrToTime(v.Str()) : StrToDateTime(v.Str());
            } else d = v.AsDouble();
            if (def.DataType == ftDate) d = std::floor(d);
            return Value(d);
        }
        case ftBlob:
            return v.IsString() ? v : Value();
        default: {
            double d = v.IsString() ? StrToFloat(v.Str()) : v.AsDouble();
            return Value(d);
        }
    }
}

Value TableData::Coerce(int column, const Value& v) const { return CoerceToType(Fields[column], v); }

}  // namespace db
