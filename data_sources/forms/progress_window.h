#pragma once
// The progress window of a long listing (loading_dispatch.h) as the gauge form.
#include <memory>

#include "data_sources/loading_dispatch.h"

class TF_gaugeForm;

class TOknoPrubehuGauge : public TOknoPrubehu {
public:
    TOknoPrubehuGauge();
    // Closes and frees the form.
    ~TOknoPrubehuGauge() override;
    void Zobraz(const std::string& titulek, int maximum) override;
    void NastavPrubeh(int pozice) override;
    void Umisti(int left, int top) override;
    TF_gaugeForm& Formular() { return *form_; }

private:
    std::unique_ptr<TF_gaugeForm> form_;
};

// Makes the listings show their progress in the gauge form.
void PripojOknoPrubehu();
