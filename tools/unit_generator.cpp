/*
 * Builds the rows of an invented forest unit from a shape of counts and a seed, and writes them as
 * Paradox tables or CSV files in layouts taken from existing ones. TGenerator first deals out how
 * many children each parent gets, then walks from compartments down to species rows, and
 * afterwards adds proposals, damage, notes and the like to chosen rows. Tables are lists of named
 * values, linked by running identifiers. A last step with its own random stream alters rows
 * already made, so it depends on identifiers matching row positions. The writers find fields by
 * name through TRozvrzeni, which rejects a name the layout lacks.
 */
#include "tools/unit_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <stdexcept>
#include <tuple>

#include "code_tables/growth_species.h"
#include "code_tables/volume_equations.h"
#include "platform/db/session.h"
#include "platform/paradox/table.h"
#include "platform/rtl/strings.h"

namespace unitgen {

namespace fs = std::filesystem;
using paradox::Value;

namespace {

// splitmix64: the same numbers on every platform and library, unlike the standard distributions.
struct TNahoda {
    std::uint64_t s;
    // Moves the state on by one step per call, so the number and order of draws belong to the
    // result: a draw added or taken out changes whatever is drawn after it from the same stream.
    std::uint64_t Dalsi() {
        std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends are included: Cele(7, 9) takes the draw modulo 3 and gives 7, 8 or 9. po must not
    // lie below od, since po = od - 1 would make the modulus zero.
    int Cele(int od, int po) { return od + static_cast<int>(Dalsi() % static_cast<std::uint64_t>(po - od + 1)); }
    // The top 53 bits divided by 2^53 give a fraction from 0 up to but not including 1, as fine as
    // a double can hold, which is then stretched over the range.
    double Realne(double od, double po) { return od + (po - od) * static_cast<double>(Dalsi() >> 11) / 9007199254740992.0; }
    // Picks one element with one draw. An empty vector would give a modulus of zero, so callers
    // pass fixed lists or test for an empty one first. An entry repeated in the list is that much
    // likelier.
    template <class T>
    const T& Z(const std::vector<T>& v) { return v[Dalsi() % v.size()]; }
};

double Na2(double v) { return std::nearbyint(v * 100.0) / 100.0; }
// Rounds to a whole number with the same rule for ties, so 2.5 gives 2 and 3.5 gives 4.
std::int64_t Cele(double v) { return static_cast<std::int64_t>(std::nearbyint(v)); }

// total items over n parents, each at most strop: one each first (when there are enough), the
// rest at random.
std::vector<int> Rozdel(int celkem, int n, int strop, TNahoda& r) {
    // No parents is accepted when there is nothing to hand out, and the result is then empty.
    if (n <= 0) {
        if (celkem > 0) throw std::invalid_argument("rows without parents");
        return {};
    }
    // The loop below relies on this check: with all places at strop no draw would lower zbyva and
    // it would not end. The product is taken in long long so that a large shape cannot overflow
    // int.
    if (celkem > static_cast<long long>(n) * strop) throw std::invalid_argument("too many rows per parent");
    // For 220 species over 100 storeys each storey starts with 1 and 120 are left for the random
    // part. With fewer items than parents all start at 0, so some parents stay without children.
    std::vector<int> c(n, celkem >= n ? 1 : 0);
    int zbyva = celkem - (celkem >= n ? n : 0);
    while (zbyva > 0) {
        // A draw that hits a full parent hands out nothing and is repeated, so the number of draws
        // depends on how full the parents are.
        int& x = c[r.Dalsi() % n];
        if (x < strop) ++x, --zbyva;
    }
    return c;
}

// k distinct indexes below n, ascending.
std::vector<int> Vyber(int k, int n, TNahoda& r) {
    if (k > n) throw std::invalid_argument("more rows than places for them");
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    // A partial shuffle: place i is swapped with a random place from i onwards, so after k steps
    // the first k places hold distinct indexes. The modulus n - i stays above zero because k is at
    // most n.
    for (int i = 0; i < k; ++i) std::swap(v[i], v[i + r.Dalsi() % (n - i)]);
    v.resize(k);
    // Sorting makes callers append rows in the order of their parents. It also means that asking
    // for k = n gives simply 0 to n - 1, though the draws have been used up.
    std::sort(v.begin(), v.end());
    return v;
}

// Gives counts[i] the value wanted by swapping with another place (not in pevne) that has it.
void Zajisti(std::vector<int>& counts, int i, int wanted, const std::vector<int>& pevne) {
    if (counts[i] == wanted) return;
    for (size_t j = 0; j < counts.size(); ++j) {
        // The swap partner must not be one of the places in pevne, or an earlier call's result
        // would be undone.
        if (counts[j] == wanted && static_cast<int>(j) != i &&
            std::find(pevne.begin(), pevne.end(), static_cast<int>(j)) == pevne.end()) {
            // Swapping keeps the sum of the counts, so the total the shape asks for still comes
            // out; setting the value directly would add or lose rows.
            std::swap(counts[i], counts[j]);
            return;
        }
    }
    throw std::invalid_argument("the shape has no place to give the wanted count");
}

// Growth figures of one species, with the forest types and management sets that a storey led by it
// may get. lt and hs may be empty, and Skupina then falls back to fixed values.
struct TDruh {
    const char* kod;
    double hmax, k, c, dh;  // height curve hmax·(1−e^(−k·age))^c, diameter per metre of height
    std::vector<const char*> lt;
    std::vector<int> hs;
};
const std::vector<TDruh>& Druhy() {
    // Codes are padded with a blank to three characters and compared in that form. Skupina draws
    // positions in this list, so reordering or extending it changes the generated rows even for
    // the same seed.
    static const std::vector<TDruh> d = {
        {"SM ", 36, 0.028, 1.6, 1.05, {"5S1", "5K1", "6K1"}, {245, 235, 255}},
        {"BK ", 33, 0.024, 1.5, 1.10, {"4B1", "5B1"}, {245, 243}},
        {"BO ", 30, 0.030, 1.4, 1.15, {"0K1", "3K1"}, {213, 225}},
        {"DB ", 30, 0.022, 1.3, 1.30, {"1B1", "3B1"}, {243, 213}},
        {"MD ", 34, 0.035, 1.4, 1.10, {"5S1"}, {245}},
        {"JD ", 36, 0.022, 1.6, 1.15, {"6S1", "5O1"}, {255}},
        {"JS ", 31, 0.030, 1.3, 1.15, {}, {}},
        {"BR ", 26, 0.045, 1.2, 0.95, {}, {}},
        {"HB ", 24, 0.030, 1.3, 1.00, {}, {}},
        {"DG ", 40, 0.030, 1.5, 1.10, {}, {}},
    };
    return d;
}
const TDruh& Druh(const std::string& kod) {
    // The match is exact, trailing blank included: "SM " is found, "SM" throws. The reference
    // points into the static list and stays valid.
    for (const auto& d : Druhy())
        if (kod == d.kod) return d;
    throw std::invalid_argument("unknown species " + kod);
}

// One management set. The same rows feed the storeys' rotation figures, the PHS tables and
// PozadovaneMzd, so the unit and its code tables agree with one another.
struct TSoubor {
    int cislo;
    const char* nazev;
    int obmyti, obnDoba, pocObnovy, pocPror, pocMytKlid, podMelDr;
    const char* melDr[3];
    const char* lt;
};
const std::vector<TSoubor>& SouboryHS() {
    // Each set number used in Druhy has a row here, which Soubor needs. The species in melDr are
    // written out as text and never looked up in Druhy, so codes such as "LP " need no growth
    // figures.
    static const std::vector<TSoubor> s = {
        {213, "exponovaná stanoviště", 120, 30, 100, 3, 1, 10, {"DB ", "LP ", "HB "}, "0K1,1B1"},
        {225, "kyselá stan. nižších poloh", 110, 30, 90, 3, 1, 15, {"DB ", "BK ", "LP "}, "0K1,3K1"},
        {235, "kyselá stan. středních poloh", 110, 30, 90, 3, 1, 20, {"BK ", "JD ", "JV "}, "5K1,6K1"},
        {243, "živná stan. nižších poloh", 130, 40, 110, 3, 1, 25, {"DB ", "LP ", "JV "}, "3B1,4B1"},
        {245, "živná stan. středních poloh", 110, 30, 90, 3, 1, 25, {"BK ", "JD ", "JV "}, "5S1,5B1"},
        {255, "oglejená stan. středních poloh", 100, 30, 80, 3, 1, 25, {"JD ", "BK ", "OL "}, "5O1,6S1"},
    };
    return s;
}
const TSoubor& Soubor(int hs) {
    for (const auto& s : SouboryHS())
        if (s.cislo == hs) return s;
    throw std::invalid_argument("unknown management set");
}

// An owner. kod links stands, groups and areas to PHS/MAJETKY.DB, and olh, prefixed with "00",
// gives the KOD of a row in PHS/OLH.DB.
struct TVlastnik {
    int kod, druh, olh;
    const char* nazev;
};
const std::vector<TVlastnik> kVlastnici = {
    {1, 2, 1, "Obec Ořechová"},
    {2, 5, 1, "Lesní družstvo Ořechová a Dolní Ves"},
    {3, 4, 2, "Římskokatolická farnost Ořechová"},
    {4, 7, 2, "Hájenka Pod Dubovým vrchem s.r.o."},
    {5, 5, 2, "Bukový háj Ořechová, spolek vlastníků"},
    {6, 6, 1, "Soukromý les U Tří studánek"},
};
// A compartment takes the entry at its index modulo the list's size. Katastry moves a group to the
// following entry, which differs as long as there are at least two.
const std::vector<std::pair<int, const char*>> kKatastry = {
    {612345, "Ořechová"}, {612350, "Dolní Ves"}, {612361, "Na Skalce"}};
const std::vector<const char*> kPoznamkyPorostu = {
    "Porost poškozen větrem v roce 2017, nahodilá těžba zpracována.",
    "Přirozené zmlazení buku pod clonou mateřského porostu.",
    "Okraj porostu podél lesní cesty ke studánce Na Žlebech.",
    "Ohniska kůrovce, porost je třeba sledovat.",
    "Pramenná oblast, šetrné přibližování koňmi.",
};
const std::vector<const char*> kPoznamkySkupin = {
    "Skupina s přirozeným zmlazením jedle, chránit před okusem.",
    "Oplocenka z roku 2019, obnovit pletivo.",
    "Mokřad v jižní části skupiny, těžit jen v zimě.",
};

// What later steps need to know of a storey without reading its row back. dreviny, zast, zasoby
// and idDrevin run in parallel, one element per species; the last two start empty and are filled
// by Drevina.
struct TEtaz {
    double id;
    int vek;
    double plocha;  // ETAZ_PS, ha
    std::vector<std::string> dreviny;
    std::vector<int> zast;
    std::vector<std::int64_t> zasoby;  // DR_ZAS_CELK per species
    std::vector<double> idDrevin;
    int skupina = 0;  // index of the group among all groups
    int hs = 0;
};

class TGenerator {
public:
    // The second stream is derived from the same seed, so one seed fixes both, and draws made for
    // the mix leave the values from the first stream alone.
    TGenerator(const TTvarCelku& tvar, std::uint64_t seed) : t_(tvar), r_{seed}, m_{seed ^ 0x6A09E667F3BCC909ull} {}

