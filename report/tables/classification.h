#pragma once
// How the computation classifies what it walks: the category code and main category of a stand,
// the special status of a stand group, whether a group's felling enters the deductive etat (D)
// and which felling-indicator row takes it (R), the age stages of a storey, the felling-ripe
// stage, the species number and the table-3 species group. All pure: the walk reads the model
// and hands the values in.
#include <set>
#include <string>

struct TZaznam;

// The category code: the stand's main category cut to its first 3 characters and trimmed;
// "100" reads "10".
std::string KodKategorie(const std::string& HlavniKategorie);
// The main category 1..3: the first character of the code as a digit (1 when it is none),
// clamped.
int HlavniKategorie(const std::string& Kat);
// Selection forest: Vyb_Les begins with a capital "A".
bool JeVyberny(const std::string& Vyb_Les);
// The special status of a stand group: 0; 2 for NP_Z_KOD 1; 6 for CHKO_Z_KOD 1; 10 for an NPR
// code; 11 for a PR_KOD; a later rule overrides an earlier one.
int ZvlastniStatus(int NP_Z_KOD, int CHKO_Z_KOD, const std::string& NPR_KOD, int PR_KOD);

// The statuses that take a group out of the deductive etat; fixed when a run starts.
using TZvlastniStatusy = std::set<int>;
TZvlastniStatusy MnozinaZvlastnichStatusu(bool VerzeProBrodenvald);

// What one stand group brings to its D and R.
struct TSkupinaEtatu {
    std::string Kat;
    int HlKat = 1;
    bool Is32g = false;  // "32g" anywhere in the stand's categories
    bool V = false;      // selection forest
    int K = 0;           // special status
    int PO_KOD = 0;      // bird area
};
// The three etat options of the computation.
struct TVolbyEtatu {
    bool Ind32e = false, Ind32g = false, IndPtO = false;
};

// D of pass 1.
bool DeduktivniFaze1(const TSkupinaEtatu& s, const TZvlastniStatusy& statusy, const TVolbyEtatu& volby);
// D and R of pass 2.
struct TEtatRadek {
    bool D = true;
    int R = 0;
};
TEtatRadek EtatFaze2(const TSkupinaEtatu& s, const TZvlastniStatusy& statusy, const TVolbyEtatu& volby);
// A storey's own decision under the management-set switch: pass 1 sets D only, pass 2 also
// moves R, in place, so that the next storey of the group starts from it.
bool DeduktivniEtazeFaze1(const std::string& ODVOZ_TEZzHS, bool V);
void PrehodnotEtaz(const std::string& ODVOZ_TEZzHS, bool V, TEtatRadek& etat);
// The protective rows of a group of main category 2.
int RadekR8(int K, const TZvlastniStatusy& statusy);
int RadekR10(int K);
// The rows a storey's areas go to: R, and R8 and R10 for main category 2.
std::set<int> RadkyEtaze(int R, int HlKat, int K, const TZvlastniStatusy& statusy);
// The rows a species' volumes go to: R, and R8 for main category 2.
std::set<int> RadkyDreviny(int R, int HlKat, int K, const TZvlastniStatusy& statusy);
// PROBPROC's name of a row.
std::string NazevRadku(int R);

// Age stages of a storey: VS capped at 20, and clamped to 1..17.
int StupenVeku20(int Vek);
int StupenVeku17(int Vek);
// The felling-ripe stage: the stage of rotation less half the regeneration period, rounded
// half to even.
int StupenZralosti(int Obmyti, int ObnDoba);

// The owner field of a category record by the stand's owner kind.
double& PoleVlastnika(TZaznam& z, int MAJ_DRUH);

// The species number 0..99: 97 for "JRO", else the code table's number; above 99 reads 98,
// below 0 reads 0.
int CisloDreviny(const std::string& DR_ZKR, int DR_KOD);
// The table-3 group of a species found in the code table with group CISLO_SLHP: with the
// dead-tree option a broadleaf moves one group on, and dead conifers and broadleaves take
// groups 10 and 26. 0 for a species not in the table (except the dead ones under the option).
int SkupinaDreviny(bool VCiselniku, int CISLO_SLHP, int n, const std::string& DR_ZKR, bool Souse);
// Broadleaf in the table-2 block (99 counts as a conifer there).
bool ListnatyTab2(int n);

// The thinning percentage at a mean stocking, interpolated between the whole stockings around it
// (Model as ProcentoProbirky leaves it); a fraction, not per cent.
double InterpolovaneProcento(int n, int Vek, double Zakm, int BON_A, std::string& Model);

// The key of the rotation-by-main-category list: the digit and the rotation as "%3d".
std::string KlicObmytiKat(int HlKat, int Obmyti);
