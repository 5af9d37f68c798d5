/*
 * Shows a forest set as an editable table and carries edits back into its elements. Descriptors
 * hang on the title cells and elements on the first column as reference numbers, which the methods
 * resolve again at each use instead of keeping pointers. Columns have to be loaded before rows,
 * because a cell is filled only under a column with a descriptor. Typed text goes through
 * SetEditText into the cell, and from there into the element on Enter, on moving off a changed
 * cell or on leaving the grid. On Enter the cursor rules name a target, and the focus routine at
 * the end moves there.
 */
#include "forest_model/forms/string_grid.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollArea>
#include <QTabBar>

#include <algorithm>
#include <vector>

#include "data_sources/forms/canvas_text.h"
#include "data_sources/stopwatch.h"
#include "forest_model/deleted_children.h"
#include "framework/core/properties.h"
#include "framework/util/text_utils.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/service/ui_service.h"
#include "shared_routines/shared_utils.h"

// A system colour is recognised by its clSystemColor bits and chosen by its low byte: clBtnFace is
// clSystemColor | 15 and takes case 15. An index without a case becomes the window colour. Other
// values keep just their 24 colour bits, so clNavy stays 0x800000.
gfx::TColor BarvaNaObrazovce(TColor barva) {
    if ((barva & clSystemColor) != clSystemColor) return static_cast<gfx::TColor>(barva) & 0xFFFFFF;
    switch (barva & 0xFF) {
        case 15: return gfx::clBtnFace;
        case 22: return gfx::RGB(227, 227, 227);  // 3D light
        case 24: return gfx::clInfoBk;
        default: return gfx::clWindow;
    }
}

namespace {

constexpr const char* kOddelovacOdstavcu = "@$&";
constexpr int kNejmensiNadpis = 5;

// Gives one piece more than there are separators, so empty text yields one empty paragraph and
// still takes up a line. For "a@$&b" the separator is found at 1, the search resumes at 4, and the
// pieces are "a" and "b".
std::vector<std::string> Odstavce(const std::string& text) {
    std::vector<std::string> odstavce;
    std::string::size_type od = 0;
    for (;;) {
        const auto pos = text.find(kOddelovacOdstavcu, od);
        odstavce.push_back(text.substr(od, pos == std::string::npos ? std::string::npos : pos - od));
        if (pos == std::string::npos) return odstavce;
        // The step must equal the length of kOddelovacOdstavcu.
        od = pos + 3;
    }
}

struct TRozlozeni {
    bool nadDnem = true;          // the text ended above the bottom
    bool posledniSirsi = false;   // the last paragraph is wider than the cell
};

// Lays the paragraphs out from the top, drawing them when asked.
TRozlozeni RozlozText(gfx::TCanvas& c, const std::string& text, int left, int right, int top, int bottom,
                      int zarovnani, bool kreslit) {
    const int sirka = right - left - 1;
    const int vyska = c.TextHeight("Áy");
    int y = top;
    TRozlozeni r;
    for (const std::string& odstavec : Odstavce(text)) {
        const bool sirsi = c.TextWidth(odstavec) > sirka;
        // Overwritten by each paragraph, so only the last one counts in Vejde. An earlier
        // paragraph that has to wrap does not make the font shrink by itself.
        r.posledniSirsi = sirsi;
        if (!sirsi) {
            if (kreslit) {
                if (zarovnani == 1) TextVpravo(c, right, y, odstavec);
                else if (zarovnani == 2) TextNaStred(c, left, right, odstavec, y);
                else c.TextOut(left, y, odstavec);
            }
            y += vyska;
            continue;
        }
        std::string radek;
        std::string::size_type od = 0;
        bool konec = false;
        while (!konec) {
            const auto mezera = odstavec.find(' ', od);
            const std::string slovo = odstavec.substr(od, mezera == std::string::npos ? std::string::npos : mezera - od);
            konec = mezera == std::string::npos;
            // After the last word mezera is npos and this wraps round to 0, which does no harm
            // because konec already ends the loop.
            od = mezera + 1;
            const std::string delsi = radek.empty() ? slovo : radek + " " + slovo;
            // The first word of a line is taken even when it is wider than the cell. Without that
            // exception a long word would push out an empty line before it; as it is, the word
            // simply runs past the right edge.
            if (radek.empty() || c.TextWidth(delsi) <= sirka) {
                radek = delsi;
                continue;
            }
            if (kreslit) c.TextOut(left, y, radek);
            y += vyska;
            radek = slovo;
            // Once y has passed the bottom the word waiting in radek is dropped, and the check
            // after the loop keeps it from being drawn. A line that starts at or above the bottom
            // is still drawn, even if its lower part is below it.
            if (y > bottom) break;
        }
        if (y <= bottom) {
            if (kreslit) c.TextOut(left, y, radek);
            y += vyska;
        }
    }
    r.nadDnem = y <= bottom;
    return r;
}

bool Vejde(const TRozlozeni& r) { return r.nadDnem && !r.posledniSirsi; }

// Rounds to the nearest pixel, halves to even: 0.2 of 18 is 3.6 and gives 4, 0.8 of 18 is 14.4 and
// gives 14.
int Procenta(int delka, double podil) { return rtl::RoundHalfEvenToInt(delka * podil); }

}  // namespace

