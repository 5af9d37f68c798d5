// pxload [options] TABLE FIELDS CSV: creates a Paradox table from field definitions
// (e.g. KOD:I,NAZEV:A40,PLOCHA:N,DATUM:D) and the rows of a UTF-8 CSV file; a TABLE ending in
// .DBF becomes a dBASE table of character and numeric fields (e.g. ODDELENI:N4,SKUPINA:C30).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/session.h"
#include "platform/paradox/dbf.h"
#include "platform/paradox/table.h"
#include "platform/rtl/strings.h"
#include "tools/csv_text.h"
#include "tools/password_file.h"

namespace {

using namespace paradox;

const char* kUsage =
    "usage: pxload [--key FIELD[,FIELD...]] [--codepage N] [--sort NAME] [--password-file FILE]\n"
    "              [--installation-password 1|2] TABLE FIELDS CSV\n"
    "  FIELDS   NAME:TYPE[SIZE],...  types A D S I $ N L M B F O G + T @ Y #\n"
    "           for a TABLE ending in .DBF: NAME:C<LENGTH> or NAME:N<LENGTH>[.<DECIMALS>] (no options\n"
    "           but --codepage)\n"
    "  --key    the leading fields forming the primary key\n"
    "  --password-file  protect the table with the password on the file's first line (- = stdin)\n"
    "  --installation-password  protect it with the installation's first or second table password\n"
    "           (QUIRA_TABLE_PASSWORD_1 or _2, else the built-in default)\n"
    "  CSV      UTF-8; an empty cell is null; a first row naming the fields (or defining them) is skipped;\n"
    "           dates YYYY-MM-DD or D.M.YYYY, times HH:MM[:SS[.mmm]], logicals TRUE/FALSE,\n"
    "           bytes in hexadecimal\n";

// Not derived from std::exception, so main needs a separate handler for it, and the row loop can
// catch it alone to add the line and field.
struct Failure {
    std::string Message;
};

using tools::ReadCsvRecord;
using tools::Split;

// Splits the list at commas and each item at its last colon, so a field name may itself contain a
// colon. NAZEV:A40 gives the name NAZEV, type A and size 40. The type letter is put in upper case
// and otherwise passed on as given.
std::vector<FieldDef> ParseFields(const std::string& spec) {
    std::vector<FieldDef> out;
    for (const auto& item : Split(spec, ',')) {
        auto colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 >= item.size())
            throw Failure{"field definition \"" + item + "\" is not NAME:TYPE[SIZE]"};
        FieldDef f;
        f.Name = item.substr(0, colon);
        f.Type = rtl::UpCase(item[colon + 1]);
        std::string size = item.substr(colon + 2);
        // A given size must be a whole number from 0 to 255. Without one, A and Y are refused, M
        // gets 1, and the other types keep the default of FieldDef.
        if (!size.empty()) {
            char* end = nullptr;
            long n = std::strtol(size.c_str(), &end, 10);
            if (*end || n < 0 || n > 255) throw Failure{"invalid size in \"" + item + "\""};
            f.Size = static_cast<int>(n);
        } else if (f.Type == 'A' || f.Type == 'Y') {
            throw Failure{"field " + f.Name + " needs a size"};
        } else if (f.Type == 'M') {
            f.Size = 1;
        }
        out.push_back(f);
    }
    return out;
}

// The whole string has to be a number: trailing characters leave end short of the terminator. The
// empty string needs its own test, since strtol stops right at its terminator and would pass as 0.
int ParseInt(const std::string& s, const char* what) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) throw Failure{std::string("invalid ") + what + " \"" + s + "\""};
    return static_cast<int>(v);
}

