#include "recognised_stands/forms/pelgon_forms.h"

namespace pelgon {

void ZobrazSeznamUznanych() {}

}  // namespace pelgon
