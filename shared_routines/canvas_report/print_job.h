#pragma once
// One print job on gfx::Printer(), the same for every printed page of the programs: the busy
// printer refused with "Tiskárna je zaneprázdněna !", the set-up (a cancel prints nothing and
// says nothing), the printing notice shown and always closed, the orientation set for the job
// and restored after it, the document begun, drawn and ended; a failure aborts the job and
// shows its message, a program exit aborts it and passes through.
#include <functional>
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/gfx/printer.h"

namespace sestavy {

// The printing notice; the window library gives the one of its form (TFHlTisk).
class THlaseniTisku {
public:
    virtual ~THlaseniTisku() = default;
    virtual void Ukaz() = 0;
    virtual void Zavri() = 0;
};

// The open job as its drawing sees it. The document is begun when the first page's canvas is
// asked for, so a drawing that prints nothing leaves no document.
class TUlohaTisku {
public:
    explicit TUlohaTisku(gfx::TPrinter& Tiskarna) : tiskarna_(Tiskarna) {}
    // The printer's canvas, the document begun when not yet.
    gfx::TCanvas& Platno();
    // The next sheet of a begun document.
    void NovaStranka() { tiskarna_.NewPage(); }
    // The begun document thrown away (a drawing that finds it must not print); the job then
    // ends without one.
    void Zrus();
    bool Zahajena() const { return zahajena_; }

private:
    gfx::TPrinter& tiskarna_;
    bool zahajena_ = false;
};

// The job in the orientation given, with the notice (nullptr: none) and, when Nastaveni is
// given, that set-up first (false: cancelled). True when the drawing ran to its end and the
// document (if any) ended. Titul names the document (a PDF's title) for this job only.
bool Tiskni(gfx::TPrinterOrientation Orientace, THlaseniTisku* Hlaseni, const std::function<void(TUlohaTisku&)>& Kresli,
            const std::function<bool()>& Nastaveni = {}, const std::string& Titul = {});

}  // namespace sestavy
