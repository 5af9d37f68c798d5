#pragma once
// Preparing Paradox data for reading where the user may not write: the write test of a place,
// the removal of the database engine's stale lock files, and the read-only set-up of a
// database connection.
#include <string>
#include <vector>

namespace db {
class TDatabase;
}

// Whether a file can be written at Misto: the test file is Misto followed directly by
// "testZapi.pok", so a caller that means a directory passes it with its trailing separator.
// The test file never stays; every failure answers false.
bool LzeZapisovat(const std::string& misto);

// The three directories whose "Pdoxusrs.lck" and "Paradox.lck" go: the directory, the text up
// to its last "\" or "/" followed by "\PHS", and the programs' "ciselnik".
std::vector<std::string> AdresareZamkuParadoxu(const std::string& adresar);
// Deletes those lock files where they are provably stale: only when an exclusive lock on the
// file is granted at once, so no program holds it. A file in use stays, with a line in the
// warning log; a missing or undeletable file is passed over.
void SmazZamkyParadoxu(const std::string& adresar);

// Opens the connection (already named and given its path) read-only, driver "Standard", no
// login prompt; where its directory cannot be written, marks the directory read-only for the
// connection ("PARADOX.DRO"), so nothing is ever written there. A failure to reopen reaches
// the caller; the directory lock is guarded.
void NastavDatabaziJenProCteni(db::TDatabase& databaze);
