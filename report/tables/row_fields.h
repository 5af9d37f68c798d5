#pragma once
// The fields a run of rows writes, each found by name once: a list writes a handful of rows per
// storey, each of a dozen fields, and a look-up by name costs more than the write.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/db/dataset.h"

class TPoleRadku {
public:
    explicit TPoleRadku(db::TDataSet& tabulka) : tabulka_(tabulka), generace_(tabulka.FieldsGeneration()) {}

    // The field of the name as FieldByName gives it (a name the table lacks fails the same way);
    // found anew once the table's fields changed.
    db::TField& operator()(const char* jmeno) {
        if (generace_ != tabulka_.FieldsGeneration()) {
            pole_.clear();
            dalsi_ = 0;
            generace_ = tabulka_.FieldsGeneration();
        }
        // Each row writes its fields in the same order: the one after the field last asked for
        // is tried first.
        if (dalsi_ < pole_.size() && Stejne(pole_[dalsi_].first, jmeno)) return *pole_[dalsi_++].second;
        for (std::size_t i = 0; i < pole_.size(); ++i)
            if (Stejne(pole_[i].first, jmeno)) {
                dalsi_ = i + 1;
                return *pole_[i].second;
            }
        db::TField& f = tabulka_.FieldByName(jmeno);
        pole_.emplace_back(jmeno, &f);
        dalsi_ = pole_.size();
        return f;
    }

private:
    static bool Stejne(const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; }

    db::TDataSet& tabulka_;
    std::uint64_t generace_;
    std::vector<std::pair<const char*, db::TField*>> pole_;
    std::size_t dalsi_ = 0;
};
