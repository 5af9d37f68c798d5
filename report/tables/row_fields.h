#pragma once
// The fields a run of rows writes, each found by name once: a list writes a handful of rows per
// storey, each of a dozen fields, and a look-up by name costs more than the write.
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
            generace_ = tabulka_.FieldsGeneration();
        }
        for (const auto& [j, f] : pole_)
            if (std::strcmp(j, jmeno) == 0) return *f;
        db::TField& f = tabulka_.FieldByName(jmeno);
        pole_.emplace_back(jmeno, &f);
        return f;
    }

private:
    db::TDataSet& tabulka_;
    std::uint64_t generace_;
    std::vector<std::pair<const char*, db::TField*>> pole_;
};
