/*
 * Builds the controls of a form on Qt widgets, turning Qt signals and events into plain callbacks
 * and virtual handlers. The simple controls set themselves up in their constructors and forward a
 * signal to a std::function when one is set. The grid is the involved part: Qt's key, mouse, focus
 * and current-cell events enter the table, pass through Guard to the virtual handlers, and reach
 * Qt's own behaviour only if the handlers let them. Its delegate paints the cells and opens the
 * line editor, and calls back into the grid for both. Flags on the grid mark changes it makes
 * itself, so that these do not run the handlers again.
 */
#include "platform/ui/controls.h"

#include "platform/ui/application.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <map>

namespace ui {

namespace {
QColor ToQColor(gfx::TColor c) { return QColor(gfx::GetRValue(c), gfx::GetGValue(c), gfx::GetBValue(c)); }

// Lays out the aligned children of one parent whenever it changes size.
class AlignFilter : public QObject {
public:
    // The filter is a child of the widget it watches, so it goes away with it and needs no other
    // owner.
    explicit AlignFilter(QWidget* parent) : QObject(parent), parent_(parent) { parent->installEventFilter(this); }
    // A widget already listed keeps its place in the order and only changes its alignment; a new
    // one goes to the end. The order decides who takes space first, so a top panel added before a
    // left one spans the full width.
    void Set(QWidget* w, TAlign a) {
        for (auto& e : order_)
            if (e.first == w) {
                e.second = a;
                Relayout();
                return;
            }
        order_.emplace_back(w, a);
        // The lambda only compares the address and never uses the widget, which is already being
        // destroyed when the signal comes.
        QObject::connect(w, &QObject::destroyed, this, [this, w] {
            std::erase_if(order_, [w](const auto& e) { return e.first == w; });
        });
        Relayout();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == parent_ && e->type() == QEvent::Resize) Relayout();
        // The event is only observed; returning true would keep the resize from the parent itself.
        return false;
    }
    // Each edge control cuts its strip from r, and the client controls share what remains. In a
    // 100 by 200 parent, a top control 30 high leaves r.top() at 30, a bottom one 20 high sits at
    // y 180, and the client gets 150 rows from y 30.
    void Relayout() {
        QRect r = parent_->rect();
        for (auto& [w, a] : order_) {
            // A hidden control gives up its strip, but only once the parent is on screen; before
            // that it is laid out like the others.
            if (!w->isVisibleTo(parent_) && parent_->isVisible()) continue;
            switch (a) {
                case TAlign::alTop: w->setGeometry(r.left(), r.top(), r.width(), w->height()); r.setTop(r.top() + w->height()); break;
                // QRect's bottom() and right() are the last pixel inside, one less than top plus
                // height, hence the + 1 here and for alRight.
                case TAlign::alBottom: w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height()); r.setBottom(r.bottom() - w->height()); break;
                case TAlign::alLeft: w->setGeometry(r.left(), r.top(), w->width(), r.height()); r.setLeft(r.left() + w->width()); break;
                case TAlign::alRight: w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), r.height()); r.setRight(r.right() - w->width()); break;
                case TAlign::alClient:
                case TAlign::alNone: break;
            }
        }
        // Clients wait for a second pass so that an edge control listed after them still takes its
        // strip first.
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
    // Qt widgets take their text colour from different palette roles, so all three are set to
    // cover labels, text fields and buttons.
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
    // A child widget normally lets its parent's background show through; without this the Window
    // colour would not appear on such a control.
    w->setAutoFillBackground(true);
}

void SetAlign(QWidget* w, TAlign align) {
    QWidget* parent = w->parentWidget();
    // Without a parent there is no area to dock in, and the call has no effect.
    if (!parent) return;
    AlignFilter* filter = nullptr;
    // One filter serves all children of a parent, so an existing one is looked up first.
    // AlignFilter has no Q_OBJECT macro, which is why this is a dynamic_cast and not a
    // qobject_cast.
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
    // AutoSize already holds its initial true when the constructor calls this, so a new label
    // takes the size of its caption. With it off, the bounds set by the form stay.
    if (AutoSize) adjustSize();
}

