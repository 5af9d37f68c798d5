#pragma once
// TLesniCelek, the root of one loaded forest unit: it owns the management unit with everything
// read below it, the code tables and the code-list container, and answers them (and its data
// source kind) to every element below it.
#include <memory>
#include <string>
#include <vector>

#include "forest_model/forest_element.h"

class TCteniLHP160;
class TLHC;
class TOvr;
class TOvr98;
class TTransforDleMajiteleMN;
struct TSeznamRetezcu;
class TCiselQuira;
class TpolozkaSeznamuCelku;
class TOddeleni;
class TPrubehEdit;
class TFU_DTB_LES_Data;
class TFOraQVT;
struct TSouboryStandardu;
class TLesniStringListElement;
class TOddDilPorSkABlokMapyMN;

class TLesniCelek : public Derive<TLesniCelek, TObecnyLesniPrvek> {
public:
    // "Vym97-Paradox", "Vym98-Paradox" and "LHP160": how the unit was read, compared exactly.
    std::string JakBylNacten;
    std::string AdresarStandardu;
    std::string adresarObecnychDatLHP;
    std::string AdrStandardIniFile;

    TLesniCelek();
    explicit TLesniCelek(TEnvelopeTag t);
    // Frees the SQL data part, disconnects the QVT connection and frees its module, then frees
    // the taxation data modules after the code tables have forgotten the tables they lent.
    ~TLesniCelek() override;

    // The edit the loaders show their progress in; not owned, nil unless a program sets it.
    TPrubehEdit* Prubeh = nullptr;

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
    // The older taxation data module, made on the first use (its start-up may ask for the data
    // directory); JakBylNacten becomes "Vym97-Paradox". A failure of its start-up reaches the
    // caller, and the module keeps what it opened (older_loader.cpp).
    TOvr* Ovr();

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

    // ---- reading by source kind (loading_dispatch.cpp) -----------------------------------
    // Kind 0, 2, and the kinds whose loaders fill their seams (loading_dispatch.h); other kinds
    // do nothing, answer nil or false.
    void NactiLHC();
    // The head and the first compartment, which becomes the unit's current compartment; then
    // the owner transformations on it.
    void NactiVse();
    void ObnovANactiVse();
    // The compartment list ("  7", " 12", "105"): the stored one, else built and stored; it stays
    // the root's. Nil when the kind cannot be listed.
    TSeznamRetezcu* SeznamOddeleni();
    void ObnovSeznamOddeleni();
    // Frees the list and builds it anew by kind; kind 7 and unknown kinds show
    // "Neumím načíst seznam oddělení." and leave no list.
    void NactiSeznamOddeleni();
    // The compartment of that number, the caller's; nil when the source lacks it.
    TOddeleni* NactiOddeleni(std::int32_t cislo);
    bool JeKonecDat();
    // The next compartment of the source in place of the one held (compartment_walk.h); nothing
    // once JeKonecDat has answered true.
    void NactiOddeleniTax(bool UkazovatPrubeh);
    // The kind reads its compartments in sequence (kind 0, and a kind whose loader gives its
    // next-compartment reader); the others are walked by the compartment list.
    bool MaCteniDalsihoOddeleni();
    void NactiLHCLHP160();
    void NactiLHCVym98();
    void NactiZacatekVym98();
    // Kind 1 (older_loader.cpp): the head and the code tables of the older module; then the
    // first compartment of TB_ODD, which moves on to the next row.
    void NactiLHCVym97();
    void NactiZacatekVym97();
    // The old LHP 160 driver, made on the first use.
    TCteniLHP160& CteniLHP160();

    // ---- item lists of the data standard (standard_item_lists.cpp) -----------------------
    // Each list is read once, for a unit of the taxation tables ("Vym97-Paradox",
    // "Vym98-Paradox"), from its INI section through NactiSekciIni, named like its property
    // ("SeznamStandardPP_FST") and added to the root; a missing file or section gives its
    // message and a list without lines. For any other unit nothing is kept: the export, PP, JP,
    // OST and LHC lists show "Nevím jak byl načten lesní celek." and answer nil, the BZL, CPP,
    // CPB and CPJ lists answer nil silently.
    TLesniStringListElement* GetSeznamExportStandard() override;
    TLesniStringListElement* GetSeznamStandardPP_FST();
    TLesniStringListElement* GetSeznamStandardBZL_FST();
    TLesniStringListElement* GetSeznamStandardCPP_FST();
    TLesniStringListElement* GetSeznamStandardCPB_FST();
    TLesniStringListElement* GetSeznamStandardCPJ_FST();
    TLesniStringListElement* GetSeznamStandardJP_FST();
    TLesniStringListElement* GetSeznamStandardOST_FST();
    TLesniStringListElement* GetSeznamStandardLHC_FST();
    // The export list's file: "UnivExp.ini" in the programs' directory; else AdrStandardIniFile,
    // stored back upper-cased, when it names a "QVT.INI"; else "PHS.INI" in PHSNazev.
    std::string SouborSeznamuExportu();

