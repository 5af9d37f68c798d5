#pragma once
// The directories of the field notebook and recognised stands programs: the program directory,
// the data directory of qdl.ini and the output folder "Tabulky" under it. Directories keep the
// stored Windows spelling ("C:\DATA\Tabulky\"); every access to the disk resolves them through
// os::ResolvePath / os::FindExisting, so a drive maps through the drive table.
#include <string>

// Before the path set-up has run, the output folder holds this mark, which names no folder.
inline constexpr const char* kZadnyVystupniAdresar = "@#%";

struct TCestyProgramu {
    std::string AdresarProgramu;                      // with a closing separator
    std::string AdresarDat;                           // qdl.ini's "Data", upper case, "PATH=" removed
    std::string AdresarTabulek = kZadnyVystupniAdresar;  // AdresarDat + "\Tabulky\"
    // The output folder exists (made by the set-up); false before it and when it cannot be made.
    bool TabulkyPripraveny = false;
};

// A stored data directory as the programs read it: upper case, the first "PATH=" taken out.
std::string AdresarZIni(const std::string& hodnota);

// The folder itself, made when missing (its parent must exist); false when it cannot be: an
// empty text, an unmapped drive, a missing parent, a file in its place. Nothing is made
// anywhere else.
bool ZajistiAdresar(const std::string& cesta);

// The output folder without its closing separator, as the message names it: the data directory,
// a backslash added when missing, + "Tabulky".
std::string SlozkaTabulek(const std::string& adresarDat);

// The path set-up: the program directory (os::ApplicationDir), the data directory from qdl.ini
// in it (section "Database", key "Data"), the output folder, made when missing. When the data
// directory is empty or the folder cannot be made, shows "Nelze vytvořit adresář " + the
// folder, leaves TabulkyPripraveny false and answers false; the folder's text is kept for a
// later attempt's message.
bool NastavCesty(TCestyProgramu& cesty);

// A later use of the output folder (a build): true when it exists or can be made now; otherwise
// the same message as the set-up and false.
bool ZajistiTabulky(TCestyProgramu& cesty);
