#pragma once
// The cells each forest class gives its elements for data entry: the names of the properties
// that get a TVlastnosti in the element's attribute set, in order (cell_sets.cpp). A class
// without a list of its own uses its nearest ancestor's; where no ancestor has one, every data
// property of the class gets a cell.
#include <string>
#include <vector>

#include "framework/core/persistent.h"

// The cell names of the class, nil when neither it nor an ancestor has a list.
const std::vector<std::string>* BunkyTridy(TClass trida);
// The nature-protection cells, which the areal classes' lists end with.
const std::vector<std::string>& BunkyOchranyPrirody();