    // Makes the whole unit once. The result is moved out at the end and the counters are not
    // reset, so a second call on the same object would not start afresh.
    TTabulky Vytvor() {
        const int nOdd = static_cast<int>(t_.oddeleni.size());
        // The caps fit the labels made from the counts: at most 26 sub-compartments have letters a
        // to z, and at most 9 stands have one-digit numbers.
        dilcu_ = Rozdel(t_.dilce, nOdd, 26, r_);
        porostu_ = Rozdel(t_.porosty, t_.dilce, 9, r_);
        skupin_ = Rozdel(t_.skupiny, t_.porosty, 5, r_);
        etazi_ = Rozdel(t_.etaze, t_.skupiny, 3, r_);
        drevin_ = Rozdel(t_.dreviny, t_.etaze, 6, r_);
        // KotvaDilec comes before Bloky, which must pass over the anchor's sub-compartment. Kotva
        // comes after it, because Bloky swaps group counts and the anchor's group and storey
        // indexes are sums of those counts.
        KotvaDilec();
        Bloky();
        Kotva();

        const double idLhc = Id("LHC");
        // Running indexes over the whole unit, not within the parent; the count vectors are
        // indexed by them.
        long dil = 0, por = 0, sk = 0, et = 0;
        for (int o = 0; o < nOdd; ++o) {
            const double idOdd = Id("ODDELENI");
            Radek("ZDROJ/ODDELENI.DB", {{"ID", idOdd}, {"VAZBA", idLhc}, {"ODD", std::int64_t{t_.oddeleni[o]}}});
            for (int d = 0; d < dilcu_[o]; ++d, ++dil) {
                const double idDil = Id("DILEC");
                const std::string pismeno(1, static_cast<char>('a' + d));
                Radek("ZDROJ/DILEC.DB", {{"ID", idDil}, {"VAZBA", idOdd}, {"DIL", pismeno}});
                for (int p = 0; p < porostu_[dil]; ++p, ++por) {
                    const TVlastnik& vl = r_.Z(kVlastnici);
                    const double idPor = Id("POROST");
                    // Appended before the groups are made, since Skupina takes the last element of
                    // porosty_ as the stand it belongs to.
                    porosty_.push_back({idPor, vl.kod, vl.druh, o});
                    // Compartments alternate between the two upper organisation levels. The lower
                    // level is built from it: ur1 = 2 and an odd d give 2 * 10 + 1 + 1 = 22, so
                    // the codes are 11, 12, 21 and 22, those listed in PHS/ORGUR2.DB.
                    const int ur1 = 1 + o % 2;
                    Radek("ZDROJ/POROST.DB",
                          {{"ID", idPor}, {"VAZBA", idDil}, {"POR", std::to_string(p + 1)}, {"Ktg_str", std::string("10")},
                           {"LES_OBL", std::string("30")}, {"MAJ_KOD", double(vl.kod)}, {"MAJ_DRUH", double(vl.druh)},
                           {"ORG_UROVEN1", double(ur1)}, {"ORG_UROVEN2", double(ur1 * 10 + 1 + d % 2)},
                           {"DRUH_POZ", 10.0}, {"OLH", "00" + std::to_string(vl.olh)}});
                    for (int s = 0; s < skupin_[por]; ++s, ++sk) {
                        const bool kotva = t_.kotva && sk == kotvaSkupina_;
                        Skupina(idPor, vl, o, s, et, kotva);
                        et += etazi_[sk];
                    }
                }
            }
        }
        // Proposals need the storeys' stocks, and Smes needs the finished proposals, notes and
        // groups because it alters them. The steps up to Porosty share the first stream, so
        // swapping two of them changes their rows.
        Navrhy();
        Poskozeni();
        Plochy();
        Porosty();
        Smes();
        MapoveBloky();
        // Written after Navrhy and Smes, as both add felling volumes to the sums stored here.
        Lhc(idLhc);
        Vlastnicka();
        // Comes last so that the counters have their final values; each then equals the last
        // identifier given out under that name.
        for (const auto& [tabulka, id] : idy_) Radek("ZDROJ/ID.DB", {{"Tabulka", tabulka}, {"ID", id}});
        return std::move(out_);
    }

private:
    struct TPorost {
        double id;
        int majKod, majDruh, oddeleni;
    };

    // A counter missing from the map starts at 0, so the first identifier is 1. RadekId depends on
    // this numbering without gaps.
    double Id(const std::string& tabulka) { return ++idy_[tabulka]; }
    void Radek(const std::string& tabulka, TRadek radek) { out_[tabulka].push_back(std::move(radek)); }

    // The anchor "12 a 1", group " 1 ", storey " 1 " with two species.
    void KotvaDilec() {
        if (!t_.kotva) return;
        auto at = std::find(t_.oddeleni.begin(), t_.oddeleni.end(), 12);
        if (at == t_.oddeleni.end()) throw std::invalid_argument("the anchor needs compartment 12");
        // The anchor is the first sub-compartment of compartment 12, so its index is the number of
        // sub-compartments in the compartments before it. With compartments 7, 12, ... that is
        // dilcu_[0].
        const int o = static_cast<int>(at - t_.oddeleni.begin());
        kotvaDilec_ = 0;
        for (int i = 0; i < o; ++i) kotvaDilec_ += dilcu_[i];
    }
    void Kotva() {
        if (!t_.kotva) return;
        // Adds up the children of everything before the anchor, level by level, to get the
        // unit-wide indexes of its first stand's first group and that group's first storey.
        const int dil = kotvaDilec_;
        int por = 0;
        for (int i = 0; i < dil; ++i) por += porostu_[i];
        int sk = 0;
        for (int i = 0; i < por; ++i) sk += skupin_[i];
        int et = 0;
        for (int i = 0; i < sk; ++i) et += etazi_[i];
        kotvaSkupina_ = sk;
        kotvaEtaz_ = et;
        // Skupina gives the anchor's storey two fixed species with shares of 60 and 40, so its
        // count must be exactly 2. The swap leaves the total of species rows as it was.
        Zajisti(drevin_, et, 2, {});
    }

    // Sub-compartments whose first stand has two groups, for the map-block joins.
    void Bloky() {
        if (t_.bloky == 0) return;
        std::vector<int> prvni;  // index of each sub-compartment's first stand
        int por = 0;
        for (int d = 0; d < t_.dilce; ++d) {
            prvni.push_back(por);
            por += porostu_[d];
        }
        std::vector<int> pevne;
        // Walks in ascending order, so bloky_ is sorted; MapoveBloky relies on that.
        for (int d = 0; d < t_.dilce && static_cast<int>(bloky_.size()) < t_.bloky; ++d) {
            if (d == kotvaDilec_ && t_.kotva) continue;
            if (d % 3 != 1) continue;  // spread over the unit
            // The join "1/2" needs groups 1 and 2 in the stand. Stands already settled are passed
            // in pevne, so a later swap cannot take their two groups away.
            Zajisti(skupin_, prvni[d], 2, pevne);
            pevne.push_back(prvni[d]);
            bloky_.push_back(d);
        }
        if (static_cast<int>(bloky_.size()) < t_.bloky) throw std::invalid_argument("too few sub-compartments for the joins");
        // The group counts changed: keep the storeys' counts aligned with the group totals.
        int groups = 0;
        // Storey counts are stored per group index, so they fit only while the number of groups is
        // unchanged. Swaps keep the sum, and a difference here means that rule was broken.
        for (int c : skupin_) groups += c;
        if (groups != t_.skupiny) throw std::logic_error("group count changed");
    }

