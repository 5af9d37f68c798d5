/*
 * Copies a forest unit held in memory as taxation-table rows into an SQL database, turning parent
 * links by ID into the compound keys used there. ZapisDoSql indexes the source tables by row ID
 * and parent ID, then walks from compartment down to species and damage, inserting a parent's row
 * before its children's. One TKlic is refilled on the way down and supplies the leading key
 * columns. The small readers above it turn loosely typed source fields into database values, and
 * TZapis prepares and runs the inserts. The single commit comes after the last row.
 */
#include "tools/unit_to_sql.h"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/db/sql_connection.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/strings.h"

namespace unitgen {
namespace {

using PV = paradox::Value;

// Searches the row from its start, ignoring letter case, so "Poznamka" and "POZNAMKA" find the
// same field. A null result means the row lacks the field, which callers keep apart from a stored
// zero. The pointer leads into the row and lasts only as long as the row does.
const PV* Pole(const TRadek& r, std::string_view nazev) {
    for (const auto& [k, v] : r)
        if (rtl::SameText(k, nazev)) return &v;
    return nullptr;
}

// Reads a field as a whole number whichever type the table kept it in. A missing field and an
// empty text both give 0, so callers that need to tell absence from zero go through CeleHodnota.
std::int64_t Cele(const TRadek& r, std::string_view nazev) {
    const PV* v = Pole(r, nazev);
    if (!v) return 0;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    // Rounds by the current rounding mode; under the default one halves go to the even neighbour,
    // so 2.5 gives 2 and 3.5 gives 4.
    if (const auto* d = std::get_if<double>(v)) return static_cast<std::int64_t>(std::nearbyint(*d));
    // stoll reads the leading digits, so "12a" gives 12. It throws on text that does not begin
    // with a number; the empty text is caught beforehand for that reason.
    if (const auto* s = std::get_if<std::string>(v)) return s->empty() ? 0 : std::stoll(*s);
    return 0;
}

// A key held as a double is returned unrounded, because the indexes compare keys exactly; other
// types go through Cele. Both sides of a parent link must be read by this function to match.
double Id(const TRadek& r, std::string_view nazev) {
    const PV* v = Pole(r, nazev);
    if (const auto* d = v ? std::get_if<double>(v) : nullptr) return *d;
    return static_cast<double>(Cele(r, nazev));
}

// A column as the database stores it; a whole number kept in a float column of the taxation
// tables (codes, kinds) is a whole number here.
db::Value Hodnota(const TRadek& r, std::string_view nazev) {
    // Fractions survive here, unlike in CeleHodnota: an area of 3.25 stays 3.25. A missing field
    // gives the empty value.
    const PV* v = Pole(r, nazev);
    if (!v) return {};
    if (const auto* i = std::get_if<std::int64_t>(v)) return db::Value(*i);
    if (const auto* d = std::get_if<double>(v)) return db::Value(*d);
    if (const auto* s = std::get_if<std::string>(v)) return db::Value(*s);
    return {};
}

// Keeps the difference that Cele loses: a missing field gives the empty value, while a present one
// gives its rounded number, 0 for an empty text.
db::Value CeleHodnota(const TRadek& r, std::string_view nazev) {
    return Pole(r, nazev) ? db::Value(Cele(r, nazev)) : db::Value();
}

// For columns that hold text in the database though the source may keep a number. A missing field
// gives the empty value, not an empty string.
db::Value Text(const TRadek& r, std::string_view nazev) {
    const PV* v = Pole(r, nazev);
    if (!v) return {};
    if (const auto* s = std::get_if<std::string>(v)) return db::Value(*s);
    // Going through Cele drops the decimals: 2.0 becomes "2", where to_string of the double would
    // give "2.000000".
    return db::Value(std::to_string(Cele(r, nazev)));
}

// Two views of one table, holding pointers to its rows and not copies. The unit's tables must
// therefore stay alive and unchanged while an index is in use.
struct TRadky {
    // One row for each ID; if an ID repeats, the later row replaces the earlier one here, though
    // both remain in podleVazby.
    std::map<double, const TRadek*> podleId;
    // Rows with equal parents keep the order of insertion, so children come out in table order.
    std::multimap<double, const TRadek*> podleVazby;
};

// The rows of one taxation table by their ID and by their parent's ID.
TRadky Index(const TTabulky& celek, const std::string& tabulka) {
    // A table the unit does not have gives an empty index, and the loops over its rows then simply
    // do nothing.
    TRadky out;
    const auto it = celek.find(tabulka);
    if (it == celek.end()) return out;
    for (const TRadek& r : it->second) {
        // A row without an ID can still be found as a child of its parent, but it cannot be
        // reached by its own key.
        if (Pole(r, "ID")) out.podleId[Id(r, "ID")] = &r;
        out.podleVazby.emplace(Id(r, "VAZBA"), &r);
    }
    return out;
}

// The children of one parent in table order, or an empty list. That order matters to callers that
// take the first note or the first proposal, and to the numbering of repeated areal rows.
std::vector<const TRadek*> Deti(const TRadky& t, double vazba) {
    std::vector<const TRadek*> out;
    const auto [od, po] = t.podleVazby.equal_range(vazba);
    for (auto i = od; i != po; ++i) out.push_back(i->second);
    return out;
}

using TSloupce = std::vector<std::pair<std::string, db::Value>>;

// Inserts rows and keeps one prepared statement for each distinct SQL text, so thousands of
// species rows share a single preparation. It holds the connection by reference, so the connection
// must outlive it.
class TZapis {
public:
    explicit TZapis(db::TSqlConnection& c) : c_(c) {}

