#pragma once
// TCiselQuira, the container of the code lists that come with a forest unit's own data
// (management sets, organisational levels, ownerships ...). The forest unit creates it on first
// use under the name "CiselQuira"; elements find it through their owners by that name.
#include "forest_model/forest_element.h"

class TCiselQuira : public Derive<TCiselQuira, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
};
