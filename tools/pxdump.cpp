// pxdump TABLE: header facts, fields and records of a Paradox table as CSV in UTF-8.
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/paradox/table.h"

namespace {

std::string Csv(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string Text(const paradox::Value& v) {
    using namespace paradox;
    char buf[64];
    if (IsNull(v)) return "";
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) {
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    if (auto s = std::get_if<std::string>(&v)) return Csv(*s);
    if (auto b = std::get_if<bool>(&v)) return *b ? "TRUE" : "FALSE";
    auto date = [&](const Date& d) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
        return std::string(buf);
    };
    auto time = [&](const Time& t) {
        int ms = t.Milliseconds;
        if (ms % 1000)
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
        else
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60);
        return std::string(buf);
    };
    if (auto d = std::get_if<Date>(&v)) return date(*d);
    if (auto t = std::get_if<Time>(&v)) return time(*t);
    if (auto ts = std::get_if<Timestamp>(&v)) return date(ts->D) + " " + time(ts->T);
    if (auto b = std::get_if<Bytes>(&v)) {
        std::string hex;
        for (uint8_t c : *b) {
            std::snprintf(buf, sizeof buf, "%02x", c);
            hex += buf;
        }
        return hex;
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pxdump TABLE\n";
        return 2;
    }
    try {
        auto t = paradox::Table::Open(argv[1], paradox::OpenMode::ReadOnly);
        const auto& info = t.Info();
        std::printf("# level %d (version byte 0x%02X), code page %d, sort order \"%s\", key fields %d, %s\n",
                    info.Level, info.VersionByte, info.CodePage, info.SortOrder.c_str(), info.KeyFieldCount,
                    info.Encrypted ? "encrypted" : "not encrypted");
        std::printf("# block size %d, records %zu\n", info.BlockSize, t.RecordCount());
        for (const auto& w : t.Warnings()) std::fprintf(stderr, "pxdump: warning: %s\n", w.c_str());
        std::string header;
        for (size_t i = 0; i < t.Fields().size(); ++i) {
            const auto& f = t.Fields()[i];
            std::string def = f.Name + ":" + f.Type;
            if (f.Type == 'A' || f.Type == 'Y' || f.Type == '#' || paradox::IsBlobType(f.Type))
                def += std::to_string(f.Size);
            header += (i ? "," : "") + Csv(def);
        }
        std::printf("%s\n", header.c_str());
        t.Scan([&](size_t, const paradox::Record& r) {
            std::string line;
            for (size_t i = 0; i < r.size(); ++i) line += (i ? "," : "") + Text(r[i]);
            std::printf("%s\n", line.c_str());
            return true;
        });
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "pxdump: %s\n", e.what());
        return 1;
    }
    return 0;
}
