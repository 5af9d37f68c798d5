#pragma once
#include <string>
// The take-over question of a kept set's sharing lock, asked with the system's question dialog.

// The three lines in the dialog; true when the user answers "Ano".
bool OtazkaPrevzetiDialogem(const std::string& radek1, const std::string& radek2, const std::string& radek3);
// Makes the sharing lock ask with the dialog; the programs call it at start.
void PouzijDialogPrevzetiZamku();
