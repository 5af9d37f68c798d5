#pragma once
// A small forest unit in the newer taxation tables laid out row by row by a test, written after
// the built sample's layouts: the sample generator's head, code lists and PHS tables, with the
// compartments, stands, groups, storeys, species and damage rows the test adds. A suite that
// uses it links unit_generator.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support/sample_program.h"
#include "tools/unit_generator.h"

namespace laid_out_unit {

namespace fs = std::filesystem;
using unitgen::TRadek;

// The rows of the unit below the head, laid out by the test.
class TCelek {
public:
    TCelek() {
        unitgen::TTvarCelku tvar;
        tvar.kodLHC = 512399;
        tvar.nazevLHC = "Zkušební celek zápisníku Ořechová Dolní";
        tvar.oddeleni = {12};
        tvar.dilce = tvar.porosty = tvar.skupiny = tvar.etaze = tvar.dreviny = 1;
        tab_ = unitgen::VytvorCelek(tvar, 7);
        for (const char* t : {"ODDELENI", "DILEC", "POROST", "PS", "ETAZ", "DREVINA", "POSKOZ", "NAVRH", "POR_POZN",
                              "PS_POZN", "BEZLESI", "JINE_POZ", "OST_POZ", "PREKRYV", "ZvlSt"}) {
            auto it = tab_.find(std::string("ZDROJ/") + t + ".DB");
            if (it == tab_.end()) continue;
            if (!it->second.empty()) vzory_[t] = it->second.front();
            tab_.erase(it);
        }
        for (auto it = tab_.begin(); it != tab_.end();) it = it->first.starts_with("MAPY/") ? tab_.erase(it) : ++it;
        idLhc_ = Hodnota(tab_.at("ZDROJ/LHC.DB").front(), "ID");
    }

    double Oddeleni(int odd) { return Pridej("ODDELENI", idLhc_, {{"ODD", std::int64_t{odd}}}); }
    double Dilec(double odd, const std::string& dil) { return Pridej("DILEC", odd, {{"DIL", dil}}); }
    double Porost(double dil, const std::string& por, const std::vector<std::string>& text = {}) {
        const double id = Pridej("POROST", dil, {{"POR", por}});
        for (const auto& r : text) Pridej("POR_POZN", id, {{"POZNAMKA", r}}, "VAZBA");
        return id;
    }
    // A terrain type of 0 is stored empty.
    // Further columns (dalsi) are set after the named ones.
    double Skupina(double por, const std::string& psk, double plocha, int terTyp = 1, const std::string& text = {},
                   const TRadek& dalsi = {}) {
        TRadek r = {{"PSK", psk}, {"PSK_P", plocha}, {"PSK_P0", plocha}, {"PSK_V", plocha},
                    {"TER_TYP", terTyp ? paradox::Value(std::int64_t{terTyp}) : paradox::Value()}};
        r.insert(r.end(), dalsi.begin(), dalsi.end());
        const double id = Pridej("PS", por, r);
        if (!text.empty()) Pridej("PS_POZN", id, {{"Poznamka", text}}, "Vazba");
        return id;
    }
    double Etaz(double ps, int vek, int zakm, const TRadek& dalsi = {}) {
        TRadek r = {{"ETAZ", " " + std::to_string(++etaze_[ps]) + " "}, {"VEK", std::int64_t{vek}},
                    {"ZAKM_ET", std::int64_t{zakm}}};
        r.insert(r.end(), dalsi.begin(), dalsi.end());
        return Pridej("ETAZ", ps, r);
    }
    double Drevina(double et, const std::string& kod, int zast, int zasoba, const TRadek& dalsi = {}) {
        TRadek r = {{"DR_ZKR", kod}, {"ZAST", std::int64_t{zast}}, {"DR_ZAS_CELK", double(zasoba)}};
        r.insert(r.end(), dalsi.begin(), dalsi.end());
        return Pridej("DREVINA", et, r);
    }
    void Poskozeni(double dr, int druh, int stupen) {
        tab_["ZDROJ/POSKOZ.DB"].push_back({{"Vazba", dr}, {"Druh_poskozeni", std::int64_t{druh}},
                                           {"Stupen_poskozeni", std::int64_t{stupen}}});
    }

    const unitgen::TTabulky& Tabulky() const { return tab_; }

private:
    static double Hodnota(const TRadek& r, const std::string& pole) {
        for (const auto& [n, v] : r)
            if (n == pole && std::holds_alternative<double>(v)) return std::get<double>(v);
        return 0;
    }
    // A row made from the generator's row of that table, its ID new and its link set.
    double Pridej(const std::string& tabulka, double vazba, const TRadek& zmeny, const std::string& poleVazby = "VAZBA") {
        TRadek r = vzory_.count(tabulka) ? vzory_.at(tabulka) : TRadek{};
        const double id = ++dalsiId_;
        auto nastav = [&r](const std::string& pole, paradox::Value v) {
            for (auto& [n, hodnota] : r)
                if (n == pole) {
                    hodnota = std::move(v);
                    return;
                }
            r.push_back({pole, std::move(v)});
        };
        nastav("ID", id);
        nastav(poleVazby, vazba);
        for (const auto& [n, v] : zmeny) nastav(n, v);
        tab_["ZDROJ/" + tabulka + ".DB"].push_back(std::move(r));
        return id;
    }

    unitgen::TTabulky tab_;
    std::map<std::string, TRadek> vzory_;
    double idLhc_ = 0, dalsiId_ = 100;
    std::map<double, int> etaze_;  // storeys per group
};

// The program set-up of the sample with the unit written in place of the sample's data.
struct TProgram {
    sample_program::TUkazka ukazka;
    explicit TProgram(const std::string& nazev, const TCelek* celek = nullptr) : ukazka(nazev) {
        if (!celek) return;
        fs::remove_all(ukazka.data);
        fs::remove_all(ukazka.data.parent_path() / "PHS");
        unitgen::ZapisTabulky(celek->Tabulky(), sample_program::BuildDir() / "samples", ukazka.data.parent_path());
    }
};

}  // namespace laid_out_unit