    void Skupina(double idPor, const TVlastnik& vl, int o, int s, long prvniEtaz, bool kotva) {
        // The identifier is taken first because the storeys link to it, while the PS row is
        // written after them, since its CIL_HS and LT come from the first storey.
        const double idPs = Id("PS");
        const auto& katastr = kKatastry[o % kKatastry.size()];
        // skupiny_ counts the groups made so far and serves as the index into etazi_, so groups
        // must be made in the same order in which the counts were dealt out.
        const int pocetEtazi = etazi_[skupiny_];
        ++skupiny_;
        double plocha = kotva ? 3.25 : Na2(r_.Realne(0.3, 6.0));
        // The storeys: the first the main one, a second one younger beneath it.
        std::vector<int> podily;
        // Shares of the storeys in percent, with 0 as a placeholder in the last position when
        // there are two or three.
        if (pocetEtazi == 1) podily = {100};
        else if (pocetEtazi == 2) podily = {r_.Cele(7, 9) * 10, 0};
        else podily = {r_.Cele(6, 7) * 10, 20, 0};
        int soucet = 0;
        for (size_t i = 0; i + 1 < podily.size(); ++i) soucet += podily[i];
        // The last storey gets what is missing to 100. For three storeys with a first draw of 7
        // the shares are 70, 20 and 100 - 90 = 10.
        podily.back() = 100 - soucet;
        int cilHS = 0;
        std::string lt;
        for (int e = 0; e < pocetEtazi; ++e) {
            const long ie = prvniEtaz + e;
            const bool kotvaEt = kotva && e == 0;
            const int vek = kotvaEt ? 85 : e == 0 ? r_.Cele(5, 140) : r_.Cele(5, 30);
            // Species of the storey: a main one by weight, the others distinct.
            const int n = drevin_[ie];
            std::vector<std::string> kody;
            if (kotvaEt) {
                kody = {"SM ", "BK "};
            } else {
                // Repeated entries are the weights: spruce has 4 of 13, beech 3, pine and oak 2
                // each, larch and fir 1 each. All six have forest types and management sets in
                // Druhy.
                static const std::vector<const char*> vahy = {"SM ", "SM ", "SM ", "SM ", "BK ", "BK ", "BK ",
                                                              "BO ", "BO ", "DB ", "DB ", "MD ", "JD "};
                kody.push_back(r_.Z(vahy));
                // A species already taken is drawn again. This ends because a storey has at most 6
                // species and Druhy lists 10.
                while (static_cast<int>(kody.size()) < n) {
                    std::string k = Druhy()[r_.Dalsi() % Druhy().size()].kod;
                    if (std::find(kody.begin(), kody.end(), k) == kody.end()) kody.push_back(k);
                }
            }
            std::vector<int> zast(n, 10);
            if (kotvaEt) {
                zast = {60, 40};
            } else {
                // Every species starts at 10 and the rest goes out in tens, so shares stay
                // multiples of 10 and add up to 100. Three species use 30 at the start and leave
                // 70, that is seven rounds.
                int zbyva = 100 - 10 * n;
                while (zbyva > 0) {
                    // The first species is the main one: it takes about half of the rest.
                    const int i = r_.Cele(0, 1) == 0 ? 0 : r_.Cele(0, n - 1);
                    zast[i] += 10;
                    zbyva -= 10;
                }
            }
            const TDruh& druh0 = Druh(kody[0]);
            // Each storey draws its own management set from its main species, so a lower storey
            // may have another set than the group's CIL_HS.
            const int hs = kotvaEt ? 245 : druh0.hs.empty() ? 245 : r_.Z(druh0.hs);
            // The first storey alone decides the group's target set and forest type; lower storeys
            // leave both as they are.
            if (e == 0) {
                cilHS = hs;
                lt = druh0.lt.empty() ? "5S1" : r_.Z(druh0.lt);
            }
            const TSoubor& soubor = Soubor(hs);
            const int zakm = kotvaEt ? 9 : r_.Cele(7, 10);
            const double ps = Na2(plocha * podily[e] / 100.0);
            const double idEt = Id("ETAZ");
            // The group is appended to skupiny2_ at the end of this method, so the present size of
            // that list is already the index it will get. The two empty lists are filled by
            // Drevina below.
            etaze_.push_back({idEt, vek, ps, kody, zast, {}, {}, static_cast<int>(skupiny2_.size()), hs});
            Radek("ZDROJ/ETAZ.DB",
                  {{"ID", idEt}, {"VAZBA", idPs}, {"ETAZ", " " + std::to_string(e + 1) + " "}, {"HS", std::int64_t{hs}},
                   {"ETAZ_PP", ps}, {"ETAZ_PS", ps}, {"PODIL_ET", std::int64_t{podily[e]}},
                   {"OBMYTI", std::int64_t{soubor.obmyti}}, {"OBN_DOBA", std::int64_t{soubor.obnDoba}},
                   {"POC_OBNOVY", std::int64_t{soubor.pocObnovy}}, {"VEK", std::int64_t{vek}},
                   {"ZAKM_ET", std::int64_t{zakm}}, {"Metoda_zjisteni_zasoby", std::int64_t{1}},
                   {"Rok_zjisteni_zasoby", std::int64_t{20}}, {"MZD", std::int64_t{soubor.podMelDr}},
                   {"HOSP_TV", std::string("V")}});
            for (int i = 0; i < n; ++i) Drevina(etaze_.back(), kody[i], zast[i], vek, zakm, ps);
        }
        // The first character of the forest type is the vegetation zone: "5S1" gives 5, and its
        // first two characters give the SLT "5S".
        const int lvs = lt[0] - '0';
        Radek("ZDROJ/PS.DB",
              {{"ID", idPs}, {"VAZBA", idPor}, {"PSK", " " + std::to_string(s + 1) + " "}, {"MAJ_KOD", double(vl.kod)},
               {"KU_KOD", std::int64_t{katastr.first}}, {"LES_URAD", std::int64_t{150100}},
               {"PRIB_VZD", std::int64_t{r_.Cele(1, 4)}}, {"CIL_HS", std::int64_t{cilHS}}, {"HOSP_TVAR", std::string("V")},
               {"TER_TYP", std::int64_t{1}}, {"HOSP_ZP", 1.0}, {"PSK_P", plocha}, {"PSK_P0", plocha}, {"PSK_V", plocha},
               {"PocCasti", std::int64_t{1}}, {"LVS", std::int64_t{lvs}}, {"LT", lt}, {"SLT", lt.substr(0, 2)}});
        skupinyId_.push_back(idPs);
        // Groups are stored in the order of their PS identifiers. prvniEtaz and pocetEtazi
        // describe a run of consecutive storeys in etaze_, which holds because a group's storeys
        // are made together.
        skupiny2_.push_back({idPs, static_cast<int>(porosty_.size()) - 1, lt, static_cast<int>(prvniEtaz), pocetEtazi});
    }

    // Derives one species row from age, stocking and share, and adds its stock and identifier to
    // the storey. The reference to the storey stays valid since nothing is appended to etaze_
    // here.
    void Drevina(TEtaz& et, const std::string& kod, int zast, int vek, int zakm, double ps) {
        const TDruh& d = Druh(kod);
        // For spruce at 85 years the curve gives 36 * (1 - e^(-2.38))^1.6, about 30.8 m, before
        // the random deviation of up to 1.5 m.
        const double h0 = d.hmax * std::pow(1.0 - std::exp(-d.k * vek), d.c);
        // The lower limit of 1 matters for young storeys: spruce at 5 years comes to about 1.4 m,
        // and the deviation could take it to zero or below. Diameter follows from the rounded
        // height and has the same limit.
        const int vyska = std::max(1, static_cast<int>(std::nearbyint(h0 + r_.Realne(-1.5, 1.5))));
        const int tloustka = std::max(1, static_cast<int>(std::nearbyint(vyska * d.dh + r_.Realne(-2.0, 2.0))));
        double v1 = 0, v2 = 0, z = 0, z0 = 0;
        ObjemoveRovnice(kod, v1, v2, tloustka, vyska, z, z0);
        // Stocking in tenths times share in percent: 9 and 60 give 0.9 * 0.6 = 0.54, the part of
        // the full table values this species reaches.
        const double podil = zakm / 10.0 * zast / 100.0;
        const std::int64_t zasHa = Cele(podil * z);
        // Computed from the rounded stock per hectare, so the two stored figures agree: 270 per
        // hectare on 3.25 ha is 877.5, stored as 878.
        const std::int64_t zasCelk = Cele(static_cast<double>(zasHa) * ps);
        const double g = Na2(VycetniZakladnaTabulkova(kod, tloustka, vyska) * podil);
        // Where v2 is not positive the division is avoided and the stem number is taken as 8000
        // times the species' part.
        const std::int64_t kmenu = v2 > 0 ? Cele(z0 / v2 * podil) : Cele(8000 * podil);
        double odchylka = 0;
        const int bonita = BonitaAbsolutniZVysky(kod, vek, vyska, odchylka);
        const double id = Id("DREVINA");
        et.zasoby.push_back(zasCelk);
        et.idDrevin.push_back(id);
        Radek("ZDROJ/DREVINA.DB",
              {{"ID", id}, {"VAZBA", et.id}, {"DR_ZKR", kod}, {"ZAST", std::int64_t{zast}},
               {"TLOUSTKA", std::int64_t{tloustka}}, {"VYSKA", std::int64_t{vyska}}, {"BON_A", std::int64_t{bonita}},
               {"ZAS_TAB_HA", Cele(z)}, {"DR_ZAS_HA", zasHa}, {"DR_ZAS_CELK", double(zasCelk)},
               {"POCET_KMENU", kmenu}, {"VYCETNI_ZAKLADNA", g}, {"PUVOD_DR", std::string("1")},
               {"PLOCHA_DREVINY", Na2(ps * zast / 100.0)}, {"METODA_ZJISTENI_PRIRUSTU", std::int64_t{1}}});
    }

    // Proposals of the four kinds: regeneration felling for every species of older storeys,
    // afforestation after it, tending felling for every species of younger ones, thinning
    // once per storey, until the shape's count is reached.
    void Navrhy() {
        const int celkem = t_.navrhy;
        // Vyber returns all indexes in ascending order here, so the shuffle in the next line is
        // what puts the storeys in random order.
        std::vector<int> poradi = Vyber(static_cast<int>(etaze_.size()), static_cast<int>(etaze_.size()), r_);
        for (size_t i = poradi.size(); i > 1; --i) std::swap(poradi[i - 1], poradi[r_.Dalsi() % i]);
        // Bits of what a storey already has: 1 for kind 10, 2 for kind 11, 4 for kind 12, 8 for
        // afforestation. The conditions below test these bits.
        std::vector<char> obsazeno(etaze_.size(), 0);
        // Goals, not guarantees. For 40 proposals they are 10, 10 and 12; the remaining 8, and
        // whatever the first three fall short of, go to kind 12.
        const int cilTO = celkem / 4, cilZAL = celkem / 4, cilTV = celkem * 3 / 10;
        int radku = 0;
        // Appends one proposal for species i of the storey. Kind 12 concerns the storey as a
        // whole, so it names no species and carries the full area; i and procento are ignored for
        // it.
        auto pridej = [&](int druh, const TEtaz& et, size_t i, int procento) {
            const std::string kod = druh == 12 ? std::string() : et.dreviny[i];
            const double idN = Id("NAVRH");
            const int vykon = druh < 10 ? r_.Cele(1, 3) : druh;  // afforestation kinds 1 to 3
            TRadek r = {{"ID", idN}, {"Vazba", et.id}, {"N_Druh_vykonu", std::int64_t{vykon}},
                        {"Pocet_Zasahu", std::int64_t{1}}, {"Duvod", std::int64_t{0}}, {"ZpZadTV", std::string("1")}};
            if (druh == 12) r.push_back({"N_Plocha", et.plocha});
            else if (druh >= 10) r.push_back({"N_Plocha", Na2(et.plocha * et.zast[i] / 100.0)});
            if (!kod.empty()) r.push_back({"N_Zkratka_dreviny", kod});
            if (druh == 10 || druh == 11) {
                // The felled volume is a percentage of the species' stock in this storey: 25 % of
                // 878 is 219.5, stored as 220. The rounded figure is also what goes into the
                // unit's sums, so these match the rows.
                const std::int64_t objem = Cele(static_cast<double>(et.zasoby[i]) * procento / 100.0);
                r.push_back({"N_Objem", double(objem)});
                r.push_back({"N_Procento", double(procento)});
                r.push_back({"N_ObjemHa", et.plocha > 0 ? Na2(objem / et.plocha) : 0.0});
                // Kind 11 in storeys up to 40 years starts with urgency 1, which Vychova later
                // changes in some storeys; the other felling rows get 2.
                r.push_back({"N_Nalehavost", std::int64_t{druh == 11 && et.vek <= 40 ? 1 : 2}});
                (druh == 10 ? sumaTO_ : sumaTV_) += objem;
            } else if (druh == 12) {
                r.push_back({"N_Nalehavost", std::int64_t{1}});
            } else {
                // Afforestation records the species' share as its percentage and three tenths of
                // the storey's area as its area.
                r.push_back({"N_Procento", double(et.zast[i])});
                r.push_back({"N_Plocha", Na2(et.plocha * 0.3)});
            }
            Radek("ZDROJ/NAVRH.DB", std::move(r));
            ++radku;
        };
        // Goes once through the shuffled storeys and adds proposals of one kind until cil rows are
        // reached. vhodna decides by age and by the bits already set.
        auto druh = [&](int kind, int cil, auto vhodna, bool vsechny) {
            int udelano = 0;
            for (int ie : poradi) {
                const TEtaz& et = etaze_[ie];
                const int n = kind == 12 ? 1 : static_cast<int>(et.dreviny.size());  // thinning: once per storey
                if (udelano >= cil) break;
                if (!vhodna(et, obsazeno[ie])) continue;
                // With vsechny a storey that has more species than there are rows left is passed
                // over for a smaller one. Without it the last storey may get proposals for its
                // first species and none for the rest.
                if (vsechny && n > cil - udelano) continue;  // a felling names every species or none
                obsazeno[ie] |= kind == 10 ? 1 : kind == 11 ? 2 : kind == 12 ? 4 : 8;
                // A percentage is drawn for every row, even for the kinds that do not store one,
                // so it counts in the stream's order.
                for (int i = 0; i < n && udelano < cil; ++i, ++udelano) pridej(kind, et, i, kind == 10 ? r_.Cele(20, 35) : r_.Cele(8, 15));
            }
        };
        // The order of the four calls matters: afforestation looks for storeys the first call
        // marked, kind 11 avoids them, and kind 12 takes storeys with none of bits 1, 2 and 4, so
        // it never shares a storey with kind 11.
        druh(10, cilTO, [](const TEtaz& e, char o) { return e.vek >= 70 && !o; }, true);
        druh(2, cilZAL, [](const TEtaz& e, char o) { return (o & 1) || e.vek <= 10; }, false);
        druh(11, cilTV, [](const TEtaz& e, char o) { return e.vek < 70 && !(o & 3); }, false);
        int zbyva = celkem - radku;
        druh(12, zbyva, [](const TEtaz& e, char o) { return e.vek < 60 && !(o & 7); }, false);
        // Falling short is an error, since the caller expects exactly the count in the shape. It
        // happens when too few storeys have a suitable age.
        if (radku != celkem) throw std::invalid_argument("the storeys cannot hold so many proposals");
    }

