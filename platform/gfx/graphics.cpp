#include "platform/gfx/graphics.h"

#include <QFont>
#include <QApplication>

#include <cmath>
#include <memory>
#include <strings.h>

namespace gfx {

namespace {
struct Mapping {
    const char* name;
    const char* family;
    bool bold;
};
// "System" is the platform's bold sans serif; "Small Fonts" is a small sans serif.
constexpr Mapping kMappings[] = {
    {"Arial", "Liberation Sans", false},       {"Arial CE", "Liberation Sans", false},
    {"MS Sans Serif", "Liberation Sans", false}, {"Small Fonts", "Liberation Sans", false},
    {"System", "Liberation Sans", true},       {"Courier New", "Liberation Mono", false},
    {"Courier New CE", "Liberation Mono", false}, {"Times New Roman", "Liberation Serif", false},
    {"Times New Roman CE", "Liberation Serif", false},
};

const Mapping* Find(const std::string& name) {
    for (const auto& m : kMappings)
        if (strcasecmp(m.name, name.c_str()) == 0) return &m;
    return nullptr;
}

// Never destroyed: Qt's own globals go first at exit, and a late destructor would touch them.
// A full widget application, so that forms can still be made in the same process.
QApplication* guiApp = nullptr;
}  // namespace

int TFont::Height(int pixelsPerInch) const {
    if (height_ != 0) return height_;
    return -static_cast<int>(std::lround(size_ * static_cast<double>(pixelsPerInch) / 72.0));
}

std::string MapFontFamily(const std::string& name) {
    const Mapping* m = Find(name);
    return m ? m->family : name;
}

void InstallFontSubstitutions() {
    for (const auto& m : kMappings) QFont::insertSubstitution(m.name, m.family);
}

QFont ToQFont(const TFont& font, int pixelsPerInch) {
    const Mapping* m = Find(font.Name);
    QFont f(QString::fromStdString(m ? m->family : font.Name));
    f.setPixelSize(std::max(1, std::abs(font.Height(pixelsPerInch))));
    f.setBold((font.Style & fsBold) || (m && m->bold));
    f.setItalic(font.Style & fsItalic);
    f.setUnderline(font.Style & fsUnderline);
    f.setStrikeOut(font.Style & fsStrikeOut);
    return f;
}

void EnsureGuiApplication() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "quira";
        static char* argv[] = {name, nullptr};
        guiApp = new QApplication(argc, argv);
    }
    InstallFontSubstitutions();
}

}  // namespace gfx
