// The run's output hooks: the result tables to the spreadsheet form, the side tables' lists to
// the RTF list form.
#include "report/shell/files/sest_rtf.h"
#include "report/shell/files/tab_exc.h"
#include "report/tables/computation.h"

// Forwards the output calls of a TFVypoc run to one of two shared writers and formats nothing
// itself. The Xls table methods go through dexa::FTabExc(), which makes its writer on first use.
// The Rtf methods and UlozRtf use dexa::FSestRTF where it exists and otherwise do nothing. The
// lists share one document, so UlozRtf saves the one built last.
void TFVypoc::XlsTabulka1(const TSeznamKategorii& Kategorie) { dexa::FTabExc().XlsTabulka1(Kategorie); }
void TFVypoc::XlsTezebniUkazatele(const TUkazateleTezby& Ukazatele) { dexa::FTabExc().XlsTezebniUkazatele(Ukazatele); }
void TFVypoc::XlsTabulka2(TTabulka2Data& Data) { dexa::FTabExc().XlsTabulka2(Data); }
void TFVypoc::XlsTabulka5(const TTabulka5& Data) { dexa::FTabExc().XlsTabulka5(Data); }
void TFVypoc::XlsTabulka6(const TSeznamKatastruTab6& Katastry) { dexa::FTabExc().XlsTabulka6(Katastry); }
void TFVypoc::XlsTabulka3(const TUdaje& Data) { dexa::FTabExc().XlsTabulka3(Data); }
void TFVypoc::XlsTabulka4(const TSeznamObmytiKat& Seznam) { dexa::FTabExc().XlsTabulka4(Seznam); }
void TFVypoc::UvolniXls() {
    // Asking first keeps a run without any table from making the writer merely to release it.
    if (dexa::JeFTabExc()) dexa::FTabExc().UvolniXls();
}

void TFVypoc::RtfMelioracniDreviny() {
    if (dexa::FSestRTF) dexa::FSestRTF->RtfMelioracniDreviny();
}
void TFVypoc::RtfOdchylkyTezby(bool VcetneNeumistene) {
    if (dexa::FSestRTF) dexa::FSestRTF->RtfOdchylkyTezby(VcetneNeumistene);
}
void TFVypoc::RtfZalesneni(int Druh) {
    if (dexa::FSestRTF) dexa::FSestRTF->RtfZalesneni(Druh);
}
void TFVypoc::RtfZalesneniPoDrevinach() {
    if (dexa::FSestRTF) dexa::FSestRTF->RtfZalesneniPoDrevinach();
}
void TFVypoc::RtfFenotypoveTridy() {
    if (dexa::FSestRTF) dexa::FSestRTF->RtfFenotypoveTridy();
}
void TFVypoc::RtfVychova40(const std::string& NazevLHC, const std::string& Platnost) {
    if (!dexa::FSestRTF) return;
    // Both texts must be set before the list is built, because its head line is written from them.
    dexa::FSestRTF->NazevLHC = NazevLHC;
    dexa::FSestRTF->Platnost = Platnost;
    dexa::FSestRTF->RtfVychova40();
}
void TFVypoc::UlozRtf(const std::string& Adresar) {
    if (dexa::FSestRTF) dexa::FSestRTF->UlozRtf(Adresar);
}
