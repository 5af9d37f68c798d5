#include "code_tables/code_tables.h"

#include "platform/db/table.h"
#include "platform/rtl/strings.h"

namespace {
// Held by reference number, so that a destroyed registry reads nil.
std::int32_t gVychoziCiselnik = 0;
}  // namespace

tciselnik* VychoziCiselnik() { return As<tciselnik>(ObjectOfReferenceNumber(gVychoziCiselnik)); }

void NastavVychoziCiselnik(tciselnik* ciselnik) { gVychoziCiselnik = ReferenceNumberOf(ciselnik); }

tciselnik::~tciselnik() = default;

db::TTable* tciselnik::Tabulka(const std::string& jmeno) const {
    auto it = tabulky_.find(rtl::UpperCase(jmeno));
    if (it == tabulky_.end()) return nullptr;
    return it->second.vlastni ? it->second.vlastni.get() : it->second.cizi;
}

void tciselnik::NastavTabulku(const std::string& jmeno, std::unique_ptr<db::TTable> tabulka) {
    const std::string klic = rtl::UpperCase(jmeno);
    if (!tabulka) {
        tabulky_.erase(klic);
        return;
    }
    TPolozka& polozka = tabulky_[klic];
    polozka.cizi = nullptr;
    polozka.vlastni = std::move(tabulka);
}

void tciselnik::PrevezmiTabulku(const std::string& jmeno, db::TTable* tabulka) {
    const std::string klic = rtl::UpperCase(jmeno);
    if (!tabulka) {
        tabulky_.erase(klic);
        return;
    }
    TPolozka& polozka = tabulky_[klic];
    polozka.vlastni.reset();
    polozka.cizi = tabulka;
}
