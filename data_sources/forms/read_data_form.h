#pragma once
// The data-reading form TFRData of the field notebook and the recognised stands program: a
// progress bar shown while a build runs. Each program derives it with its own data.
#include "data_sources/read_data.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

class TFRData : public ui::TForm, public TPrubehStavby {
public:
    TFRData();
    ~TFRData() override;

    ui::TProgressBar* ProgressBar1;

    // TPrubehStavby: the window shown while a build runs.
    void Zobraz() override;
    void Maximum(int hodnota) override;
    void Pozice(int hodnota) override;
    void Zavri() override;
};
