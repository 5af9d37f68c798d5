#pragma once
// Colours, fonts, pens and brushes as the drawing code states them. Colours are the platform's
// $00BBGGRR numbers, so stored colour codes and constants keep their values.
#include <cstdint>
#include <string>

class QFont;

namespace gfx {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clBtnFace = 0xF0F0F0, clWindow = 0xFFFFFF, clInfoBk = 0xE1FFFF;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and bottom are exclusive, as the platform's rectangles.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Default (1) and East European (238) are the character sets the drawing code names; all text is
// UTF-8 inside, so the set is kept only for callers that read it back.
constexpr int DEFAULT_CHARSET = 1;
constexpr int EASTEUROPE_CHARSET = 238;

class TFont {
public:
    std::string Name = "Arial";
    TColor Color = clBlack;
    unsigned Style = 0;  // FontStyle bits
    int Orientation = 0; // tenths of a degree, counter-clockwise
    int Charset = DEFAULT_CHARSET;

    int Size() const { return size_; }
    // Setting the size in points forgets a pixel height set before, and the other way round.
    void SetSize(int points) { size_ = points; height_ = 0; }
    void SetHeight(int pixels) { height_ = pixels; }
    // The platform's pixel height at a resolution: -round(size x ppi / 72) unless set directly.
    int Height(int pixelsPerInch) const;
    bool operator==(const TFont&) const = default;

private:
    int size_ = 8;
    int height_ = 0;
};

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::Solid;
    bool operator==(const TPen&) const = default;
};

enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
    bool operator==(const TBrush&) const = default;
};

// The installed family a named font is drawn with ("Arial", "MS Sans Serif" ... map onto the
// metric-compatible Liberation families).
std::string MapFontFamily(const std::string& name);
// Registers the substitutions with Qt, so that widgets naming these fonts get them too.
void InstallFontSubstitutions();
// The Qt font for `font` at a resolution (pixel size from Height()).
QFont ToQFont(const TFont& font, int pixelsPerInch);

// Creates the Qt application when none exists yet (tests and the printing code need one).
void EnsureGuiApplication();

constexpr int ScreenPixelsPerInch = 96;

}  // namespace gfx