// ---- button ----
TButton::TButton(QWidget* parent, const std::string& caption, TBitBtnKind kind) : QPushButton(parent) {
    // SP_CustomBase stands for "no picture" until the switch picks one.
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
    // ModalResult is read at the click, so a value assigned after construction counts. The form
    // gets the result before OnClick runs. In a window that is not a TForm only OnClick runs.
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
    // A kind without an entry, such as bkCustom, removes the picture.
    setIcon(it == icons.end() ? QIcon() : style()->standardIcon(it->second));
}

// ---- edit ----
TEdit::TEdit(QWidget* parent, TEditMode mode) : QLineEdit(parent) {
    if (mode == TEditMode::Password) setEchoMode(QLineEdit::Password);
    // The validator has no bounds of its own, so it takes the range of int. It still lets
    // unfinished input stand, such as an empty field or a lone minus sign.
    if (mode == TEditMode::Integer) setValidator(new QIntValidator(this));  // owned by the edit
    // textChanged also comes from SetText, so OnChange runs for changes made by the program as
    // well as for typing.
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

// No lines and one empty line both show as an empty text, so the widget alone cannot tell them
// apart. The list last set is kept in lines_ and returned as long as the text still matches it.
std::vector<std::string> TMemo::Lines() const {
    const QString t = toPlainText();
    if (t == Join(lines_)) return lines_;
    std::vector<std::string> out;  // edited by the user
    // Splitting gives at least one entry, so a text the user has cleared reads as one empty line,
    // unless the stored list also joins to an empty text.
    for (const QString& l : t.split('\n')) out.push_back(S(l));
    return out;
}

void TMemo::SetLines(std::vector<std::string> lines) {
    // Stored before the text changes, so a slot on textChanged that calls Lines already gets the
    // new list.
    lines_ = std::move(lines);
    setPlainText(Join(lines_));
}

void TMemo::AddLine(const std::string& line) {
    // Starting from Lines keeps what the user has typed. Adding "a" to a memo without lines gives
    // just "a", with no empty line before it.
    auto lines = Lines();
    lines.push_back(line);
    SetLines(std::move(lines));
}

TCheckBox::TCheckBox(QWidget* parent, const std::string& caption) : QCheckBox(Q(caption), parent) {
    // clicked, unlike toggled, is not sent by setChecked, so SetChecked does not run OnClick.
    connect(this, &QCheckBox::clicked, this, [this] { if (OnClick) OnClick(); });
}

TRadioButton::TRadioButton(QWidget* parent, const std::string& caption) : QRadioButton(Q(caption), parent) {
    // As with the check box, SetChecked stays silent, and so does the button that loses its mark
    // when another one is chosen.
    connect(this, &QRadioButton::clicked, this, [this] { if (OnClick) OnClick(); });
}

TTimer::TTimer(QWidget* parent, int interval) : QTimer(parent) {
    // This sets the period only; the timer stands still until SetEnabled(true) starts it.
    setInterval(interval);
    connect(this, &QTimer::timeout, this, [this] { if (OnTimer) OnTimer(); });
}

TComboBox::TComboBox(QWidget* parent, bool dropDownList) : QComboBox(parent) {
    setEditable(!dropDownList);
    // This follows the index, not typed text. It also runs for SetItemIndex, and when the first
    // item added to an empty box moves the index from -1 to 0.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { if (OnChange) OnChange(); });
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) out.push_back(S(itemText(i)));
    return out;
}

