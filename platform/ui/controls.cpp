#include "platform/ui/controls.h"

#include "platform/ui/form.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <map>

namespace ui {

namespace {
QColor ToQColor(gfx::TColor c) { return QColor(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c)); }

// Lays out the aligned children of one parent whenever it changes size.
class AlignFilter : public QObject {
public:
    explicit AlignFilter(QWidget* parent) : QObject(parent), parent_(parent) { parent->installEventFilter(this); }
    void Set(QWidget* w, TAlign a) {
        for (auto& e : order_)
            if (e.first == w) {
                e.second = a;
                Relayout();
                return;
            }
        order_.emplace_back(w, a);
        QObject::connect(w, &QObject::destroyed, this, [this, w] {
            std::erase_if(order_, [w](const auto& e) { return e.first == w; });
        });
        Relayout();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent_ && e->type() == QEvent::Resize) Relayout();
        return false;
    }
    void Relayout() {
        QRect r = parent_->rect();
        for (auto& [w, a] : order_) {
            if (!w->isVisibleTo(parent_) && parent_->isVisible()) continue;
            switch (a) {
                case TAlign::alTop: w->setGeometry(r.left(), r.top(), r.width(), w->height()); r.setTop(r.top() + w->height()); break;
                case TAlign::alBottom: w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height()); r.setBottom(r.bottom() - w->height()); break;
                case TAlign::alLeft: w->setGeometry(r.left(), r.top(), w->width(), r.height()); r.setLeft(r.left() + w->width()); break;
                case TAlign::alRight: w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), r.height()); r.setRight(r.right() - w->width()); break;
                case TAlign::alClient:
                case TAlign::alNone: break;
            }
        }
        for (auto& [w, a] : order_)
            if (a == TAlign::alClient) w->setGeometry(r);
    }

private:
    QWidget* parent_;
    std::vector<std::pair<QWidget*, TAlign>> order_;
};
}  // namespace

void SetBounds(QWidget* w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }

void SetControlFont(QWidget* w, const gfx::TFont& font) {
    w->setFont(gfx::ToQFont(font, gfx::ScreenPixelsPerInch));
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ToQColor(font.Color));
    p.setColor(QPalette::Text, ToQColor(font.Color));
    p.setColor(QPalette::ButtonText, ToQColor(font.Color));
    w->setPalette(p);
}

