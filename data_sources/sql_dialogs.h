#pragma once
// The small dialogs of the SQL forest database maintenance, as seams: the window library
// installs its forms; without them each dialog answers as if the user cancelled (the ODD_ID
// choice keeps the offered value). Tests install scripted answers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The key dialog "Zadej LHC" (TFVybLHCID): the two edits, edited in place. True after "OK",
// which the dialog gives only when both edits, trimmed, read as whole numbers.
struct TVybLHCIDUdaje {
    std::string ELHC_KOD;
    std::string ELHC_KOD_ID;
};
class IVybLHCID {
public:
    virtual ~IVybLHCID() = default;
    virtual bool ShowModal(TVybLHCIDUdaje& udaje) = 0;
};

// "Ukončení transakce" (TFUkonTrans): true for "ANO - provést definitivně změny".
class IUkonTrans {
public:
    virtual ~IUkonTrans() = default;
    virtual bool ShowModal() = 0;
};

// "Výběr ODD_ID" (TFVyODDID): the compartment number, the ODD_ID values the target holds for it
// and the offered value; the whole number the user leaves in EODD_IDNove, as text.
class IVyODDID {
public:
    virtual ~IVyODDID() = default;
    virtual std::string ShowModal(int odd, const std::vector<int>& oddIds, const std::string& nabidka) = 0;
};

// Each installs its dialog (not owned; nullptr restores the stand-in) and returns the previous one.
IVybLHCID* SetVybLHCID(IVybLHCID* dialog);
IUkonTrans* SetUkonTrans(IUkonTrans* dialog);
IVyODDID* SetVyODDID(IVyODDID* dialog);
IVybLHCID& VybLHCID();
IUkonTrans& UkonTrans();
IVyODDID& VyODDID();

// The text of a key edit without surrounding blanks, when it reads as a whole number.
std::optional<int> CeleCisloZEditu(const std::string& text);

// Shows the key dialog with `kod` and `id` in its edits until the user cancels (nothing) or
// `prijmout` takes the entered key (it shows its own message when it refuses one).
struct TKlicLHC {
    int kod = 0;
    int id = 0;
};
std::optional<TKlicLHC> ZadejKlicLHC(int kod, int id, const std::function<bool(const TKlicLHC&)>& prijmout);
// "LHC_KOD \"<kod>\", LHC_KOD_ID \"<id>\"" of the messages about a unit key.
std::string TextKliceLHC(const TKlicLHC& k);
