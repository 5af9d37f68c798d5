// unitgen: writes a synthetic forest unit in the newer taxation tables, or the CSV sources of
// the bundled sample unit.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/db/sql_connection.h"
#include "platform/os/paths.h"
#include "tools/unit_generator.h"
#include "tools/unit_to_sql.h"

namespace {

// Goes to stdout with exit code 0 when help is asked for, and to stderr with exit code 2 when the
// arguments do not fit a mode.
const char* kUsage =
    "usage: unitgen [--seed N] [--layouts DIR] OUT_DIR\n"
    "         writes the synthetic unit (ZDROJ, PHS) under OUT_DIR, which must not hold tables yet;\n"
    "         the layouts and protection come from the built sample (default: ../samples beside unitgen)\n"
    "       unitgen --sample-csv SAMPLE_SOURCE_DIR EMPTY_LAYOUTS_DIR\n"
    "         rewrites the sample's CSV sources listed in SAMPLE_SOURCE_DIR/tables.txt, taking each\n"
    "         layout from the CSV there or else from EMPTY_LAYOUTS_DIR\n"
    "       unitgen --sql TARGET [--sample] [--seed N]\n"
    "         writes the synthetic unit (or the bundled sample) into the SQL forest database: TARGET\n"
    "         ending in .sqlite is a new SQLite file, otherwise an alias of sql_aliases.ini beside\n"
    "         unitgen naming an empty database, whose password comes from QUIRA_SQL_PASSWORD\n";

// The SQL target: a new SQLite file gets the schema when it is made, a server database here.
int ZapisSql(const std::string& cil, bool ukazka, std::uint64_t seed) {
    namespace fs = std::filesystem;
    db::TSqlAlias alias;
    std::string heslo;
    // The ending decides the kind of target and is matched by case, so forest.sqlite is a file
    // while forest.SQLITE is looked up as an alias.
    if (cil.ends_with(".sqlite")) {
        // Checked before anything is opened, so an existing database is refused rather than added
        // to.
        if (fs::exists(cil)) throw std::runtime_error(cil + " exists already");
        alias.Name = "UNITGEN";
        alias.Database = fs::absolute(cil).string();
    } else {
        // The lookup relies on main having set the application directory first.
        auto a = db::FindSqlAlias(cil);
        if (!a) throw std::runtime_error("no alias " + cil + " in " + db::SqlAliasesFile());
        alias = *a;
        // An unset variable leaves the password empty.
        if (const char* h = std::getenv("QUIRA_SQL_PASSWORD")) heslo = h;
        // The temporary connection ends with this statement, before ZapisDoSql gets the alias. The
        // schema is therefore outside the transaction of the rows and is not undone when a row is
        // refused.
        if (alias.Kind == db::ServerKind::PostgreSQL) db::TSqlConnection(alias, alias.User, heslo).RunScript(db::LhpSchemaScript());
    }
    // The sample has its own fixed seed, so --seed has no effect together with --sample.
    const auto celek = ukazka ? unitgen::VytvorCelek(unitgen::TvarUkazky(), unitgen::kSemenoUkazky)
                              : unitgen::VytvorCelek(unitgen::TvarSynteticky(), seed);
    const int radku = unitgen::ZapisDoSql(celek, alias, alias.User, heslo);
    std::printf("%d rows written to %s\n", radku, cil.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Recognised only as the first argument; further along, the option loop below rejects it
        // as unknown.
        if (!args.empty() && args[0] == "--sample-csv") {
            if (args.size() != 3) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            const fs::path zdroj = args[1];
            std::ifstream seznam(zdroj / "tables.txt");
            if (!seznam) throw std::runtime_error("cannot read " + (zdroj / "tables.txt").string());
            std::vector<std::string> tabulky;
            for (std::string radek; std::getline(seznam, radek);) {
                if (radek.empty() || radek[0] == '#') continue;
                // The table name ends at the first space: "ABC some note" gives "ABC". Without a
                // space find returns npos and substr keeps the whole line.
                tabulky.push_back(radek.substr(0, radek.find(' ')));
            }
            const auto celek = unitgen::VytvorCelek(unitgen::TvarUkazky(), unitgen::kSemenoUkazky);
            // The source directory is both the first place to look for layouts and the output, so
            // existing CSV files supply their layouts before they are rewritten.
            unitgen::ZapisCsv(celek, tabulky, {zdroj, fs::path(args[2])}, zdroj);
            std::printf("%zu tables written to %s\n", tabulky.size(), zdroj.c_str());
            return 0;
        }
        std::uint64_t seed = 1;
        bool ukazka = false;
        std::string sql;
        fs::path vzor = fs::path(argv[0]).parent_path() / ".." / "samples";
        std::vector<std::string> pos;
        for (size_t i = 0; i < args.size(); ++i) {
            // An option given last, without its value, fails this test and ends as an unknown
            // option.
            if ((args[i] == "--seed" || args[i] == "--layouts") && i + 1 < args.size()) {
                if (args[i] == "--seed") {
                    char* end = nullptr;
                    seed = std::strtoull(args[i + 1].c_str(), &end, 10);
                    // strtoull leaves end at the first character it did not read: "12x" stops at x
                    // and is refused. An empty text also leaves end at a terminator, hence the
                    // second test.
                    if (*end || args[i + 1].empty()) throw std::runtime_error("--seed takes a whole number");
                } else {
                    vzor = args[i + 1];
                }
                ++i;
            } else if (args[i] == "--sql" && i + 1 < args.size()) {
                sql = args[++i];
            } else if (args[i] == "--sample") {
                ukazka = true;
            } else if (args[i] == "-h" || args[i] == "--help") {
                std::fputs(kUsage, stdout);
                // Leaves at once, so nothing is written whatever options came before.
                return 0;
            } else if (args[i].size() > 1 && args[i][0] == '-') {
                throw std::runtime_error("unknown option " + args[i]);
            } else {
                pos.push_back(args[i]);
            }
        }
        if (!sql.empty() && pos.empty()) {
            // Must come before ZapisSql, which looks for the alias file beside the program.
            os::SetApplicationDir(fs::absolute(fs::path(argv[0])).parent_path().string() + "/");
            return ZapisSql(sql, ukazka, seed);
        }
        // Writing tables needs exactly one output directory, and --sample belongs to the SQL mode.
        if (pos.size() != 1 || ukazka) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        // Tested before generating, so a missing sample is reported before any output is made.
        if (!fs::is_directory(vzor / "ZDROJ")) throw std::runtime_error("no built sample in " + vzor.string());
        unitgen::ZapisSyntetickyCelek(pos[0], seed, vzor);
        std::printf("synthetic unit (seed %llu) written to %s\n", static_cast<unsigned long long>(seed), pos[0].c_str());
    } catch (const std::exception& e) {
        // Failures thrown in any mode end here as one message and exit code 1, distinct from 2 for
        // wrong usage.
        std::fprintf(stderr, "unitgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