    // Column names go into the SQL text and values are bound as parameters of the same name: KOD
    // and NAZ give "(KOD,NAZ) values (:KOD,:NAZ)". Columns listed in datumy are bound as dates;
    // the names must match exactly, including case.
    void Vloz(const std::string& tabulka, const TSloupce& sloupce, const std::vector<std::string>& datumy = {}) {
        std::string nazvy, hodnoty;
        std::vector<db::TSqlValue> v;
        for (const auto& [k, h] : sloupce) {
            nazvy += (nazvy.empty() ? "" : ",") + k;
            hodnoty += (hodnoty.empty() ? ":" : ",:") + k;
            bool datum = false;
            for (const auto& d : datumy) datum = datum || d == k;
            v.push_back({k, h, datum});
        }
        const std::string sql = "insert into " + tabulka + " (" + nazvy + ") values (" + hodnoty + ")";
        // The lookup creates an empty pointer for a new text, which the next line fills. The key
        // covers the column list too: an ETAZ row may or may not carry columns for each of three
        // proposal kinds, which makes up to eight statements for that table.
        auto& s = prikazy_[sql];
        if (!s) s = c_.Prepare(sql);
        s->Execute(v);
        // Reached only when Execute has not thrown, so the count covers inserted rows only.
        ++radku_;
    }
    int Radku() const { return radku_; }

private:
    db::TSqlConnection& c_;
    std::map<std::string, std::unique_ptr<db::TSqlStatement>> prikazy_;
    int radku_ = 0;
};

// The unit's and parents' keys of every row below a stand.
struct TKlic {
    std::int64_t kod = 0, id = 0, odd = 0;
    std::string dil, por, psk, etaz;
    // Level 0 gives the key of a stand, 1 adds the group and 2 the storey. The level must fit the
    // table being written, since psk and etaz still hold values of the last group and storey
    // visited once the walk is back at the stand.
    TSloupce Sloupce(int uroven) const {
        TSloupce s = {{"LHC_KOD", db::Value(kod)}, {"LHC_KOD_ID", db::Value(id)}, {"ODD", db::Value(odd)},
                      {"ODD_ID", db::Value(0)},    {"DIL", db::Value(dil)},     {"POR", db::Value(por)}};
        if (uroven >= 1) s.emplace_back("PSK", db::Value(psk));
        if (uroven >= 2) s.emplace_back("ETAZ", db::Value(etaz));
        return s;
    }
};

// Puts the row's own columns after the key columns. The left list is taken by value, so the
// caller's list is not changed.
TSloupce A(TSloupce s, const TSloupce& dalsi) {
    s.insert(s.end(), dalsi.begin(), dalsi.end());
    return s;
}

// The first proposal of a kind among the storey's rows.
const TRadek* PrvniNavrh(const std::vector<const TRadek*>& navrhy, std::int64_t druh) {
    // Goes by table order; further proposals of the same kind in the storey are passed over.
    for (const TRadek* n : navrhy)
        if (Cele(*n, "N_Druh_vykonu") == druh) return n;
    return nullptr;
}

// Felling of a species: the volume of the storey's row of that kind naming its code.
db::Value ObjemDreviny(const std::vector<const TRadek*>& navrhy, std::int64_t druh, const db::Value& kod) {
    // Both the kind and the species code have to match. Without such a row the result is the empty
    // value, which keeps "nothing proposed" apart from a volume of 0.
    for (const TRadek* n : navrhy)
        if (Cele(*n, "N_Druh_vykonu") == druh && Text(*n, "N_Zkratka_dreviny") == kod) return CeleHodnota(*n, "N_Objem");
    return {};
}

// Builds a full date from a text ending in a year and the given month and day: "1.1.2021" with 12
// and 31 gives 31 December 2021. Anything shorter than four characters after trimming, or not a
// text, gives 0.
double Rok(const db::Value& text, int mesic, int den) {
    const std::string t = text.IsString() ? rtl::Trim(text.Str()) : std::string();
    if (t.size() < 4) return 0;
    return rtl::EncodeDate(std::stoi(t.substr(t.size() - 4)), mesic, den);
}

}  // namespace

// Returns the number of rows inserted over all tables. It only inserts, so the tables must already
// exist; exceptions from parsing or from the database pass to the caller.
int ZapisDoSql(const TTabulky& celek, const db::TSqlAlias& alias, const std::string& uzivatel, const std::string& heslo) {
    const auto lhcRadky = celek.find("ZDROJ/LHC.DB");
    // Checked before the connection is opened, as the head row supplies the unit code that begins
    // the key of the other rows.
    if (lhcRadky == celek.end() || lhcRadky->second.empty()) throw std::invalid_argument("the unit has no head row");
    const TRadek& lhc = lhcRadky->second.front();

    db::TSqlConnection c(alias, uzivatel, heslo);
    // Declared after the connection, so its prepared statements are destroyed before the
    // connection is.
    TZapis z(c);
    TKlic k;
    k.kod = Cele(lhc, "LHC_KOD");
    k.id = 0;  // the unit's first version in the database
    // The plan runs over whole calendar years: "2021" and "2030" become 1 January 2021 and 31
    // December 2030.
    const db::Value od = db::Value(Rok(Text(lhc, "LHP_OD"), 1, 1)), doRoku = db::Value(Rok(Text(lhc, "LHP_DO"), 12, 31));
    z.Vloz("LHC",
           {{"LHC_KOD", db::Value(k.kod)}, {"LHC_KOD_ID", db::Value(k.id)}, {"LHP_OD", od}, {"LHP_DO", doRoku},
            {"LHC_NAZ", Text(lhc, "LHC_NAZ")}, {"ETAT_TO", CeleHodnota(lhc, "ETAT_TO")}, {"ETAT_TC", CeleHodnota(lhc, "ETAT")}},
           {"LHP_OD", "LHP_DO"});

    // Built once before the walk, so finding the children of a row is a map lookup and not a scan
    // of the whole table at each level.
    const TRadky oddeleni = Index(celek, "ZDROJ/ODDELENI.DB"), dilce = Index(celek, "ZDROJ/DILEC.DB"),
                 porosty = Index(celek, "ZDROJ/POROST.DB"), skupiny = Index(celek, "ZDROJ/PS.DB"),
                 etaze = Index(celek, "ZDROJ/ETAZ.DB"), dreviny = Index(celek, "ZDROJ/DREVINA.DB"),
                 navrhy = Index(celek, "ZDROJ/NAVRH.DB"), poskozeni = Index(celek, "ZDROJ/POSKOZ.DB"),
                 poznPor = Index(celek, "ZDROJ/POR_POZN.DB"), poznSk = Index(celek, "ZDROJ/PS_POZN.DB"),
                 prekryvy = Index(celek, "ZDROJ/PREKRYV.DB"), bezlesi = Index(celek, "ZDROJ/BEZLESI.DB"),
                 jine = Index(celek, "ZDROJ/JINE_POZ.DB");

    // Compartments are taken in ascending order of ID, not in table order. They and the
    // sub-compartments get no row of their own here; their numbers live on in the keys of the
    // stands below.
    for (const auto& [idOdd, odd] : oddeleni.podleId) {
        k.odd = Cele(*odd, "ODD");
        for (const TRadek* dil : Deti(dilce, idOdd)) {
            k.dil = Text(*dil, "DIL").Str();
            for (const TRadek* por : Deti(porosty, Id(*dil, "ID"))) {
                const double idPor = Id(*por, "ID");
                k.por = Text(*por, "POR").Str();
                // The database row has room for one note, so the first in table order is taken and
                // a stand without notes gets the empty value.
                const auto poznamky = Deti(poznPor, idPor);
                z.Vloz("POROST", A(k.Sloupce(0), {{"MAJ_KOD", Text(*por, "MAJ_KOD")},
                                                  {"LES_OBL", Text(*por, "LES_OBL")},
                                                  {"PAS_OHR", Text(*por, "PAS_OHR")},
                                                  {"OLH", Text(*por, "OLH")},
                                                  {"OR_UR1_KOD", CeleHodnota(*por, "ORG_UROVEN1")},
                                                  {"OR_UR2_KOD", CeleHodnota(*por, "ORG_UROVEN2")},
                                                  {"OR_UR3_KOD", CeleHodnota(*por, "ORG_UROVEN3")},
                                                  {"POR_TEXT", poznamky.empty() ? db::Value() : Text(*poznamky.front(), "POZNAMKA")}}));
                for (const TRadek* ps : Deti(skupiny, idPor)) {
                    const double idPs = Id(*ps, "ID");
                    k.psk = Text(*ps, "PSK").Str();
                    const auto pozn = Deti(poznSk, idPs);
                    z.Vloz("POROST_SKUP",
                           A(k.Sloupce(1), {{"KVAL_P", CeleHodnota(*ps, "KVAL_P")}, {"LES_URAD", CeleHodnota(*ps, "LES_URAD")},
                                            {"SLT", Text(*ps, "SLT")},           {"TER_TYP", Text(*ps, "TER_TYP")},
                                            {"PSK_P0", Hodnota(*ps, "PSK_P0")},  {"PSK_V", Hodnota(*ps, "PSK_V")},
                                            {"PSK_P", Hodnota(*ps, "PSK_P")},    {"LT", Text(*ps, "LT")},
                                            {"PRIB_VZD", CeleHodnota(*ps, "PRIB_VZD")},
                                            {"PSK_TEXT", pozn.empty() ? db::Value() : Text(*pozn.front(), "Poznamka")}}));
                    // A group naming a cadastral territory lies in it with its whole area, so the
                    // group's PSK_P is written as the area within that territory.
                    if (Pole(*ps, "KU_KOD"))
                        z.Vloz("PS_V_KU", A(k.Sloupce(1), {{"KU_KOD", CeleHodnota(*ps, "KU_KOD")}, {"PSK_KU_P", Hodnota(*ps, "PSK_P")}}));
                    for (const TRadek* et : Deti(etaze, idPs)) {
                        const double idEt = Id(*et, "ID");
                        k.etaz = Text(*et, "ETAZ").Str();
                        // The storey's proposals are fetched once and used in three ways: summed
                        // up in the ETAZ row, as volumes in the DREVINA rows, and as rows of
                        // DREV_ZALES.
                        const auto nav = Deti(navrhy, idEt);
                        TSloupce s = {{"HOSP_TV", Text(*et, "HOSP_TV")}, {"ETAZ_PS", Hodnota(*et, "ETAZ_PS")},
                                      {"ETAZ_PP", Hodnota(*et, "ETAZ_PP")}, {"VEK", CeleHodnota(*et, "VEK")},
                                      {"ZAKM", CeleHodnota(*et, "ZAKM_ET")}, {"HS", CeleHodnota(*et, "HS")},
                                      {"OBMYTI", CeleHodnota(*et, "OBMYTI")}, {"OBN_DOBA", CeleHodnota(*et, "OBN_DOBA")}};
                        // Cleaning (12), thinning (11) and regeneration felling (10) of the storey.
                        const struct {
                            std::int64_t druh;
                            const char* predpona;
                        } druhy[] = {{12, "PRO"}, {11, "TV"}, {10, "TO"}};
                        for (const auto& d : druhy) {
                            const std::string p = d.predpona;
                            // A kind without a proposal leaves its columns out of the insert
                            // altogether. A storey with thinning only gets TV_P, TV_NAL and TV_POC
                            // and no column beginning with PRO_ or TO_.
                            if (const TRadek* n = PrvniNavrh(nav, d.druh)) {
                                s.emplace_back(p + "_P", Hodnota(*n, "N_Plocha"));
                                s.emplace_back(p + "_NAL", Text(*n, "N_Nalehavost"));
                                // Cleaning and thinning carry the number of interventions,
                                // regeneration felling its reason instead, so the third column
                                // differs in both name and type.
                                s.emplace_back(p == "TO" ? "TO_DUVOD" : p + "_POC",
                                               p == "TO" ? Text(*n, "Duvod") : CeleHodnota(*n, "Pocet_Zasahu"));
                            }
                        }
                        z.Vloz("ETAZ", A(k.Sloupce(2), s));
                        for (const TRadek* dr : Deti(dreviny, idEt)) {
                            const db::Value kod = Text(*dr, "DR_ZKR");
                            z.Vloz("DREVINA",
                                   A(k.Sloupce(2), {{"DR_ZKR", kod},
                                                    {"DR_PUVOD", Text(*dr, "PUVOD_DR")},
                                                    {"IMISE", Hodnota(*dr, "IMISE")},
                                                    {"GEN_KLAS", Hodnota(*dr, "GEN_KLAS")},
                                                    {"VYB_STR", Hodnota(*dr, "VYB_STR")},
                                                    {"ZAST", CeleHodnota(*dr, "ZAST")},
                                                    {"VYSKA", CeleHodnota(*dr, "VYSKA")},
                                                    {"TLOUSTKA", CeleHodnota(*dr, "TLOUSTKA")},
                                                    {"BON_R", CeleHodnota(*dr, "BON_R")},
                                                    {"BON_A", CeleHodnota(*dr, "BON_A")},
                                                    {"DR_ZAS_HA", CeleHodnota(*dr, "DR_ZAS_HA")},
                                                    {"DR_ZAS_CEL", CeleHodnota(*dr, "DR_ZAS_CELK")},
                                                    {"DR_KVAL", Pole(*dr, "DR_KVAL") ? Text(*dr, "DR_KVAL") : db::Value()},
                                                    {"DR_TV", ObjemDreviny(nav, 11, kod)},
                                                    {"DR_TO", ObjemDreviny(nav, 10, kod)},
                                                    {"OBJ_SOUSI", CeleHodnota(*dr, "PROC_SOUS")}}));
                            // Damage hangs on a species row in the source. In the database it is
                            // tied to the storey's key together with the species code.
                            for (const TRadek* p : Deti(poskozeni, Id(*dr, "ID")))
                                z.Vloz("SKODY", A(k.Sloupce(2), {{"DR_ZKR", kod},
                                                                 {"POSKOZ_D", CeleHodnota(*p, "Druh_poskozeni")},
                                                                 {"POSKOZ_R", CeleHodnota(*p, "Stupen_poskozeni")}}));
                        }
                        // This second pass over the proposals writes one row for each that passes
                        // the test; the kinds from 10 to 12 were already used for the rows above.
                        for (const TRadek* n : nav) {
                            const std::int64_t druh = Cele(*n, "N_Druh_vykonu");
                            if (druh < 0 || druh > 7) continue;  // afforestation kinds only
                            z.Vloz("DREV_ZALES", A(k.Sloupce(2), {{"ZAL_DR", Text(*n, "N_Zkratka_dreviny")},
                                                                  {"ZAL_DRUH", Text(*n, "N_Druh_vykonu")},
                                                                  {"ZAL_DR_P", CeleHodnota(*n, "N_Procento")},
                                                                  {"ZAL_P", Hodnota(*n, "N_Plocha")}}));
                        }
                    }
                }
                // From here on the rows belong to the stand itself, so they use key level 0 again.
                for (const TRadek* p : Deti(prekryvy, idPor))
                    z.Vloz("PREKRYV", A(k.Sloupce(0), {{"KATEGORIE", Text(*p, "Ktg_Str")}}));
                // Tells apart rows that share a number, counting from 0 in table order: BZL 3, 3,
                // 5 get BZL_ID 0, 1, 0. Being local to the stand, it starts afresh for the next
                // one.
                std::map<std::int64_t, int> cisla;  // the n-th row of one number within the stand
                for (const TRadek* b : Deti(bezlesi, idPor))
                    z.Vloz("BEZLESI", A(k.Sloupce(0), {{"BZL", CeleHodnota(*b, "BZL")},
                                                       {"BZL_ID", db::Value(cisla[Cele(*b, "BZL")]++)},
                                                       {"KVAL_P", CeleHodnota(*b, "KVAL_P")},
                                                       {"KU_KOD", CeleHodnota(*b, "KU_KOD")},
                                                       {"BZL_P0", Hodnota(*b, "BZL_P0")},
                                                       {"BZL_V", Hodnota(*b, "BZL_V")},
                                                       {"BZL_P", Hodnota(*b, "BZL_P")},
                                                       {"BZL_DRUH", Text(*b, "BZL_DRUH")},
                                                       {"BZL_VYUZ", Text(*b, "BZL_VYUZ")}}));
                // The other-land rows are numbered on their own. Without this, a JP of 3 after two
                // BZL rows of 3 would start at 2 and not at 0.
                cisla.clear();
                for (const TRadek* j : Deti(jine, idPor))
                    z.Vloz("JINE_POZ", A(k.Sloupce(0), {{"JP", CeleHodnota(*j, "JP")},
                                                        {"JP_ID", db::Value(cisla[Cele(*j, "JP")]++)},
                                                        {"KU_KOD", CeleHodnota(*j, "KU_KOD")},
                                                        {"KVAL_P", CeleHodnota(*j, "KVAL_P")},
                                                        {"DRUH_POZ", Text(*j, "DRUH_POZ")},
                                                        {"LES_URAD", CeleHodnota(*j, "LES_URAD")},
                                                        {"JP_P0", Hodnota(*j, "JP_P0")},
                                                        {"JP_V", Hodnota(*j, "JP_V")},
                                                        {"JP_P", Hodnota(*j, "JP_P")},
                                                        {"JP_DRUH", Text(*j, "JP_DRUH")},
                                                        {"JP_VYUZ", Text(*j, "JP_VYUZ")}}));
            }
        }
    }
    // Owners belong to the whole unit and carry only its key. The table may be absent, and then no
    // owner rows are written.
    if (const auto m = celek.find("PHS/MAJETKY.DB"); m != celek.end())
        for (const TRadek& r : m->second)
            z.Vloz("MAJETEK", {{"LHC_KOD", db::Value(k.kod)}, {"LHC_KOD_ID", db::Value(k.id)},
                               {"MAJ_KOD", Text(r, "MAJ_KOD")}, {"MAJ_NAZ", Text(r, "MAJ_NAZ")}});
    // Reached only when every insert before it has succeeded; an exception on the way leaves the
    // function without committing.
    c.Commit();
    return z.Radku();
}

}  // namespace unitgen
