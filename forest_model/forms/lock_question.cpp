/*
 * Shows three lines of text in a modal dialog and returns the answer the dialog leaves behind, and
 * registers that function as the callback through which the take-over question is asked.
 */
#include "forest_model/forms/lock_question.h"

#include "data_sources/forms/dotaz_forms.h"
#include "forest_model/element_files.h"

bool OtazkaPrevzetiDialogem(const std::string& radek1, const std::string& radek2, const std::string& radek3) {
    TdotazF1 dotaz;
    // Wide enough for a long path in the first line.
    dotaz.move(10, dotaz.y());
    dotaz.SetClientSize(620, dotaz.ClientHeight());
    dotaz.Label1->SetCaption(radek1);
    dotaz.Label2->SetCaption(radek2);
    dotaz.Label3->SetCaption(radek3);
    dotaz.ShowModal();
    return dotaz.Odpoved;
}

void PouzijDialogPrevzetiZamku() { SetOtazkaPrevzeti(&OtazkaPrevzetiDialogem); }
