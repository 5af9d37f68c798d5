/*
 * Builds a fixed dialog with one progress bar and turns the progress calls of a running build into
 * showing, scaling, moving and closing it.
 */
#include "data_sources/forms/read_data_form.h"

TFRData::TFRData() {
    SetName("FRData");
    SetCaption("Čtení dat");
    SetClientSize(404, 78);
    SetBorderStyle(ui::TBorderStyle::bsDialog, false);
    ProgressBar1 = Add<ui::TProgressBar>("ProgressBar1");
    ui::SetBounds(ProgressBar1, 16, 28, 372, 20);
}

TFRData::~TFRData() = default;

void TFRData::Zobraz() { Show(); }
void TFRData::Maximum(int hodnota) { ProgressBar1->setMaximum(hodnota); }
void TFRData::Pozice(int hodnota) { ProgressBar1->SetPosition(hodnota); }
void TFRData::Zavri() { Close(); }
