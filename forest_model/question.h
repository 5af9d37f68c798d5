#pragma once
// The forest model's one yes/no question, in the shape of the system's question dialog: a
// caption, three lines, "Ano" and "Ne", and optionally "Ano všem" and "Ne všem" for an answer
// that holds for every further case. The forms library answers it with the dialog
// (PouzijDialogDotazu); until then it goes to the UI services as a yes/no box. Tests answer from
// a script with TSkriptovaneDotazy and read back what was asked.
//
//   TDotaz dotaz{"Dotaz na změnu .", "Má se změnit?", "Původní hodnota  :x", "Vypočtená hodnota:y"};
//   dotaz.AnoVsem = true;
//   dotaz.FokusAno = true;
//   const TOdpovedDotazu odpoved = PolozDotaz(dotaz);
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct TDotaz {
    std::string Titulek;
    std::string Radek1, Radek2, Radek3;
    bool AnoVsem = false;   // "Ano všem" is offered
    bool NeVsem = false;    // "Ne všem" is offered
    bool FokusAno = false;  // "Ano" has the focus, else "Ne"
};

struct TOdpovedDotazu {
    bool Ano = false;         // "Ano" or "Ano všem"; closing the dialog answers no
    bool ProVsechny = false;  // "Ano všem" or "Ne všem"
    bool operator==(const TOdpovedDotazu&) const = default;
};

using TOdpovidacDotazu = std::function<TOdpovedDotazu(const TDotaz&)>;

// Installs the answerer and returns the one before; an empty one restores the yes/no box.
TOdpovidacDotazu NastavOdpovidacDotazu(TOdpovidacDotazu odpovidac);
// Asks and waits for the answer.
TOdpovedDotazu PolozDotaz(const TDotaz& dotaz);

// For tests: answers from a queue (the focused button when it is empty) and records every
// question asked. Installs itself for its lifetime.
class TSkriptovaneDotazy {
public:
    TSkriptovaneDotazy();
    ~TSkriptovaneDotazy();
    TSkriptovaneDotazy(const TSkriptovaneDotazy&) = delete;
    TSkriptovaneDotazy& operator=(const TSkriptovaneDotazy&) = delete;

    void Odpovez(bool ano, bool proVsechny = false) { odpovedi.push_back({ano, proVsechny}); }

    std::deque<TOdpovedDotazu> odpovedi;
    std::vector<TDotaz> polozene;

private:
    TOdpovidacDotazu predchozi_;
};
