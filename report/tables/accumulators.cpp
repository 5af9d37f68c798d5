/*
 * Sums areas and stockings under text keys while the unit is walked, then serves means and lists
 * from them. Pricti fills a set's block and lowers PrumeryHotove; the mean readers and
 * UlozPrumZakm see the lowered flag and run SpoctiPrumery first, so additions and reads may
 * alternate freely. UlozPrumZakm dumps the same blocks into a check table made by
 * ZalozTabulkuPrumZakm. TSeznPlo shares nothing with these blocks: it gathers areas by key, in
 * order of arrival until SortPlo reorders them.
 */
#include "report/tables/accumulators.h"

#include <filesystem>
#include <system_error>

#include "platform/db/table.h"
#include "platform/os/paths.h"
#include "platform/rtl/strings.h"
#include "report/tables/result_table.h"
#include "report/tables/table1_data.h"
#include "report/tables/table4_data.h"

void THSDrevPrIntVek::Pricti(const std::string& HS, int Drevina, int VekSt, bool Druh, double Plocha,
                             double PlochaSkut, int ZakmPSK, int ZakmEt) {
    PrumeryHotove = false;
    int i = IndexOf(HS);
    if (i < 0) {
        polozky_.emplace_back(HS, std::make_unique<TDrevPrIntVek>());
        i = Count() - 1;
    }
    TDrevPrIntVek& b = *polozky_[i].second;
    const int druh = Druh ? 1 : 0;
    b.Hodnota(Drevina, druh, 0, VekSt) += Plocha;
    b.Hodnota(Drevina, druh, 1, VekSt) += PlochaSkut;
    // Stockings are summed weighted by area, so that a plain division gives the weighted mean: 2
    // ha at 8 and 1 ha at 5 make 16 + 5 = 21, and 21 / 3 = 7 becomes sum 5.
    b.Hodnota(Drevina, druh, 2, VekSt) += ZakmPSK * Plocha;
    b.Hodnota(Drevina, druh, 3, VekSt) += ZakmEt * Plocha;
    b.Hodnota(Drevina, druh, 4, VekSt) += ZakmEt * PlochaSkut;
}

// Sums 0..4 are read and left as they are, so a further run after more additions starts from full
// figures. A cell without area gets the mean 0.
void THSDrevPrIntVek::SpoctiPrumery() {
    for (auto& [hs, b] : polozky_)
        for (int d = 0; d < TDrevPrIntVek::kDreviny; ++d)
            for (int k = 0; k < TDrevPrIntVek::kDruhy; ++k)
                for (int s = 0; s < TDrevPrIntVek::kStupne; ++s) {
                    const double plocha = b->Hodnota(d, k, 0, s), skut = b->Hodnota(d, k, 1, s);
                    b->Hodnota(d, k, 5, s) = plocha > 0 ? b->Hodnota(d, k, 2, s) / plocha : 0;
                    b->Hodnota(d, k, 7, s) = plocha > 0 ? b->Hodnota(d, k, 3, s) / plocha : 0;
                    // Sum 4 was weighted by PlochaSkut, hence the divisor is sum 1 and not sum 0
                    // as for the other two means.
                    b->Hodnota(d, k, 6, s) = skut > 0 ? b->Hodnota(d, k, 4, s) / skut : 0;
                }
    PrumeryHotove = true;
}

int THSDrevPrIntVek::IndexOf(const std::string& HS) const {
    // The remembered index answers only for the exact spelling last asked for and found; the same
    // text in another case goes through the scan.
    if (posledni_ >= 0 && posledni_ < Count() && posledniHS_ == HS) return posledni_;
    for (int i = 0; i < Count(); ++i)
        if (rtl::AnsiSameText(polozky_[i].first, HS)) {
            posledniHS_ = HS;
            posledni_ = i;
            return i;
        }
    return -1;
}

double THSDrevPrIntVek::Prumer(const std::string& HS, int Drevina, int VekSt, bool Druh, int suma) {
    if (!PrumeryHotove) SpoctiPrumery();
    const int i = IndexOf(HS);
    // Drevina and VekSt enter the block's offset unchecked: VekSt 21 would land on stage 0 of the
    // next sum.
    return i < 0 ? 0 : polozky_[i].second->Hodnota(Drevina, Druh ? 1 : 0, suma, VekSt);
}

double THSDrevPrIntVek::PrumZakm(const std::string& HS, int Drevina, int VekSt, bool Druh) {
    return Prumer(HS, Drevina, VekSt, Druh, 5);
}
double THSDrevPrIntVek::PrumZakmSkut(const std::string& HS, int Drevina, int VekSt, bool Druh) {
    return Prumer(HS, Drevina, VekSt, Druh, 6);
}
double THSDrevPrIntVek::PrumZakmEt(const std::string& HS, int Drevina, int VekSt, bool Druh) {
    return Prumer(HS, Drevina, VekSt, Druh, 7);
}

// The name is joined without a separator, so AdresarProgramu has to end with one.
std::string AdresarPrumZakm() { return AdresarProgramu + "prumzakm"; }
bool JeAdresarPrumZakm() { return os::DirectoryExists(AdresarPrumZakm()); }