// A hyphen anywhere selects year-month-day, otherwise the parts are read as day.month.year:
// 2024-03-05 and 5.3.2024 give the same date. IsValidDate then has the last word on the
// combination.
Date ParseDate(const std::string& s) {
    Date d;
    if (s.find('-') != std::string::npos) {
        auto p = Split(s, '-');
        if (p.size() != 3) throw Failure{"invalid date \"" + s + "\""};
        d = {ParseInt(p[0], "date"), ParseInt(p[1], "date"), ParseInt(p[2], "date")};
    } else {
        auto p = Split(s, '.');
        if (p.size() != 3) throw Failure{"invalid date \"" + s + "\""};
        d = {ParseInt(p[2], "date"), ParseInt(p[1], "date"), ParseInt(p[0], "date")};
    }
    if (!IsValidDate(d)) throw Failure{"invalid date \"" + s + "\""};
    return d;
}

// Takes HH:MM with optional seconds and fraction and returns milliseconds since midnight:
// 01:02:03.5 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 500 = 3723500.
Time ParseTime(const std::string& s) {
    auto p = Split(s, ':');
    if (p.size() < 2 || p.size() > 3) throw Failure{"invalid time \"" + s + "\""};
    int h = ParseInt(p[0], "time"), m = ParseInt(p[1], "time"), sec = 0, ms = 0;
    if (p.size() == 3) {
        auto q = Split(p[2], '.');
        sec = ParseInt(q[0], "time");
        // The fraction is padded with zeros and cut to three digits, so .5 means 500 ms, .25 means
        // 250 ms and .1234 is cut to 123 ms.
        if (q.size() > 1) ms = ParseInt((q[1] + "00").substr(0, 3), "time");
    }
    if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) throw Failure{"invalid time \"" + s + "\""};
    return Time{((h * 60 + m) * 60 + sec) * 1000 + ms};
}

// Converts one CSV cell according to its field's type and throws Failure on text that does not
// fit; main catches that to add the place. An empty cell becomes null here for every type, so the
// number cases below need no test for empty text as ParseInt does.
Value ParseValue(const FieldDef& f, const std::string& s) {
    if (s.empty()) return {};
    switch (f.Type) {
        case 'A':
        case 'M':
            return s;
        case 'S':
        case 'I':
        case '+': {
            char* end = nullptr;
            long long v = std::strtoll(s.c_str(), &end, 10);
            if (*end) throw Failure{"invalid whole number \"" + s + "\""};
            return static_cast<int64_t>(v);
        }
        case 'N':
        case '$':
        case '#': {
            // A decimal comma is accepted beside the point, so 1,5 reads as 1.5. Thousands
            // separators are not: 1.234,5 turns into 1.234.5, strtod stops at the second point and
            // the cell is refused.
            std::string t = s;
            for (auto& c : t)
                if (c == ',') c = '.';
            char* end = nullptr;
            double v = std::strtod(t.c_str(), &end);
            if (*end) throw Failure{"invalid number \"" + s + "\""};
            return v;
        }
        case 'D':
            return ParseDate(s);
        case 'T':
            return ParseTime(s);
        case '@': {
            // Date and time are separated by the first space, the form pxdump prints. Without a
            // space substr takes the whole cell as the date, and the time keeps its default.
            auto sp = s.find(' ');
            Timestamp ts;
            ts.D = ParseDate(s.substr(0, sp));
            if (sp != std::string::npos) ts.T = ParseTime(s.substr(sp + 1));
            return ts;
        }
        case 'L': {
            std::string u = rtl::UpperCase(s);
            if (u == "TRUE" || u == "T" || u == "1" || u == "ANO") return true;
            if (u == "FALSE" || u == "F" || u == "0" || u == "NE") return false;
            throw Failure{"invalid logical value \"" + s + "\""};
        }
        // Every type not named above is read as hexadecimal bytes, two digits each in either case:
        // 0aFF gives the bytes 0x0a and 0xff. An odd number of digits is refused, because the last
        // byte would be incomplete.
        default: {
            if (s.size() % 2) throw Failure{"invalid hexadecimal bytes \"" + s + "\""};
            Bytes b;
            for (size_t i = 0; i < s.size(); i += 2) {
                char* end = nullptr;
                std::string pair = s.substr(i, 2);
                long v = std::strtol(pair.c_str(), &end, 16);
                if (*end) throw Failure{"invalid hexadecimal bytes \"" + s + "\""};
                b.push_back(static_cast<uint8_t>(v));
            }
            return b;
        }
    }
}