    // ---- owner transformations and map blocks (unit_map_blocks.cpp) ------------------------
    // The transformations of the directory item (NactiTransforDleMajitele) on the first use;
    // without them a new empty set, kept by the root but not its child.
    TTransforDleMajiteleMN* GetTransforDleMajiteleMN();
    // Frees the present set; with a directory item whose AdresarSpolecnychPomDat_SC holds
    // "TransMaj.QRM", the set loaded from it becomes the root's child, cleaned.
    void NactiTransforDleMajitele();
    // Of several rows for one stand, keeps the one matching the stand's present owner; a stand
    // without ownership loses them all.
    void ProcistiTransforDleMajitele();
    // Sorted "<compartment>=<map-block directory>" lines: the stored "OddBlMap.QRM" of the
    // directory item, else built from the map-block tables under AdresarMapy and stored. The
    // root gets the copy "OddeleniABlokMapy_elem". Empty without a directory item.
    TSeznamRetezcu* GetOddeleniABlokMapy();
    void NactiOddeleniABlokMapy();
    void VytvorOddeleniABlokMapy();
    // The map-block directory of the compartment (its number, else its number padded to 3
    // characters, as a name of OddeleniABlokMapy); false and "" when it has none.
    bool BlokMapyOddeleni(std::int32_t cislo, std::string& adresar);
    // The map block of every stand group, "OddDilPorSkABlokMapy": the cache of the item's map
    // type ("OddSkBlMap.QRM" for "QUIRA", "OddSkBlMapKV.QRM" for "KALVE"), else built from the
    // map-block tables and cached as "OddSkBlMapKV.QRM"; the root's child. Without a directory
    // item or map directory an empty set that is not the root's child.
    TOddDilPorSkABlokMapyMN* GetOddDilPorSkABlokMapy();
    void NactiOddDilPorSkABlokMapy();
    void VytvorOddDilPorSkABlokMapy();
    // A compartment wholly in one map block becomes one element "OddSkBlMap <0000>***".
    void SlucBlokyOddeleni();

    // Stored string lists: model files of one TStringListElement in the directory item's
    // AdresarPomDat_SC, read and written only while an item is attached.
    void NactiSeznamZeSouboru(std::unique_ptr<TSeznamRetezcu>& seznam, const std::string& soubor, bool setrideny);
    // As NactiSeznamZeSouboru, with every name-value line's name padded to 3 characters.
    void NactiSeznam(std::unique_ptr<TSeznamRetezcu>& seznam, const std::string& soubor, bool setrideny);
    void UlozSeznamDoSouboru(const TSeznamRetezcu* seznam, const std::string& soubor);
    void NactiUlozenySeznamOddeleni();
    void UlozSeznamOddeleni();
    // The compartment list and the BZL, JP and PP row-position lists.
    void UlozSeznamyOddeleni();
    std::unique_ptr<TSeznamRetezcu> SeznamBZL, SeznamJP, SeznamPP;

    // SQL sources (forest_unit_sql.cpp) -----------------------------------------------------------
    // The data part of the SQL database's list form, created on first use with Prubeh as its
    // progress edit.
    TFU_DTB_LES_Data* DtbLes();
    // The QVT source's data module, created on first use.
    TFOraQVT* OraQVT();
    // SQL forest database (kind 5).
    // The user picks a unit in the list; the data part is made anew, logged in and its list
    // opened; then the head and the first compartment are read (it is added to the unit).
    // Nothing is read when no unit was picked or the database cannot be connected.
    void NactiZacatekDatabazeLHP();
    // The unit's compartments as 3-character numbers, sorted, each once; empty until the data
    // part is connected (the head's reading connects it).
    std::vector<std::string> NactiSeznamOddeleniSQL();
    // A compartment by its number; it belongs to the caller.
    TOddeleni* NactiOddeleniSQL(std::int32_t cislo);
    // QVT source (kind 9). The unit's LHC_KOD and LHC_KOD_ID come from the QVT settings
    // (LhcKod, LhcId) when the unit has no code yet; a key that T_LHC lacks leaves the head
    // empty and lists no compartments, with a line in the warning log.
    // The compartments other than 0 as 3-character numbers, sorted, each once.
    std::vector<std::string> NactiSeznamOddeleniQVT();
    // The head, then the unit's code-list container refers to the module for its names, and
    // the first compartment is read and added to the unit.
    void NactiZacatekQVTOracle();
    // A compartment by its number; it belongs to the caller.
    TOddeleni* NactiOddeleniQVT(std::int32_t cislo);
    // ---------------------------------------------------------------------------------------------