TListBox::TListBox(QWidget* parent, int columns, bool multiSelect) : QListWidget(parent) {
    // The number itself is not used further: any value above 1 makes the list wrap into as many
    // columns as the height of the box calls for. Adjust repeats the wrapping when the box is
    // resized.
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
    // Constructing the item with the list as its parent also appends it.
    auto* it = new QListWidgetItem(Q(text), this);  // owned by the list
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// item() gives null for an index outside the list, which reads as not checked.
bool TCheckListBox::Checked(int i) const { return item(i) && item(i)->checkState() == Qt::Checked; }

void TCheckListBox::SetChecked(int i, bool on) {
    if (item(i)) item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

TSpinEdit::TSpinEdit(QWidget* parent, int minValue, int maxValue, int value) : QSpinBox(parent) {
    // The range comes first because setValue clamps to it. With Qt's initial range of 0 to 99, a
    // value of 150 for a range of 0 to 200 would end up as 99.
    setRange(minValue, maxValue);
    setValue(value);
    connect(this, &QSpinBox::valueChanged, this, [this] { if (OnChange) OnChange(); });
}

TProgressBar::TProgressBar(QWidget* parent, int minValue, int maxValue) : QProgressBar(parent) {
    setRange(minValue, maxValue);
    // A new Qt progress bar has no progress yet and, for 0 to 100, would report -1; this makes
    // Position start at the minimum.
    setValue(minValue);
    setTextVisible(false);
}

// ---- panel, bevel, image, scroll box, pages ----
TPanel::TPanel(QWidget* parent, const std::string& caption) : QFrame(parent) {
    SetBevel(TBevelCut::bvRaised);
    SetCaption(caption);
}

void TPanel::SetCaption(const std::string& c) {
    // QFrame has no text of its own, so the caption is kept here and drawn by paintEvent.
    caption_ = c;
    update();
}

void TPanel::SetBevel(TBevelCut outer, bool singleBorder) {
    // The single border wins over the bevel: outer is ignored when it is asked for.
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
    // The frame is drawn first and the caption over it, centred in the area inside the frame.
    QFrame::paintEvent(e);
    if (caption_.empty()) return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, Q(caption_));
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    // A bevel often surrounds or overlaps other controls; mouse events pass through it to what
    // lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TImage::TImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void TImage::SetPicture(const gfx::TBitmap& picture) {
    // The deep copy separates the pixels shown from the bitmap, which can be drawn on afterwards
    // without changing the control.
    setPixmap(QPixmap::fromImage(picture.Image().copy()));
    resize(picture.Width(), picture.Height());
}

TScrollBox::TScrollBox(QWidget* parent) : QScrollArea(parent), area_(new QWidget) {  // owned by the scroll area
    setWidget(area_);
    // The area keeps the size FitArea gives it, and scroll bars appear when that is larger than
    // the box. A resizable one would be stretched to the box instead.
    setWidgetResizable(false);
}

// Call this after placing or moving controls. The size runs from the origin to the far edge of the
// children: one at (10, 20) of 100 by 30 gives 110 by 50. The united 1 by 1 rectangle keeps an
// empty area at 1 by 1. Hidden children do not count.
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
// The cell's number lives under a role of its own, so changing the text leaves it alone and the
// other way round.
constexpr int kObjectRole = Qt::UserRole + 1;

// Packs the modifiers and held buttons into TShiftState bits; Ctrl with the left button gives 4 +
// 8 = 12.
unsigned ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b = Qt::NoButton) {
    unsigned s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// The platform's virtual key codes of the keys a grid handler looks at; others keep Qt's code.
int VirtualKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Delete: return 46;
        // Letters and digits need no entry, as Qt's codes for them are already the upper-case
        // character codes: A is 65 in both.
        default: return qtKey;
    }
}

