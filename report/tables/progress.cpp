/*
 * Gives access to the progress window and the Word wait window through FHlaska1 and FInfo, which
 * return the installed window or, while none is installed, a headless one made on first use. The
 * headless ones hold their state in plain fields, and their logs Texty keep growing, since neither
 * Show nor Close empties them. Their button handlers only raise a flag, Zrusit or ZapisPrerusen,
 * and close nothing.
 */
#include "report/tables/progress.h"

#include "report/shell/report_state.h"

bool ZapisPrerusen = false;

namespace {
THlaska1* instalovane = nullptr;
TInfo* instalovaneInfo = nullptr;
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

// The caller can pass the returned pointer back later to undo the installation.
THlaska1* SetFHlaska1(THlaska1* okno) {
    THlaska1* predchozi = instalovane;
    instalovane = okno;
    return predchozi;
}

void TInfoBezOkna::Show() {
    ZapisPrerusen = false;
    Label1.clear();
    Label2.clear();
    Label4.clear();
    Visible = true;
    ++Pocet;
}

void TInfoBezOkna::SetLabel1(const std::string& text) {
    Label1 = text;
    Texty.push_back(text);
}

void TInfoBezOkna::SetLabel2(const std::string& text) {
    Label2 = text;
    Texty.push_back(text);
}

void TInfoBezOkna::Close() { Visible = false; }

void TInfoBezOkna::BitBtn1Click() {
    ZapisPrerusen = true;
    Label4 = kZapisBudeUkoncen;
}

TInfoBezOkna& FInfoBezOkna() {
    static TInfoBezOkna okno;
    return okno;
}

TInfo& FInfo() { return instalovaneInfo ? *instalovaneInfo : FInfoBezOkna(); }

TInfo* SetFInfo(TInfo* okno) {
    TInfo* predchozi = instalovaneInfo;
    instalovaneInfo = okno;
    return predchozi;
}
