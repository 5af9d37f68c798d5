#pragma once
// What the pass-2 visit of a storey hands its species (walk.cpp to species_level.cpp), and the
// species code table as the species level reads it.
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "report/tables/classification.h"

namespace db {
class TTable;
}
class TFVypoc;
class TOddeleni;
class TDilec;
class TPorost;
class TPorostniSkupina;
class TEtaz;
class TDrevina;
struct TZaznam;
struct TZaznam4;

// The species code table read once a run from the open table: the group and Czech name of each
// trimmed abbreviation. A code that is missing, or whose group lies outside 1..26, is told once
// a run in the warning log.
class TCiselnikDrevin {
public:
    struct TRadek {
        int CISLO_SLHP = 0;
        std::string POPIS_CS;
        int NKOD = 0;  // the species number
    };
    // Nil for a code not in the table (opened when closed).
    const TRadek* Najdi(db::TTable& TabCisDrev, const std::string& DR_ZKR);
    // One warning-log line for the code, the first time this run.
    void Varuj(const std::string& DR_ZKR, const std::string& text);

private:
    bool nacten_ = false;
    std::unordered_map<std::string, TRadek> radky_;  // asked for every species of the unit
    std::set<std::string> hlasene_;
};

// One storey of pass 2 as its species see it.
struct TEtazFaze2 {
    TOddeleni* oddeleni = nullptr;
    TDilec* dilec = nullptr;
    TPorost* porost = nullptr;
    TPorostniSkupina* skupina = nullptr;
    TEtaz* etaz = nullptr;
    TZaznam* Z = nullptr;           // the stand's category record
    TZaznam4* obmytiKat = nullptr;  // the storey's rotation entry; nil in selection forest
    std::string Kat, HS;
    int HlKat = 1, K = 0;
    bool V = false;
    TEtatRadek etat;
    int CelZakm = 0;
    int Obmyti = 100;  // after a rotation of 0 or less became 100
    int VS = 0, VS17 = 1, VS20 = 0, Ripe = 0;
    // The felling-indicator rows of the storey's species, the same for each of them.
    std::set<int> radkyDreviny;
};

// A group left out of the passes and of the lists that follow them: "Neu" as written, or as
// the model holds it once it normalised the designation on reading.
bool JeSkupinaNeu(const TPorostniSkupina& skupina);

// The species level of pass 2: one species of the storey into every accumulator, and its
// PROBPROC row while that table is open.
void PrictiDrevinuFaze2(TFVypoc& v, const TEtazFaze2& e, TDrevina& drevina);