// Connects Qt's painting and editing of cells to the grid's handlers. It swaps Qt's row and column
// into the grid's column-first order and keeps no cell data itself.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        unsigned state = 0;
        if (option.state & QStyle::State_Selected) state |= gdSelected;
        if (option.state & QStyle::State_HasFocus) state |= gdFocused;
        if (index.column() < grid_->FixedCols() || index.row() < grid_->FixedRows()) state |= gdFixed;
        const QRect r = option.rect;
        // QRect's right and bottom lie inside the cell, TRect's just outside. A cell 64 wide at 0
        // has right() 63 and becomes Right 64.
        gfx::TRect rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        // A handler may leave any pen, brush or clipping behind. The restore below comes after
        // Guard has caught any exception, so the next cell starts from a known state either way.
        painter->save();
        gfx::TPainterCanvas canvas(painter, gfx::ScreenPixelsPerInch, rect);
        canvas.Font = grid_->Font();
        grid_->Guard([&] { grid_->DrawCell(index.column(), index.row(), rect, state, canvas); });
        painter->restore();
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);  // owned by the view
        editor->setFrame(false);
        // The grid learns of the editor here, before the view fills and shows it, and listens to
        // its edits from then on.
        grid_->EditorOpened(editor);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return;
        std::string text;
        // If GetEditText throws, the error is shown and the editor opens empty.
        grid_->Guard([&] { text = grid_->GetEditText(index.column(), index.row()); });
        // Filling the editor is not an edit by the user, so its signals are held back meanwhile.
        const QSignalBlocker quiet(line);
        line->setText(Q(text));
        line->selectAll();
    }
    // Every change already went through SetEditText; closing the editor writes nothing more.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys typed in the editor go to the grid's handlers first, and a swallowed one never
            // reaches the line edit.
            if (grid_->EditorKey(key)) return true;
            // Enter belongs to the grid's own key handling, which has run.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TStringGrid* grid_;
};
}  // namespace

TStringGrid::TStringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows)
    : QTableWidget(rowCount, colCount, parent), fixedCols_(fixedCols), fixedRows_(fixedRows) {
    // Fixed rows and columns are ordinary cells painted as headings, so Qt's own headers are not
    // shown.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The header's usual minimum would keep rows from being made very low.
    verticalHeader()->setMinimumSectionSize(1);
    // With this mode the scroll bar counts rows instead of pixels, which SetTopRow depends on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new GridDelegate(this));  // owned by the grid
    SetDefaultRowHeight(24);
    font_.Name = "MS Sans Serif";
    // The platform's exit: the focus leaves the grid and its editor.
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The editor is a descendant of the grid, so moving between the two is not an exit.
        const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(old) && !inside(now)) Guard([this] { DoExit(); });
    });
}

// Cut before the base destructor runs: destroying the child widgets can move the focus, and the
// lambda would then call DoExit on a grid that is already partly gone.
TStringGrid::~TStringGrid() { QObject::disconnect(focusWatch_); }

// Qt's event code is not made for exceptions passing through it, so every handler call goes
// through here. Results come back through captured variables, which keep their starting value when
// the handler throws before assigning them.
void TStringGrid::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void TStringGrid::SetColCount(int n) {
    // At least one column stays free for the cursor where possible: with 2 fixed columns, a count
    // of 2 leaves 1 fixed. A larger count later does not restore the old number.
    if (n <= fixedCols_) fixedCols_ = std::max(0, n - 1);
    // Removing columns can move the current cell; the flag makes currentChanged accept that
    // without asking SelectCell.
    syncing_ = true;
    setColumnCount(n);
    syncing_ = false;
}

void TStringGrid::SetRowCount(int n) {
    // The same rule as for columns: with 1 fixed row, a count of 1 leaves none fixed.
    if (n <= fixedRows_) fixedRows_ = std::max(0, n - 1);
    syncing_ = true;
    setRowCount(n);
    syncing_ = false;
}

std::string TStringGrid::Cell(int col, int row) const {
    // Qt addresses cells by row and then column, the reverse of this class. A cell never written
    // has no item and reads as empty.
    const QTableWidgetItem* it = item(row, col);
    return it ? S(it->text()) : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (QTableWidgetItem* it = item(row, col)) it->setText(Q(text));
    else setItem(row, col, new QTableWidgetItem(Q(text)));  // owned by the grid
}

std::int64_t TStringGrid::Objects(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    // A cell without an item and an item without a number both give 0.
    return it ? it->data(kObjectRole).toLongLong() : 0;
}

void TStringGrid::SetObjects(int col, int row, std::int64_t object) {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    QTableWidgetItem* it = item(row, col);
    // A cell without text gets an empty item to carry the number.
    if (!it) setItem(row, col, it = new QTableWidgetItem());  // owned by the grid
    it->setData(kObjectRole, QVariant::fromValue<qlonglong>(object));
}