    void Poskozeni() {
        std::vector<std::pair<double, int>> dreviny;
        for (const auto& et : etaze_)
            for (size_t i = 0; i < et.idDrevin.size(); ++i) dreviny.push_back({et.idDrevin[i], 0});
        // The indexes are distinct, so a species row gets at most one damage record.
        for (int i : Vyber(t_.poskozeni, static_cast<int>(dreviny.size()), r_))
            Radek("ZDROJ/POSKOZ.DB", {{"Vazba", dreviny[i].first}, {"Druh_poskozeni", std::int64_t{r_.Cele(1, 9)}},
                                      {"Stupen_poskozeni", std::int64_t{r_.Cele(1, 3)}}});
    }

    // Unstocked land, other land and other areas of chosen stands. Unstocked land is numbered
    // within its stand; other land and other areas within the compartment, where the older
    // layout keeps them.
    void Plochy() {
        struct TDruhPlochy {
            const char* tabulka;
            const char* pole;
            int pocet;
        };
        const TDruhPlochy druhy[] = {{"ZDROJ/BEZLESI.DB", "BZL", t_.bezlesi},
                                     {"ZDROJ/JINE_POZ.DB", "JP", t_.jinePozemky},
                                     {"ZDROJ/OST_POZ.DB", "OST", t_.ostatniPlochy}};
        static const std::vector<std::pair<const char*, const char*>> bzl = {
            {"1", "lesní louka"}, {"2", "pastvina u hájovny"}, {"3", "políčko pro zvěř"}, {"4", "sklad dříví u cesty"}};
        for (const auto& d : druhy) {
            const std::string prefix = d.pole;
            std::map<double, int> cisla;
            const std::string tab = prefix == "BZL" ? "BEZLESI" : prefix == "JP" ? "JINE_POZ" : "OST_POZ";
            for (int i : Vyber(d.pocet, static_cast<int>(porosty_.size()), r_)) {
                const TPorost& p = porosty_[i];
                const double plocha = Na2(r_.Realne(0.05, 0.6));
                const auto& katastr = kKatastry[p.oddeleni % kKatastry.size()];
                // Each table starts with fresh counters. As the chosen stands are distinct,
                // unstocked land gets number 1 in its stand, while other land in two stands of one
                // compartment gets 1 and 2.
                const int cislo = ++cisla[prefix == "BZL" ? p.id : double(p.oddeleni)];
                TRadek r = {{"ID", Id(tab)}, {"VAZBA", p.id}, {prefix, double(cislo)}, {"MAJ_KOD", double(p.majKod)},
                            {"MAJ_DRUH", std::int64_t{p.majDruh}}, {"KU_KOD", double(katastr.first)},
                            {"LES_URAD", 150100.0}, {prefix + "_P0", plocha}, {prefix + "_P", plocha}, {prefix + "_V", plocha}};
                if (prefix == "BZL") {
                    const auto& k = r_.Z(bzl);
                    r.push_back({"BZL_DRUH", std::string(k.first)});
                    r.push_back({"BZL_VYUZ", std::string(k.second)});
                } else if (prefix == "JP") {
                    r.push_back({"DRUH_POZ", 7.0});
                    r.push_back({"JP_PUPFL", std::string("N")});
                    r.push_back({"JP_DRUH", std::string("1")});
                    r.push_back({"JP_VYUZ", std::string("trvalý travní porost u hájovny")});
                } else {
                    r.push_back({"DRUH_POZ", 14.0});
                    r.push_back({"Vyuziti", std::string("1")});
                    r.push_back({"OST_VYUZ", std::string("lesní cesta s pevným povrchem")});
                }
                Radek(d.tabulka, std::move(r));
            }
        }
    }

    // Notes and special statuses of chosen stands and groups.
    void Porosty() {
        const int n = static_cast<int>(porosty_.size());
        // k walks through the fixed texts in turn and starts again at the end, so the notes take
        // no random numbers beyond the choice of stands.
        int k = 0;
        for (int i : Vyber(t_.poznamkyPorostu, n, r_))
            Radek("ZDROJ/POR_POZN.DB", {{"ID", Id("POR_POZN")}, {"VAZBA", porosty_[i].id},
                                        {"POZNAMKA", std::string(kPoznamkyPorostu[k++ % kPoznamkyPorostu.size()])}});
        k = 0;
        for (int i : Vyber(t_.poznamkySkupin, static_cast<int>(skupinyId_.size()), r_))
            Radek("ZDROJ/PS_POZN.DB", {{"ID", Id("PS_POZN")}, {"Vazba", skupinyId_[i]},
                                       {"Poznamka", std::string(kPoznamkySkupin[k++ % kPoznamkySkupin.size()])}});
        static const std::vector<int> statuty = {1, 2, 4};
        k = 0;
        // Distinct stands, hence at most one special status per stand; the statuses follow in the
        // cycle 1, 2, 4. The identifier counter is named ZVLST although the table path is written
        // ZvlSt.
        for (int i : Vyber(t_.zvlStatuty, n, r_)) {
            const int s = statuty[k++ % statuty.size()];
            Radek("ZDROJ/ZvlSt.DB", {{"VAZBA", porosty_[i].id}, {"ID", Id("ZVLST")}, {"ZVL_STATUT", std::to_string(s)},
                                     {"IZVL_STAT", std::int64_t{s}}});
        }
    }

    // The mix that gives every output of the report program rows, drawn from its own stream after
    // everything else, so that the rows above keep their values but where it sets them.
    void Smes() {
        // A shape whose mix has only default values gets plain overlay rows and nothing else from
        // the second stream.
        if (t_.smes == TTvarCelku::TSmes{}) return Prekryvy();
        // Must be known before the steps below, which leave the anchor's stand out. Without an
        // anchor it stays -1, which matches no index.
        if (t_.kotva) kotvaPorost_ = skupiny2_[kotvaSkupina_].porost;
        // Comes first because Statuty reads the main categories set here. All steps draw from the
        // one stream m_, so a changed order changes the draws of those that follow.
        Kategorie();
        Statuty();
        Fenotypy();
        Zalesneni();
        Mzd();
        Tezby();
        Vychova();
        Katastry();
    }

    // Overlay categories of chosen stands, for a shape without the mix.
    void Prekryvy() {
        static const char* const kategorie[] = {"32A", "32E", "21C", "32B"};
        int k = 0;
        for (int i : Vyber(t_.prekryvy, static_cast<int>(porosty_.size()), m_))
            Radek("ZDROJ/PREKRYV.DB", {{"ID", Id("PREKRYV")}, {"VAZBA", porosty_[i].id}, {"Ktg_Str", std::string(kategorie[k++ % 4])}});
    }

    template <class T>
    void Zamichej(std::vector<T>& v) {
        // Shuffles from the back: each place is swapped with a random one at or before it. Vectors
        // with fewer than two elements use no draw.
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[m_.Dalsi() % i]);
    }
    // The row whose ID is id: identifiers count from 1 in row order.
    TRadek& RadekId(const std::string& tabulka, double id) {
        // Identifier 1 is at position 0. This works for tables whose rows are appended as soon as
        // their identifier is taken, or one at a time like PS. The reference holds until another
        // row is appended to the table.
        TRadek& r = out_.at(tabulka).at(static_cast<size_t>(id) - 1);
        // Guards the assumption: the row must start with its ID field and carry the number asked
        // for. Tables that put another field first, such as ZvlSt, are refused.
        if (r.front().first != "ID" || std::get<double>(r.front().second) != id)
            throw std::logic_error(tabulka + ": identifiers out of row order");
        return r;
    }
    static Value& Pole(TRadek& r, const std::string& jmeno) {
        // Names are compared with case here, unlike in TRozvrzeni: NAVRH and PS_POZN rows use
        // "Vazba", most others "VAZBA". A missing field is appended empty, so a wrong spelling
        // would add a second field instead of changing the first.
        for (auto& [k, v] : r)
            if (k == jmeno) return v;
        r.push_back({jmeno, Value{}});
        return r.back().second;
    }
    static double Cislo(TRadek& r, const std::string& jmeno) {
        // Takes whole and floating numbers alike; a value that is neither makes std::get throw.
        const Value& v = Pole(r, jmeno);
        if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        return std::get<double>(v);
    }
    static int DruhKategorie(const std::string& kod) { return kod[0] == '2' ? 2 : kod[0] == '3' ? 3 : 1; }
    // Gives the index of the compartment in the shape's list, not its number.
    int OddeleniEtaze(int e) const { return porosty_[skupiny2_[etaze_[e].skupina].porost].oddeleni; }

