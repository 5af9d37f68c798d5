#pragma once
// Reading a forest unit by its source kind (TLesniCelek::NactiLHC ... JeKonecDat). The loaders
// of the kinds that live in other modules are reached through seams they fill at program start,
// so the dispatch needs no change when a loader is added; an unset seam reads nothing (nil,
// false, an empty compartment list).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TLesniCelek;
class TOddeleni;
class TOvr98;

// A string list: sorted lists keep their lines in text order and ignore a second equal line.
struct TSeznamRetezcu {
    explicit TSeznamRetezcu(bool setrideny = true) : Setrideny(setrideny) {}
    bool Setrideny;
    std::vector<std::string> Radky;
    void Pridej(const std::string& radek);
};

class TElement;
// The element tree of the model file at that native path, loaded without progress; the caller
// owns it.
TElement* NactiModelovySoubor(const std::string& cesta);

// The compartment number as a list entry: padded on the left with blanks to 3 characters.
std::string CisloOddeleniDoSeznamu(const std::string& cislo);

// The newer taxation loader (kind 2).
struct TZavadecVym98 {
    std::function<void(TLesniCelek&, TOvr98&)> NactiPolozkyLHC_db98;
    // The compartment of TB_ODD's current row; it belongs to the caller.
    std::function<TOddeleni*(TOvr98&, bool bezBarev)> NactiOddeleni_db98;
    // Nil when the unit has no compartment of that number.
    std::function<TOddeleni*(const std::string& cislo, TOvr98&, bool bezBarev)> NactiOddeleniPodleCisla_db98;
};
TZavadecVym98& ZavadecVym98();

// The loader of kind 1, 3, 4, 5, 8 or 9 (any other kind raises).
struct TZavadecZdroje {
    std::function<void(TLesniCelek&)> NactiLHC;
    std::function<void(TLesniCelek&)> NactiZacatek;
    // Fills the new sorted compartment list.
    std::function<void(TLesniCelek&, TSeznamRetezcu&)> NactiSeznamOddeleni;
    std::function<TOddeleni*(TLesniCelek&, std::int32_t cislo)> NactiOddeleni;
    std::function<bool(TLesniCelek&)> JeKonecDat;
    // Kinds 1, 3, 4, 8: the compartment the source stands on, the source then moved to the next;
    // it belongs to the caller. Unset: the kind is walked by its compartment list.
    std::function<TOddeleni*(TLesniCelek&, bool ukazovatPrubeh)> NactiDalsiOddeleni;
};
TZavadecZdroje& ZavadecZdroje(std::uint8_t druh);

// The progress window of a long listing (a form, installed by the programs). Unset: nothing shown.
class TOknoPrubehu {
public:
    virtual ~TOknoPrubehu() = default;
    virtual void Zobraz(const std::string& titulek, int maximum) = 0;
    virtual void NastavPrubeh(int pozice) = 0;
    // Places the window's top left corner on the screen; a window that cannot be placed ignores it.
    virtual void Umisti(int /*left*/, int /*top*/) {}
};
using TTvorbaOknaPrubehu = std::function<std::unique_ptr<TOknoPrubehu>()>;
TTvorbaOknaPrubehu& OknoPrubehu();

namespace db {
class TTable;
}
// Adds every ODD of the compartment table, padded, to the list, under a progress window with
// the title and the table's record count as its maximum, moved on after every tenth row.
void NactiSeznamOddeleniTabulky(db::TTable& oddeleni, const std::string& titulek, TSeznamRetezcu& seznam);

class tciselnik;
// Points the registry's tables at the module's own code and owner-data tables, which stay the
// module's, open and where they are.
void PrevezmiCiselnikyVym98(tciselnik& ciselnik, TOvr98& modul);

// Fills the seams of the SQL database (5) and QVT (9) kinds with the root's own readers; the
// programs call it at start.
void PripojZdrojeSqlAQvt();