// Measures without drawing until the text fits, then draws once at the size reached. From 10 pt
// with a limit of 7 it tries 10, 9 and 8 and then draws at 7 whether or not that fits. The result
// speaks of height alone: a last paragraph still too wide at the smallest size can return true. A
// font already at or below the limit is not shrunk.
bool KresliZalomenyText(gfx::TCanvas& canvas, const std::string& text, int left, int right, int top, int bottom,
                        int zarovnani, int nejmensi) {
    const int velikost = canvas.Font.Size();
    const std::string jmeno = canvas.Font.Name;
    while (canvas.Font.Size() > nejmensi &&
           !Vejde(RozlozText(canvas, text, left, right, top, bottom, zarovnani, false)))
        canvas.Font.SetSize(canvas.Font.Size() - 1);
    const bool nadDnem = RozlozText(canvas, text, left, right, top, bottom, zarovnani, true).nadDnem;
    canvas.Font.SetSize(velikost);
    canvas.Font.Name = jmeno;
    return nadDnem;
}

TStringGridMuj::TStringGridMuj(QWidget* parent)
    : ui::TStringGrid(parent, 1, 1, 0, 1), posluchac_(std::make_unique<TStringGridMujElement>()) {
    // Posluchac is a plain pointer to the object posluchac_ owns. The callback below may capture
    // this because the grid owns the listener that holds it.
    Posluchac = posluchac_.get();
    Posluchac->ObnovFormular = [this] {
        if (QWidget* okno = window()) okno->update();
    };
    gfx::TFont f;
    f.Name = "Arial CE";
    f.SetSize(10);
    f.Style = gfx::fsBold;
    SetFont(f);
    TitleFont.Name = "Small Fonts";
    TitleFont.SetSize(7);
}

TStringGridMuj::~TStringGridMuj() = default;

// Null means no set is shown, and it has to be tested at every use.
TLesniMnozina* TStringGridMuj::GetMnozina() const { return As<TLesniMnozina>(ObjectOfReferenceNumber(mnozina_)); }

void TStringGridMuj::SetMnozina(TLesniMnozina* mnozina) { mnozina_ = ReferenceNumberOf(mnozina); }

TVlastnostiSloupcu* TStringGridMuj::SloupecVGridu(int col) const {
    if (col < 0 || col >= ColCount() || RowCount() < 1) return nullptr;
    return As<TVlastnostiSloupcu>(ObjectOfReferenceNumber(Objects(col, 0)));
}

TElement* TStringGridMuj::PrvekRadku(int row) const {
    // Row 0 must be excluded: its first cell holds the descriptor of the first column, not an
    // element.
    if (row < 1 || row >= RowCount()) return nullptr;
    return As<TElement>(ObjectOfReferenceNumber(Objects(0, row)));
}

TObecnyLesniPrvek* TStringGridMuj::PrvekBunky(int row) const { return As<TObecnyLesniPrvek>(PrvekRadku(row)); }

ui::TForm* TStringGridMuj::OwnerForm() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* form = dynamic_cast<ui::TForm*>(w)) return form;
    return nullptr;
}

// Grid "G" with a column for property "P" gives "G#P". The cursor rules are looked up by this key,
// and NastavFokusKontrole splits targets of the same form at the "#".
std::string TStringGridMuj::KlicPozice(int col) const { return Name() + "#" + VlastnostSloupce(SloupecVGridu(col)); }

