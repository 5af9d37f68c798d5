/*
 * Sorts stands, storeys and species into the codes, rows and stages under which the computation
 * sums them. Category text is cut to a code and then to a digit 1 to 3, which with the special
 * status and the options gives a group its D and, in pass 2, its row R. Storeys may then rewrite
 * both in place, and the row sets spread category 2 over further rows. Nothing is remembered
 * between calls, so the caller must hand in the same status set throughout a run.
 */
#include "report/tables/classification.h"

#include <algorithm>

#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "report/tables/accumulators.h"
#include "report/tables/species_tables.h"
#include "report/tables/table1_data.h"
#include "shared_routines/shared_utils.h"

std::string KodKategorie(const std::string& HlavniKategorie) {
    std::string kat = rtl::Trim(rtl::Copy(HlavniKategorie, 1, 3));
    if (kat == "100") kat = "10";
    return kat;
}

int HlavniKategorie(const std::string& Kat) {
    const int hl = !Kat.empty() && Kat[0] >= '0' && Kat[0] <= '9' ? Kat[0] - '0' : 1;
    return std::clamp(hl, 1, 3);
}

bool JeVyberny(const std::string& Vyb_Les) { return !Vyb_Les.empty() && Vyb_Les[0] == 'A'; }

int ZvlastniStatus(int NP_Z_KOD, int CHKO_Z_KOD, const std::string& NPR_KOD, int PR_KOD) {
    int k = 0;
    if (NP_Z_KOD == 1) k = 2;
    if (CHKO_Z_KOD == 1) k = 6;
    if (!rtl::Trim(NPR_KOD).empty()) k = 10;
    if (PR_KOD != 0) k = 11;
    return k;
}

TZvlastniStatusy MnozinaZvlastnichStatusu(bool VerzeProBrodenvald) {
    return VerzeProBrodenvald ? TZvlastniStatusy{10} : TZvlastniStatusy{2, 6, 10, 11};
}

bool DeduktivniFaze1(const TSkupinaEtatu& s, const TZvlastniStatusy& statusy, const TVolbyEtatu& volby) {
    bool d = true;
    if (s.HlKat == 2) d = false;
    if (volby.Ind32e && s.Kat == "32e") d = false;
    if (volby.Ind32g && s.Is32g) d = false;
    if (volby.IndPtO && s.PO_KOD != 0) d = false;
    if (s.V) d = false;
    if (statusy.count(s.K)) d = false;
    return d;
}

TEtatRadek EtatFaze2(const TSkupinaEtatu& s, const TZvlastniStatusy& statusy, const TVolbyEtatu& volby) {
    TEtatRadek e;
    e.R = s.HlKat == 2 ? 3 : s.HlKat == 3 ? 1 : 0;
    const bool status = statusy.count(s.K) > 0;
    auto induktivni = [&e] {
        e.D = false;
        e.R = 4;
    };
    if ((s.HlKat == 1 || s.HlKat == 3) && status) induktivni();
    // Category 2 loses D here but keeps row 3, even with a special status; only the three options
    // below can still move it to row 4.
    if (s.HlKat == 2 || status) e.D = false;
    if (volby.Ind32e && s.Kat == "32e") induktivni();
    if (volby.Ind32g && s.Is32g) induktivni();
    if (volby.IndPtO && s.PO_KOD != 0) induktivni();
    return e;
}

bool DeduktivniEtazeFaze1(const std::string& ODVOZ_TEZzHS, bool V) { return ODVOZ_TEZzHS != "I" && !V; }

// The change of row is not reversible: a group that starts at 0 and meets "I" and then another
// value goes 0, 4, 1. Row 3 stays 3 under "I". Selection forest clears D last, whatever the
// storey's value set.
void PrehodnotEtaz(const std::string& ODVOZ_TEZzHS, bool V, TEtatRadek& etat) {
    if (ODVOZ_TEZzHS == "I") {
        etat.D = false;
        if (etat.R == 0 || etat.R == 1) etat.R = 4;
    } else {
        etat.D = true;
        if (etat.R == 3 || etat.R == 4) etat.R = 1;
    }
    if (V) etat.D = false;
}

