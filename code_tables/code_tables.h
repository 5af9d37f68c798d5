#pragma once
// The registry of the code tables of one loaded forest unit. Elements reach it through their
// owners (TObecnyLesniPrvek::GetCiselnik); the forest unit creates it on first use. The tables
// themselves are published properties of the registry.
#include "framework/core/entity.h"

class tciselnik : public Derive<tciselnik, TOwnerEntity> {
public:
    using Derive::Derive;
};

// The registry that answers for an element with no registry above it; nil until one is set.
tciselnik* VychoziCiselnik();
// Not owned: the caller keeps it alive while it is set.
void NastavVychoziCiselnik(tciselnik* ciselnik);
