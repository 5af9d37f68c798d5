#include "report/tables/area_category_rows.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/db/errors.h"
#include "report/tables/area_table_data.h"
#include "shared_routines/result_table.h"

namespace {
constexpr auto A = db::ftString, N = db::ftFloat;
constexpr auto Txt = dexa::TDruhSloupce::Text, Plo = dexa::TDruhSloupce::Plocha;
}  // namespace

// TABPLOCHA.DB. Vlastnik holds 11 characters as in TABPLOCH.DB, so that a long owner code is
// not cut into another code.
const dexa::TDefiniceTabulky kTabulkaPlochA{
    "TABPLOCHA.DB", SloupcePlochoveTabulky({{"Kat", A, 3, Txt}, {"Plo", N, 0, Plo}, {"Vymera", N, 0, Plo}})};

namespace {

// The fields that make a row group, and those an extra row takes from the group's last row
// (Vlastnik and Katastr at 0 and 1: left out after a compartment's last group).
const char* const kSkupina[] = {"Vlastnik", "Katastr", "Odd", "Dil", "Por"};
constexpr std::size_t kOddVeSkupine = 2;
const char* const kDoplnku[] = {"Vlastnik", "Katastr", "Podtrz", "TOdd", "Odd", "Dil", "Por"};

using TRadek = std::vector<db::Value>;  // by the fields of Cil

struct TTrojice {
    db::Value Kat, Plo, Vymera;
};

// Zdroj as the copy reads it: for every field of Cil the field of Zdroj of the same name.
class TCteniZdroje {
public:
    TCteniZdroje(db::TTable& zdroj, db::TTable& cil) : zdroj_(zdroj) {
        for (int j = 0; j < cil.FieldCount(); ++j) pole_.push_back(zdroj.FindField(cil.Fields(j).FieldName));
        for (const char* p : kSkupina) skupina_.push_back(&zdroj.FieldByName(p));
        // The group's fields are among the copied ones: a row read for the copy gives them.
        for (const db::TField* f : skupina_) {
            const auto it = std::find(pole_.begin(), pole_.end(), f);
            if (it == pole_.end()) {
                veRadku_.clear();
                break;
            }
            veRadku_.push_back(static_cast<std::size_t>(it - pole_.begin()));
        }
        // Found once for all rows; a missing one is asked for by name on the row that reads it.
        for (std::size_t i = 0; i < trojice_.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            trojice_[i] = {zdroj.FindField("Kat" + n), zdroj.FindField("Plo" + n), zdroj.FindField("Vymera" + n)};
        }
    }
    TRadek Radek() const {
        TRadek r;
        r.reserve(pole_.size());
        for (const db::TField* f : pole_) r.push_back(f ? f->Value() : db::Value());
        return r;
    }
    // The group of the current row; from its copy when given and it holds the group's fields.
    std::vector<db::Value> Skupina(const TRadek* radek = nullptr) const {
        std::vector<db::Value> k;
        k.reserve(skupina_.size());
        if (radek && veRadku_.size() == skupina_.size())
            for (std::size_t i : veRadku_) k.push_back((*radek)[i]);
        else
            for (const db::TField* f : skupina_) k.push_back(f->Value());
        return k;
    }
    // The filled ones of the seven category triples.
    std::vector<TTrojice> Trojice() const {
        std::vector<TTrojice> t;
        for (std::size_t i = 0; i < trojice_.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            db::Value plo = Pole(trojice_[i].plo, "Plo", n).Value();
            // Empty as TField::IsNull tells it.
            if (plo.IsNull() || (plo.IsString() && plo.Str().empty())) continue;
            db::Value kat = Pole(trojice_[i].kat, "Kat", n).Value();
            t.push_back({std::move(kat), std::move(plo), Pole(trojice_[i].vymera, "Vymera", n).Value()});
        }
        return t;
    }

private:
    const db::TField& Pole(const db::TField* f, const char* jmeno, const std::string& n) const {
        return f ? *f : zdroj_.FieldByName(jmeno + n);
    }
    struct TPoleTrojice {
        const db::TField *kat = nullptr, *plo = nullptr, *vymera = nullptr;
    };
    db::TTable& zdroj_;
    std::vector<const db::TField*> pole_, skupina_;
    std::vector<std::size_t> veRadku_;  // where the group's fields stand in a row; empty when not all do
    std::array<TPoleTrojice, 7> trojice_{};
};

// Writes one row group of Zdroj into Cil.
class TZapisSkupiny {
public:
    explicit TZapisSkupiny(db::TTable& cil) : cil_(cil) {
        for (const char* p : kDoplnku) doplnku_.push_back(cil.FieldByName(p).Index());
        kat_ = &cil.FieldByName("Kat");
        plo_ = &cil.FieldByName("Plo");
        vymera_ = &cil.FieldByName("Vymera");
    }
    void Zapis(const std::vector<TRadek>& radky, const std::vector<TTrojice>& trojice, bool posledniVOddeleni) {
        for (std::size_t c = 0; c < radky.size(); ++c) {
            PridejPrazdnyRadek(cil_);
            // The fresh row is empty: an empty value would store nothing.
            for (int j = 0; j < cil_.FieldCount(); ++j)
                if (const db::Value& v = radky[c][static_cast<std::size_t>(j)]; !v.IsNull()) cil_.Fields(j).SetValue(v);
            if (c < trojice.size()) Trojici(trojice[c]);
            cil_.Post();
        }
        for (std::size_t c = radky.size(); c < trojice.size(); ++c) {
            PridejPrazdnyRadek(cil_);
            for (std::size_t i = posledniVOddeleni ? 2 : 0; i < doplnku_.size(); ++i)
                if (const db::Value& v = radky.back()[static_cast<std::size_t>(doplnku_[i])]; !v.IsNull())
                    cil_.Fields(doplnku_[i]).SetValue(v);
            Trojici(trojice[c]);
            cil_.Post();
        }
    }

private:
    void Trojici(const TTrojice& t) {
        kat_->SetValue(t.Kat);
        plo_->SetValue(t.Plo);
        vymera_->SetValue(t.Vymera);
    }
    db::TTable& cil_;
    std::vector<int> doplnku_;
    db::TField *kat_ = nullptr, *plo_ = nullptr, *vymera_ = nullptr;
};

std::string JmenoSouboru(const std::string& cesta) {
    const auto lomitko = cesta.find_last_of("\\/");
    return lomitko == std::string::npos ? cesta : cesta.substr(lomitko + 1);
}

TPloRep2* instalovana = nullptr;

}  // namespace