    // Every stand's main category in its first row, "10" but for the chosen stands; the stands of
    // the compartment that PHS/KATEGPOR.DB names carry its 32A, chosen stands one more overlay,
    // each of the 32 kind, so that the first row stays the main category.
    void Kategorie() {
        const int n = static_cast<int>(porosty_.size());
        static const char* const kody[] = {"21A", "21B", "21C", "31A", "31B", "31C", "32A",
                                           "32B", "32C", "32D", "32E", "32F", "32G", "32H"};
        std::vector<int> poradi;
        for (int i = 0; i < n; ++i)
            if (i != kotvaPorost_) poradi.push_back(i);
        Zamichej(poradi);
        // Stands not drawn below keep "10". The anchor's stand is not in poradi, so it is among
        // them.
        hlavni_.assign(n, "10");
        size_t j = 0;
        // Codes starting with 2 get twice as many stands as the others. With 14 codes, three of
        // them doubled, kategorie = 1 needs 3 * 2 + 11 = 17 stands besides the anchor's.
        for (const char* kod : kody)
            for (int c = 0; c < (kod[0] == '2' ? 2 : 1) * t_.smes.kategorie; ++c) {
                if (j == poradi.size()) throw std::invalid_argument("too few stands for the categories");
                hlavni_[poradi[j++]] = kod;
            }
        // Index 1 is the second compartment, the same one Vlastnicka names in PHS/KATEGPOR.DB; the
        // two choices must stay alike.
        const int oddeleniKategorie = t_.oddeleni.size() > 1 ? 1 : 0;
        std::vector<std::vector<std::string>> prekryvy(n);
        for (int i = 0; i < n; ++i)
            if (porosty_[i].oddeleni == oddeleniKategorie && hlavni_[i] != "32A") prekryvy[i].push_back("32A");
        static const char* const dalsi[] = {"32E", "32G", "32B"};
        int k = 0;
        for (int i : Vyber(t_.prekryvy, n, m_)) {
            std::string kod = dalsi[k++ % 3];
            // k has already moved on, so this takes the next code of the cycle, which differs from
            // the main one. None of the three codes is 32A, so the compartment's own overlay is
            // not repeated either.
            if (kod == hlavni_[i]) kod = dalsi[k % 3];
            prekryvy[i].push_back(kod);
        }
        for (int i = 0; i < n; ++i) {
            Pole(RadekId("ZDROJ/POROST.DB", porosty_[i].id), "Ktg_str") = hlavni_[i];
            // The main category is put in front and the rows are written stand by stand, so the
            // lowest PREKRYV identifier of a stand belongs to its main category.
            prekryvy[i].insert(prekryvy[i].begin(), hlavni_[i]);
            for (const auto& kod : prekryvy[i])
                Radek("ZDROJ/PREKRYV.DB", {{"ID", Id("PREKRYV")}, {"VAZBA", porosty_[i].id}, {"Ktg_Str", kod}});
        }
    }

    // Groups in a national park's and a protected landscape area's first zone, in a national
    // nature reserve and in a nature reserve, in stands of each main category kind; groups in a
    // bird area. Protective stands keep groups without a status.
    void Statuty() {
        if (t_.smes.statuty == 0) return;
        // Indexed by the category kind 1 to 3; element 0 stays empty.
        std::vector<std::vector<int>> podleDruhu(4);
        for (size_t g = 0; g < skupiny2_.size(); ++g)
            if (skupiny2_[g].porost != kotvaPorost_)
                podleDruhu[DruhKategorie(hlavni_[skupiny2_[g].porost])].push_back(static_cast<int>(g));
        for (auto& v : podleDruhu) Zamichej(v);
        std::vector<size_t> dalsi(4, 0);
        auto skupina = [&](int druh) -> TRadek& {
            const auto& v = podleDruhu[druh];
            // Groups are handed out one after another, so none gets two statuses. For kind 2 one
            // group must be left over: with statuty = 1 the four statuses need four groups there,
            // and a fifth has to exist.
            if (dalsi[druh] + (druh == 2 ? 1 : 0) >= v.size()) throw std::invalid_argument("too few groups for the special statuses");
            return RadekId("ZDROJ/PS.DB", skupiny2_[v[dalsi[druh]++]].id);
        };
        const std::vector<std::vector<std::pair<const char*, Value>>> statuty = {
            {{"NP_KOD", std::int64_t{1}}, {"NP_Z_KOD", std::int64_t{1}}},
            {{"CHKO_KOD", std::int64_t{1}}, {"CHKO_Z_KOD", std::int64_t{1}}},
            {{"NPR_KOD", std::string("31")}},
            {{"PR_KOD", std::int64_t{51}}},
        };
        for (int druh = 1; druh <= 3; ++druh)
            for (const auto& statut : statuty)
                for (int i = 0; i < t_.smes.statuty; ++i) {
                    TRadek& r = skupina(druh);
                    for (const auto& [pole, hodnota] : statut) Pole(r, pole) = hodnota;
                }
        for (int i = 0; i < t_.smes.statuty; ++i) Pole(skupina(1), "PO_KOD") = std::int64_t{1};
    }

    // Phenotype classes A and B of species of storeys from 50 years, two of them in one storey,
    // in two compartments at least, and one species of class C with selected trees; no two of
    // one group share code and age, the key of the phenotype list.
    void Fenotypy() {
        if (t_.smes.fenotypy == 0) return;
        std::vector<int> etaze;
        for (int e = 0; e < static_cast<int>(etaze_.size()); ++e)
            if (etaze_[e].vek >= 50 && e != kotvaEtaz_) etaze.push_back(e);
        Zamichej(etaze);
        // klice holds group, species code and age, and so rejects the same species at the same age
        // in two storeys of one group. dane holds storey and species, to keep a row from being
        // given a class twice.
        std::set<std::tuple<int, std::string, int>> klice;
        std::set<std::pair<int, size_t>> dane;
        auto volna = [&](int e, size_t i) {
            return !dane.count({e, i}) && !klice.count({etaze_[e].skupina, etaze_[e].dreviny[i], etaze_[e].vek});
        };
        int zbyva = t_.smes.fenotypy;
        auto dej = [&](int e, size_t i, const char* trida, const char* vyber) {
            klice.insert({etaze_[e].skupina, etaze_[e].dreviny[i], etaze_[e].vek});
            dane.insert({e, i});
            TRadek& r = RadekId("ZDROJ/DREVINA.DB", etaze_[e].idDrevin[i]);
            Pole(r, "GEN_KLAS") = std::string(trida);
            if (*vyber) Pole(r, "VYB_STR") = std::string(vyber);
            // Class C does not count towards the shape's number, which covers A and B.
            if (*trida != 'C') --zbyva;
        };
        const auto dvou = std::find_if(etaze.begin(), etaze.end(), [&](int e) { return etaze_[e].dreviny.size() >= 2; });
        const auto jiny = std::find_if(etaze.begin(), etaze.end(), [&](int e) {
            return dvou != etaze.end() && OddeleniEtaze(e) != OddeleniEtaze(*dvou);
        });
        // When no storey has two species, dvou is at the end and the search for jiny finds
        // nothing, so this check also protects the dereferencing of dvou below. Three classes are
        // needed for the fixed placements.
        if (jiny == etaze.end() || zbyva < 3) throw std::invalid_argument("too few storeys for the phenotype classes");
        // These three rows cover the fixed demands: A and B together in one storey, and a class in
        // another compartment. Their keys differ because the species or the group differs.
        dej(*dvou, 0, "A", "");
        dej(*dvou, 1, "B", "");
        dej(*jiny, 0, "B", "");
        // One pass with at most one more class per storey. With fenotypy = 6 it has three left to
        // place.
        for (int e : etaze) {
            if (zbyva == 0) break;
            const size_t i = m_.Dalsi() % etaze_[e].dreviny.size();
            if (volna(e, i)) dej(e, i, m_.Cele(0, 1) ? "B" : "A", "");
        }
        // Class C is placed once, on the first species that is still free. If the pass above could
        // not place all of A and B, zbyva is not zero, nothing is placed here and the error
        // follows.
        for (int e : etaze)
            if (zbyva == 0 && volna(e, 0)) {
                dej(e, 0, "C", "V");
                return;
            }
        throw std::invalid_argument("too few species for the phenotype classes");
    }

    // Afforestation of each kind the report menu names, 1 to 6, and of two kinds in one storey.
    void Zalesneni() {
        // Pointers into the table's rows; they stay valid because this method appends no rows to
        // it.
        std::vector<TRadek*> radky;
        for (auto& r : out_["ZDROJ/NAVRH.DB"])
            if (Cislo(r, "N_Druh_vykonu") < 10) radky.push_back(&r);
        if (radky.size() < 6) throw std::invalid_argument("too few afforestation rows for the six kinds");
        // One of each kind first and random ones after them, then shuffled over the rows, so all
        // six kinds occur wherever they land.
        std::vector<int> druhy = {1, 2, 3, 4, 5, 6};
        while (druhy.size() < radky.size()) druhy.push_back(m_.Cele(1, 6));
        Zamichej(druhy);
        std::map<double, std::vector<size_t>> podleEtaze;
        for (size_t i = 0; i < radky.size(); ++i) podleEtaze[Cislo(*radky[i], "Vazba")].push_back(i);
        bool dvaDruhy = false;
        for (const auto& [etaz, i] : podleEtaze)
            for (size_t j : i) dvaDruhy |= druhy[j] != druhy[i.front()];
        if (!dvaDruhy) {
            const auto dve = std::find_if(podleEtaze.begin(), podleEtaze.end(), [](const auto& p) { return p.second.size() >= 2; });
            if (dve == podleEtaze.end()) throw std::invalid_argument("no storey for afforestation of two kinds");
            const size_t a = dve->second[0], b = dve->second[1];
            const auto jina = std::find_if(druhy.begin(), druhy.end(), [&](int d) { return d != druhy[a]; });
            // Exchanging two entries keeps the set of kinds complete, which overwriting one might
            // not. A kind other than that of row a exists, since all six are in the list.
            std::swap(druhy[b], *jina);
        }
        for (size_t i = 0; i < radky.size(); ++i) Pole(*radky[i], "N_Druh_vykonu") = std::int64_t{druhy[i]};
    }

    // The share of soil-improving species that PHS/MEL_DREV.DB asks of a management set on a
    // forest type: a row naming the type, then one naming its first two characters, then one
    // for every type; 0 without one.
    static int PozadovaneMzd(int hs, const std::string& lt) {
        const TSoubor& s = Soubor(hs);
        const std::string typy = s.lt;
        std::string bezMezer;
        for (char c : typy)
            if (c != ' ') bezMezer += c;
        // Set 245 lists "5S1,5B1": type 5S1 is found there and gives 25, while 6K1 matches none of
        // the three tests and gives 0. The two-character test needs a blank after the characters.
        if (typy.find(lt) != std::string::npos || typy.find(lt.substr(0, 2) + " ") != std::string::npos ||
            bezMezer.empty() || bezMezer == "X")
            return s.podMelDr;
        return 0;
    }

