#pragma once
// TFTabExc: the result tables of the computation as sheets of two workbooks, Tabulky.xlsx
// (stand areas, F1Book1) and Tabulky_skutp.xlsx (actual areas, F1Book2), in AdresarTabulek.
//
// Contract:
// - Each Xls... entry writes its sheet into both books, F1Book1 first, with AktivniSesit set to
//   the book being written (nil after). A writer tells the books apart by the name of
//   AktivniSesit; where they differ only the kind of area does.
// - A sheet is found by its exact name, the last of that name, or added after the last; the
//   sheets thus stand in the order they were first written. It is cleared whole (values,
//   formats, widths) and its font set to "Arial CE" 10 before it is written: a second
//   computation in the same run rewrites the same sheets.
// - XlsTabulka1 and XlsTezebniUkazatele save both books, whole, over the old files (the
//   workbook layer's safe save: a failure raises naming the file and leaves the old one); the
//   others do not save. UvolniXls only hides the form: the books stay for the run.
// - XlsTabulka1 writes Czech captions whatever the report language is; Nemecky and the
//   category captions are back as they were however it ends.
// - Errors are not caught here: they reach the computation.
#include <memory>
#include <string>

#include "platform/sheet/workbook.h"
#include "report/tables/table5_data.h"
#include "report/tables/table7_data.h"

struct TSeznamKategorii;
class TTabulka2Data;
class TUdaje;
struct TSeznamObmytiKat;
struct TSeznamKatastruTab6;

namespace dexa {

// A spreadsheet control of the form: its component name and its workbook.
struct TSesit {
    std::string Name;
    sheet::TWorkbook Book;
};

// The value into the cell; above 0 it gets the format "#0", or "#0" + the user's decimal
// separator + that many zeros (decimals held within 0 .. 10). Values of 0 or below keep the
// default format.
void ZapisCisloSFormatem(sheet::TWorksheet& List, int Radek, int Sloupec, double Hodnota, int Desetin);

class TFTabExc {
public:
    TFTabExc();
    TFTabExc(const TFTabExc&) = delete;
    TFTabExc& operator=(const TFTabExc&) = delete;

    TSesit F1Book1{"F1Book1", {}}, F1Book2{"F1Book2", {}};
    TSesit* AktivniSesit = nullptr;
    bool Visible = false;

    // ---- entry points: both books ----------------------------------------------------------------
    void XlsTabulka1(const TSeznamKategorii& Kategorie);
    void XlsTezebniUkazatele(const TUkazateleTezby& Ukazatele);
    void XlsTabulka2(TTabulka2Data& Data);
    void XlsTabulka3(const TUdaje& Data);
    void XlsTabulka4(const TSeznamObmytiKat& Seznam);
    void XlsTabulka5(const TTabulka5& Data);
    void XlsTabulka6(const TSeznamKatastruTab6& Katastry);
    void UvolniXls() { Visible = false; }

    // ---- helpers on AktivniSesit ---------------------------------------------------------------------
    // The target sheet made the current one (added when missing).
    void XlsVyberList(const std::string& Name);
    void XlsCislo(int Row, int Col, double Value, int Decimals);
    void XlsCislo2(int Row, int Col, double Value) { XlsCislo(Row, Col, Value, 2); }
    // The current sheet of AktivniSesit.
    sheet::TWorksheet& List();
    bool JeSesitPorostnichPloch() const { return AktivniSesit && AktivniSesit->Name == "F1Book1"; }

private:
    // Runs the writer once with each book active.
    template <class Zapis>
    void DoObouSesitu(Zapis zapis);
    // The common start: the sheet chosen, cleared, its font, the unit's code and name.
    sheet::TWorksheet& ZacniList(const std::string& Name);
    // The selection-forest note after the last row, when the unit has selection forest.
    void PoznamkaVyberneho(int Radek);
    void Uloz();
    void ListTabulka1(const TSeznamKategorii& Kategorie);
    void ListTezebniUkazatele(const TUkazateleTezby& Ukazatele);
    void ListTabulka2(TTabulka2Data& Data);
    void ListTabulka3(const TUdaje& Data);
    void ListTabulka4(const TSeznamObmytiKat& Seznam);
    void ListTabulka5(const TTabulka5& Data);
    void ListTabulka6(const TSeznamKatastruTab6& Katastry);
    int list_ = 0;
};

// The form, made on first use and kept for the program's run.
TFTabExc& FTabExc();
// The form was made.
bool JeFTabExc();

}  // namespace dexa