void ZalozTabulkuPrumZakm(db::TTable& tabulka, const std::string& jmeno, const std::vector<db::TFieldDef>& pole) {
    const std::filesystem::path adresar = *os::FindExisting(AdresarPrumZakm());
    // The .PX file is the Paradox primary index; one left from the old table would not belong to
    // the new .DB.
    for (const char* konec : {".DB", ".PX"})
        if (const auto stary = os::FindExisting((adresar / (jmeno + konec)).string())) {
            // With an error code remove does not throw, so a file that cannot be deleted does not
            // stop the computation here.
            std::error_code chyba;
            std::filesystem::remove(*stary, chyba);
        }
    tabulka.Close();
    tabulka.DatabaseName = "";
    VytvorTabulku(tabulka, (adresar / (jmeno + ".DB")).string(), pole);
}

void THSDrevPrIntVek::UlozPrumZakm(const std::vector<std::string>& Zkratky, db::TTable& tabulka,
                                   const std::string& LhcKod) {
    if (!PrumeryHotove) SpoctiPrumery();
    if (!JeAdresarPrumZakm()) return;
    std::vector<db::TFieldDef> pole = {{"LHC_KOD", db::TFieldType::ftString, 6},
                                       {"KatHS", db::TFieldType::ftString, 10},
                                       {"DR_ZKR", db::TFieldType::ftString, 3},
                                       {"DrCis", db::TFieldType::ftInteger},
                                       {"VekSt", db::TFieldType::ftInteger}};
    for (const char* jmeno : {"Plocha", "PlochaSkut", "RedPlocha", "RedPlochaSkut", "PrumZakm", "PrumZakmEt",
                              "PrumZakmSkut"})
        pole.push_back({jmeno, db::TFieldType::ftFloat});
    ZalozTabulkuPrumZakm(tabulka, "PRUMZAKM", pole);
    for (const auto& [hs, b] : polozky_)
        for (int d = 0; d < TDrevPrIntVek::kDreviny; ++d)
            for (int s = 0; s < TDrevPrIntVek::kStupne; ++s) {
                // Kind 1 alone decides: a cell with area in kind 0 only gives no row.
                if (!(b->Hodnota(d, 1, 0, s) > 0)) continue;
                tabulka.Append();
                tabulka.FieldByName("LHC_KOD").SetAsString(LhcKod);
                tabulka.FieldByName("KatHS").SetAsString(hs);
                // The list may be shorter than the 100 species or have gaps; DR_ZKR is then left
                // unset and DrCis still identifies the species.
                if (d < static_cast<int>(Zkratky.size()) && !Zkratky[d].empty())
                    tabulka.FieldByName("DR_ZKR").SetAsString(Zkratky[d]);
                tabulka.FieldByName("DrCis").SetAsInteger(d);
                tabulka.FieldByName("VekSt").SetAsInteger(s);
                tabulka.FieldByName("Plocha").SetAsFloat(b->Hodnota(d, 1, 0, s));
                tabulka.FieldByName("RedPlocha").SetAsFloat(b->Hodnota(d, 1, 2, s));
                tabulka.FieldByName("PrumZakm").SetAsFloat(b->Hodnota(d, 1, 5, s));
                tabulka.FieldByName("PrumZakmEt").SetAsFloat(b->Hodnota(d, 1, 7, s));
                tabulka.FieldByName("PrumZakmSkut").SetAsFloat(b->Hodnota(d, 1, 6, s));
                tabulka.Post();
            }
    tabulka.Close();
    tabulka.Exclusive = false;
}

int TSeznPlo::IndexOf(const std::string& Klic) const {
    for (int i = 0; i < Count(); ++i)
        if (rtl::AnsiSameText(polozky_[i].first, Klic)) return i;
    return -1;
}

int TSeznPlo::addplo(const std::string& Klic, const std::string& Nazev, double Plocha) {
    return addplo(Klic, [&Nazev] { return Nazev; }, Plocha);
}

void TSeznPlo::SortPlo() {
    const int n = Count();
    // Each pass carries the largest remaining area to index m + 1: 5, 3, 4 becomes 3, 4, 5 in the
    // first pass, and the second finds nothing to swap and ends. With fewer than two items m
    // starts below 0. Indexes returned by addplo do not survive the sort.
    for (int m = n - 2, pruchod = 0; m >= 0 && pruchod < n - 1; --m, ++pruchod) {
        bool vymena = false;
        for (int i = 0; i <= m; ++i)
            if (polozky_[i + 1].second.Plocha < polozky_[i].second.Plocha) {
                std::swap(polozky_[i], polozky_[i + 1]);
                vymena = true;
            }
        if (!vymena) break;
    }
}

std::unique_ptr<TSeznamKategorii> VytvorSeznamKategorii() {
    auto s = std::make_unique<TSeznamKategorii>();
    for (const char* kod : {"  ", "10", "21a", "21b", "21c", "31a", "31b", "31c", "32a", "32b", "32c", "32d", "32e",
                            "32f", "32g", "32h", "Cel"})
        s->emplace_back(kod, std::make_unique<TZaznam>());
    return s;
}

// Texts for which CompareText gives 0 are neither before nor after one another, so an ordered
// container treats them as one key.
bool TPodleTextu::operator()(const std::string& a, const std::string& b) const { return rtl::CompareText(a, b) < 0; }
