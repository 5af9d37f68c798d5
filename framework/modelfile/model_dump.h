#pragma once
// A readable dump of a model file: the tree of its elements (class, name, file index) with the
// values stored for them, shared and in-place references, and the reader's warnings.
#include <ostream>
#include <string>

// Returns 0 when the file was read; otherwise prints the reader's error to Err and returns 1.
int DumpModelFile(const std::string& fileName, std::ostream& out, std::ostream& err);
