#pragma once
// Copying the current row of a data-standard data file (standard_files.h) into the forest model
// of a loaded unit, and filling the unit's code lists from the standard's code-list files.
//
// TImportStandardPP_FST walks a data-file reader: every column element of its NosicHlavicka is
// processed once, in header order. The driver runs it twice per row: the set-up pass (Nastavuj)
// writes the unit's head and selects or creates the compartment, sub-compartment, stand, group,
// storey, species, unstocked and other-land elements the row designates; the value pass fills
// the values of the elements then current. Each level missing above a target is made as
// "<prefix> Vzdy". A column that is no item of the pass is skipped.
//
// Conversions: "int" columns take the text without blanks ("0" when empty) and raise
// rtl::EConvertError when it is still no integer: the pass ends there, and the error names the
// file, the row and the column. A bad POSKOZ_R value is shown and the walk goes on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tools/recursor.h"

class TLesniCelek;

namespace standard_import {

// How a column's text becomes a value.
enum class TPrevod {
    Text,      // as it is
    Cp,        // Czech letters from code page 852
    Cele,      // integer of the text without blanks; raises for any other text
    Cislice,   // integer of the digits only
    Mirne,     // the digits as an integer, 0 when none
    Realne,    // "." or "," accepted, 0 when it is no number
    Nb,        // the text without blanks, "0" when empty
    BezMezer,  // the text without blanks
};

// The conversion: into n (Cele, Cislice, Mirne), x (Realne) or text (the others), raising
// rtl::EConvertError for Cele and Cislice as the general routines do. Plain digits, and digits
// with one decimal point or comma, are read here without those routines' copies, with the same
// result.
void Preved(TPrevod prevod, const std::string& v, std::int64_t& n, double& x, std::string& text);
// Up to nine digits and nothing else: their value.
bool JenCislice(std::string_view v, std::int32_t& n);
// Digits with at most one "." or "," between them: the number, as the lenient reading gives it.
bool JednoducheRealne(std::string_view v, double& x);

}  // namespace standard_import
class TLesniMnozina;
class TLHC;
class TmajetkyMN;

class TImportStandardPP_FST : public Derive<TImportStandardPP_FST, TRecursor> {
public:
    using Derive::Derive;

    // Separator of several values in one column (the reader's OddelovacMeziNasobnymiHodnotami).
    std::string Oddelovac;
    // The unit receiving the rows; not owned.
    TLesniCelek* LesniCelek = nullptr;
    // "PP.FST", "BZL.FST", "JP.FST" or "LHC.FST" ("PSK.FST" counts as "PP.FST").
    std::string JmenoTextFile;
    // Written into the unit's PUVOD_DAT together with LHC_KOD.
    std::string PUVOD_DAT_PP;
    bool Nastavuj = false;
    // The ODD column neither selects nor creates the compartment (the driver has made it).
    bool NevytvaretNoveOddeleni = false;

    // The elements of the unit this row has reached, level by level, so that each of a row's
    // many columns need not walk down from the unit; a column that moves a level's current
    // element forgets that level and those after it (standard_import.cpp). The value pass
    // starts from what the set-up pass of the same input, run just before it to its end, has
    // reached; any other pass starts afresh.
    TLHC* JednotkaRadku = nullptr;
    std::array<TPersistent*, 8> CileRadku{};
    std::uint32_t ZnameCileRadku = 0;
    bool CileZNastaveni = false;

    // What the set-up pass left selected on the compartment and the four levels below it, so
    // that a row repeating the row before keeps the same elements without searching the sets,
    // normalising the names and renaming again (standard_import.cpp). Held by reference
    // numbers, so a freed element never matches.
    struct TVyber {
        std::int32_t mnozina = 0;
        std::int32_t prvek = 0;
        // The column's text, and the designation and name the step left on the element.
        std::string hodnota, oznaceni, jmeno;
        // What the set's JmenoStarehoPrvku gets when the element is selected again.
        std::string kratke;
        // The set's ListVersion when the element was seen in it (0: not seen): while the list
        // is unchanged, the element is still in it.
        std::uint32_t verze = 0;
    };
    std::array<TVyber, 5> Vybrane{};

    // The item of each element the walk visits, by its place in the walk, for one input and
    // each pass: the columns are found by name once per file.
    struct TPolozka;
    struct TNavsteva {
        TElement* element = nullptr;
        const TPolozka* polozka = nullptr;
        // The element is an entity: the walk goes inside it.
        bool entita = false;
    };
    std::int32_t VstupPolozek = 0;
    std::array<std::vector<TNavsteva>, 2> PolozkyVstupu;
    std::size_t PoradiVeVstupu = 0;

    // For each pass, the entity last walked whose children were all columns known at their
    // places, and its columns of an item in order: while its list is as it was then (the same
    // entity, place in the walk, ListVersion and count), a visit processes those alone, so a
    // row does not look at its many columns of no item. Dropped with the items above and
    // whenever one of them changes.
    struct TSloupecPlanu {
        // The column's index among the entity's children.
        int index = 0;
        TElement* element = nullptr;
        const TPolozka* polozka = nullptr;
    };
    struct TPlanSloupcu {
        TEntity* entita = nullptr;
        // The entity's reference number, so that another one at its address never matches.
        std::int32_t cislo = 0;
        std::uint32_t verze = 0;
        int pocet = 0;
        // The place in the walk of its first child.
        std::size_t zacatek = 0;
        std::vector<TSloupecPlanu> sloupce;
    };
    std::array<TPlanSloupcu, 2> PlanySloupcu;

    // The recursor's walk (each element processed before its children, an element on the
    // descent path skipped), done here without the hooks' calls and class tests per element.
    void DoIt() override;
    void BeforeWalk() override;
    bool GoInside(TElement*) override { return true; }
    bool VisitBefore(TElement*) override { return true; }
    void Process(TElement* element) override;

    static void Publish(TPublisher<TImportStandardPP_FST>& p);

private:
    void Priprav(TElement* vstup);
    TNavsteva Navsteva(TElement* element);
    void Zpracuj(TElement* element, const TPolozka* polozka) {
        if (LesniCelek && polozka) ZpracujPolozku(element, polozka);
    }
    void ZpracujPolozku(TElement* element, const TPolozka* polozka);
    void Navstiv(TElement* element);
    int ProjdiPlan(TEntity* entity, const TPlanSloupcu& plan);
    std::vector<TElement*> cesta_;
    // The plan being gathered by the walk of an entity's children.
    std::vector<TSloupecPlanu> novyPlan_;
};

// One element per row of the code-list file, named by the row number, each column written into
// the element's published property of that name (any case), Czech letters from code page 852.
// A file that cannot be opened leaves the set as it was.
void NactiCiselnikFST(const std::string& soubor, TLesniMnozina* mnozina);
// The same for the ownership file, a data file whose column C fills the property C + "_C".
void NactiMajetkyFST(const std::string& soubor, TmajetkyMN* mnozina);
