/*
 * Shows the progress of a listing in a gauge form owned by the window object; PripojOknoPrubehu
 * installs the factory that makes one, and destroying the object closes the form.
 */
#include "data_sources/forms/progress_window.h"

#include "framework/forms/small_forms.h"

TOknoPrubehuGauge::TOknoPrubehuGauge() : form_(std::make_unique<TF_gaugeForm>()) {}

TOknoPrubehuGauge::~TOknoPrubehuGauge() { form_->Close(); }

void TOknoPrubehuGauge::Zobraz(const std::string& titulek, int maximum) {
    form_->SetCaption(titulek);
    form_->SetMaxValue(maximum);
    form_->Show();
}

void TOknoPrubehuGauge::NastavPrubeh(int pozice) { form_->SetProgress(pozice); }

void TOknoPrubehuGauge::Umisti(int left, int top) { form_->move(left, top); }

void PripojOknoPrubehu() {
    OknoPrubehu() = [] { return std::make_unique<TOknoPrubehuGauge>(); };
}