// The ending is compared without regard to case, and a path that is nothing but .DBF does not
// count.
bool IsDbfPath(const std::string& path) {
    return path.size() > 4 && rtl::UpperCase(path.substr(path.size() - 4)) == ".DBF";
}

// The dBASE counterpart of ParseFields. Here the length is required, and the type must be C or N:
// PLOCHA:N8.2 gives length 8 and 2 decimals, while NAZEV:C30.2 is refused because only numbers
// take decimals.
std::vector<DbfField> ParseDbfFields(const std::string& spec) {
    std::vector<DbfField> out;
    for (const auto& item : Split(spec, ',')) {
        auto colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0 || colon + 2 >= item.size())
            throw Failure{"field definition \"" + item + "\" is not NAME:C<LENGTH> or NAME:N<LENGTH>[.<DECIMALS>]"};
        DbfField f;
        f.Name = item.substr(0, colon);
        f.Type = rtl::UpCase(item[colon + 1]);
        if (f.Type != 'C' && f.Type != 'N') throw Failure{"field " + f.Name + ": a dBASE table takes C and N fields"};
        auto size = Split(item.substr(colon + 2), '.');
        if (size.size() > 2 || (size.size() == 2 && f.Type == 'C'))
            throw Failure{"invalid size in \"" + item + "\""};
        f.Length = ParseInt(size[0], "length");
        if (size.size() == 2) f.Decimals = ParseInt(size[1], "decimals");
        out.push_back(f);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string keySpec, sort, password;
    int codePage = 1250;
    std::vector<std::string> positional;
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Fetches the argument after the current option and moves i past it, so the loop does
            // not take the value for a positional argument. The reference a still names the option
            // itself, which the error message uses.
            auto value = [&]() -> std::string {
                if (i + 1 >= args.size()) throw Failure{a + " needs a value"};
                return args[++i];
            };
            // A repeated option overrides its earlier value. The two password options set the same
            // variable, so the later one on the command line wins. A lone hyphen is not an option
            // and falls through to the positional arguments.
            if (a == "--key") keySpec = value();
            else if (a == "--codepage") codePage = ParseInt(value(), "code page");
            else if (a == "--sort") sort = value();
            else if (a == "--password-file") password = tools::ReadPasswordFile(value());
            else if (a == "--installation-password") {
                const std::string which = value();
                const auto settings = db::TablePasswordSettingsOfEnvironment();
                if (which == "1") password = settings.First;
                else if (which == "2") password = settings.Second;
                else throw Failure{"--installation-password takes 1 or 2"};
            }
            else if (a == "-h" || a == "--help") {
                std::cout << kUsage;
                return 0;
            } else if (a.size() > 1 && a[0] == '-') throw Failure{"unknown option " + a};
            else positional.push_back(a);
        }
        if (positional.size() != 3) {
            std::cerr << kUsage;
            return 2;
        }
        const bool dbf = IsDbfPath(positional[0]);
        std::vector<DbfField> dbfFields;
        std::vector<FieldDef> fields;
        if (dbf) {
            // Only the code page applies to a dBASE file; the other options are refused rather
            // than silently ignored.
            if (!keySpec.empty() || !sort.empty() || !password.empty())
                throw Failure{"a dBASE table takes no key, sort order or password"};
            dbfFields = ParseDbfFields(positional[1]);
            // The cells are read as the Paradox text and number they become.
            for (const auto& f : dbfFields) fields.push_back(FieldDef{.Name = f.Name, .Type = f.Type == 'C' ? 'A' : 'N'});
        } else {
            fields = ParseFields(positional[1]);
        }
        // Zero means a table without a primary key.
        int keys = 0;
        if (!keySpec.empty()) {
            auto names = Split(keySpec, ',');
            for (size_t k = 0; k < names.size(); ++k) {
                // The key names must repeat the first fields in the same order, ignoring case,
                // because Table::Create receives only their number. With fields KOD,NAZEV,DATUM
                // the key KOD,NAZEV gives 2, while NAZEV alone fails as it is not field 1.
                if (k >= fields.size() || rtl::UpperCase(fields[k].Name) != rtl::UpperCase(names[k]))
                    throw Failure{"key field " + names[k] + " is not field " + std::to_string(k + 1) +
                                  " (the key is formed by the leading fields)"};
            }
            keys = static_cast<int>(names.size());
        }
        std::ifstream csv(positional[2], std::ios::binary);
        if (!csv) throw Failure{"cannot open " + positional[2]};
        // Read every row before creating the table, so a bad row leaves nothing behind.
        std::vector<Record> rows;
        std::vector<std::string> cells;
        size_t line = 1;
        bool first = true;
        while (true) {
            // Taken before the read, so that messages name the line where the record starts.
            size_t at = line;
            if (!ReadCsvRecord(csv, cells, line)) break;
            // Blank lines are skipped before the first-row test, so they may also stand above the
            // header. In a table of one field, a row with an empty cell counts as a blank line
            // too.
            if (cells.size() == 1 && cells[0].empty()) continue;
            if (first) {
                first = false;
                // The first row is a header only if it has one cell per field and every name
                // matches, ignoring case; otherwise it is loaded as data. The part after a cell's
                // last colon is dropped and not compared, so NAZEV:A20 still matches a field
                // NAZEV:A40. A cell without a colon is compared whole.
                bool names = cells.size() == fields.size();
                // The names alone, or the field definitions as given (and as pxdump prints them).
                for (size_t k = 0; names && k < cells.size(); ++k)
                    names = rtl::UpperCase(cells[k].substr(0, cells[k].rfind(':'))) == rtl::UpperCase(fields[k].Name);
                if (names) continue;
            }
            if (cells.size() != fields.size())
                throw Failure{positional[2] + " line " + std::to_string(at) + ": " + std::to_string(cells.size()) +
                              " cells for " + std::to_string(fields.size()) + " fields"};
            Record r;
            for (size_t k = 0; k < fields.size(); ++k) {
                // ParseValue knows neither the file nor the position, so its message is thrown
                // again with the line and field in front. This ends the run at the first bad cell.
                try {
                    r.push_back(ParseValue(fields[k], cells[k]));
                } catch (const Failure& f) {
                    throw Failure{positional[2] + " line " + std::to_string(at) + ", field " + fields[k].Name + ": " +
                                  f.Message};
                }
            }
            rows.push_back(std::move(r));
        }
        // The dBASE branch ends here: WriteDbf gets all rows in one call, and none of the table
        // creation or removal below applies to it.
        if (dbf) {
            WriteDbf(positional[0], dbfFields, rows, codePage);
            std::printf("%zu records written to %s\n", rows.size(), positional[0].c_str());
            return 0;
        }
        CreateOptions options;
        options.CodePage = codePage;
        options.SortOrder = sort;
        options.Password = password;
        // Stays empty until Table::Create has returned. If Create itself throws, the handler below
        // drops nothing, so a table this run did not create is not removed by it. Both variables
        // are declared outside the try block because the handler or the final message needs them
        // after the table object is gone.
        std::filesystem::path created;
        size_t written = 0;
        try {
            auto table = Table::Create(positional[0], fields, keys, options);
            created = table.Path();
            table.AppendAll(rows);
            // The count is taken from the table after appending, not from the rows read.
            written = table.RecordCount();
        } catch (...) {
            // The table object is closed here, so the half-made table can go.
            if (!created.empty()) Table::Drop(created);
            // Passes the original error on to the outer handlers, which print it and exit with 1.
            throw;
        }
        std::printf("%zu records written to %s\n", written, created.c_str());
    } catch (const Failure& f) {
        std::fprintf(stderr, "pxload: %s\n", f.Message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pxload: %s\n", e.what());
        return 1;
    }
    return 0;
}
