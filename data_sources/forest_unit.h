#pragma once
// TLesniCelek, the root of one loaded forest unit: it owns the management unit with everything
// read below it, the code tables and the code-list container, and answers them (and its data
// source kind) to every element below it.
#include <memory>
#include <string>
#include <vector>

#include "forest_model/forest_element.h"

class TLHC;
class TOvr98;
class TCiselQuira;
class TpolozkaSeznamuCelku;

class TLesniCelek : public Derive<TLesniCelek, TObecnyLesniPrvek> {
public:
    // "Vym97-Paradox", "Vym98-Paradox" and "LHP160": how the unit was read, compared exactly.
    std::string JakBylNacten;
    std::string AdresarStandardu;
    std::string adresarObecnychDatLHP;
    std::string AdrStandardIniFile;

    TLesniCelek();
    explicit TLesniCelek(TEnvelopeTag t);
    // Frees the data modules, after the code tables have forgotten the tables they lent.
    ~TLesniCelek() override;

    // Lets the user choose the data (Adresar empty) or takes Adresar, recognises their kind into
    // ZdrojDat (7: nothing usable), sets AdresarStandardu, adresarObecnychDatLHP and the unit's
    // LHC_KOD as the kind gives them, and records the choice in qdl.ini (source_choice.h).
    // Incompatible newer taxation tables (ETAZ.DB without PODIL_ET, not tolerated) show their
    // message, give 7 and ask the application to end. An unreadable KATALOG.FST or table
    // raises, with nothing recorded.
    void VyberZdrojDat(bool sNovymAdresarem, const std::string& adresar, bool zapsatManagerNE,
                       bool tolerovatStareTabulky);

    // The management unit, created and added as a child on the first read.
    TLHC* GetLHC();
    // Stores the unit as it is, without adding it as a child.
    void SetLHC(TLHC* lhc);
    // Created and added as a child on the first read.
    tciselnik* GetCiselnik() override;
    // Created on the first read, named "CiselQuira" and added as a child; its decision types
    // are read then from "ciselnik/CisDokum.DB" in the programs' directory.
    TCiselQuira* CiselQuira();
    TOwnerEntity* GetciselQuiraOwnEnt() override;
    // The newer taxation data module, made on the first use: ZdrojUzVybran is set first (the
    // module then takes the data directory of qdl.ini without asking), and JakBylNacten becomes
    // "Vym98-Paradox". A failure of its start-up is shown and the module keeps what it opened.
    TOvr98* Ovr98();

    std::string GetZdrojNazev();
    std::string GetPHSNazev();
    std::string GetAdresarIsKarnu();
    std::string GetAdresarTabulky_TBSepMaj();
    // The own map directory, or the directory item's when one is attached; writing also sets
    // the item's.
    std::string GetAdresarMapy() const;
    void SetAdresarMapy(const std::string& adresar);
    // The entry of the list of forest units that describes this unit's directories and map
    // type (unit_list.h); not owned, nil when none is attached.
    TpolozkaSeznamuCelku* GetPolozkaSeznamu() const;
    void SetPolozkaSeznamu(TpolozkaSeznamuCelku* polozka);
    // The previous current compartment's number; -1 without unit or when it is no number.
    std::int32_t GetstareOddeleni();
    // The colour columns of the taxation tables are never read.
    bool BezBarev() const { return bezBarev_; }

    static void Publish(TPublisher<TLesniCelek>& p);

private:
    // Parts held by reference number: an element freed elsewhere reads nil and is made again.
    std::int32_t lhc_ = 0;
    std::int32_t ciselnik_ = 0;
    std::int32_t ciselQuira_ = 0;
    std::string adresarMapy_;
    std::int32_t polozkaSeznamu_ = 0;
    bool bezBarev_ = false;
    std::unique_ptr<TOvr98> ovr98_;
};

// The directory in the first line of a database's parameters ("PATH=<directory>"): the text
// after the first "=", the whole line without one.
std::string AdresarZParametru(const std::vector<std::string>& parametry);