void TStringGrid::SetDefaultRowHeight(int h) { verticalHeader()->setDefaultSectionSize(h); }

int TStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

// Qt has already switched its current index when currentChanged runs, so while SelectCell is asked
// the cell being left comes from the saved position. It is -1 when there was none.
int TStringGrid::Col() const { return moving_ ? leftCol_ : currentColumn(); }

int TStringGrid::Row() const { return moving_ ? leftRow_ : currentRow(); }

void TStringGrid::SetCurrentCell(int col, int row) {
    // A target outside the grid is ignored and the cursor stays where it is.
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
    setCurrentCell(row, col);
}

// Qt calls this after the index has moved, so a refusal means moving it back. The order is: let
// the grid's own moves through, turn away from fixed cells, ask SelectCell, then either return to
// the previous cell or let Qt finish the move.
void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // syncing_ marks moves the grid makes itself, moving_ a move started from within SelectCell.
    // Neither is put to SelectCell again.
    if (syncing_ || moving_ || !current.isValid()) {
        QTableWidget::currentChanged(current, previous);
        return;
    }
    // Fixed cells are headings: the cursor never rests on them.
    if ((current.row() < fixedRows_ && rowCount() > fixedRows_) || (current.column() < fixedCols_ && columnCount() > fixedCols_)) {
        // Shifts the target to the nearest free cell. With one fixed row and column in a 5 by 5
        // grid, a move to column 0, row 3 becomes column 1, row 3.
        const int col = std::max(current.column(), std::min(fixedCols_, columnCount() - 1));
        const int row = std::max(current.row(), std::min(fixedRows_, rowCount() - 1));
        // Queued, so the corrected move starts after Qt has finished the present one, and
        // SelectCell is asked about it then.
        QMetaObject::invokeMethod(this, [this, col, row] { SetCurrentCell(col, row); }, Qt::QueuedConnection);
        syncing_ = true;
        setCurrentIndex(previous.isValid() ? previous : model()->index(row, col));
        syncing_ = false;
        return;
    }
    // This stays true if SelectCell throws, so the error is shown and the move goes ahead.
    bool allowed = true;
    moving_ = true;
    leftCol_ = previous.isValid() ? previous.column() : -1;
    leftRow_ = previous.isValid() ? previous.row() : -1;
    Guard([&] { allowed = SelectCell(current.column(), current.row()); });
    moving_ = false;
    // A refusal takes effect only when there is a cell to return to. The first move into the grid
    // has none and stands.
    if (!allowed && previous.isValid()) {
        syncing_ = true;
        setCurrentIndex(previous);
        syncing_ = false;
        return;
    }
    QTableWidget::currentChanged(current, previous);
    if (editorMode_ && (options_ & goAlwaysShowEditor)) ShowEditor();
}

int TStringGrid::TopRow() const {
    const int r = rowAt(0);
    // rowAt gives -1 when no row lies at the top edge, as in an empty grid.
    return r < 0 ? 0 : r;
}

void TStringGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

int TStringGrid::VisibleRowCount() const {
    const int height = viewport()->height();
    int used = 0, count = 0;
    for (int r = TopRow(); r < rowCount(); ++r) {
        used += rowHeight(r);
        // A row cut off at the bottom is not counted: at 24 pixels a row, a viewport 100 high
        // holds 4, since the fifth would end at 120.
        if (used > height) break;
        ++count;
    }
    return count;
}

void TStringGrid::SetOptions(unsigned options) {
    options_ = options;
    if (options & goEditing) {
        setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
        // goAlwaysShowEditor has an effect only together with goEditing.
        if (options & goAlwaysShowEditor) SetEditorMode(true);
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        HideEditor();
    }
}

// This tells whether an editor exists now; editorMode_ holds what was last asked for through
// SetEditorMode.
bool TStringGrid::EditorMode() const { return editor_ != nullptr; }

void TStringGrid::SetEditorMode(bool on) {
    editorMode_ = on;
    on ? ShowEditor() : HideEditor();
}