    // Every storey records the required share, but chosen storeys less and as many more; the
    // groups of some of them give the reason in a note, with a remark on the felling after it.
    void Mzd() {
        std::vector<int> etaze;
        for (int e = 0; e < static_cast<int>(etaze_.size()); ++e) {
            const int mzd = PozadovaneMzd(etaze_[e].hs, skupiny2_[etaze_[e].skupina].lt);
            // Replaces the set's plain share that Skupina wrote, since a storey's set may not list
            // its group's forest type and the required share is then 0. The anchor gets this value
            // too but is left out of the deviations.
            Pole(RadekId("ZDROJ/ETAZ.DB", etaze_[e].id), "MZD") = std::int64_t{mzd};
            if (e != kotvaEtaz_) etaze.push_back(e);
        }
        Zamichej(etaze);
        std::vector<int> odchylky;
        int podCil = t_.smes.mzd, nadCil = t_.smes.mzd;
        for (int e : etaze) {
            Value& mzd = Pole(RadekId("ZDROJ/ETAZ.DB", etaze_[e].id), "MZD");
            const std::int64_t pozadovane = std::get<std::int64_t>(mzd);
            // Only a requirement of 15 or more is lowered, so that taking off 5 or 10 leaves at
            // least 5. Storeys with a smaller one can still go above it.
            if (podCil > 0 && pozadovane >= 15) {
                mzd = pozadovane - 5 * m_.Cele(1, 2);
                --podCil;
            } else if (nadCil > 0) {
                mzd = pozadovane + 5 * m_.Cele(1, 3);
                --nadCil;
            } else {
                continue;
            }
            odchylky.push_back(e);
        }
        if (podCil > 0 || nadCil > 0) throw std::invalid_argument("too few storeys for the shares of soil-improving species");
        static const char* const kDuvody[] = {
            "Svah nad potokem, obnova jen pod clonou. NMD: kamenitá půda DTO: kůrovcová těžba",
            "Mělká půda na hřbetu. NMD: nedostatek sadebního materiálu buku DTO: zdravotní výběr po polomu",
            "NMD: zamokřené stanoviště, jedle vyžínána DTO: těžba souší",
        };
        // Groups that already have a note are passed over, as are groups used once in this loop,
        // so the added notes do not double up when two storeys of one group deviate.
        std::set<double> sPoznamkou;
        for (auto& r : out_["ZDROJ/PS_POZN.DB"]) sPoznamkou.insert(Cislo(r, "Vazba"));
        int k = 0;
        for (int e : odchylky) {
            if (k == t_.smes.poznamkyMzd) break;
            const double skupina = skupiny2_[etaze_[e].skupina].id;
            if (!sPoznamkou.insert(skupina).second) continue;
            Radek("ZDROJ/PS_POZN.DB", {{"ID", Id("PS_POZN")}, {"Vazba", skupina}, {"Poznamka", std::string(kDuvody[k++ % 3])}});
        }
        if (k < t_.smes.poznamkyMzd) throw std::invalid_argument("too few groups for the notes on soil-improving species");
    }

    // Regeneration fellings of every species of storeys from 50 to 79 years without proposals, two
    // storeys at least, until the shape's count of rows; then reason 5 on every regeneration
    // felling row of chosen storeys.
    void Tezby() {
        auto& navrhy = out_["ZDROJ/NAVRH.DB"];
        std::set<double> sNavrhem;
        for (auto& r : navrhy) sNavrhem.insert(Cislo(r, "Vazba"));
        std::vector<int> mlade;
        // Storeys with a proposal of any kind are excluded, so the new felling does not stand
        // beside another one.
        for (int e = 0; e < static_cast<int>(etaze_.size()); ++e)
            if (etaze_[e].vek >= 50 && etaze_[e].vek < 80 && e != kotvaEtaz_ && !sNavrhem.count(etaze_[e].id)) mlade.push_back(e);
        Zamichej(mlade);
        int zbyva = t_.smes.mladeTezby, etazi = 0;
        for (int e : mlade) {
            const TEtaz& et = etaze_[e];
            const int n = static_cast<int>(et.dreviny.size());
            if (zbyva == 0) break;
            // A storey is taken with all its species or not at all. With 5 rows to place, a first
            // storey of 5 species is skipped, while one of 3 leaves 2 rows for others.
            if (n > zbyva || (etazi == 0 && n == zbyva)) continue;  // room for a second storey
            for (int i = 0; i < n; ++i) {
                const int procento = m_.Cele(15, 30);
                const std::int64_t objem = Cele(static_cast<double>(et.zasoby[i]) * procento / 100.0);
                Radek("ZDROJ/NAVRH.DB",
                      {{"ID", Id("NAVRH")}, {"Vazba", et.id}, {"N_Druh_vykonu", std::int64_t{10}},
                       {"Pocet_Zasahu", std::int64_t{1}}, {"Duvod", std::int64_t{0}}, {"ZpZadTV", std::string("1")},
                       {"N_Plocha", Na2(et.plocha * et.zast[i] / 100.0)}, {"N_Zkratka_dreviny", et.dreviny[i]},
                       {"N_Objem", double(objem)}, {"N_Procento", double(procento)},
                       {"N_ObjemHa", et.plocha > 0 ? Na2(objem / et.plocha) : 0.0}, {"N_Nalehavost", std::int64_t{2}}});
                // The new volumes count towards the unit's total as well, which is why Lhc runs
                // after the mix.
                sumaTO_ += objem;
            }
            zbyva -= n;
            ++etazi;
        }
        if (zbyva > 0 || (t_.smes.mladeTezby > 0 && etazi < 2))
            throw std::invalid_argument("too few storeys under 80 years for their regeneration fellings");

        std::map<double, std::vector<TRadek*>> tezby;
        // Pointers are collected after the last append, which could have moved the rows. -1 stands
        // in when there is no anchor; identifiers start at 1, so it excludes nothing.
        for (auto& r : navrhy)
            if (Cislo(r, "N_Druh_vykonu") == 10 && Cislo(r, "Vazba") != (kotvaEtaz_ >= 0 ? etaze_[kotvaEtaz_].id : -1))
                tezby[Cislo(r, "Vazba")].push_back(&r);
        std::vector<std::vector<TRadek*>*> etaze;
        for (auto& [etaz, radky] : tezby) etaze.push_back(&radky);
        Zamichej(etaze);
        if (static_cast<int>(etaze.size()) < t_.smes.duvod5) throw std::invalid_argument("too few regeneration fellings for reason 5");
        // The reason is set on all rows of a storey, so one felling never carries two reasons.
        for (int i = 0; i < t_.smes.duvod5; ++i)
            for (TRadek* r : *etaze[i]) Pole(*r, "Duvod") = std::int64_t{5};
    }

    // Storeys up to 40 years with tending of urgency 4, with repeated tending, with thinning and
    // cleaning both, and groups of two such storeys: cleaning rows of other storeys move there.
    void Vychova() {
        const int k = t_.smes.vychova;
        if (k == 0) return;
        auto& navrhy = out_["ZDROJ/NAVRH.DB"];
        std::map<double, std::vector<TRadek*>> tv, pro;
        for (auto& r : navrhy) {
            const double druh = Cislo(r, "N_Druh_vykonu");
            if (druh == 11) tv[Cislo(r, "Vazba")].push_back(&r);
            if (druh == 12) pro[Cislo(r, "Vazba")].push_back(&r);
        }
        auto mlada = [&](int e) { return etaze_[e].vek <= 40 && e != kotvaEtaz_; };
        std::vector<int> sTv;
        for (int e = 0; e < static_cast<int>(etaze_.size()); ++e)
            if (mlada(e) && tv.count(etaze_[e].id)) sTv.push_back(e);
        Zamichej(sTv);
        // The shuffled storeys are used in three blocks of k: the first gets urgency 4, the second
        // repeated tending, and the third keeps urgency 1 and receives a row of kind 12.
        if (static_cast<int>(sTv.size()) < 3 * k) throw std::invalid_argument("too few young storeys with thinning");
        for (int i = 0; i < k; ++i) {
            for (TRadek* r : tv[etaze_[sTv[i]].id]) Pole(*r, "N_Nalehavost") = std::int64_t{4};
            for (TRadek* r : tv[etaze_[sTv[k + i]].id]) {
                Pole(*r, "N_Nalehavost") = std::int64_t{2};
                Pole(*r, "Pocet_Zasahu") = std::int64_t{2};
            }
        }
        // Storeys that still need a row of kind 12, starting with the third block. These have rows
        // of kind 11, and Navrhy gives no storey both kinds.
        std::vector<int> potreby(sTv.begin() + 2 * k, sTv.begin() + 3 * k);
        std::vector<int> skupiny;
        for (int g = 0; g < static_cast<int>(skupiny2_.size()); ++g) {
            const TSkupina& s = skupiny2_[g];
            // A group qualifies with at least two storeys, all of them up to 40 years old and none
            // the anchor's.
            bool vsechny = s.etazi >= 2;
            for (int e = s.prvniEtaz; e < s.prvniEtaz + s.etazi; ++e) vsechny &= mlada(e);
            if (vsechny) skupiny.push_back(g);
        }
        Zamichej(skupiny);
        if (static_cast<int>(skupiny.size()) < k) throw std::invalid_argument("too few groups of young storeys");
        std::set<int> veSkupinach;
        for (int i = 0; i < k; ++i) {
            const TSkupina& s = skupiny2_[skupiny[i]];
            for (int e = s.prvniEtaz; e < s.prvniEtaz + s.etazi; ++e) {
                veSkupinach.insert(e);
                // Storeys of the chosen groups that already have tending of either kind need
                // nothing, and those already on the list are not added twice.
                if (!tv.count(etaze_[e].id) && !pro.count(etaze_[e].id) &&
                    std::find(potreby.begin(), potreby.end(), e) == potreby.end())
                    potreby.push_back(e);
            }
        }
        std::vector<int> darci;
        for (int e = 0; e < static_cast<int>(etaze_.size()); ++e)
            if (pro.count(etaze_[e].id) && !veSkupinach.count(e)) darci.push_back(e);
        Zamichej(darci);
        if (darci.size() < potreby.size()) throw std::invalid_argument("too few cleaning rows to move");
        for (size_t i = 0; i < potreby.size(); ++i) {
            const TEtaz& et = etaze_[potreby[i]];
            TRadek& r = *pro[etaze_[darci[i]].id].front();
            // Moving a row instead of adding one keeps the number of proposals the shape asks for.
            // The area has to follow, since rows of kind 12 carry the whole area of their storey.
            Pole(r, "Vazba") = et.id;
            Pole(r, "N_Plocha") = et.plocha;
        }
    }

