#pragma once
// The notebook's preview and print engine behind its window TFSestCanvas: one sheet per page,
// drawn by the page head and body (the printed form, notebook_form.cpp), which move the query's
// record pointer on themselves. A pagination pass records where every sheet starts; showing a
// sheet moves the query there and draws it on a new page picture; printing replays from the
// first record, drawing the sheets before the range on a bitmap so that the pointer reaches the
// first printed sheet as in a full run. The empty form prints a number of copies.
//
// The engine keeps the page lists and the page picture as data; the window shows them (the
// virtual members), so that everything here runs without a window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "notebook/page_metrics.h"
#include "platform/db/query.h"
#include "platform/gfx/canvas.h"

namespace gfx {
class TPrinter;
}

namespace trisvan {

// The page index: the page's number from 1 and the query's number of its first record.
struct TStrankaZapisniku {
    int Cislo = 0;
    int Zaznam = 0;
};

// A list of page numbers with its selection (-1: none), as a drop-down list holds them.
struct TSeznamStranek {
    std::vector<std::string> Polozky;
    int Index = -1;
    int Pocet() const { return static_cast<int>(Polozky.size()); }
    // "1" to "pocet"; nothing selected.
    void Napln(int pocet);
    // An index outside the list selects nothing.
    void Vyber(int i);
    std::string Text() const { return Index >= 0 ? Polozky[static_cast<std::size_t>(Index)] : std::string(); }
};

class TNahledZapisniku {
public:
    using TKresleni = std::function<void(gfx::TCanvas&)>;

    TNahledZapisniku();
    virtual ~TNahledZapisniku();
    TNahledZapisniku(const TNahledZapisniku&) = delete;
    TNahledZapisniku& operator=(const TNahledZapisniku&) = delete;

    // The notebook table's records, read by the page head and body.
    db::TQuery Query1;
    std::unique_ptr<TOMira> Mira;
    std::string Klic;               // the key the window was opened under
    bool NaSirku = true;            // both uses print on lying sheets
    std::vector<TStrankaZapisniku> Stranky;
    int CisloStranky = 0;           // the page shown, from 1
    int IndexStranky = 0;           // the same from 0
    int PrvniCisloStranky = 1;
    bool KonecZaznamu = false;      // set by the page body when the query has ended
    TKresleni OnHlavicka, OnTelo;
    // The page choice of the preview and the first and last page to print.
    TSeznamStranek VyberStranky, TiskOd, TiskDo;

    // The printed form (notebook_form.cpp), in the variant of the program's BSL flag at each
    // drawing. The empty form; the filled page head (the form and the current record's stand);
    // the filled page body (up to three records from the current one, the query moved on past
    // them, KonecZaznamu set at its end).
    void KresliFormular(gfx::TCanvas& Canvas);
    void HlavickaStranky(gfx::TCanvas& Canvas);
    void TeloStranky(gfx::TCanvas& Canvas);

    // The pagination pass over the open query (both drawings set); fills the three lists and
    // selects the first page and the whole range.
    void Strankuj();
    // Draws the page at IndexStranky (the first record when there is no page) on a new page
    // picture and shows it. Does nothing while any preview is drawing a page.
    void ZobrazStranku();
    // The selected page of VyberStranky is shown; nothing without pages.
    void CBStrankaChange();
    // "SBFirst", "SBPrior", "SBNext", "SBLast": moves the selection within the list, then
    // CBStrankaChange.
    void SBOnClick(const std::string& Jmeno);
    // The printer set-up, then the print of the chosen pages or of the empty form's copies;
    // nothing when the set-up is cancelled.
    void BBTiskClick();
    void BBTiskFormular();
    // The prints themselves on gfx::Printer(): a busy printer gives its message and prints
    // nothing; an error aborts the job (no file is left) and shows its message; the printer's
    // orientation comes back and the notice closes in every case.
    void TiskSestavy();
    void TiskFormulare();

    // Sets Klic and enters the window in the register of open windows as a TFSestCanvas; it
    // leaves when freed.
    void NastavKlic(const std::string& klic);

    // What the window shows; without one the engine's own.
    // The canvas of the current page picture.
    virtual gfx::TCanvas& PictureCanvas();
    // Replaces the page picture by a new, empty sheet (12 x 8.5 in lying, at the screen's
    // resolution).
    virtual void NovyObraz();
    virtual void ZobrazObraz(bool on) { obrazViditelny_ = on; }
    bool ObrazViditelny() const { return obrazViditelny_; }
    // The three lists changed (the window copies them into its controls).
    virtual void SeznamyZmeneny() {}
    // The text of "Počet listů k tisku".
    virtual std::string TextPoctuListu() const { return PocetListu; }
    std::string PocetListu = "1";
    virtual void UkazOznameniTisku() {}
    virtual void ZavriOznameniTisku() {}

private:
    void KresliStranku(gfx::TCanvas& Canvas);
    void ZaznamDoBloku(gfx::TCanvas& Canvas, const std::vector<double>& hrany);
    // The notice, the lying orientation and the error handling around one print.
    void Tiskni(const std::function<void(gfx::TPrinter&)>& tisk);
    std::unique_ptr<gfx::TCanvas> obraz_;
    bool obrazViditelny_ = false;
};

}  // namespace trisvan
