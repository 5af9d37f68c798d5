// docxpack <template.xml> <common folder> <output.docx>: packs the readable source of one of our
// Word templates into a .docx file (see platform/doc/template_pack.h).
#include <exception>
#include <iostream>

#include "platform/doc/template_pack.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: docxpack <template.xml> <common folder> <output.docx>\n";
        return 2;
    }
    try {
        doc::PackTemplateFile(argv[1], argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "docxpack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