int RadekR8(int K, const TZvlastniStatusy& statusy) { return statusy.count(K) ? 8 : 7; }
int RadekR10(int K) { return K == 10 ? 10 : 9; }

std::set<int> RadkyEtaze(int R, int HlKat, int K, const TZvlastniStatusy& statusy) {
    if (HlKat != 2) return {R};
    // With statuses 2, 6, 10 and 11 in the set, R 3 and K 2 give rows 3, 8 and 9, while K 10 gives
    // 3, 8 and 10.
    return {R, RadekR8(K, statusy), RadekR10(K)};
}

std::set<int> RadkyDreviny(int R, int HlKat, int K, const TZvlastniStatusy& statusy) {
    if (HlKat != 2) return {R};
    return {R, RadekR8(K, statusy)};
}

std::string NazevRadku(int R) {
    static const char* const kNazvy[] = {"HospL", "ZvUL", "SHosp", "OchL", "ZvUP", "SOchr", "Celk"};
    return R >= 0 && R < 7 ? kNazvy[R] : std::string();
}

int StupenVeku20(int Vek) { return std::min(StupenVeku(Vek), 20); }
int StupenVeku17(int Vek) { return std::clamp(StupenVeku(Vek), 1, 17); }

// Dividing by 2.0 keeps the half: 105 and 25 give 92.5, which rounds to 92, while 110 and 25 give
// 97.5, which rounds to 98.
int StupenZralosti(int Obmyti, int ObnDoba) { return StupenVeku(rtl::RoundHalfEvenToInt(Obmyti - ObnDoba / 2.0)); }

double& PoleVlastnika(TZaznam& z, int MAJ_DRUH) {
    switch (MAJ_DRUH) {
        case 1:
        case 2: return z.Stat;
        case 4: return z.Obec;
        case 7: return z.Fyz_os;
        default: return z.Prav_os;
    }
}

int CisloDreviny(const std::string& DR_ZKR, int DR_KOD) {
    const int n = DR_ZKR == "JRO" ? 97 : DR_KOD;
    return n > 99 ? 98 : n < 0 ? 0 : n;
}

int SkupinaDreviny(bool VCiselniku, int CISLO_SLHP, int n, const std::string& DR_ZKR, bool Souse) {
    int g = VCiselniku ? CISLO_SLHP : 0;
    if (Souse) {
        // A species of group 5 with n 45 goes to 6. The two codes below overwrite this result, in
        // the table or not.
        if (VCiselniku && n > 39) ++g;
        if (DR_ZKR == "SOJ") g = 10;
        if (DR_ZKR == "SOL") g = 26;
    }
    return g;
}

bool ListnatyTab2(int n) { return n >= 40 && n != 99; }

double InterpolovaneProcento(int n, int Vek, double Zakm, int BON_A, std::string& Model) {
    const int z0 = static_cast<int>(Zakm);
    // The upper stocking stops at 10: 7.3 takes 7 and 8 and adds 0.3 of their difference, while 10
    // or more reads 10 alone.
    const int z1 = std::min(z0 + 1, 10);
    auto p = [&](int z) { return ProcentoProbirky(n, Vek, z, BON_A, Model) / 100.0; };
    if (z1 > z0) {
        const double p0 = p(z0);
        return p0 + (p(z1) - p0) * (Zakm - z0);
    }
    return p(z1);
}

// "%3d" without a format's reading: every storey of pass 2 makes one.
std::string KlicObmytiKat(int HlKat, int Obmyti) {
    return rtl::IntToStr(HlKat) + DoplnZleva(rtl::IntToStr(Obmyti), 3, ' ');
}
