#pragma once
// The report program's code lists of the management-set data: five lists from model files of
// the management-set directory (OtevriCiselnikyPhs), the rest from the management-set tables of
// the newer taxation data module (NactiHospodarskeSoubory), into the unit's code-list container.
#include <string>

namespace db {
class TTable;
}
class TCiselQuira;
class TDunvaRSHMN;
class TMZDHospSoubMN;
class TOvr98;

// Frees the container's management-set cells, forest-type columns, category rows, special
// conditions and management sets, and puts in their places what "HsPhs.Qrm", "LTPhs.Qrm",
// "DrKtgPhs.Qrm", "SpecPPhs.Qrm" and "CisHsPhs.Qrm" of the directory hold, each added as a child.
// A missing or unreadable file leaves its place empty (with NactiPrvekZeSouboru's message when
// hlasitChybejici); the others are still read.
void OtevriCiselnikyPhs(TCiselQuira& ciselnik, const std::string& adresar, bool hlasitChybejici);

// Reads, each table from its first row to its end (a table the module keeps open stays open):
// the forest managers (OLH.DB) into an empty set; the management sets (TAB_HS.DB, given
// SEST_DTO when it lacks it) only when the container has none, so that "CisHsPhs.Qrm" with sets
// wins; always the MZD rows (MEL_DREV.DB, split into one element per species and forest type),
// the specially protected areas (CisSCHU.db, with "Není SCHU" of code 0 when no row has it) and
// organisation levels 1 and 2; where their files are there, level 3 (ORGUR3.DB), the thinning
// percentages (probir.DB) and the guideline rows (DunvaRSH.DB). A failure of the optional
// level 3 and thinning tables is passed over, leaving what they gave; any other raises,
// leaving the lists filled so far.
void NactiHospodarskeSoubory(TCiselQuira& ciselnik, TOvr98& modul);

// The management-set directory: the newer taxation source's parent + "PHS" (the report state
// keeps the program's own in the global AdresarPHS).
std::string AdresarPHSModulu(const TOvr98& modul);

// The guideline rows of the closed table into the set; the table is closed again at the end.
void NactiRadkyRSH(TDunvaRSHMN* mnozina, db::TTable& tabulka);

// Each row, from the last, becomes one element per species of DR_ZKR and forest type of
// LT_SLT (lists joined by "$"; an empty list counts as one empty item), named
// "<row name>_<species>_<forest type>"; the row itself is freed.
void RozlozMZDNaPrvky(TMZDHospSoubMN* mnozina);

// Trimmed, runs of blanks made one, each blank replaced by the separator.
std::string NahradMezery(const std::string& text, const std::string& oddelovac);
// Every occurrence of the character replaced.
std::string NahradZnak(char znak, const std::string& text, const std::string& nahrada);
