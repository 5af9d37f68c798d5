/*
 * Runs one print job around a drawing callback: it checks the printer, runs the set-up, shows the
 * notice and then draws. The document begins only when the callback first asks for Platno, so a
 * job that draws nothing on paper opens none.
 */
#include "shared_routines/canvas_report/print_job.h"

#include <exception>

#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

namespace sestavy {

gfx::TCanvas& TUlohaTisku::Platno() {
    if (!zahajena_) {
        tiskarna_.BeginDoc();
        zahajena_ = true;
    }
    return tiskarna_.Canvas();
}

void TUlohaTisku::Zrus() {
    if (zahajena_ && tiskarna_.Printing()) tiskarna_.Abort();
    // Lets a later Platno begin a new document.
    zahajena_ = false;
}

bool Tiskni(gfx::TPrinterOrientation Orientace, THlaseniTisku* Hlaseni, const std::function<void(TUlohaTisku&)>& Kresli,
            const std::function<bool()>& Nastaveni, const std::string& Titul) {
    gfx::TPrinter& tiskarna = gfx::Printer();
    if (tiskarna.Printing()) {
        ui::ShowMessage("Tiskárna je zaneprázdněna !");
        return false;
    }
    // Runs before the printer's state is remembered, so an orientation chosen here is the one put
    // back at the end, and a refusal leaves nothing to undo.
    if (Nastaveni && !Nastaveni()) return false;
    if (Hlaseni) Hlaseni->Ukaz();
    ui::ProcessMessages();
    // However the job ends: the notice closed, the orientation and title back, a begun document
    // aborted unless it was ended.
    struct TUklid {
        THlaseniTisku* hlaseni;
        gfx::TPrinter& tiskarna;
        gfx::TPrinterOrientation puvodni;
        std::string titul;
        TUlohaTisku uloha;
        ~TUklid() {
            if (uloha.Zahajena() && tiskarna.Printing()) tiskarna.Abort();
            tiskarna.Orientation = puvodni;
            tiskarna.Title = titul;
            if (hlaseni) hlaseni->Zavri();
        }
    } uklid{Hlaseni, tiskarna, tiskarna.Orientation, tiskarna.Title, TUlohaTisku(tiskarna)};
    tiskarna.Orientation = Orientace;
    if (!Titul.empty()) tiskarna.Title = Titul;
    try {
        Kresli(uklid.uloha);
        if (uklid.uloha.Zahajena()) tiskarna.EndDoc();
        return true;
    } catch (const rtl::EProgramExit&) {
        // Passed on to the caller instead of ending as a message; uklid still cleans up on the way
        // out.
        throw;
    } catch (const std::exception& e) {
        // Aborted before the message, because uklid's destructor runs only after ShowMessage has
        // returned.
        if (uklid.uloha.Zahajena() && tiskarna.Printing()) tiskarna.Abort();
        ui::ShowMessage(e.what());
    }
    return false;
}

}  // namespace sestavy
