#pragma once
// Reading a forest unit from old LHP 160 data (source kind 0): the files
// "<LHC_KOD>.<file number>V" of the root's data directory adresarObecnychDatLHP, in ascending
// file number, the first holding the unit's head. The driver lists the compartments with the
// file each starts in, reads the head and positions the record reader on any compartment for
// the loader (old_lhp160_loader.h).
//
// Names are built as "<directory>/<LHC_KOD>.<number>V" with the number of two digits; the
// files are found without regard to case, and "<LHC_KOD>.*V" matches in name order. A
// compartment that goes on into the next file is read on into it, as one compartment, both by
// number and in sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLesniCelek;
class TOddeleni;
class TPrubehEdit;
class TUnivStareLHP;

class TCteniLHP160 {
public:
    // Neither is owned.
    explicit TCteniLHP160(TLesniCelek& celek, TPrubehEdit* prubeh = nullptr);
    ~TCteniLHP160();

    // The compartment list is the root's: sorted padded numbers ("  7", " 12").
    // The head and the first compartment of the list, which the unit's compartment set then
    // holds. A new reader and file list each time.
    void NactiZacatekLHP160(std::vector<std::string>& seznamOddeleni);
    // The file list anew and the compartment list gains every compartment of the files; the
    // root gets the file list's copy "SeznamLHP160_elem" (in place of an earlier one).
    void NactiSeznamOddeleniLHP160(std::vector<std::string>& seznamOddeleni);
    // The compartment of that number, read from the first row of its listed file; nil when no
    // file is listed for it or the file no longer holds it. It belongs to the caller.
    TOddeleni* NactiOddeleniLHP160(std::int32_t cislo, TOddeleni*& oddeleni);
    // The compartment at the reader's row, in the next file when the open one is at its end.
    void NactiAktualniOddeleniLHP160(TOddeleni*& oddeleni);

    // The lowest / highest file number of the unit; 1000 / -1 when there is none.
    std::int32_t NejnizsiCisloSouboruLHP160() const;
    std::int32_t NejvyssiCisloSouboruLHP160() const;
    bool JePosledniSouborLHP160() const;
    // The bare name of the file after the open one, or "".
    std::string DalsiSouborLHP160() const;
    // The reader has passed the last row of the last file.
    bool JeKonecDat() const;

    // Nil before the head is read.
    TUnivStareLHP* Ctecka() const { return ctecka_.get(); }
    // Sorted "<padded compartment>=<file number text>" lines; a compartment with its first file.
    const std::vector<std::string>& SeznamSouboru() const { return seznamSouboru_; }

private:
    struct TSoubor {
        std::string jmeno;
        std::int32_t cislo;
    };
    std::vector<TSoubor> Soubory() const;
    std::string Adresar() const;
    std::string Kod() const;
    void OtevriSoubor(const std::string& jmeno);

    TLesniCelek& celek_;
    TPrubehEdit* prubeh_;
    std::unique_ptr<TUnivStareLHP> ctecka_;
    std::vector<std::string> seznamSouboru_;
};
