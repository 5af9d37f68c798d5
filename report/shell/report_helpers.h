#pragma once
// Small helpers of the report program that its computation, viewers, list reports and document
// writers share.
#include <string>

#include "platform/ui/service/open_windows.h"

class TPorost;

// "Dosud nebyl proveden výpočet !!!" in a message box.
void HlaseniNeprovedenVypocet();
// Fills NazvyKategorii (made on first use, else cleared) with the 17 forest-category captions,
// German when Nemecky is set.
void NaplnNazvyKategorii();
// The open-window questions of the register (platform/ui/service/open_windows.h).
using ui::JeFormularOtevren;
using ui::JeNahledOtevren;
// The stand's main category: its categories in their order, each trimmed and lower-cased; the
// first is taken, one beginning with "2" is taken and ends the walk, and with
// VerzeProBrodenvald a "31c" replaces a "31a" or "31b" taken so far. Empty without categories.
void HlavniKategoriePorostu(TPorost* Porost, std::string& Kategorie);
// One of the stand's categories, trimmed, equals Kategorie trimmed (case counts).
bool MaPorostKategorii(const std::string& Kategorie, TPorost* Porost);
// Starts the felling-percentage program, found on the search path: "BELTORT" for a program
// file named DEXABO.EXE, else "BELTOR". Nothing is reported when it cannot be started.
void SpustTezebniProcenta();
// The felling-percentage program's name for a program file name (any folder before it).
std::string ProgramTezebnichProcent(const std::string& cestaProgramu);