// The text of the row element's property shown in the column; the cell's own text where the
// cell shows no property.
std::string TStringGridMuj::TextVlastnosti(int col, int row) const {
    auto* prvek = As<TPersistent>(PrvekRadku(row));
    TVlastnostiSloupcu* s = SloupecVGridu(col);
    if (!prvek || !s) return Cell(col, row);
    return PropertyValueAt(prvek, IndexVlastnosti(s));
}

void TStringGridMuj::NastavVychoziVzhled() {
    SetDefaultRowHeight(18);
    // Only stored here; the row itself gets this height at the next ObnovRadky.
    PrvniRadaHeigth = 12;
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setShowGrid(true);
    DefaultDrawing = false;
    SetEditorMode(true);
    ZpusobZvyrazneni = 0;
    TitleColor = clBtnFace;
    TitleFont = gfx::TFont();
    TitleFont.Name = "Small Fonts";
    TitleFont.SetSize(7);
    SetFixedCols(0);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void TStringGridMuj::VytvorSloupce() {
    // Descriptors are built once. A later call keeps them and just repeats the hook and the
    // loading of columns. With neither descriptors nor a set that knows its element class, the
    // grid stays as it was.
    if (!sloupce_) {
        TLesniMnozina* mnozina = GetMnozina();
        if (!mnozina || !mnozina->TridaPrvku()) return;
        sloupce_.reset(TVlastnostiSloupcuMN::Create1(mnozina->TridaPrvku()));
    }
    UpravSloupce();
    NactiSloupce();
}

void TStringGridMuj::NactiSloupce() {
    if (!sloupce_) return;
    PrecislujSloupce(sloupce_.get());
    std::vector<TVlastnostiSloupcu*> zobrazene;
    for (int i = 0; i < sloupce_->GetCount(); ++i) {
        auto* s = As<TVlastnostiSloupcu>(sloupce_->GetElement(i));
        // A negative order number hides the column. The renumbering above has to come first, as
        // this test reads its result.
        if (s && PoradiSloupce(s) >= 0) zobrazene.push_back(s);
    }
    SetColCount(static_cast<int>(zobrazene.size()));
    for (int c = 0; c < ColCount(); ++c) {
        TVlastnostiSloupcu* s = zobrazene[static_cast<std::size_t>(c)];
        SetCell(c, 0, NadpisSloupce(s));
        SetColWidth(c, SirkaSloupce(s));
        // The descriptor must be attached before NastavZarovnani, which finds the alignment
        // through the title cell's object.
        SetObjects(c, 0, ReferenceNumberOf(s));
        NastavZarovnani(c, 0);
    }
}

void TStringGridMuj::NastavZarovnani(int col, int row) {
    // Qt takes the row first, the reverse of the col, row order used in this class. A cell that
    // has no item yet is left alone.
    QTableWidgetItem* it = item(row, col);
    if (!it) return;
    Qt::Alignment a = Qt::AlignVCenter;
    switch (ZarovnaniSloupce(SloupecVGridu(col))) {
        case 1: a |= Qt::AlignRight; break;
        case 2: a |= Qt::AlignHCenter; break;
        default: a |= Qt::AlignLeft; break;
    }
    it->setTextAlignment(a);
}

void TStringGridMuj::ObnovRadky() {
    TLesniMnozina* mnozina = GetMnozina();
    if (!mnozina) {
        SetRowCount(1);
        return;
    }
    const int pocet = mnozina->GetCount();
    if (RowCount() != pocet + 1) SetRowCount(pocet + 1);
    for (int i = 0; i < pocet; ++i) {
        TElement* prvek = mnozina->GetElement(i);
        // Rows are bound to their elements before any text is compared, since TextVlastnosti reads
        // the property through the row's element.
        if (PrvekRadku(i + 1) != prvek) SetObjects(0, i + 1, ReferenceNumberOf(prvek));
    }
    if (PrvniRadaHeigth != -1) {
        if (RowHeights(0) != PrvniRadaHeigth) SetRowHeights(0, PrvniRadaHeigth);
        // The title row is fixed only when there is a data row below it.
        if (RowCount() > 1) SetFixedRows(1);
    }
    TElement* aktualni = mnozina->GetAktualniPrvek();
    for (int r = 1; r <= pocet; ++r) {
        bool zmenen = false;
        for (int c = 0; c < ColCount(); ++c) {
            if (!PrvekRadku(r) || !SloupecVGridu(c)) continue;
            const std::string text = TextVlastnosti(c, r);
            // Only cells that differ are written, so an untouched row keeps the height it has
            // grown to.
            if (text == Cell(c, r)) continue;
            SetCell(c, r, text);
            NastavZarovnani(c, r);
            zmenen = true;
        }
        // Drawing can only make a row taller. Going back to the default height lets a row shrink
        // after its text became shorter; the next drawing enlarges it again if needed.
        if (zmenen && UpravovatVyskuRadku) SetRowHeights(r, DefaultRowHeight());
        if (aktualni && PrvekRadku(r) == aktualni && Row() != r) SetLRow(r);
    }
    DrzetRowVOknePoMnozineDoGridu = true;
    // Pending events are handled here, so the grid's own handlers can run before this method
    // returns.
    ui::ProcessMessages();
}

void TStringGridMuj::ObnovVlastnostiARadky() {
    TLesniMnozina* mnozina = GetMnozina();
    if (!mnozina) {
        SetRowCount(1);
        return;
    }
    for (int i = 0; i < mnozina->GetCount(); ++i)
        if (auto* prvek = As<TObecnyLesniPrvek>(mnozina->GetElement(i))) ZajistiVlastnosti(prvek);
    ObnovRadky();
    ui::ProcessMessages();
}

// Writes every bound cell, not just the edited one. A property changed elsewhere must therefore be
// brought into the grid with ObnovRadky first, or the older cell text overwrites it.
void TStringGridMuj::ZapisBunkyDoPrvku() {
    if (!GetMnozina()) return;
    for (int r = 1; r < RowCount(); ++r) {
        auto* prvek = As<TPersistent>(PrvekRadku(r));
        if (!prvek) continue;
        for (int c = 0; c < ColCount(); ++c)
            if (TVlastnostiSloupcu* s = SloupecVGridu(c)) SetPropertyValueAt(prvek, IndexVlastnosti(s), Cell(c, r));
    }
}

void TStringGridMuj::SmazAktualniRadek() {
    TLesniMnozina* mnozina = GetMnozina();
    const int radek = Row();
    if (!mnozina || RowCount() <= 1 || radek < 1) return;
    if (TElement* prvek = PrvekRadku(radek)) SmazPrvekMnoziny(*mnozina, prvek);
    ObnovRadky();
    // Deleting row 3 of 4 leaves 3 rows, and min(3, 2) selects row 2. When the last element goes,
    // the title row 0 becomes current.
    SetLRow(std::min(radek, RowCount() - 1));
}

void TStringGridMuj::UkazAktualniRadek() {
    if (!GetMnozina()) return;
    const int radek = Row();
    const int viditelne = VisibleRowCount();
    // Scrolls by the least amount needed. With top row 5 and 10 visible rows, row 15 moves the top
    // to 6, so rows 6 to 15 show; row 3 lies above the view and becomes the top itself.
    if (radek >= TopRow() + viditelne) SetTopRow(radek - viditelne + 1);
    else if (radek < TopRow()) SetTopRow(radek);
}

bool TStringGridMuj::JeZvyraznena(int col, int row) const {
    switch (ZpusobZvyrazneni) {
        case 1: return col == Col() && row == Row();
        case 2: return row == Row();
        case 3: return col == Col();
        default: return false;
    }
}

void TStringGridMuj::Repaint() {
    if (!GetMnozina()) viewport()->update();
}

void TStringGridMuj::SetLRow(int row) {
    // SelectCell reads this flag: while it is off, moving away from a changed cell neither writes
    // back nor runs the exit action. The column is kept, or set to 0 when none is current.
    VolatPravidla = false;
    SetCurrentCell(Col() < 0 ? 0 : Col(), row);
    VolatPravidla = true;
}

bool TStringGridMuj::GetPouzeCteni() const {
    TLesniMnozina* mnozina = GetMnozina();
    return mnozina ? mnozina->PouzeCteni : true;
}

void TStringGridMuj::SetPouzeCteni(bool value) {
    // Holds the number of the step last begun, so the message in the handler tells which call
    // threw; 7, for instance, is the set's own switch to writing.
    int krok = 0;
    try {
        TLesniMnozina* mnozina = GetMnozina();
        if (!mnozina) {
            krok = 1;
            // Without a set the requested value is ignored and editing is turned off.
            if (Options() & ui::goEditing) SetOptions(Options() & ~(ui::goEditing | ui::goAlwaysShowEditor));
            return;
        }
        if (value) {
            krok = 2;
            mnozina->SetPouzeCteni(true);
            krok = 3;
            ui::ProcessMessages();
            krok = 4;
            SetOptions(Options() & ~ui::goEditing);
            krok = 5;
            if (Col() > 1) {
                SetCol(Col() - 1);
                viewport()->update();
            }
            return;
        }
        krok = 6;
        ui::ProcessMessages();
        krok = 7;
        mnozina->SetPouzeCteni(false);
        krok = 8;
        ui::ProcessMessages();
        krok = 9;
        // The set's state is read again, not assumed: editing is enabled only if the set really
        // left read-only mode.
        if (!mnozina->PouzeCteni) SetOptions(Options() | ui::goEditing);
    } catch (...) {
        ui::ShowMessage("Pozor v TStringGridMuj.SetPouzeCteni  " + rtl::IntToStr(krok));
    }
}

bool TStringGridMuj::GetKontrolovatSdileni() const {
    TLesniMnozina* mnozina = GetMnozina();
    return mnozina && mnozina->KontrolovatSdileni;
}

void TStringGridMuj::SetKontrolovatSdileni(bool value) {
    if (TLesniMnozina* mnozina = GetMnozina()) mnozina->KontrolovatSdileni = value;
}

bool TStringGridMuj::JeAktivni() const {
    // While a cell is being edited the focus is in a child widget of the grid, which has to count
    // as the grid being active. The form's active control is the fallback when neither has the
    // focus.
    if (hasFocus() || isAncestorOf(QApplication::focusWidget())) return true;
    ui::TForm* form = OwnerForm();
    return form && form->ActiveControl() == this;
}

void TStringGridMuj::DrawCell(int col, int row, const gfx::TRect& rect, unsigned, gfx::TCanvas& canvas) {
    canvas.Brush.Style = gfx::TBrushStyle::Solid;
    if (row == 0) {
        canvas.Brush.Color = BarvaNaObrazovce(TitleColor);
        canvas.FillRect(rect);
        canvas.Font = TitleFont;
        // A clear brush keeps the text from painting its own background over the fill.
        canvas.Brush.Style = gfx::TBrushStyle::Clear;
        if (TVlastnostiSloupcu* s = SloupecVGridu(col))
            // The titles' small font stands in for a narrower bitmap font: a title that does not
            // fit at its size goes smaller rather than being cut off.
            KresliZalomenyText(canvas, NadpisSloupce(s), rect.Left + 1, rect.Right, rect.Top + 1, rect.Bottom, 2,
                               kNejmensiNadpis);
        return;
    }
    if (PrvekBunky(row) && SloupecVGridu(col)) {
        KresliBunku(col, row, rect, canvas);
    } else {
        canvas.Brush.Color = BarvaNaObrazovce(cl3DLight);
        canvas.FillRect(rect);
    }
}

void TStringGridMuj::KresliBunku(int col, int row, gfx::TRect rect, gfx::TCanvas& canvas) {
    TObecnyLesniPrvek* prvek = PrvekBunky(row);
    TVlastnostiSloupcu* s = SloupecVGridu(col);
    const std::string vlastnost = VlastnostSloupce(s);
    const bool zvyraznena = JeZvyraznena(col, row) && JeAktivni();
    // The highlight replaces the cell's stored colour for as long as the grid is active.
    canvas.Brush.Color = zvyraznena ? BarvaNaObrazovce(clNavy) : BarvaNaObrazovce(BarvaPolicka(prvek, vlastnost));
    canvas.FillRect(rect);
    if (const int znacka = ZnackaPolicka(prvek, vlastnost); znacka > 0) {
        // The marker is a red shape on the right fifth of the cell. In a cell 100 by 18 at the
        // origin its corners are (100, 0), (80, 4), (80, 14) and (100, 18). It is drawn before the
        // value, so long text runs over it.
        const int x = rect.Left + Procenta(rect.Width(), 0.8);
        const int y = rect.Top + Procenta(rect.Height(), 0.2);
        canvas.Brush.Color = gfx::clRed;
        canvas.Pen.Color = gfx::clRed;
        canvas.Polygon({{rect.Right, rect.Top}, {x, y}, {x, rect.Top + Procenta(rect.Height(), 0.8)}, {rect.Right, rect.Bottom}});
        gfx::TFont pismo;
        pismo.Name = "Small Fonts";
        pismo.SetSize(7);
        canvas.Font = pismo;
        canvas.Brush.Style = gfx::TBrushStyle::Clear;
        canvas.TextOut(x, y, rtl::IntToStr(znacka));
    }
    canvas.Font = Font();
    if (zvyraznena) canvas.Font.Color = gfx::clYellow;
    canvas.Brush.Style = gfx::TBrushStyle::Clear;
    const std::string text = Cell(col, row);
    const int zarovnani = ZarovnaniSloupce(s);
    // Only height helps: a row grows while the text runs below its bottom.
    while (!KresliZalomenyText(canvas, text, rect.Left + 2, rect.Right - 1, rect.Top + 1, rect.Bottom, zarovnani) &&
           UpravovatVyskuRadku) {
        // Reached only when the text is too tall even at 7 pt. The local rect grows together with
        // the row so that the next pass measures against the new bottom: a row of 18 that needs 23
        // goes through 20 and 22 to 24.
        SetRowHeights(row, RowHeights(row) + 2);
        rect.Bottom += 2;
    }
    canvas.Brush.Style = gfx::TBrushStyle::Solid;
    canvas.Brush.Color = BarvaNaObrazovce(cl3DLight);
}

bool TStringGridMuj::SelectCell(int col, int row) {
    int krok = 0;
    std::string popis;
    try {
        krok = 1;
        // These are the coordinates of the cell being left; col and row are where the cursor is
        // going. The range check matters because the grid may have shrunk since the old position
        // was set.
        const int c = Col(), r = Row();
        if (c >= 0 && r >= 0 && c < ColCount() && r < RowCount()) {
            krok = 2;
            // Kept for the error message and cleared after the comparison, so these details appear
            // only for a failure in step 2.
            popis = " colcount=" + rtl::IntToStr(ColCount()) + " rowcount=" + rtl::IntToStr(RowCount()) +
                    " col=" + rtl::IntToStr(c) + " row=" + rtl::IntToStr(r) +
                    " index=" + rtl::IntToStr(IndexVlastnosti(SloupecVGridu(c)));
            const bool jina = TextVlastnosti(c, r) != Cell(c, r);
            popis.clear();
            krok = 3;
            // The comparison alone would miss an edit confirmed by Enter: PohybPoEntru has by then
            // written the cell into the element and the two agree. BunkaZmenena remembers that
            // change until it is handled here.
            if (jina || BunkaZmenena) {
                BunkaZmenena = false;
                if (!VolatPravidla) return ui::TStringGrid::SelectCell(col, row);
                krok = 4;
                // Cells are written first so that the exit action sees the new values in the
                // elements.
                if (Options() & ui::goEditing) ZapisBunkyDoPrvku();
                krok = 5;
                bool provedeno = false;
                ProvedAkcePoExitu(KlicPozice(c), provedeno);
            }
        }
    } catch (...) {
        ui::ShowMessage(" V SelectCell " + Name() + " je chyba číslo " + rtl::IntToStr(krok) + " hláška:" + popis);
    }
    return ui::TStringGrid::SelectCell(col, row);
}

bool TStringGridMuj::OdmitnutaHodnota(const TVlastnostiSloupcu* s, const std::string& value) const {
    // Empty text has length 0 and cannot exceed a positive limit, so a cell of a numeric column
    // can be cleared.
    if (!s || value.empty()) return MaxDelkaSloupce(s) > 0 && rtl::Length(value) > MaxDelkaSloupce(s);
    if (MaxDelkaSloupce(s) > 0 && rtl::Length(value) > MaxDelkaSloupce(s)) return true;
    const std::string typ = TypSloupce(s);
    if (typ == "I") return !JenCislice(value);
    if (typ == "A") return !JenPismena(value);
    if (typ != "F") return false;
    if (!IsFloatText(value)) return true;
    // A limit of 0 or less means the decimals are not checked.
    if (MaxDesetinSloupce(s) <= 0) return false;
    // A comma takes precedence over a point. With a limit of 2, "12,345" has "345" after the
    // comma, which is 3 long and refused; "12" has no separator and passes.
    const char oddelovac = value.find(',') != std::string::npos ? ',' : '.';
    const auto pos = value.find(oddelovac);
    return pos != std::string::npos && rtl::Length(value.substr(pos + 1)) > MaxDesetinSloupce(s);
}

void TStringGridMuj::SetEditText(int col, int row, const std::string& value) {
    TVlastnostiSloupcu* s = SloupecVGridu(col);
    TObecnyLesniPrvek* prvek = PrvekBunky(row);
    // A refused value marks the cell too: the user did type into it.
    if (value != Cell(col, row) && prvek && s) {
        NastavBarvuPolicka(prvek, PropertyNameAt(prvek, IndexVlastnosti(s)), clAqua);
        prvek->SetBylEditovan(true);
    }
    if (OdmitnutaHodnota(s, value)) {
        // The base method is not called on refusal, so the cell keeps its previous text.
        PipniNekolikrat();
        return;
    }
    ui::TStringGrid::SetEditText(col, row, value);
}

void TStringGridMuj::PrepniBarvuPolicka() {
    TObecnyLesniPrvek* prvek = PrvekBunky(Row());
    TVlastnostiSloupcu* s = SloupecVGridu(Col());
    if (!prvek || !s) return;
    const std::string vlastnost = VlastnostSloupce(s);
    NastavBarvuPolicka(prvek, vlastnost, JeModrePolicko(BarvaPolicka(prvek, vlastnost)) ? clYellow : clAqua);
    prvek->SetBylEditovan(true);
}

void TStringGridMuj::KeyPress(char32_t& key) {
    if (const int limit = MaxDelkaSloupce(SloupecVGridu(Col())); limit > 0) {
        const int delka = rtl::Length(EditorText());
        // The selected part is subtracted because typing replaces it. With limit 5 and 5
        // characters, a key is swallowed when nothing is selected but accepted when 2 are, as 3
        // remain. Keys below '0', such as Enter, Backspace, the comma and '$', pass this test;
        // SetEditText still checks the length of the result.
        if (delka >= limit && delka - EditorSelLength() >= limit && key >= U'0') {
            key = 0;
            return;
        }
    }
    if (key == U'$') {
        PrepniBarvuPolicka();
        key = 0;
    }
    ui::TStringGrid::KeyPress(key);
    // A key of 0 starts the move. This includes '$', which was zeroed above, but not a key
    // swallowed by the length limit, which has already returned.
    if (key == 0) PohybPoEntru();
}

void TStringGridMuj::PohybPoEntru() {
    // The time is shown at the end of NastavFokusKontrole, which does so even when there is no
    // form.
    SpustCasomir();
    const int col = Col(), row = Row();
    // Must precede the write-back, after which cell and element no longer differ.
    if (TextVlastnosti(col, row) != Cell(col, row)) BunkaZmenena = true;
    ZapisBunkyDoPrvku();
    if (TLesniMnozina* mnozina = GetMnozina()) mnozina->SetAktualniPrvek(PrvekRadku(row));
    const std::string klic = KlicPozice(col);
    std::string cil;
    NajdiCilPohybu(klic, 0, cil);
    // Posted like every grid message; nothing delivers posted messages in the programs.
    Posluchac->PostTextMessage(kZpravaGridu, "PoEntruIExitu," + klic, Posluchac);
    bool provedeno = false, obnovit = false;
    ProvedAkcePoEntruIhned(klic, provedeno, obnovit);
    // The action may have changed elements or the set, so the rows are read again before the
    // cursor moves.
    if (provedeno) ObnovVlastnostiARadky();
    // The second lookup is made only when the first, done before the action, named no target.
    if (cil.empty()) NajdiCilPohybu(klic, 1, cil);
    // This marker stands for the next column: with 4 columns, column 2 leads to column 3, and
    // column 3 gives an empty target.
    if (cil == kPohybKurzoruNil) cil = col < ColCount() - 1 ? KlicPozice(col + 1) : std::string();
    NastavFokusKontrole(OwnerForm(), cil, true);
}

void TStringGridMuj::KeyDown(int& key, unsigned shift) {
    ui::TStringGrid::KeyDown(key, shift);
    VybiraloSe = true;
}

void TStringGridMuj::MouseDown(ui::TMouseButton button, unsigned shift, int x, int y) {
    MysX = x;
    MysY = y;
    ui::TStringGrid::MouseDown(button, shift, x, y);
    VybiraloSe = true;
}

void TStringGridMuj::MouseMove(unsigned shift, int x, int y) {
    // Raised by ObnovRadky and cleared after one use, so that later mouse moves do not undo the
    // user's own scrolling.
    if (DrzetRowVOknePoMnozineDoGridu) {
        UkazAktualniRadek();
        DrzetRowVOknePoMnozineDoGridu = false;
    }
    ui::TStringGrid::MouseMove(shift, x, y);
}

void TStringGridMuj::DoExit() {
    ui::TStringGrid::DoExit();
    TLesniMnozina* mnozina = GetMnozina();
    if (!mnozina) return;
    mnozina->SetAktualniPrvek(PrvekRadku(Row()));
    // Unlike Enter, leaving the grid writes cells back only while editing is enabled.
    if (Options() & ui::goEditing) ZapisBunkyDoPrvku();
    Posluchac->PostTextMessage(kZpravaGridu, "PoExitu," + KlicPozice(Col()), Posluchac);
    Posluchac->PostTextMessage(kZpravaGridu, "PoExitu," + Name(), Posluchac);
}

namespace {

// The form's own controls in creation order, without the parts composite controls are made of.
void VlastniKontroly(QWidget* rodic, std::vector<QWidget*>& kontroly) {
    for (QObject* o : rodic->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || qobject_cast<QTabBar*>(w)) continue;
        kontroly.push_back(w);
        // Has to be tested before the general scroll-area case below, since QScrollArea derives
        // from it. Only the content widget is searched, not the viewport or the scroll bars.
        if (auto* oblast = qobject_cast<QScrollArea*>(w)) {
            if (oblast->widget()) VlastniKontroly(oblast->widget(), kontroly);
            continue;
        }
        // These controls are listed themselves but not entered, so a combo box's inner line edit
        // or a grid's cell editor cannot be taken for a control of the form.
        if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QLineEdit*>(w))
            continue;
        VlastniKontroly(w, kontroly);
    }
}

}  // namespace

