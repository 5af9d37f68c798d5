// qrmdump FILE: prints a model file as an indented tree of its elements with their stored
// values, shared references and the reader's warnings, the classes of the common library
// known by name. Exits with 1 when the file cannot be
// read, 2 on wrong usage.
#include <iostream>

#include "forest_model/element_files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qrmdump FILE\n";
        return 2;
    }
    return DumpForestModelFile(argv[1], std::cout, std::cerr);
}
