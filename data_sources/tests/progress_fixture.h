#pragma once
// A progress edit that records every text the loaders show in it.
#include <string>
#include <vector>

#include "shared_routines/shared_utils.h"

class TZaznamPrubehu : public TPrubehEdit {
public:
    void SetText(const std::string& text) override { radky.push_back(text); }
    bool Showing() const override { return false; }
    void Repaint() override {}
    std::vector<std::string> radky;
};