void NastavFokusKontrole(ui::TForm* form, const std::string& cil, bool rozbalit) {
    if (form) {
        std::string kontrola, vlastnost;
        RozdelRetezec(cil, "#", kontrola, vlastnost);
        kontrola = rtl::AnsiUpperCase(kontrola);
        QWidget* nalezena = nullptr;
        std::vector<QWidget*> kontroly;
        VlastniKontroly(form->Client(), kontroly);
        for (QWidget* w : kontroly) {
            if (rtl::AnsiUpperCase(w->objectName().toStdString()) != kontrola) continue;
            // A matching name that cannot take the focus is reported, and the search goes on to
            // later controls.
            if (w->focusPolicy() != Qt::NoFocus) {
                nalezena = w;
                break;
            }
            if (!kontrola.empty()) ui::ShowMessage("Nastavovaná kontrola \"" + kontrola + "\" neni typu TWinControl");
        }
        if (nalezena) {
            // A hidden widget cannot receive the focus, so it is shown first.
            if (nalezena->isHidden()) nalezena->show();
            form->SetActiveControl(nalezena);
            nalezena->setFocus();
            if (auto* grid = dynamic_cast<TStringGridMuj*>(nalezena)) {
                // Stays 0, the title row, when the set has no current element or no row shows it.
                int radek = 0;
                if (TLesniMnozina* mnozina = grid->GetMnozina())
                    for (int r = 1; r < grid->RowCount(); ++r)
                        if (mnozina->GetAktualniPrvek() && grid->PrvekRadku(r) == mnozina->GetAktualniPrvek()) radek = r;
                grid->SetLRow(radek);
                for (int c = 0; c < grid->ColCount(); ++c)
                    if (rtl::AnsiCompareText(VlastnostSloupce(grid->SloupecVGridu(c)), vlastnost) == 0) {
                        // The property name is compared without regard to case; if no column
                        // matches, the current column stays.
                        grid->SetCol(c);
                        break;
                    }
                grid->show();
                form->SetActiveControl(grid);
                grid->setFocus();
            } else if (auto* combo = qobject_cast<QComboBox*>(nalezena); combo && rozbalit) {
                combo->showPopup();
            }
        }
    }
    ZobrazCasomir();
}