    // Stands whose last group lies in the next cadastral territory; not the anchor's nor one of
    // the map-block joins.
    void Katastry() {
        std::set<int> vyjimky = {kotvaPorost_};
        int por = 0;
        for (int d = 0; d < t_.dilce; ++d) {
            // por is the index of the sub-compartment's first stand, the one whose groups 1 and 2
            // are joined on the map.
            if (std::find(bloky_.begin(), bloky_.end(), d) != bloky_.end()) vyjimky.insert(por);
            por += porostu_[d];
        }
        std::map<int, int> posledni;  // stand -> its last group
        std::map<int, int> pocet;
        for (int g = 0; g < static_cast<int>(skupiny2_.size()); ++g) {
            // Groups come in ascending order, so the last assignment leaves each stand's last
            // group.
            posledni[skupiny2_[g].porost] = g;
            ++pocet[skupiny2_[g].porost];
        }
        std::vector<int> porosty;
        for (const auto& [p, n] : pocet)
            if (n >= 2 && !vyjimky.count(p)) porosty.push_back(p);
        Zamichej(porosty);
        if (static_cast<int>(porosty.size()) < t_.smes.katastry) throw std::invalid_argument("too few stands for two territories");
        for (int i = 0; i < t_.smes.katastry; ++i) {
            // At least two groups are required, so the stand keeps one in its own territory while
            // the last goes to the next: compartment index 2 has entry 2 and its moved group gets
            // entry 0.
            const int o = porosty_[porosty[i]].oddeleni;
            Pole(RadekId("ZDROJ/PS.DB", skupiny2_[posledni[porosty[i]]].id), "KU_KOD") =
                std::int64_t{kKatastry[(o + 1) % kKatastry.size()].first};
        }
    }

    // Joins of the first two groups of each chosen sub-compartment's first stand; the last
    // one names its sub-compartment only in DILEC.
    void MapoveBloky() {
        int o = 0, prvniDilec = 0;
        for (size_t b = 0; b < bloky_.size(); ++b) {
            // bloky_ ascends, so o and prvniDilec need to move forward only. With 3 and 2
            // sub-compartments in the first two compartments, d = 4 skips the first three and
            // gives letter 'b' in the second.
            const int d = bloky_[b];
            while (prvniDilec + dilcu_[o] <= d) prvniDilec += dilcu_[o++];
            const std::string pismeno(1, static_cast<char>('a' + d - prvniDilec));
            const bool jenDilec = b + 1 == bloky_.size() && bloky_.size() > 1;
            Radek("MAPY/DET.BLK/P0110.DBF", {{"ODDELENI", double(t_.oddeleni[o])},
                                             {"POROST", jenDilec ? std::string() : pismeno},
                                             {"DILEC", pismeno}, {"SKUPINA", std::string("1/2")}});
        }
    }

    void Lhc(double id) {
        // The felling totals are the sums of the rounded volumes in the proposals, and ETAT is the
        // two together.
        Radek("ZDROJ/LHC.DB",
              {{"ID", id}, {"LHC_KOD", double(t_.kodLHC)}, {"LHC_NAZ", t_.nazevLHC}, {"LHP_OD", std::string("2021")},
               {"LHP_DO", std::string("2030")}, {"ETAT_TO", sumaTO_}, {"ETAT_TV", sumaTV_}, {"ETAT", sumaTO_ + sumaTV_},
               {"ETAT_TVYB", std::int64_t{0}}, {"LHP_Z_OD", std::string("2011")}, {"LHP_Z_DO", std::string("2020")},
               {"LHP_TAX", std::string("2020")}, {"TEZ_PROC", std::int64_t{0}}, {"NOR_PAS", std::int64_t{0}},
               {"LHC_PN_PRO", std::int64_t{0}}, {"LHC_IND", std::int64_t{0}}, {"LHC_MAX", std::int64_t{0}},
               {"LHO", std::string("N")}, {"LHP_LIC", std::string("Taxační kancelář Ořechová")},
               {"Puv_Dat", std::string("VYM 98")}, {"LHC_KOD_ID", std::int64_t{t_.kodLHC}},
               {"LHC_IND_TV", std::int64_t{0}}, {"LHC_IND_TO", std::int64_t{0}}});
    }

    // Owners, cadastres, management sets, forest managers and organisation levels.
    void Vlastnicka() {
        // The code tables come from the same constants as the rows that refer to them, so the
        // codes resolve. They take no identifiers from Id and therefore do not appear in ID.DB.
        for (const auto& v : kVlastnici)
            Radek("PHS/MAJETKY.DB", {{"MAJ_KOD", double(v.kod)}, {"MAJ_DRUH", double(v.druh)}, {"OLH", double(v.olh)},
                                     {"MAJ_NAZ", std::string(v.nazev)}});
        for (const auto& [kod, nazev] : kKatastry)
            Radek("PHS/KATASTRY.DB", {{"Kod", double(kod)}, {"POPIS", std::string(nazev)}, {"ORP", std::int64_t{6107}}});
        for (const auto& s : SouboryHS()) {
            Radek("PHS/TAB_HS.DB", {{"CISLO_HS", std::int64_t{s.cislo}}, {"NAZEV_HS", std::string(s.nazev)},
                                    {"OBMYTI", double(s.obmyti)}, {"OBN_DOBA", double(s.obnDoba)},
                                    {"POC_OBNOVY", double(s.pocObnovy)}, {"POC_PROR", double(s.pocPror)},
                                    {"POC_MYTKLID", double(s.pocMytKlid)}, {"POD_MEL_DR", double(s.podMelDr)},
                                    {"ODVOZ_TEZ", std::string("1")}});
            Radek("PHS/MEL_DREV.DB", {{"Cislo_HS", double(s.cislo)}, {"Mel_dr1", std::string(s.melDr[0])},
                                      {"Mel_dr2", std::string(s.melDr[1])}, {"Mel_dr3", std::string(s.melDr[2])},
                                      {"MZD", std::int64_t{s.podMelDr}}, {"LT", std::string(s.lt)}});
        }
        Radek("PHS/OLH.DB", {{"KOD", std::string("001")}, {"POPIS", std::string("Odborný lesní hospodář Ořechová")},
                             {"OLH_LIC", std::string("L-0417")}, {"OLH_PRAV_TIT", std::string("smlouva s vlastníkem")},
                             {"OLH_ID", std::int64_t{417}}});
        Radek("PHS/OLH.DB", {{"KOD", std::string("002")}, {"POPIS", std::string("Odborný lesní hospodář Habří")},
                             {"OLH_LIC", std::string("L-0562")}, {"OLH_PRAV_TIT", std::string("rozhodnutí orgánu st. správy lesů")},
                             {"OLH_ID", std::int64_t{562}}});
        Radek("PHS/ORGUR1.DB", {{"KOD", std::int64_t{1}}, {"POPIS", std::string("Polesí Ořechová")}});
        Radek("PHS/ORGUR1.DB", {{"KOD", std::int64_t{2}}, {"POPIS", std::string("Polesí Habří")}});
        const std::pair<int, const char*> revir[] = {
            {11, "Revír Dubový vrch"}, {12, "Revír U Studánky"}, {21, "Revír Habrová"}, {22, "Revír Na Žlebech"}};
        for (const auto& [kod, nazev] : revir)
            Radek("PHS/ORGUR2.DB", {{"KOD", std::int64_t{kod}}, {"POPIS", std::string(nazev)}});
        // The second compartment, or the first when there is just one, chosen as in Kategorie,
        // whose stands there carry the 32A stated below.
        const std::string druhe = std::to_string(t_.oddeleni.size() > 1 ? t_.oddeleni[1] : t_.oddeleni[0]);
        Radek("PHS/KATEGPOR.DB", {{"ODD", std::string("0")}, {"ID", 1.0}, {"Kategorie", std::string("10")},
                                  {"Poznamka", std::string("Celý celek leží v přírodním parku Ořechovsko.")}});
        Radek("PHS/KATEGPOR.DB", {{"ODD", druhe}, {"ID", 2.0}, {"Kategorie", std::string("32A")},
                                  {"Poznamka", std::string("Ochranné pásmo vodního zdroje Studánka.")}});
        Radek("PHS/KATEGPOR.DB", {{"ODD", druhe}, {"DIL", std::string("a")}, {"POR", std::string("1")}, {"ID", 3.0},
                                  {"Kategorie", std::string("32A")}, {"Org_Uroven2", std::string("4")}});
    }

    TTvarCelku t_;
    TNahoda r_;
    TNahoda m_;  // the mix's own stream
    TTabulky out_;
    std::map<std::string, double> idy_;
    std::vector<int> dilcu_, porostu_, skupin_, etazi_, drevin_, bloky_;
    // Unit-wide indexes, all -1 without an anchor; comparisons with real indexes then simply never
    // match.
    int kotvaDilec_ = -1, kotvaSkupina_ = -1, kotvaEtaz_ = -1, kotvaPorost_ = -1;
    std::vector<std::string> hlavni_;  // main category of each stand
    int skupiny_ = 0;
    std::vector<TPorost> porosty_;
    std::vector<double> skupinyId_;
    struct TSkupina {
        double id;
        int porost;  // index among all stands
        std::string lt;
        int prvniEtaz, etazi;
    };
    std::vector<TSkupina> skupiny2_;
    std::vector<TEtaz> etaze_;
    std::int64_t sumaTO_ = 0, sumaTV_ = 0;
};

// Expects the name in upper case and something in front of the ending, so "_BR" alone does not
// count.
bool JeBarva(const std::string& velkymi) {
    return velkymi.size() > 3 && velkymi.compare(velkymi.size() - 3, 3, "_BR") == 0;
}

// A table's layout with its fields found by name, case ignored.
class TRozvrzeni {
public:
    TRozvrzeni(std::vector<paradox::FieldDef> pole, std::string tabulka) : pole_(std::move(pole)), tabulka_(std::move(tabulka)) {
        // Upper-case names in the same order as pole_, so a position found here is valid there.
        for (size_t i = 0; i < pole_.size(); ++i) velka_.push_back(rtl::UpperCase(pole_[i].Name));
    }
    const std::vector<paradox::FieldDef>& Pole() const { return pole_; }
    size_t Index(const std::string& jmeno) {
        // Remembers positions under the spelling asked for, so the search through the layout runs
        // once per spelling and not once per row.
        auto at = znama_.find(jmeno);
        if (at != znama_.end()) return at->second;
        const auto i = static_cast<size_t>(std::find(velka_.begin(), velka_.end(), rtl::UpperCase(jmeno)) - velka_.begin());
        // A name the layout lacks stops the writing instead of silently dropping the value.
        if (i == velka_.size()) throw std::invalid_argument(tabulka_ + " has no field " + jmeno);
        return znama_[jmeno] = i;
    }

