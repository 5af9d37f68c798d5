// pxdump [--password-file FILE] TABLE: header facts, secondary indexes, fields and records of a
// Paradox table as CSV in UTF-8; a protected table shows its records with its password.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/paradox/table.h"
#include "tools/password_file.h"

namespace {

// A cell without comma, quote or line break goes out as it is; otherwise it is wrapped in quotes
// and each inner quote is doubled, so a"b becomes "a""b". An empty string stays an empty cell.
std::string Csv(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Turns one stored value into a CSV cell by asking for each type in turn. Null and empty text both
// give an empty cell, so the output does not tell them apart. Only text passes through Csv,
// because the other forms contain no comma, quote or line break.
std::string Text(const paradox::Value& v) {
    using namespace paradox;
    char buf[64];
    if (IsNull(v)) return "";
    if (auto i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&v)) {
        // Fifteen significant digits keep 0.1 as 0.1, where seventeen would print
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    if (auto s = std::get_if<std::string>(&v)) return Csv(*s);
    if (auto b = std::get_if<bool>(&v)) return *b ? "TRUE" : "FALSE";
    // Both lambdas write into the shared buf and return a std::string copy; the timestamp case
    // joins two results, so handing out buf itself would let one overwrite the other.
    auto date = [&](const Date& d) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
        return std::string(buf);
    };
    // Milliseconds are printed only when they are not zero: 3723004 gives 01:02:03.004 and 3723000
    // gives 01:02:03.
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
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string passwordFile;
    // The option is recognised only as the first of exactly three arguments; after it is erased,
    // the table path must be the one argument left.
    if (args.size() == 3 && args[0] == "--password-file") {
        passwordFile = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1) {
        std::cerr << "usage: pxdump [--password-file FILE] TABLE\n";
        return 2;
    }
    try {
        // The list stays empty without a password file. An unreadable or empty password file
        // throws here, before the table is opened.
        std::vector<std::string> passwords;
        if (!passwordFile.empty()) passwords.push_back(tools::ReadPasswordFile(passwordFile));
        auto t = paradox::Table::Open(args[0], paradox::OpenMode::ReadOnly, passwords);
        const auto& info = t.Info();
        std::printf("# level %d (version byte 0x%02X), code page %d, sort order \"%s\", key fields %d, %s\n",
                    info.Level, info.VersionByte, info.CodePage, info.SortOrder.c_str(), info.KeyFieldCount,
                    info.Encrypted ? "encrypted" : "not encrypted");
        std::printf("# block size %d, records %zu\n", info.BlockSize, t.RecordCount());
        for (const auto& sx : info.SecondaryIndexes) {
            std::string fields;
            // Several fields of one index are joined with semicolons, as in KOD;DATUM.
            for (const auto& f : sx.Fields) fields += (fields.empty() ? "" : ";") + f;
            std::printf("# index \"%s\" on %s%s%s%s\n", sx.Name.c_str(), fields.c_str(), sx.Composite ? ", named" : "",
                        sx.CaseInsensitive ? ", case-insensitive" : "", sx.Descending ? ", descending" : "");
        }
        // Warnings go to the error stream, so a redirected standard output holds only the # lines
        // and the CSV.
        for (const auto& w : t.Warnings()) std::fprintf(stderr, "pxdump: warning: %s\n", w.c_str());
        std::string header;
        for (size_t i = 0; i < t.Fields().size(); ++i) {
            const auto& f = t.Fields()[i];
            std::string def = f.Name + ":" + f.Type;
            // The size is added just for these types, giving NAZEV:A40 but KOD:I. pxload reads the
            // same notation and skips such a row when it comes first and its names match.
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
        // Standard output may still hold buffered rows; flushing it first puts the rows already
        // read ahead of the error message when both streams share one terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "pxdump: %s\n", e.what());
        return 1;
    }
    return 0;
}
