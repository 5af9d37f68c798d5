#pragma once
// The registry of the code tables of one loaded forest unit. Elements reach it through their
// owners (TObecnyLesniPrvek::GetCiselnik); the forest unit creates it on first use. The tables
// themselves are published properties of the registry.
#include <map>
#include <memory>
#include <string>

#include "framework/core/entity.h"
#include "platform/db/table.h"

class tciselnik : public Derive<tciselnik, TOwnerEntity> {
public:
    using Derive::Derive;
    ~tciselnik() override;

    // The table held under the name (compared case-insensitively); nil when there is none.
    db::TTable* Tabulka(const std::string& jmeno) const;
    // Keeps the table under the name, freeing one held before; nil removes the name.
    void NastavTabulku(const std::string& jmeno, std::unique_ptr<db::TTable> tabulka);
    // Answers a table that someone else owns (a data module's) under the name; it must outlive
    // its use here or be handed over again as nil.
    void PrevezmiTabulku(const std::string& jmeno, db::TTable* tabulka);

private:
    struct TPolozka {
        std::unique_ptr<db::TTable> vlastni;
        db::TTable* cizi = nullptr;
    };
    std::map<std::string, TPolozka> tabulky_;
};

// The registry that answers for an element with no registry above it; nil until one is set.
tciselnik* VychoziCiselnik();
// Not owned: the caller keeps it alive while it is set.
void NastavVychoziCiselnik(tciselnik* ciselnik);
