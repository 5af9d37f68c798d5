#pragma once
// A whole forest unit read from a data directory into one model file (the tool lhc2qrm and the
// load benchmark): the kind of the data recognised (VyberZdrojDat), the head read (NactiLHC;
// for old LHP 160 files ObnovANactiVse, which lists them),
// then every compartment of the compartment list (SeznamOddeleni, NactiOddeleni), collected in
// list order under one root, since the unit itself keeps one compartment at a time.
#include <memory>
#include <string>
#include <vector>

class TElement;
class TLesniCelek;
class TOwnerEntity;

struct TPoctyCelku {
    int oddeleni = 0, dilce = 0, porosty = 0, skupiny = 0, etaze = 0, dreviny = 0, poskozeni = 0;
    int bezlesi = 0, jinePozemky = 0, ostatni = 0;
};

struct TFazeNacteni {
    std::string nazev;
    double sekundy = 0;
};

class TCelyCelek {
public:
    // Reads everything. Raises rtl::Exception with a clear message for a missing directory,
    // data of no known kind (taxation tables without storey shares are accepted, as the field
    // notebook accepts them), a compartment of the list that cannot be read, a load that asked
    // the program to end, or whatever a reader raised. The qdl.ini of the programs' directory
    // records the choice, as it does in the programs; a data module that asks for its data
    // directory is answered this one, without a window.
    explicit TCelyCelek(const std::string& adresar);
    ~TCelyCelek();
    TCelyCelek(const TCelyCelek&) = delete;
    TCelyCelek& operator=(const TCelyCelek&) = delete;

    TLesniCelek& Celek() { return *celek_; }
    // The unit head (TLHC) and then the compartments, in list order.
    TOwnerEntity& Koren() { return *koren_; }
    const std::vector<std::string>& Seznam() const { return seznam_; }
    TPoctyCelku Pocty();
    const std::vector<TFazeNacteni>& Faze() const { return faze_; }

    // Writes the root with TSave beside the file and renames it over, so that a failed write
    // leaves no file.
    void Uloz(const std::string& soubor);

private:
    template <class F>
    void Faze(const char* nazev, F krok);

    std::unique_ptr<TLesniCelek> celek_;
    std::unique_ptr<TOwnerEntity> koren_;
    std::vector<std::string> seznam_;
    std::vector<TFazeNacteni> faze_;
};

// Peak resident memory of this process so far, in kilobytes.
long SpickaPametiKB();
