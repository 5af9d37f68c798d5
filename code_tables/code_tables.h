#pragma once
// The registry of the code tables of one loaded forest unit. Elements reach it through their
// owners (TObecnyLesniPrvek::GetCiselnik); the forest unit creates it on first use.
//
// Its 78 tables are reached by name through Tabulka, NastavTabulku and PrevezmiTabulku:
// - 56 open lazily from the "ciselnik" folder of the programs' directory: the first read tries
//   the file once (found without regard to case); a failure reads as nil for the registry's life
//   unless a write or a hand-over fills the name;
// - 22 are held: nil until a data module hands its table over, or a caller writes one.
// A data module's table handed over stays the module's: the registry never closes or frees it,
// and the module takes it back (ZapomenTabulku) before it frees it. Tables the registry opened
// itself or was given by NastavTabulku are its own and closed with it.
//
// The 46 wrappers are published read-only properties ("Tb_LTClass" ...): a TDatabaseClass each
// over the table of one name, made on first read as a child of the registry, with a dataset of
// its own, so that paths like "Ciselnik.Tb_LTClass.FindElementByName(1B).POPIS" work.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/entity.h"
#include "platform/db/table.h"

class TDatabaseClass;

class tciselnik : public Derive<tciselnik, TOwnerEntity> {
public:
    static constexpr int kLinych = 56;
    static constexpr int kDrzenych = 22;
    static constexpr int kObalu = 46;

    using Derive::Derive;
    ~tciselnik() override;

    // The table under the name (compared without regard to case), opening a lazy one on its
    // first read; nil when there is none. A name that is none of the 78 raises.
    db::TTable* Tabulka(const std::string& jmeno);
    // Keeps the table under the name as the registry's own, freeing one it was given so before;
    // nil leaves the name empty. The tried flag of a lazy name is not touched.
    void NastavTabulku(const std::string& jmeno, std::unique_ptr<db::TTable> tabulka);
    // Answers a table that someone else owns (a data module's) under the name.
    void PrevezmiTabulku(const std::string& jmeno, db::TTable* tabulka);
    // Every name that answers the table reads nil from now on (its owner is about to free it).
    void ZapomenTabulku(const db::TTable* tabulka);

    // The wrapper published under the property name, made on its first read.
    TDatabaseClass* Obal(const std::string& vlastnost);

    // The ORP code (200000 + its number) of a cadastral area: from tb_KuOrpKraj, else through
    // tb_KU6b and tbObce6; 0 when the area is not known or the tables are missing.
    std::int32_t ORPzKU(std::int32_t kod);

    // The "ciselnik" folder of the programs' directory.
    static std::string SlozkaCiselniku();

    static void Publish(TPublisher<tciselnik>& p);

private:
    struct TMisto {
        db::TTable* tabulka = nullptr;
        std::unique_ptr<db::TTable> dana;  // given by NastavTabulku
        bool zkouseno = false;
    };
    TMisto& Misto(const std::string& jmeno, int* poradi = nullptr);
    TDatabaseClass* ObalNa(int poradi);
    std::string SouborLine(int poradi) const;

    std::array<TMisto, kLinych + kDrzenych> mista_{};
    std::vector<std::unique_ptr<db::TTable>> otevrene_;  // opened from the folder, kept to the end
    std::array<std::int32_t, kObalu> obaly_{};            // reference numbers of the wrappers
};

// The registry that answers for an element with no registry above it; nil until one is set.
tciselnik* VychoziCiselnik();
// Not owned: the caller keeps it alive while it is set.
void NastavVychoziCiselnik(tciselnik* ciselnik);
