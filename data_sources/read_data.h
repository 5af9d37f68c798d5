#pragma once
// What the field notebook and the recognised stands program share behind their data-reading
// form TFRData (forms/read_data_form.h): the loaded unit, the choice of the data, the path
// set-up, the progress of a build and the frame of building an output table from the unit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_sources/program_paths.h"
#include "platform/db/table.h"

class TLesniCelek;

// What a build shows while it runs (the data-reading window and its progress bar); the
// headless default shows nothing.
class TPrubehStavby {
public:
    virtual ~TPrubehStavby() = default;
    virtual void Zobraz() {}
    virtual void Maximum(int /*hodnota*/) {}
    virtual void Pozice(int /*hodnota*/) {}
    virtual void Zavri() {}
};

// The unit and the progress of one program's data-reading form, on that program's directories
// (not owned).
class TCteniDat {
public:
    explicit TCteniDat(TCestyProgramu& Cesty);
    virtual ~TCteniDat();
    TCteniDat(const TCteniDat&) = delete;
    TCteniDat& operator=(const TCteniDat&) = delete;

    // The unit, nil until the first choice; kept for the run.
    TLesniCelek* LesniCelek() const { return celek_.get(); }
    // The progress of a build; the headless one until the form sets its own (not owned).
    TPrubehStavby* Prubeh = nullptr;

    // The path set-up into the program's directories; false (after its message) when the
    // output folder cannot be made.
    bool NastavCesty();

protected:
    // The forest model's under-bark switch as given, then, once per run, the source chooser
    // (older taxation tables tolerated or not); with nothing chosen "Nebyla vybrána žádná
    // databáze." and the program is asked to end (false).
    bool VyberZdroj(bool ObjemyBezKury, bool TolerovatStareTabulky);
    TPrubehStavby& Prubehu() { return Prubeh ? *Prubeh : bezOkna_; }
    TCestyProgramu& Cesty() { return cesty_; }

    std::unique_ptr<TLesniCelek> celek_;

private:
    TCestyProgramu& cesty_;
    TPrubehStavby bezOkna_;
};

// The frame of a build of a program's output table from the loaded unit into Tabulka.
class TStavbaTabulky {
public:
    TStavbaTabulky(TLesniCelek& celek, db::TTable& Tabulka, TPrubehStavby& prubeh, std::string Jmeno,
                   const std::vector<db::TFieldDef>& Pole);

    // Closes the table, deletes its file in the folder (a table another process holds stays and
    // the create raises the engine's error naming it), creates it empty and opens it
    // exclusively. The folder must exist.
    void VytvorTabulku(const std::string& vystupniAdresar);

protected:
    // Creates the table, shows the window, reads the unit afresh, sets the bar to Pocet() steps
    // at 0, then Projdi writes the rows. The window closes and the table is closed also when an
    // engine error ends the build (the error reaches the caller).
    void Postav(const std::string& vystupniAdresar, const std::function<int()>& Pocet,
                const std::function<void()>& Projdi);
    // A text cut to its field's size in characters; a whole number.
    void ZapisText(const std::string& pole, const std::string& text);
    void ZapisCislo(const std::string& pole, std::int64_t hodnota);

    TLesniCelek& celek_;
    db::TTable& tab_;
    TPrubehStavby& prubeh_;

private:
    std::string jmeno_;
    const std::vector<db::TFieldDef>& pole_;
};
