#pragma once
// The recognised stands table TGENKL.DB: one row per species of phenotype class "A" or "B" of
// every storey of the unit, with the identification of its stand and the data of its storey.
// Built anew by every build in the output folder; the grid then edits four of its columns.
#include <string>
#include <vector>

#include "data_sources/read_data.h"
#include "platform/db/table.h"

class TLesniCelek;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TDrevina;

namespace pelgon {

inline constexpr const char* kTabulkaUznanych = "TGENKL.DB";

// The 31 fields in their order.
const std::vector<db::TFieldDef>& PoleUznanych();

// The text after the first "-", untouched; the whole text when it has none.
std::string ZaPrvniPomlckou(const std::string& text);
// A forest office's name as the table keeps it: the text after its first "-", trimmed.
std::string NazevOkresu(const std::string& nazev);
// The text with every blank removed.
std::string BezMezer(const std::string& text);
// The forest vegetation zone: the forest type's first character as a number, else 0.
int LvsZTypu(const std::string& lt);
// The felling proposal keeps to the model: DR_TO not above DR_ZAS_CEL x TO_PROC / 100.
bool PodleModelu(double drTo, double zasobaCelkem, double procentoTezby);

// The build of the table from the whole loaded unit into TGenkl.
class TStavbaUznanych : public TStavbaTabulky {
public:
    TStavbaUznanych(TLesniCelek& celek, db::TTable& TGenkl, TPrubehStavby& prubeh);

    // Creates the table (VytvorTabulku), then walks the unit compartment by compartment (each one once, also
    // for sources that cannot tell their end) and writes its rows. The window closes and the
    // table is closed also when an engine error ends the build (the error reaches the caller).
    void Zpracuj(const std::string& vystupniAdresar);
    // Compartments handed over by the last build.
    int Zpracovano = 0;

private:
    void ZapisOddeleni(TOddeleni& oddeleni);
    void ZapisDrevinu(TDrevina& drevina);

    TOddeleni* oddeleni_ = nullptr;
    TDilec* dilec_ = nullptr;
    TPorost* porost_ = nullptr;
    TPorostniSkupina* skupina_ = nullptr;
    TEtaz* etaz_ = nullptr;
};

}  // namespace pelgon
