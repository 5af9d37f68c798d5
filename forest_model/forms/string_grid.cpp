#include "forest_model/forms/string_grid.h"

#include <QHeaderView>

#include <algorithm>

#include "framework/core/properties.h"
#include "platform/ui/service/ui_service.h"

TStringGridMuj::TStringGridMuj(QWidget* parent) : ui::TStringGrid(parent, 1, 1, 0, 1) {
    gfx::TFont f;
    f.Name = "Arial CE";
    f.SetSize(10);
    f.Style = gfx::fsBold;
    ui::SetControlFont(this, f);
}

TStringGridMuj::~TStringGridMuj() = default;

TLesniMnozina* TStringGridMuj::GetMnozina() const { return As<TLesniMnozina>(ObjectOfReferenceNumber(mnozina_)); }

void TStringGridMuj::SetMnozina(TLesniMnozina* mnozina) { mnozina_ = ReferenceNumberOf(mnozina); }

TVlastnostiSloupcu* TStringGridMuj::SloupecVGridu(int col) const {
    if (col < 0 || col >= static_cast<int>(sloupceVGridu_.size())) return nullptr;
    return As<TVlastnostiSloupcu>(ObjectOfReferenceNumber(sloupceVGridu_[static_cast<std::size_t>(col)]));
}

TElement* TStringGridMuj::PrvekRadku(int row) const {
    if (row < 1 || row > static_cast<int>(radky_.size())) return nullptr;
    return As<TElement>(ObjectOfReferenceNumber(radky_[static_cast<std::size_t>(row - 1)]));
}

void TStringGridMuj::NastavVychoziVzhled() {
    SetDefaultRowHeight(18);
    PrvniRadaHeigth = 12;
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void TStringGridMuj::VytvorSloupce() {
    if (!sloupce_) {
        TLesniMnozina* mnozina = GetMnozina();
        if (!mnozina || !mnozina->TridaPrvku()) return;
        sloupce_.reset(TVlastnostiSloupcuMN::Create1(mnozina->TridaPrvku()));
    }
    UpravSloupce();
    NactiSloupce();
}

void TStringGridMuj::NactiSloupce() {
    sloupceVGridu_.clear();
    if (!sloupce_) return;
    PrecislujSloupce(sloupce_.get());
    for (int i = 0; i < sloupce_->GetCount(); ++i) {
        auto* s = As<TVlastnostiSloupcu>(sloupce_->GetElement(i));
        if (s && PoradiSloupce(s) >= 0) sloupceVGridu_.push_back(ReferenceNumberOf(s));
    }
    SetColCount(static_cast<int>(sloupceVGridu_.size()));
    for (int c = 0; c < ColCount(); ++c) {
        TVlastnostiSloupcu* s = SloupecVGridu(c);
        SetCell(c, 0, NadpisSloupce(s));
        SetColWidth(c, SirkaSloupce(s));
        NastavZarovnani(c, 0);
    }
}

void TStringGridMuj::NastavZarovnani(int col, int row) {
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
        radky_.clear();
        return;
    }
    const int pocet = mnozina->GetCount();
    if (RowCount() != pocet + 1) SetRowCount(pocet + 1);
    radky_.resize(static_cast<std::size_t>(pocet));
    for (int i = 0; i < pocet; ++i) radky_[static_cast<std::size_t>(i)] = ReferenceNumberOf(mnozina->GetElement(i));
    if (PrvniRadaHeigth != -1 && rowHeight(0) != PrvniRadaHeigth) setRowHeight(0, PrvniRadaHeigth);
    setWordWrap(UpravovatVyskuRadku);
    TElement* aktualni = mnozina->GetAktualniPrvek();
    for (int r = 1; r <= pocet; ++r) {
        auto* prvek = As<TPersistent>(PrvekRadku(r));
        bool zmenen = false;
        for (int c = 0; c < ColCount(); ++c) {
            TVlastnostiSloupcu* s = SloupecVGridu(c);
            if (!prvek || !s) continue;
            const std::string text = PropertyValueAt(prvek, IndexVlastnosti(s));
            if (text == Cell(c, r)) continue;
            SetCell(c, r, text);
            NastavZarovnani(c, r);
            zmenen = true;
        }
        if (zmenen && UpravovatVyskuRadku) resizeRowToContents(r);
        if (aktualni && PrvekRadku(r) == aktualni && Row() != r) SetLRow(r);
    }
    ui::ProcessMessages();
}

void TStringGridMuj::SmazAktualniRadek() {
    TLesniMnozina* mnozina = GetMnozina();
    const int radek = Row();
    if (!mnozina || RowCount() <= 1 || radek < 1) return;
    if (TElement* prvek = PrvekRadku(radek)) mnozina->FreeElement(prvek);
    ObnovRadky();
    SetLRow(std::min(radek, RowCount() - 1));
}

void TStringGridMuj::SetLRow(int row) { setCurrentCell(row, Col() < 0 ? 0 : Col()); }
