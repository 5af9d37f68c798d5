#pragma once
// Reading the newer taxation tables ("Vym98-Paradox") into the forest model. The tables are
// held open by TOvr98; the loader only moves through them and copies column values into the
// elements. Every reader takes the row its table stands on. With bezBarev no colour column is
// read and no attribute set is made; the values are read all the same.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data_sources/sql_column_map.h"
#include "platform/db/dataset.h"

class TLesniCelek;
class TObecnyLesniPrvek;
class TLesniPlosnyPrvek;
class TOvr98;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TZalesneni;
class TDrevina;
class TPoskozeni;
class TBezlesi;
class TJinyPozemek;
class TOstatni;
class TKategorie1;
class TZvlSt;

// Unit head, compartment walk and upper levels (newer_loader.cpp).

// The head of the unit from the current TB_LHC row.
void NactiPolozkyLHC_db98(TLesniCelek& celek, TOvr98& modul);
// A new compartment from the current TB_ODD row with everything under it; TB_ODD then stands
// on the next row. It belongs to the caller.
void NactiOddeleni_db98(TOddeleni*& oddeleni, TOvr98& modul, bool bezBarev);
// The compartment of that number in the current unit, or nil.
void NactiOddeleniPodleCisla_db98(const std::string& cislo, TOddeleni*& oddeleni, TOvr98& modul,
                                  bool bezBarev);
// Fills the kind-2 seam of the loading dispatch with the three entry points above.
void PripojZavadecVym98();

void NactiPolozkyOddeleni_db98(TOddeleni* oddeleni, TOvr98& modul, bool bezBarev);
void NactiPolozkyDilce_db98(TDilec* dilec, TOvr98& modul, bool bezBarev);
void NactiPolozkyPorostu_db98(TPorost* porost, TOvr98& modul, bool bezBarev);
void NactiPolozkyPorostniSkupiny_db98(TPorostniSkupina* skupina, TOvr98& modul, bool bezBarev);
// The site block of a stand group or an areal row, on that row's own table.
void NactiPolozkyStanoviste_db98(TLesniPlosnyPrvek* prvek, db::TDataSet& tabulka, bool bezBarev);

// Shared by every reader. Floating values are stored rounded to 6 decimals.
double CtiRealny6(db::TDataSet& tabulka, const std::string& sloupec);

// The field of a column, nil when the table has none. Every row asks for the same few columns,
// so the answer is kept while the table's field list stays (TDataSet::FieldsGeneration), by
// the name's address: sloupec must be a text that never changes, as the readers' literals.
db::TField* SloupecTabulky(db::TDataSet& tabulka, const char* sloupec);
// The same, raising as FieldByName when the table has no such column.
db::TField& PoleTabulky(db::TDataSet& tabulka, const char* sloupec);
// The column's value as AsString gives it; whole numbers without the general number format.
std::string TextPole(const db::TField& pole);
// Napln, NaplnCoJe and ZapisSloupec of the column tables over the fields so kept; the names
// of the table's columns must not change either.
void ZapisSloupec98(TPersistent* prvek, const char* vlastnost, const db::TField& pole, TCteni jak);
void Napln98(TPersistent* prvek, db::TDataSet& tabulka, std::span<const TSloupec> mapa);
void NaplnCoJe98(TPersistent* prvek, db::TDataSet& tabulka, std::span<const TSloupec> mapa);
// Napln98 for a reader that fills every row from a column table that lives as long as the
// program: the fields and properties are found once for the table, the class and the field
// list, and again when any of them changes. Keep one for each thread (thread_local).
class TCteniSloupcu {
public:
    void Napln(TPersistent* prvek, db::TDataSet& tabulka, std::span<const TSloupec> mapa);

private:
    const TSloupec* mapa_ = nullptr;
    TClass trida_ = nullptr;
    std::uint64_t generace_ = 0;  // no dataset has generation 0
    std::vector<std::pair<const db::TField*, const TPropInfo*>> cile_;
};

// Unless bezBarev: ensures the element's attribute set and gives the cell the colour of the
// integer column, when the column exists (a text that never changes, as above).
void BarvaZeSloupce(TObecnyLesniPrvek* prvek, const std::string& policko, db::TDataSet& tabulka,
                    const char* sloupec, bool bezBarev);
// A colour column and the cell it colours.
struct TBarvaSloupce {
    const char* sloupec;
    const char* policko;
};
void BarvyZeSloupcu(TObecnyLesniPrvek* prvek, db::TDataSet& tabulka, std::span<const TBarvaSloupce> barvy, bool bezBarev);

// Storey, species and areal rows (newer_loader_rows.cpp).

// The office rule of stand groups and areal rows: an office code of the 100000s with a six-digit
// cadastre code becomes the ORP of that cadastral area; without an answer the code stays.
void UpravUradPodleKatastru(TLesniPlosnyPrvek* prvek);

// While one lives for the module, HledDrevina.Count of any code is answered from one pass over
// the species view made at the first question: the view must stay as it is meanwhile, as it does
// through one storey's species walk.
class TPoctyKoduDrevin {
public:
    explicit TPoctyKoduDrevin(TOvr98& modul);
    ~TPoctyKoduDrevin();
    TPoctyKoduDrevin(const TPoctyKoduDrevin&) = delete;
    TPoctyKoduDrevin& operator=(const TPoctyKoduDrevin&) = delete;
    static int Pocet(TOvr98& modul, const std::string& kod);

private:
    TOvr98& modul_;
    TPoctyKoduDrevin* predchozi_;
    bool spocteno_ = false;
    std::map<std::string, int> pocty_;
};

void NactiPolozkyEtaze_db98(TEtaz* etaz, TOvr98& modul, bool bezBarev);
void NactiPolozkyZalesneni_db98(TZalesneni* zalesneni, TOvr98& modul, bool bezBarev);
void NactiPolozkyDreviny_db98(TDrevina* drevina, TOvr98& modul, bool bezBarev);
void NactiPolozkyPoskozeni_db98(TPoskozeni* poskozeni, TOvr98& modul, bool bezBarev);
void NactiPolozkyBezlesi_db98(TBezlesi* bezlesi, TOvr98& modul, bool bezBarev);
void NactiPolozkyJinehoPozemku_db98(TJinyPozemek* jiny, TOvr98& modul, bool bezBarev);
void NactiPolozkyOstatniPlochy_db98(TOstatni* ostatni, TOvr98& modul, bool bezBarev);
void NactiPolozkyKategorie_db98(TKategorie1* kategorie, TOvr98& modul);
void NactiPolozkyZvlStatutu_db98(TZvlSt* statut, TOvr98& modul, bool bezBarev);
