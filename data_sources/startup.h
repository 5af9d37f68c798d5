#pragma once
// Program start of the common library. A program calls one of the two start-ups once, before
// its first form: StartCommonLibrary for a headless program, StartCommonForms (forms/startup_forms.h)
// for one with windows, which calls it too.
#include <memory>
#include <string>

#include "platform/db/session.h"

class TWorld;

// Registers every model class of the framework and of the common library, once, in the order
// the units are initialised: the framework's run-time, geometry and interpreter classes, the
// forest model (its base and cell-property classes first), the query columns, the table-backed
// classes, the code lists (which also connect the unit's code-list container to the forest
// model's look-ups), the device tool, the recent data sources, the list of forest units, the
// map blocks and the cursor rules.
// The registration numbers follow this order, so it must not change.
void RegisterCommonClasses();

// The two Paradox table passwords as the installation sets them: the environment variables
// QUIRA_TABLE_PASSWORD_1 and QUIRA_TABLE_PASSWORD_2, each the built-in default when unset.
db::TTablePasswordSettings TablePasswordsOfInstallation();

// RegisterCommonClasses, then the framework's message transport, the session's table passwords
// and the volume tables of ObjULT/. Message boxes stay on the console services and the lock
// question on its message box. Raises ETabulkaULT, once every other step is done, when a
// volume-table file is missing or bad.
void StartCommonLibrary();

// The running program's own file.
std::string VlastniCestaProgramu();
// The panel program "QUIRAPanel.exe" started from the program directory (never by search), with
// the program's own path as its parameter; when it is not there, one warning-log line instead.
void SpustPanel();
// The information program "Zirpanel.exe" started the same way, its parameter the program's own
// path, a blank and "1".
void SpustInformacniProgram();

// The start of the field notebook's and the recognised stands program's main form: the session's
// net file folder at the program directory ("BDE Chybně nastavená cesta" when it cannot be set),
// then a new world made the program's; the form keeps it.
std::unique_ptr<TWorld> ZacniHlavniFormular();
