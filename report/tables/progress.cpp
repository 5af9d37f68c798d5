#include "report/tables/progress.h"

#include "report/shell/report_state.h"

namespace {
THlaska1* instalovane = nullptr;
}

void THlaska1BezOkna::Show() {
    Zrusit = false;
    Visible = true;
}

void THlaska1BezOkna::Close() {
    Visible = false;
    Text.clear();
}

void THlaska1BezOkna::SetText(const std::string& text) {
    Text = text;
    Texty.push_back(text);
}

void THlaska1BezOkna::BitBtn1Click() { Zrusit = true; }

THlaska1BezOkna& FHlaska1BezOkna() {
    static THlaska1BezOkna okno;
    return okno;
}

THlaska1& FHlaska1() { return instalovane ? *instalovane : FHlaska1BezOkna(); }

THlaska1* SetFHlaska1(THlaska1* okno) {
    THlaska1* predchozi = instalovane;
    instalovane = okno;
    return predchozi;
}
