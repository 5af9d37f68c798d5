#pragma once
// The actions the flat facade runs when one of its command properties is written: tidying of
// designations and codes, renaming of duplicated designations, completion of values from
// related ones, computations, species and afforestation rows, moving among species and the
// program's switches. Each works on the current elements of a management unit; an action that
// runs only "when there is" a current element asks the walk that makes nothing.
#include <cstdint>
#include <vector>

class TLHC;

// Tidying.
void UpravDIL(TLHC& lhc);
void UpravPOR(TLHC& lhc);
void UpravDAN(TLHC& lhc);
void UpravPSK(TLHC& lhc);
void UpravETAZ(TLHC& lhc);
void UpravLT(TLHC& lhc);
void UpravDR_ZKR(TLHC& lhc);
void UpravZAL_DR(TLHC& lhc);
void UpravGEN_KLAS(TLHC& lhc);

// Duplicated designations get the next free letter.
void DuplicitaDIL(TLHC& lhc);
void DuplicitaPOR(TLHC& lhc);

// Completion from related values.
void DoplnKategorii(TLHC& lhc);
void DoplnZvlSt(TLHC& lhc);
void DoplnOznPSKdleEtazi(TLHC& lhc);
void DoplnEtaz_PS(TLHC& lhc);
void DoplnEtazZPSK(TLHC& lhc);
void DoplnEtaz_PSDlePODIL_ET(TLHC& lhc);
// Nothing for a group of area 0.
void DoplnPODIL_ETdleETAZ_PS(TLHC& lhc);
void DoplnSLT(TLHC& lhc);
void DoplnTerenniSkupinu(TLHC& lhc);
void DoplnOchrPrirDleKategPor_PSK(TLHC& lhc);
void DoplnOchrPrirDleKategPor_BZL(TLHC& lhc);
void DoplnOchrPrirDleKategPor_JP(TLHC& lhc);
void DoplnOchrPrirDleKategPor_OST(TLHC& lhc);
void DoplnOchrPrirDleKategPor_DoPorostu(TLHC& lhc);
void DoplnPoznamkuDleKategPor_PSK(TLHC& lhc);
void DoplnPoznamkuDleKategPor_BZL(TLHC& lhc);
void DoplnPoznamkuDleKategPor_JP(TLHC& lhc);
void DoplnPoznamkuDleKategPor_OST(TLHC& lhc);
void PrvniMistoPSKDleDunvaDoPozn(TLHC& lhc);
void M_Z_ZASOBYVypln4(TLHC& lhc);
void HOSP_TVnaV(TLHC& lhc);
void NastavVedleDoEtaze(TLHC& lhc);
void DoplnRok_zjisteni_zasoby(TLHC& lhc);
void DoplnMZD(TLHC& lhc);

// Computations.
void SpoctiZAL_P(TLHC& lhc);
// Nothing for a storey whose afforestation area is 0.
void DopoctiZAL_DR_P(TLHC& lhc);
void UpravPlochyZalesneni(TLHC& lhc);
void UpravProcentaZalesneni(TLHC& lhc);
void SpoctiPLT_PSK(TLHC& lhc);
void SpoctiPLT_BZL(TLHC& lhc);
void SpoctiCIL_HS_PSK(TLHC& lhc);
void DopoctiTV(TLHC& lhc);
void DopoctiDRTV_Proc(TLHC& lhc);
void DopoctiTVHa_Proc(TLHC& lhc);
void DopoctiPoDR_ZAS_CEL(TLHC& lhc);
void DopoctiPoDR_ZAS_HA(TLHC& lhc);
void DopoctiPoPOCET_KMENU(TLHC& lhc);
void DopoctiPoVYCETNI_ZAKLADNA(TLHC& lhc);
void VypoctiBonA(TLHC& lhc);
void ZeptejSeAVypoctiBonA(TLHC& lhc);
void ZeptejSeAVypoctiVsechnyBonAvEtazi(TLHC& lhc);
void VypoctiZasoby(TLHC& lhc);
void Zasoba_z_TL_ST(TLHC& lhc);
void VypoctiVsechnyZasobyvEtazi(TLHC& lhc);
void VypoctiZastoupeni(TLHC& lhc);
void VypoctiParcialniPlochy(TLHC& lhc);
void vypoctiDR_TOPoTBH(TLHC& lhc);
void VypoctiZakmeneni(TLHC& lhc);
void VypoctiObmytiObnDobu(TLHC& lhc);
void VypoctiHOSP_ZP(TLHC& lhc);

// Rows.
void PridejDrevinu(TLHC& lhc);
void ZeptejSeAPridejDrevinu(TLHC& lhc);
void PridejZalesneni(TLHC& lhc);
void PridejZalesneniPL(TLHC& lhc);
void PridejPoskozeni(TLHC& lhc);
void SmazPoskozeni0(TLHC& lhc);
void ZrusZalesneni(TLHC& lhc);

// Moving among the current storey's species.
void NastavNaPrvniDrevinu(TLHC& lhc);
void NastavNaDalsiDrevinu(TLHC& lhc);
// 1 when the current species is the storey's last.
std::int32_t PosledniDrevina(TLHC& lhc);

// The actions the facade publishes under their own names, in order.
struct TAkceFasady {
    const char* vlastnost;
    void (*akce)(TLHC&);
};
const std::vector<TAkceFasady>& AkceFasady();
