#pragma once
// A comma list of the distinct values of an entity's string children.
#include <string>

class TEntity;

// Each distinct Value of the TStringEntity children once, in the order of first occurrence,
// joined with ","; compared exactly. No entity or no children give the empty text.
void SeznamJmenCarkou(TEntity* entity, std::string& text);