    // The row as a record of the layout: values converted to the field's type, colours 0.
    paradox::Record Zaznam(const TRadek& radek) {
        // Fields the row does not name stay empty. A value given for a colour field would replace
        // the 0, as the row is applied afterwards.
        paradox::Record rec(pole_.size());
        for (size_t i = 0; i < pole_.size(); ++i)
            if (JeBarva(velka_[i])) rec[i] = std::int64_t{0};
        for (const auto& [jmeno, hodnota] : radek) {
            const size_t i = Index(jmeno);
            Value v = hodnota;
            // Rows mix whole and floating numbers freely; here they take the form the field type
            // stores. 12 becomes 12.0 in an N field, and 3.6 becomes 4 in an S field. Texts and
            // empty values pass unchanged.
            switch (pole_[i].Type) {
                case 'N': case '$': case '#':
                    if (auto* c = std::get_if<std::int64_t>(&v)) v = static_cast<double>(*c);
                    break;
                case 'S': case 'I': case '+':
                    if (auto* d = std::get_if<double>(&v)) v = Cele(*d);
                    break;
                default:
                    break;
            }
            rec[i] = std::move(v);
        }
        return rec;
    }

private:
    std::vector<paradox::FieldDef> pole_;
    std::string tabulka_;
    std::vector<std::string> velka_;
    std::map<std::string, size_t> znama_;
};

const std::vector<TRadek>& Radky(const TTabulky& celek, const std::string& tabulka) {
    static const std::vector<TRadek> zadne;
    // Compares without case because the name comes from a file on disk, whose spelling may differ.
    // A table without generated rows gives an empty list, which leads to an empty table and not to
    // an error.
    for (const auto& [jmeno, radky] : celek)
        if (rtl::UpperCase(jmeno) == rtl::UpperCase(tabulka)) return radky;
    return zadne;
}

std::string Text(const Value& v) {
    if (auto* c = std::get_if<std::int64_t>(&v)) return std::to_string(*c);
    if (auto* d = std::get_if<double>(&v)) {
        char buf[64];
        // Six decimals with trailing zeros cut off: 3.25 stays "3.25", and 100 becomes
        // "100.000000", then "100.", then "100". The point stops the loop before it reaches zeros
        // of the whole part.
        std::snprintf(buf, sizeof buf, "%.6f", *d);
        std::string s = buf;
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    if (auto* s = std::get_if<std::string>(&v)) {
        // Quotes are needed for separators and line ends, and also for blanks at either end, so a
        // species code comes out as "SM " in quotes with its padding kept.
        if (s->find_first_of(",\"\n") == std::string::npos && (s->empty() || (s->front() != ' ' && s->back() != ' ')))
            return *s;
        std::string q = "\"";
        for (char c : *s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    }
    if (std::holds_alternative<std::monostate>(v)) return {};
    throw std::invalid_argument("a value the CSV form does not take");
}

}  // namespace

TTvarCelku TvarUkazky() {
    TTvarCelku t;
    t.kodLHC = 512301;
    t.nazevLHC = "Ukázkový lesní celek Ořechová";
    // Compartment 12 must be in the list, as KotvaDilec throws without it when kotva is set.
    t.oddeleni = {7, 12, 31, 105, 106};
    // The counts have to fit together: each level within the caps in Vytvor, and enough storeys of
    // the right ages for the proposals. The 40 proposals grow by the 5 rows of mladeTezby.
    t.dilce = 14, t.porosty = 60, t.skupiny = 75, t.etaze = 100, t.dreviny = 220, t.poskozeni = 12, t.navrhy = 40;
    t.bezlesi = 6, t.jinePozemky = 4, t.ostatniPlochy = 2, t.prekryvy = 3, t.zvlStatuty = 3;
    t.poznamkyPorostu = 6, t.poznamkySkupin = 4, t.bloky = 3;
    t.kotva = true;
    t.smes = {.kategorie = 1, .statuty = 1, .fenotypy = 6, .mzd = 3, .poznamkyMzd = 2, .mladeTezby = 5, .duvod5 = 2,
              .vychova = 1, .katastry = 1};
    return t;
}

TTvarCelku TvarSynteticky() {
    TTvarCelku t;
    t.kodLHC = 599999;
    t.nazevLHC = "Syntetický lesní celek";
    for (int i = 1; i <= 100; ++i) t.oddeleni.push_back(i);
    // On average three species per storey, within the cap of six. The mix below takes its stands,
    // groups and storeys out of these numbers, so lowering one side alone can make the generator
    // throw.
    t.dilce = 1000, t.porosty = 5000, t.skupiny = 6500, t.etaze = 10000, t.dreviny = 30000, t.poskozeni = 2000;
    t.navrhy = 8000, t.bezlesi = 400, t.jinePozemky = 200, t.ostatniPlochy = 100, t.prekryvy = 300;
    t.zvlStatuty = 150, t.poznamkyPorostu = 300, t.poznamkySkupin = 200;
    t.smes = {.kategorie = 80, .statuty = 80, .fenotypy = 500, .mzd = 250, .poznamkyMzd = 170, .mladeTezby = 400,
              .duvod5 = 170, .vychova = 80, .katastry = 80};
    return t;
}

// A new generator for each call, so equal shape and seed give equal rows.
TTabulky VytvorCelek(const TTvarCelku& tvar, std::uint64_t seed) { return TGenerator(tvar, seed).Vytvor(); }

void ZapisTabulky(const TTabulky& celek, const fs::path& vzor, const fs::path& cil) {
    const auto hesla = db::TablePasswordSettingsOfEnvironment();
    std::vector<fs::path> soubory;
    // The sample's files decide which tables are written: generated tables it does not hold are
    // left out, and tables it holds without generated rows are created empty.
    for (const auto& e : fs::recursive_directory_iterator(vzor)) soubory.push_back(e.path());
    std::sort(soubory.begin(), soubory.end());
    for (const auto& soubor : soubory) {
        const std::string ext = rtl::UpperCase(soubor.extension().string());
        const fs::path rel = fs::relative(soubor, vzor);
        const std::string prvni = rel.begin()->string();
        // The first part of the relative path is the top folder, so the map tables are not written
        // here.
        if (rtl::UpperCase(prvni) != "ZDROJ" && rtl::UpperCase(prvni) != "PHS") continue;
        if (rtl::UpperCase(soubor.filename().string()) == "PHS.INI") {
            fs::create_directories(cil / rel.parent_path());
            // copy_file throws when the target exists, so an existing unit is not overwritten.
            fs::copy_file(soubor, cil / rel);
            continue;
        }
        if (ext != ".DB") continue;
        std::string heslo;
        auto t = paradox::Table::Open(soubor, paradox::OpenMode::ReadOnly);
        if (t.Info().Encrypted) {
            // Tries both installation passwords and keeps one that unlocks the table; the new
            // table is created with the same one, so it opens the way the sample's does.
            for (const std::string& h : {hesla.First, hesla.Second}) {
                if (paradox::Table::Open(soubor, paradox::OpenMode::ReadOnly, {h}).Info().Unlocked) heslo = h;
            }
            if (heslo.empty()) throw std::runtime_error(soubor.string() + " opens with neither table password");
        }
        // Code page, sort order, validity checks and key fields are carried over, so the new table
        // differs from the sample's in its rows and not in its structure.
        paradox::CreateOptions volby;
        volby.CodePage = t.Info().CodePage;
        volby.SortOrder = t.Info().SortOrder;
        volby.Validity = t.Validity();
        volby.Password = heslo;
        std::vector<paradox::Record> zaznamy;
        const std::string jmeno = rel.generic_string();
        TRozvrzeni rozvrzeni(t.Fields(), jmeno);
        for (const auto& r : Radky(celek, jmeno)) zaznamy.push_back(rozvrzeni.Zaznam(r));
        fs::create_directories(cil / rel.parent_path());
        auto novy = paradox::Table::Create(cil / rel, t.Fields(), t.Info().KeyFieldCount, volby);
        novy.AppendAll(zaznamy);
    }
}

void ZapisSyntetickyCelek(const fs::path& cil, std::uint64_t seed, const fs::path& vzor) {
    ZapisTabulky(VytvorCelek(TvarSynteticky(), seed), vzor, cil);
}

void ZapisCsv(const TTabulky& celek, const std::vector<std::string>& tabulky, const std::vector<fs::path>& rozvrzeni,
              const fs::path& cil) {
    for (const std::string& tabulka : tabulky) {
        const fs::path t(tabulka);
        // The folder is kept and the extension replaced: "ZDROJ/PS.DB" becomes "ZDROJ/PS.csv",
        // both for finding the layout and for the output.
        const fs::path csv = t.parent_path() / (t.stem().string() + ".csv");
        std::string hlavicka;
        for (const auto& dir : rozvrzeni) {
            // Directories are tried in the order given, and the first one that has the file
            // supplies the header line.
            std::ifstream in(dir / csv, std::ios::binary);
            if (in && std::getline(in, hlavicka)) break;
            hlavicka.clear();
        }
        // The header may come from a file with CRLF line ends; the output is written with plain
        // line feeds.
        if (!hlavicka.empty() && hlavicka.back() == '\r') hlavicka.pop_back();
        if (hlavicka.empty()) throw std::runtime_error("no layout for " + tabulka);
        std::vector<paradox::FieldDef> pole;
        std::stringstream ss(hlavicka);
        for (std::string item; std::getline(ss, item, ',');) {
            // A header item is name and type, split at the last colon. Just the first character
            // after it is used, in upper case, and the length is set to 0 because the conversion
            // in Zaznam does not need it.
            const auto colon = item.rfind(':');
            if (colon == std::string::npos || colon + 1 >= item.size()) throw std::runtime_error("bad layout of " + tabulka);
            pole.push_back({item.substr(0, colon), static_cast<char>(rtl::UpCase(item[colon + 1])), 0});
        }
        std::string text = hlavicka + "\n";
        TRozvrzeni rozvrzeni(pole, tabulka);
        for (const auto& r : Radky(celek, tabulka)) {
            const auto rec = rozvrzeni.Zaznam(r);
            // Cells follow the order of the header, whatever order the row lists its fields in;
            // fields it does not name come out as nothing between the commas.
            for (size_t i = 0; i < rec.size(); ++i) text += (i ? "," : "") + Text(rec[i]);
            text += "\n";
        }
        fs::create_directories((cil / csv).parent_path());
        std::ofstream(cil / csv, std::ios::binary) << text;
    }
}

}  // namespace unitgen
