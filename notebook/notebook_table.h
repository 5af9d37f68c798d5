#pragma once
// The notebook table Trisvan.DB: one record per storey of every stand of the chosen
// compartments, stand and stand-group data repeated on each, up to six species columns per
// record (a storey with more goes on in continuation records), each stand filled up with empty
// records to whole sheets of three. Built anew by every build in the output folder.
#include <functional>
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

namespace trisvan {

inline constexpr int kSloupcuNaRadek = 6;
inline constexpr int kRadkuNaList = 3;
inline constexpr const char* kTabulkaZapisniku = "Trisvan.DB";

// The 70 fields in their order: 16 of the storey, then for each column 1..6 DR_ZKR_n, ZAST_n,
// VYSKA_n, TLOUSTKA_n, BON_A_n, EXHALACE_n, DR_ZAS_CEL_n, POSKOZ_D_n, POSKOZ_R_n.
const std::vector<db::TFieldDef>& PoleZapisniku();

// One item of the compartment list as the main form holds it.
struct TPolozkaSeznamu {
    std::string Text;  // "  7", " 12"
    bool Vybrana = false;
};

// The compartment number of a list item: the text as a whole number, leading blanks allowed;
// 1 when it is none.
int CisloOddeleni(const std::string& text);

// The build of the notebook table from the loaded unit into THKVypis.
class TStavbaZapisniku : public TStavbaTabulky {
public:
    TStavbaZapisniku(TLesniCelek& celek, db::TTable& THKVypis, TPrubehStavby& prubeh);

    // Creates the table (VytvorTabulku), then writes the selected compartments in list order; a compartment the
    // source cannot give is skipped and its number kept in Nenactena. The window closes and the
    // table is closed also when an engine error ends the build (the error reaches the caller).
    void ZpracujOddeleni(const std::vector<TPolozkaSeznamu>& seznam, const std::string& vystupniAdresar,
                         int maxPoskozeni);

    std::vector<int> Nenactena;

private:
    void ZapisOddeleni(TOddeleni& oddeleni);
    void ZapisPorost(TPorost& porost);
    void NovyRadekEtaze();
    void ZapisDrevinu(TDrevina& drevina);
    void ZapisPoskozeni(TDrevina& drevina, int k);
    void UlozRadek();
    void DoplnRadkyPorostu();
    void ZapisPolePorostu();

    int maxPoskozeni_ = 2;
    // The build state: the current elements and indices, the sub-compartment's area, the
    // storey's volume, the columns used in the record and the records of the stand.
    TOddeleni* oddeleni_ = nullptr;
    TDilec* dilec_ = nullptr;
    TPorost* porost_ = nullptr;
    TPorostniSkupina* skupina_ = nullptr;
    TEtaz* etaz_ = nullptr;
    int iEtaz_ = 0, iDrevina_ = 0;
    double plochaDilce_ = 0;
    int zasobaEtaze_ = 0;
    int sloupcu_ = 0;
    int radkuPorostu_ = 0;
};

}  // namespace trisvan