void SetControlColor(QWidget* w, gfx::TColor color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    p.setColor(QPalette::Base, ToQColor(color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetAlign(QWidget* w, TAlign align) {
    QWidget* parent = w->parentWidget();
    if (!parent) return;
    AlignFilter* filter = nullptr;
    for (QObject* o : parent->children())
        if (auto* f = dynamic_cast<AlignFilter*>(o)) filter = f;
    if (!filter) filter = new AlignFilter(parent);  // owned by the parent
    filter->Set(w, align);
}

// ---- label ----
TLabel::TLabel(QWidget* parent, const std::string& caption) : QLabel(parent) { SetCaption(caption); }

void TLabel::SetCaption(const std::string& c) {
    // "&" marks an accelerator in captions; a label shows the text as written otherwise.
    setText(Q(c));
    if (AutoSize) adjustSize();
}

// ---- button ----
TButton::TButton(QWidget* parent, const std::string& caption, TBitBtnKind kind) : QPushButton(parent) {
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (kind) {
        case TBitBtnKind::bkOK: ModalResult = mrOk; icon = QStyle::SP_DialogOkButton; setDefault(true); break;
        case TBitBtnKind::bkCancel: ModalResult = mrCancel; Cancel = true; icon = QStyle::SP_DialogCancelButton; break;
        case TBitBtnKind::bkYes: ModalResult = mrYes; icon = QStyle::SP_DialogYesButton; setDefault(true); break;
        case TBitBtnKind::bkNo: ModalResult = mrNo; Cancel = true; icon = QStyle::SP_DialogNoButton; break;
        case TBitBtnKind::bkClose: icon = QStyle::SP_DialogCloseButton; break;
        case TBitBtnKind::bkHelp: icon = QStyle::SP_DialogHelpButton; break;
        case TBitBtnKind::bkCustom: break;
    }
    if (icon != QStyle::SP_CustomBase) setIcon(style()->standardIcon(icon));
    // As on the platform, Enter presses the focused button; the default one only otherwise.
    setAutoDefault(true);
    SetCaption(caption);
    connect(this, &QPushButton::clicked, this, [this] {
        if (ModalResult != mrNone)
            if (auto* form = dynamic_cast<TForm*>(window())) form->SetModalResult(ModalResult);
        if (OnClick) OnClick();
    });
}

void TButton::SetDefault(bool on) { setDefault(on); }

void TButton::SetGlyph(TBitBtnKind kind) {
    static const std::map<TBitBtnKind, QStyle::StandardPixmap> icons = {
        {TBitBtnKind::bkOK, QStyle::SP_DialogOkButton},     {TBitBtnKind::bkCancel, QStyle::SP_DialogCancelButton},
        {TBitBtnKind::bkYes, QStyle::SP_DialogYesButton},   {TBitBtnKind::bkNo, QStyle::SP_DialogNoButton},
        {TBitBtnKind::bkClose, QStyle::SP_DialogCloseButton}, {TBitBtnKind::bkHelp, QStyle::SP_DialogHelpButton}};
    auto it = icons.find(kind);
    setIcon(it == icons.end() ? QIcon() : style()->standardIcon(it->second));
}

// ---- edit ----
TEdit::TEdit(QWidget* parent, TEditMode mode) : QLineEdit(parent) {
    if (mode == TEditMode::Password) setEchoMode(QLineEdit::Password);
    if (mode == TEditMode::Integer) setValidator(new QIntValidator(this));  // owned by the edit
    connect(this, &QLineEdit::textChanged, this, [this] { if (OnChange) OnChange(); });
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

namespace {
QString Join(const std::vector<std::string>& lines) {
    QStringList l;
    for (const auto& s : lines) l << Q(s);
    return l.join('\n');
}
}  // namespace

std::vector<std::string> TMemo::Lines() const {
    const QString t = toPlainText();
    if (t == Join(lines_)) return lines_;
    std::vector<std::string> out;  // edited by the user
    for (const QString& l : t.split('\n')) out.push_back(S(l));
    return out;
}

void TMemo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    setPlainText(Join(lines_));
}

void TMemo::AddLine(const std::string& line) {
    auto lines = Lines();
    lines.push_back(line);
    SetLines(std::move(lines));
}

TCheckBox::TCheckBox(QWidget* parent, const std::string& caption) : QCheckBox(Q(caption), parent) {
    connect(this, &QCheckBox::clicked, this, [this] { if (OnClick) OnClick(); });
}

TRadioButton::TRadioButton(QWidget* parent, const std::string& caption) : QRadioButton(Q(caption), parent) {
    connect(this, &QRadioButton::clicked, this, [this] { if (OnClick) OnClick(); });
}

TTimer::TTimer(QWidget* parent, int interval) : QTimer(parent) {
    setInterval(interval);
    connect(this, &QTimer::timeout, this, [this] { if (OnTimer) OnTimer(); });
}

TComboBox::TComboBox(QWidget* parent, bool dropDownList) : QComboBox(parent) {
    setEditable(!dropDownList);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { if (OnChange) OnChange(); });
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(S(itemText(i)));
    return out;
}

TListBox::TListBox(QWidget* parent, int columns, bool multiSelect) : QListWidget(parent) {
    if (columns > 1) {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
    }
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

std::vector<std::string> TListBox::Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(S(item(i)->text()));
    return out;
}

TCheckListBox::TCheckListBox(QWidget* parent) : TListBox(parent) {}

void TCheckListBox::AddItem(const std::string& text, bool checked) {
    auto* it = new QListWidgetItem(Q(text), this);  // owned by the list
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TCheckListBox::Checked(int i) const { return item(i) && item(i)->checkState() == Qt::Checked; }

void TCheckListBox::SetChecked(int i, bool on) {
    if (item(i)) item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

TSpinEdit::TSpinEdit(QWidget* parent, int minValue, int maxValue, int value) : QSpinBox(parent) {
    setRange(minValue, maxValue);
    setValue(value);
    connect(this, &QSpinBox::valueChanged, this, [this] { if (OnChange) OnChange(); });
}

TProgressBar::TProgressBar(QWidget* parent, int minValue, int maxValue) : QProgressBar(parent) {
    setRange(minValue, maxValue);
    setValue(minValue);
    setTextVisible(false);
}

// ---- panel, bevel, image, scroll box, pages ----
TPanel::TPanel(QWidget* parent, const std::string& caption) : QFrame(parent) {
    SetBevel(TBevelCut::bvRaised);
    SetCaption(caption);
}

void TPanel::SetCaption(const std::string& c) {
    caption_ = c;
    update();
}

void TPanel::SetBevel(TBevelCut outer, bool singleBorder) {
    if (singleBorder) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else if (outer == TBevelCut::bvNone) {
        setFrameStyle(QFrame::NoFrame);
    } else {
        setFrameStyle(QFrame::Panel | (outer == TBevelCut::bvRaised ? QFrame::Raised : QFrame::Sunken));
    }
}

void TPanel::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    if (caption_.empty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, Q(caption_));
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TImage::TImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void TImage::SetPicture(const gfx::TBitmap& picture) {
    setPixmap(QPixmap::fromImage(picture.Image().copy()));
    resize(picture.Width(), picture.Height());
}

TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent), area_(new QWidget) {  // owned by the scroll area
    setWidget(area_);
    setWidgetResizable(false);
}

void TScrollBox::FitArea() { area_->resize(area_->childrenRect().united(QRect(0, 0, 1, 1)).bottomRight().x() + 1,
                                           area_->childrenRect().united(QRect(0, 0, 1, 1)).bottomRight().y() + 1); }

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {}

QWidget* TPageControl::AddPage(const std::string& name, const std::string& caption) {
    auto* page = new QWidget;  // owned by the tab widget once added
    page->setObjectName(Q(name));
    addTab(page, Q(caption));
    return page;
}

// ---- string grid ----
namespace {
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        unsigned state = 0;
        if (option.state & QStyle::State_Selected) state |= gdSelected;
        if (option.state & QStyle::State_HasFocus) state |= gdFocused;
        if (index.column() < grid_->FixedCols() || index.row() < grid_->FixedRows()) state |= gdFixed;
        const QRect r = option.rect;
        gfx::TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        painter->save();
        gfx::TPainterCanvas canvas(painter, gfx::ScreenPixelsPerInch, rect);
        canvas.Font.Name = "MS Sans Serif";
        grid_->DrawCell(index.column(), index.row(), rect, state, canvas);
        painter->restore();
    }

private:
    TStringGrid* grid_;
};
}  // namespace

TStringGrid::TStringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows)
    : QTableWidget(rowCount, colCount, parent), fixedCols_(fixedCols), fixedRows_(fixedRows) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridDelegate(this));  // owned by the grid
    SetDefaultRowHeight(24);
}