void TStringGrid::ShowEditor() {
    // Without goEditing, or with an editor already open, there is nothing to do.
    if (!(options_ & goEditing) || editor_) return;
    const QModelIndex at = currentIndex();
    // edit() has the delegate create the editor, and EditorOpened then sets editor_.
    if (at.isValid()) edit(at);
}

void TStringGrid::HideEditor() {
    if (editor_) closeEditor(editor_, QAbstractItemDelegate::NoHint);
    // Qt deletes a closed editor later, from the event loop. Clearing the pointer now makes
    // EditorMode false at once and lets ShowEditor open a new one.
    editor_ = nullptr;
}

void TStringGrid::EditorOpened(QLineEdit* editor) {
    editor_ = editor;
    // textEdited comes only from the user's typing, not from setText, which is why SetEditorText
    // calls SetEditText itself.
    QObject::connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int col = currentColumn(), row = currentRow();
        Guard([&] { SetEditText(col, row, S(text)); });
    });
}

std::string TStringGrid::EditorText() const { return editor_ ? S(editor_->text()) : std::string(); }

int TStringGrid::EditorSelStart() const {
    if (!editor_) return 0;
    // selectionStart is -1 when nothing is selected, so the cursor position stands in for it.
    return editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
}

// Positions and lengths count QString's UTF-16 units, not bytes of the std::string from
// EditorText: one accented letter is 1 here and 2 bytes there.
int TStringGrid::EditorSelLength() const { return editor_ ? editor_->selectedText().size() : 0; }

void TStringGrid::SetEditorText(const std::string& text, int selStart, int selLength) {
    ShowEditor();
    // The editor does not open without goEditing or a current cell; the text is then dropped and
    // SetEditText is not called.
    if (!editor_) return;
    {
        const QSignalBlocker quiet(editor_.data());
        editor_->setText(Q(text));
    }
    Guard([&] { SetEditText(currentColumn(), currentRow(), text); });
    // Tested again because SetEditText may have closed the editor. A negative start leaves the
    // cursor where setText put it, at the end.
    if (editor_ && selStart >= 0) editor_->setSelection(selStart, selLength);
}

void TStringGrid::SetFont(const gfx::TFont& font) {
    // Cells are painted with font_, while the second call sets the font of the widget itself.
    font_ = font;
    SetControlFont(this, font);
}

void TStringGrid::KeyPress(char32_t& key) {
    if (key != 13 || (options_ & goAlwaysShowEditor)) return;
    EditorMode() ? HideEditor() : ShowEditor();
    // Zero tells Key that the character is used up, so Qt does not handle Enter as well.
    key = 0;
}

// Runs KeyDown and then KeyPress for one key and reports whether either set it to 0. If a handler
// throws, the result stays false and the key goes on to its normal handling.
bool TStringGrid::Key(QKeyEvent* event) {
    bool swallowed = false;
    Guard([&] {
        int key = VirtualKey(event->key());
        KeyDown(key, ShiftOf(event->modifiers()));
        // A key swallowed by KeyDown does not get as far as KeyPress.
        if (key == 0) {
            swallowed = true;
            return;
        }
        char32_t ch = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ch = 13;
        else if (!event->text().isEmpty()) ch = event->text().toUcs4().value(0);
        // Keys that produce no character, such as the arrows, end after KeyDown.
        if (ch == 0) return;
        KeyPress(ch);
        swallowed = ch == 0;
    });
    return swallowed;
}

// While forwarding_ is set, the key comes from keyPressEvent, which has already run the handlers;
// running them again would handle one keystroke twice.
bool TStringGrid::EditorKey(QKeyEvent* event) { return !forwarding_ && Key(event); }

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (Key(event)) {
        event->accept();
        return;
    }
    // A key that opens the editor is handed on to it; the handlers have seen it already.
    forwarding_ = true;
    QTableWidget::keyPressEvent(event);
    forwarding_ = false;
}