TPloRep2::TPloRep2() { TabPrac.DatabaseName = "DexaPracovni"; }

void TPloRep2::ZalozTabulku(const std::string& FileName) {
    TabPrac.Close();
    TabPrac.TableName = JmenoSouboru(FileName);
    TabPrac.TableType = db::ttParadox;
    try {
        if (TabPrac.Exists()) TabPrac.DeleteTable();
    } catch (const db::EDatabaseError&) {}
    TabPrac.Exclusive = true;
    TabPrac.FieldDefs.Clear();
    TabPrac.IndexDefs.Clear();
    for (const auto& p : kTabulkaPlochA.Pole()) TabPrac.FieldDefs.Add(p.Name, p.DataType, p.Size);
    TabPrac.CreateTable();
}

void TPloRep2::RozepisKategorie(db::TTable& Zdroj, db::TTable& Cil) {
    if (!Zdroj.Active()) Zdroj.Open();
    if (!Cil.Active()) Cil.Open();
    const TCteniZdroje cteni(Zdroj, Cil);
    TZapisSkupiny zapis(Cil);
    std::vector<TRadek> radky;
    std::vector<db::Value> skupina;
    std::vector<TTrojice> trojice;
    db::Value odd;
    for (Zdroj.First(); !Zdroj.Eof(); Zdroj.Next()) {
        TRadek radek = cteni.Radek();
        std::vector<db::Value> tato = cteni.Skupina(&radek);
        db::Value tatoOdd = tato[kOddVeSkupine];
        if (!radky.empty() && tato != skupina) {
            zapis.Zapis(radky, trojice, tatoOdd != odd);
            radky.clear();
        }
        if (radky.empty()) {
            skupina = std::move(tato);
            trojice = cteni.Trojice();
        }
        odd = std::move(tatoOdd);
        radky.push_back(std::move(radek));
    }
    if (!radky.empty()) zapis.Zapis(radky, trojice, true);
    Zdroj.Close();
}

TPloRep2& FPloRep2() {
    if (instalovana) return *instalovana;
    static TPloRep2 bezOkna;
    return bezOkna;
}

TPloRep2* SetFPloRep2(TPloRep2* forma) {
    TPloRep2* predchozi = instalovana;
    instalovana = forma;
    return predchozi;
}
