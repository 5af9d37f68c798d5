#pragma once
// The checks, cell-colour codes and warnings the flat facade publishes over the current elements
// of a management unit. Checks answer 1 when a value is in order and 0 when not; colour codes
// answer the code of a cell colour (KodBarvy); warnings beep and show a message and change
// nothing. Elements are reached through the unit's creating walks unless a row says otherwise.
#include <cstdint>
#include <string>
#include <vector>

class TLHC;
class TObecnyLesniPrvek;
class TEtaz;
class TDrevina;
class TLesniMnozina;

// The level of the current element a table row reads.
enum class TUrovenFasady { Porost, PorostniSkupina, Bezlesi, JinyPozemek, Ostatni, Etaz, Drevina };
// The current element of the level, made when missing.
TObecnyLesniPrvek* PrvekUrovne(TLHC& lhc, TUrovenFasady uroven);

// The current element of the set, else its first; nil for an empty set.
TObecnyLesniPrvek* AktualniNeboPrvni(TLesniMnozina* mnozina);
TDrevina* AktualniNeboPrvniDrevina(TEtaz& etaz);

// A code name is in order when it is not empty and does not begin with "*".
std::int32_t NazevKoduVPoradku(const std::string& nazev);

// Code checks that read one code name (or one Boolean check) of a level's element.
struct TKontrolaKodu {
    const char* vlastnost;
    TUrovenFasady uroven;
    const char* nazev;
};
const std::vector<TKontrolaKodu>& KontrolyKodu();
// The kinds of unstocked land, other land and other area, each checked by its element.
const std::vector<TKontrolaKodu>& KontrolyDruhu();
std::int32_t KontrolaKodu(TLHC& lhc, const TKontrolaKodu& kontrola);

std::int32_t CisHSvPoradku(TLHC& lhc);
std::int32_t CisIMISEvPoradku(TLHC& lhc);
std::int32_t CisZVL_STATUTvPoradku(TLHC& lhc);
std::int32_t CisPOSKOZ_DvPoradku(TLHC& lhc);

// Form and consistency checks.
std::int32_t OznSkupinyvPoradku(TLHC& lhc);
std::int32_t OznEtazevPoradku(TLHC& lhc);
std::int32_t LTvPoradku(TLHC& lhc);
std::int32_t HolinaAVek0vPoradku(TLHC& lhc);
std::int32_t Vek0aZakmvPoradku(TLHC& lhc);
std::int32_t DR_ZKRvPoradku(TLHC& lhc);
std::int32_t ZAL_DRvPoradku(TLHC& lhc);
std::int32_t VyskaAVekVPoradku(TLHC& lhc);
std::int32_t BON_AvPoradku(TLHC& lhc);

// Entry of the growing stock. KonfliktBarevVZasobach leaves the species' stored way of entry as
// it is: the cells decide.
std::int32_t KonfliktBarevVZasobach(TLHC& lhc);
std::int32_t SediBarvaZasob_a_M_Z_ZASOBY(TLHC& lhc);
std::int32_t PredchZadZasob(TLHC& lhc);

// Colour codes of one cell of a level's element.
struct TBarvaBunky {
    const char* vlastnost;
    TUrovenFasady uroven;
    const char* bunka;
};
const std::vector<TBarvaBunky>& BarvyBunek();
std::int32_t BarvaBunky(TLHC& lhc, const TBarvaBunky& barva);
// The current afforestation row's ZAL_P_st cell; -1 without a row.
std::int32_t ZAL_P_st_BAR(TLHC& lhc);
std::int32_t AlesponJednoZAL_P_st_BAR(TLHC& lhc);

// Warnings with a fixed message.
struct TVarovani {
    const char* vlastnost;
    const char* zprava;
};
const std::vector<TVarovani>& PevnaVarovani();
void OzviSeNaBON_AvPoradku(TLHC& lhc);
void OzviSeNaKonfliktBarev(TLHC& lhc);
void OzviSeNaStejnouDR_ZKR(TLHC& lhc);
