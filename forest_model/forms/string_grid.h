#pragma once
// TStringGridMuj, the data-entry grid: one set of forest elements below a title row, one element
// a row and one published property a column, as the set's column descriptors say. It draws its
// cells itself (cell colours, a numbered marker, titles and values wrapped and shrunk to fit),
// checks typed values against the column's type and length, writes cells back into the
// elements, and runs the cursor rules on Enter, on leaving a changed cell and on leaving the grid.
// Each column's descriptor is the object of its title cell, each row's element the object of
// its first cell (held by reference number, so a destroyed one reads nil).
#include <cstdint>
#include <memory>
#include <string>

#include "forest_model/cell_properties.h"
#include "forest_model/cursor_rules.h"
#include "forest_model/forest_set.h"
#include "platform/ui/controls.h"

namespace ui {
class TForm;
}

// Platform colours the grid draws with ($00BBGGRR, system colours resolved by the grid).
constexpr TColor clNavy = 0x800000;
constexpr TColor clBtnFace = clSystemColor | 15;

// The colour a stored colour is drawn in: system colours resolved, others as they are.
gfx::TColor BarvaNaObrazovce(TColor barva);

// Draws Text between left and right from top, paragraphs at each "@$&": a paragraph wider than
// the cell (right - left - 1) wraps by words from the left, one that fits is placed left (0),
// right (1) or centred (2). The font shrinks by 1 pt, down to nejmensi (7 pt), while the text
// does not fit; its size and name are restored afterwards. True when the text ended above the
// bottom.
bool KresliZalomenyText(gfx::TCanvas& canvas, const std::string& text, int left, int right, int top, int bottom,
                        int zarovnani, int nejmensi = 7);

class TStringGridMuj : public ui::TStringGrid {
public:
    explicit TStringGridMuj(QWidget* parent);
    ~TStringGridMuj() override;

    // --- Published properties ---
    gfx::TFont TitleFont;
    TColor TitleColor = clBtnFace;
    // Height of the title row; -1 leaves it alone.
    int PrvniRadaHeigth = -1;
    // The set's read-only mode; True without a set. An error shows its step.
    bool GetPouzeCteni() const;
    void SetPouzeCteni(bool value);
    // The set's sharing check; False without a set.
    bool GetKontrolovatSdileni() const;
    void SetKontrolovatSdileni(bool value);
    // The next mouse move scrolls the current row into view.
    bool DrzetRowVOknePoMnozineDoGridu = false;
    // Set by every mouse press and key press in the grid.
    bool VybiraloSe = false;
    // The current row; writing moves to it without running the exit rules.
    int GetLRow() const { return Row(); }
    void SetLRow(int row);

    // --- Fields ---
    // Highlighted cells: 0 none, 1 the current cell, 2 the current row, 3 the current column.
    std::uint8_t ZpusobZvyrazneni = 0;
    // Rows grow until their text fits, and a changed row gets the default height back.
    bool UpravovatVyskuRadku = false;
    // A cell differs from its element after Enter.
    bool BunkaZmenena = false;
    // The receiver of the grid's framework messages, owned by the grid.
    TStringGridMujElement* Posluchac = nullptr;
    // Where the mouse was last pressed.
    int MysX = 0, MysY = 0;
    // Cell selection runs the exit rules (off while LRow is written).
    bool VolatPravidla = true;

    // The set shown (not owned); nil when none.
    TLesniMnozina* GetMnozina() const;
    void SetMnozina(TLesniMnozina* mnozina);
    // The column descriptors, owned by the grid; nil until VytvorSloupce.
    TVlastnostiSloupcuMN* Sloupce() const { return sloupce_.get(); }
    // The descriptor of a shown column, nil outside.
    TVlastnostiSloupcu* SloupecVGridu(int col) const;
    // The element of a data row, nil outside.
    TElement* PrvekRadku(int row) const;
    std::string Name() const { return objectName().toStdString(); }
    // The form the grid is on; nil when none.
    ui::TForm* OwnerForm() const;

    // --- Operations ---
    // Compact look: rows 18, title row 12, single border, own drawing, no fixed columns,
    // titles in "Small Fonts" 7 pt on clBtnFace.
    void NastavVychoziVzhled();
    // Descriptors from the shown set's element class when there are none yet, then
    // UpravSloupce and NactiSloupce.
    virtual void VytvorSloupce();
    // For descendants: called after the descriptors are made.
    virtual void UpravSloupce() {}
    // Shown descriptors numbered in order; their titles, widths and alignments become the columns.
    void NactiSloupce();
    // Rows and cells from the set; the row of the set's current element becomes current.
    void ObnovRadky();
    // Every element gets its cell attributes, then ObnovRadky and a loop turn; no set: one row.
    void ObnovVlastnostiARadky();
    // Every cell's text into its row element's property.
    void ZapisBunkyDoPrvku();
    // Deletes the current row's element (a child kept as deleted where its kind keeps them) and
    // refreshes; the nearest row stays current.
    void SmazAktualniRadek();
    // Scrolls the current row into view.
    void UkazAktualniRadek();
    bool JeZvyraznena(int col, int row) const;
    // Repaints only while no set is shown.
    void Repaint();
    // The key of a column's position: the grid's name, "#" and the column's property.
    std::string KlicPozice(int col) const;

    // --- Handlers ---
    void DrawCell(int col, int row, const gfx::TRect& rect, unsigned state, gfx::TCanvas& canvas) override;
    bool SelectCell(int col, int row) override;
    void SetEditText(int col, int row, const std::string& value) override;
    void KeyDown(int& key, unsigned shift) override;
    void KeyPress(char32_t& key) override;
    void MouseDown(ui::TMouseButton button, unsigned shift, int x, int y) override;
    void MouseMove(unsigned shift, int x, int y) override;
    void DoExit() override;

private:
    void NastavZarovnani(int col, int row);
    TObecnyLesniPrvek* PrvekBunky(int row) const;
    std::string TextVlastnosti(int col, int row) const;
    bool JeAktivni() const;
    bool OdmitnutaHodnota(const TVlastnostiSloupcu* s, const std::string& value) const;
    void PrepniBarvuPolicka();
    void PohybPoEntru();
    void KresliBunku(int col, int row, gfx::TRect rect, gfx::TCanvas& canvas);
    std::int32_t mnozina_ = 0;
    std::unique_ptr<TVlastnostiSloupcuMN> sloupce_;
    std::unique_ptr<TStringGridMujElement> posluchac_;
};

// Moves the focus to a target "<control>#<property>" of the form: the first windowed control of
// the form whose name matches the control name in upper case; a grid also moves to the last row
// of its set's current element and to the column of the property; a combo box drops its list
// when asked. Then the stopwatch's time is shown.
void NastavFokusKontrole(ui::TForm* form, const std::string& cil, bool rozbalit);