void TStringGrid::MouseDown(TMouseButton, unsigned, int x, int y) {
    // During a real press Qt's handling does the selecting and editing, so an override that does
    // not call this base version suppresses both. Called directly with coordinates, it just moves
    // to the cell there, and a point outside the cells does nothing.
    if (mouseEvent_) {
        QTableWidget::mousePressEvent(mouseEvent_);
        return;
    }
    const QModelIndex at = indexAt(QPoint(x, y));
    if (at.isValid()) SetCurrentCell(at.column(), at.row());
}

void TStringGrid::MouseMove(unsigned, int, int) {
    if (mouseEvent_) QTableWidget::mouseMoveEvent(mouseEvent_);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    // The event belongs to Qt and is valid only during this call. It is kept so that the base
    // MouseDown can hand it on, and cleared afterwards even if a handler threw.
    mouseEvent_ = event;
    // Any button other than the right and middle ones is reported as the left.
    const TMouseButton button = event->button() == Qt::RightButton    ? TMouseButton::mbRight
                                : event->button() == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                                       : TMouseButton::mbLeft;
    const QPoint at = event->position().toPoint();
    Guard([&] { MouseDown(button, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y()); });
    mouseEvent_ = nullptr;
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    mouseEvent_ = event;
    const QPoint at = event->position().toPoint();
    Guard([&] { MouseMove(ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y()); });
    mouseEvent_ = nullptr;
}

void TStringGrid::DrawCell(int col, int row, const gfx::TRect& rect, unsigned state, gfx::TCanvas& canvas) {
    if (OnDrawCell) {
        OnDrawCell(col, row, rect, state, canvas);
        return;
    }
    // With no handler and default drawing off, the cell is left for an overriding DrawCell to
    // paint.
    if (!DefaultDrawing) return;
    // Fixed wins over selected, here and for the text colour, so a selected heading still looks
    // like a heading.
    canvas.Brush.Color = (state & gdFixed) ? gfx::clBtnFace : (state & gdSelected) ? gfx::RGB(0, 120, 215) : gfx::clWindow;
    canvas.FillRect(rect);
    canvas.Font.Color = (state & gdSelected) && !(state & gdFixed) ? gfx::clWhite : gfx::clBlack;
    // With a clear brush the text is drawn over the fill just made, without a background box of
    // its own.
    canvas.Brush.Style = gfx::TBrushStyle::Clear;
    canvas.TextOut(rect.Left + 2, rect.Top + 2, Cell(col, row));
}

// ---- menu ----
TMainMenu::TMainMenu() : bar_(new QMenuBar) {}  // owned here, then by the form's window

TMainMenu::~TMainMenu() {
    // Once the bar has a parent, that parent deletes it, and the QPointer turns null if that has
    // already happened.
    if (bar_ && !bar_->parent()) delete bar_.data();
}

// Walks down one level per caption, reusing a submenu whose text matches exactly and creating it
// otherwise. An empty path gives null.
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
    // With an empty path the item goes straight onto the menu bar.
    QAction* a = path.empty() ? bar_->addAction(Q(caption)) : Submenu(path)->addAction(Q(caption));
    a->setObjectName(Q(name));
    a->setCheckable(checkable);
    // A click runs the handler only: check marks change when the handler says so.
    QObject::connect(a, &QAction::triggered, a, [a, f = std::move(onClick)] {
        // Qt has already flipped the mark of a checkable item by the time triggered arrives, so
        // this flips it back and the handler sees the state from before the click.
        if (a->isCheckable()) a->setChecked(!a->isChecked());
        if (f) f();
    });
    // Each item is held through its own pointer, so the address returned stays valid as the list
    // grows, until the menu is destroyed.
    items_.push_back(std::make_unique<TMenuItem>(a));
    return items_.back().get();
}

// The path needs at least one caption, since Submenu returns null for an empty one.
void TMainMenu::AddSeparator(const std::vector<std::string>& path) { Submenu(path)->addSeparator(); }

TMenuItem* TMainMenu::Item(const std::string& name) const {
    // Looks the item up by the object name given in AddItem; when two share a name, the one added
    // first is returned.
    for (const auto& i : items_)
        if (i->Action()->objectName() == Q(name)) return i.get();
    return nullptr;
}

}  // namespace ui
