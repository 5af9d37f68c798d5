#include "code_tables/code_tables.h"

namespace {
// Held by reference number, so that a destroyed registry reads nil.
std::int32_t gVychoziCiselnik = 0;
}  // namespace

tciselnik* VychoziCiselnik() { return As<tciselnik>(ObjectOfReferenceNumber(gVychoziCiselnik)); }

void NastavVychoziCiselnik(tciselnik* ciselnik) { gVychoziCiselnik = ReferenceNumberOf(ciselnik); }
