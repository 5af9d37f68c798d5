// qrmdump FILE: prints a model file as an indented tree of its elements with their stored
// values, shared references and the reader's warnings. Exits with 1 when the file cannot be
// read, 2 on wrong usage.
#include <iostream>

#include "framework/modelfile/model_dump.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qrmdump FILE\n";
        return 2;
    }
    return DumpModelFile(argv[1], std::cout, std::cerr);
}
