#pragma once
// Cell attributes of the forest elements in data entry and the column descriptors of the
// data-entry grid.
//
// Every value of a forest element may carry a cell colour that tells how the value came about
// (aqua: typed by hand; info background, yellow, white: filled by a computation). The colours
// live in one TVlastnosti per published property, kept in the element's attribute set
// TVlastnostiMN. Data sources store them as small codes (BarvaZKodu, KodBarvy).
#include <cstdint>
#include <string>

#include "forest_model/forest_set.h"

// Colours as the platform numbers them ($00BBGGRR; system colours have the top byte $FF), so
// that the values kept in model files stay the same. The grid resolves system colours.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoBk = clSystemColor | 24;

// The attributes of one property's cell of one element, named "VLAS <property name>".
class TVlastnosti : public Derive<TVlastnosti, TOwnerEntity> {
public:
    TVlastnosti() = default;
    explicit TVlastnosti(TEnvelopeTag t) : Derive(t) {}

    TColor UklBarva = clInfoBk;
    // Above 0: the grid draws a small red mark with this number in the cell.
    std::int32_t Znacka = 0;

    int GetBarva_cis() const;

    static void Publish(TPublisher<TVlastnosti>& p);
};

class TVlastnostiMN : public TMnozinaTridy<TVlastnostiMN, TVlastnosti> {
public:
    TVlastnostiMN() : TMnozinaTridy("VLAS") {}
    explicit TVlastnostiMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
};

// Calls the element's VytvorVlastnosti when it has no attribute set.
void ZajistiVlastnosti(TObecnyLesniPrvek* prvek);
// Colour of the element's cell of the property (name in any case); cl3DLight when the element
// has no attribute set or no attributes of that property.
TColor BarvaPolicka(TObecnyLesniPrvek* prvek, const std::string& properta);
// Mark of the cell; 0 when there is none.
int ZnackaPolicka(TObecnyLesniPrvek* prvek, const std::string& properta);
// Sets the colour of the cell when the element has attributes of that property.
void NastavBarvuPolicka(TObecnyLesniPrvek* prvek, const std::string& properta, TColor barva);

// Codes: 0 clInfoBk, 1 clWhite, 2 clYellow, 5 clAqua, -1 cl3DLight. An unknown code gives
// black, an unknown colour -1.
TColor BarvaZKodu(int kod);
int KodBarvy(TColor barva);
// A colour outside the code table shows a message and answers false.
bool JeModrePolicko(TColor barva);
bool JeBeznePolicko(TColor barva);

// Descriptor of one column of the data-entry grid, named "SLOUP <property name>". It has no
// published properties: the grid builds the descriptors from a class each time.
class TVlastnostiSloupcu : public Derive<TVlastnostiSloupcu, TOwnerEntity> {
public:
    TVlastnostiSloupcu() = default;
    explicit TVlastnostiSloupcu(TEnvelopeTag t) : Derive(t) {}

    std::string Nadpis;
    std::string Vlastnost;
    // Index of the column in the grid, -1 when hidden.
    std::int32_t Poradi = 0;
    // Index of the property in the class's published property list.
    std::int32_t IndexVlastnosti = 0;
    std::int32_t Sirka = 0;
    bool Zobrazen = false;
    bool DruhyPriznak = false;
    // What the grid checks and how it aligns; the defaults limit nothing.
    std::int32_t Zarovnani = 0;     // 0 left, 1 right, 2 centred
    std::int32_t MaxDelka = 0;      // greatest length, 0 = no limit
    std::int32_t MaxDesetin = 0;    // greatest number of decimals, 0 = no limit
    std::string Typ;                // "I" integer, "A" letters, "F" number, other: free text
};

class TVlastnostiSloupcuMN : public TMnozinaTridy<TVlastnostiSloupcuMN, TVlastnostiSloupcu> {
public:
    TVlastnostiSloupcuMN() : TMnozinaTridy("SLOUP") {}
    explicit TVlastnostiSloupcuMN(TEnvelopeTag t) : TMnozinaTridy(t) {}

    // A descriptor for every published property of the class after LastIndex, all shown and
    // numbered in property order. The caller owns the set.
    static TVlastnostiSloupcuMN* Create1(TClass trida);

    std::int32_t PocetZobrazenychSloupcu = 0;
};

// Numbers the shown descriptors 0, 1, 2 ... in set order, the hidden ones -1.
void PrecislujSloupce(TVlastnostiSloupcuMN* sloupce);

// Field access; a nil descriptor reads "neni", -1 or false and takes no writes.
void NastavNadpisSloupce(TVlastnostiSloupcu* s, const std::string& nadpis);
std::string NadpisSloupce(const TVlastnostiSloupcu* s);
void NastavVlastnostSloupce(TVlastnostiSloupcu* s, const std::string& vlastnost);
std::string VlastnostSloupce(const TVlastnostiSloupcu* s);
void NastavPoradiSloupce(TVlastnostiSloupcu* s, int poradi);
int PoradiSloupce(const TVlastnostiSloupcu* s);
void NastavIndexVlastnosti(TVlastnostiSloupcu* s, int index);
int IndexVlastnosti(const TVlastnostiSloupcu* s);
void NastavSirkuSloupce(TVlastnostiSloupcu* s, int sirka);
int SirkaSloupce(const TVlastnostiSloupcu* s);
void NastavZobrazeniSloupce(TVlastnostiSloupcu* s, bool zobrazen);
bool ZobrazenSloupec(const TVlastnostiSloupcu* s);
void NastavZarovnaniSloupce(TVlastnostiSloupcu* s, int zarovnani);
int ZarovnaniSloupce(const TVlastnostiSloupcu* s);
void NastavMaxDelkuSloupce(TVlastnostiSloupcu* s, int delka);
int MaxDelkaSloupce(const TVlastnostiSloupcu* s);
void NastavMaxDesetinSloupce(TVlastnostiSloupcu* s, int desetin);
int MaxDesetinSloupce(const TVlastnostiSloupcu* s);
void NastavTypSloupce(TVlastnostiSloupcu* s, const std::string& typ);
std::string TypSloupce(const TVlastnostiSloupcu* s);

// The published properties of a class that come after the framework's LastIndex, which are
// the class's data cells and columns; empty when the class has no LastIndex.
int PrvniDatovaVlastnost(TClass trida);

void RegisterCellPropertyClasses();