    // Data standard, kinds 3, 4 and 8 (standard_driver.h) ----------------------------------------
    // "Vyber si sam." asks for the directory first. A missing directory shows "Adresář ISkarn
    // \"<dir>\" neexistuje." and answers false; otherwise the files are opened anew. IS 98 first
    // fills the still empty code lists from Cis_051.FST ... Cis_055.FST and Maj.FST.
    bool OtevriStandardIS97();
    bool OtevriStandardIS98();
    // Opens, lists the compartments and reads the first listed one into the unit.
    void NactiZacatekIS97();
    void NactiZacatekIS98();
    // The compartment of that number, the caller's; left as it was when no file lists it.
    void NactiOddeleniIS97(std::int32_t cislo, TOddeleni*& oddeleni);
    void NactiOddeleniIS98(std::int32_t cislo, TOddeleni*& oddeleni);
    // The compartment the readers stand on, the caller's.
    void NactiDalsiOddeleniIS97(TOddeleni*& oddeleni, bool ukazovatPrubeh);
    void NactiDalsiOddeleniIS98(TOddeleni*& oddeleni, bool ukazovatPrubeh);
    // The smallest compartment the PP, JP and BZL readers stand on; a reader at its end counts 30000.
    std::int32_t NejmensiOddeleniIS();
    void NactiUlozeneSeznamyIS();
    void VytvorSeznamyOddeleniIS();
    // The PP, BZL and JP readers are all at their end (or not open).
    bool JeKonecDatIS();
    // Nil until a standard directory was opened.
    TSouboryStandardu* SouboryStandardu() const { return standard_.get(); }
    // ---------------------------------------------------------------------------------------------

    static void Publish(TPublisher<TLesniCelek>& p);

private:
    std::unique_ptr<TSeznamRetezcu> seznamOddeleni_;
    std::unique_ptr<TCteniLHP160> cteniLHP160_;
    // The root's child by reference number, or a set of the root's own that is no child.
    std::int32_t transforDleMajitele_ = 0;
    std::unique_ptr<TTransforDleMajiteleMN> vlastniTransfor_;
    std::int32_t blokyMapy_ = 0;
    std::unique_ptr<TOddDilPorSkABlokMapyMN> vlastniBlokyMapy_;
    std::unique_ptr<TSeznamRetezcu> oddeleniABlokMapy_;
    // The nine item lists, children of the root, by reference number.
    std::int32_t seznamyStandardu_[9] = {};
    TLesniStringListElement* SeznamStandardu(int poradi);
    // Parts held by reference number: an element freed elsewhere reads nil and is made again.
    std::int32_t lhc_ = 0;
    std::int32_t ciselnik_ = 0;
    std::int32_t ciselQuira_ = 0;
    std::string adresarMapy_;
    std::int32_t polozkaSeznamu_ = 0;
    bool bezBarev_ = false;
    std::unique_ptr<TOvr98> ovr98_;
    std::unique_ptr<TOvr> ovr_;
    std::unique_ptr<TFU_DTB_LES_Data> dtbLes_;
    std::unique_ptr<TFOraQVT> oraQVT_;
    std::unique_ptr<TSouboryStandardu> standard_;
    bool OtevriStandard(bool is98);
    void NactiZacatekIS(bool is98);
    void NactiOddeleniIS(std::int32_t cislo, TOddeleni*& oddeleni, bool is98);
    void NactiDalsiOddeleniIS(TOddeleni*& oddeleni, bool ukazovatPrubeh, bool is98);
    // True when T_LHC holds the unit's key (taken from the QVT settings when the unit has none).
    bool JeJednotkaQVT();
};

// The directory in the first line of a database's parameters ("PATH=<directory>"): the text
// after the first "=", the whole line without one.
std::string AdresarZParametru(const std::vector<std::string>& parametry);
// The path names a file "QVT.INI" (as written, in upper case) in any directory.
bool NazyvaQvtIni(const std::string& soubor);