std::string TStringGrid::Cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? S(it->text()) : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (QTableWidgetItem* it = item(row, col)) it->setText(Q(text));
    else setItem(row, col, new QTableWidgetItem(Q(text)));  // owned by the grid
}

void TStringGrid::SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }

void TStringGrid::DrawCell(int col, int row, const gfx::TRect& rect, unsigned state, gfx::TCanvas& canvas) {
    if (OnDrawCell) {
        OnDrawCell(col, row, rect, state, canvas);
        return;
    }
    canvas.Brush.Color = (state & gdFixed) ? gfx::clBtnFace : (state & gdSelected) ? gfx::RGB(0, 120, 215) : gfx::clWindow;
    canvas.FillRect(rect);
    canvas.Font.Color = (state & gdSelected) && !(state & gdFixed) ? gfx::clWhite : gfx::clBlack;
    canvas.Brush.Style = gfx::TBrushStyle::Clear;
    canvas.TextOut(rect.Left + 2, rect.Top + 2, Cell(col, row));
}

// ---- menu ----
TMainMenu::TMainMenu() : bar_(new QMenuBar) {}  // owned here, then by the form's window

TMainMenu::~TMainMenu() {
    if (bar_ && !bar_->parent()) delete bar_.data();
}

QMenu* TMainMenu::Submenu(const std::vector<std::string>& path) {
    QMenu* menu = nullptr;
    for (const auto& caption : path) {
        QMenu* found = nullptr;
        const auto actions = menu ? menu->actions() : bar_->actions();
        for (QAction* a : actions)
            if (a->menu() && a->text() == Q(caption)) found = a->menu();
        if (!found) found = menu ? menu->addMenu(Q(caption)) : bar_->addMenu(Q(caption));
        menu = found;
    }
    return menu;
}

TMenuItem* TMainMenu::AddItem(const std::vector<std::string>& path, const std::string& name, const std::string& caption,
                              std::function<void()> onClick, bool checkable) {
    QAction* a = path.empty() ? bar_->addAction(Q(caption)) : Submenu(path)->addAction(Q(caption));
    a->setObjectName(Q(name));
    a->setCheckable(checkable);
    // A click runs the handler only: check marks change when the handler says so.
    QObject::connect(a, &QAction::triggered, a, [a, f = std::move(onClick)] {
        if (a->isCheckable()) a->setChecked(!a->isChecked());
        if (f) f();
    });
    items_.push_back(std::make_unique<TMenuItem>(a));
    return items_.back().get();
}

void TMainMenu::AddSeparator(const std::vector<std::string>& path) { Submenu(path)->addSeparator(); }

TMenuItem* TMainMenu::Item(const std::string& name) const {
    for (const auto& i : items_)
        if (i->Action()->objectName() == Q(name)) return i.get();
    return nullptr;
}

}  // namespace ui
