/*
 * Maps a question record onto a modal dialog and the dialog's two results back onto an answer
 * record, and registers that mapping as the answering callback.
 */
#include "forest_model/forms/question_dialog.h"

#include "data_sources/forms/dotaz_forms.h"

TOdpovedDotazu OdpovedDialogem(const TDotaz& dotaz) {
    TdotazF1 dialog;
    dialog.SetCaption(dotaz.Titulek);
    dialog.Label1->SetCaption(dotaz.Radek1);
    dialog.Label2->SetCaption(dotaz.Radek2);
    dialog.Label3->SetCaption(dotaz.Radek3);
    dialog.ButAnoVsem->setVisible(dotaz.AnoVsem);
    dialog.ButNeVsem->setVisible(dotaz.NeVsem);
    // The starting focus has to be set before ShowModal blocks.
    dialog.SetActiveControl(dotaz.FokusAno ? static_cast<QWidget*>(dialog.OKBtn) : dialog.CancelBtn);
    dialog.ShowModal();
    return {dialog.Odpoved, dialog.ProVsechny};
}

void PouzijDialogDotazu() { NastavOdpovidacDotazu(&OdpovedDialogem); }
