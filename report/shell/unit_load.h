#pragma once
// Loading the report program's forest unit when its main window is first shown.
#include <string>

class TLesniCelek;

// Loads the unit into LesniCelek: the source chosen as for an empty directory, the code tables
// handed over, the management-set code lists opened, the head read; KodLHC, NazevLHC,
// PlatnostOd, PlatnostDo and JeOsnova filled. With nothing chosen it shows "Nebyla vybrána
// žádná databáze." and asks the program to end. Unreadable validity years are replaced (the
// current year, from-year + 9) and shown in one message.
void NactiLesniCelek();

// LesniCelek; when there is none, a new unit that chooses its data source in AdresarDat.
TLesniCelek& ZalozLesniCelek();

// The year of a stored validity text: the last four characters once every blank is gone;
// false when they are no integer.
bool RokPlatnosti(const std::string& text, int& rok);

// Frees the unit LesniCelek holds (the program's end, a test's fresh start).
void UvolniLesniCelek();
