#pragma once
// The controls forms are built from, over Qt Widgets, with the names and the few properties
// and events the forms use. Every control is created by TForm::Add under its design name.
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphics.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Position, size, font, alignment and visibility as the designs state them.
void SetBounds(QWidget* w, int left, int top, int width, int height);
void SetControlFont(QWidget* w, const gfx::TFont& font);
void SetControlColor(QWidget* w, gfx::TColor color);
// Keeps the control docked to an edge of its parent (or filling what is left), in creation order.
void SetAlign(QWidget* w, TAlign align);

class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent, const std::string& caption = {});
    std::string Caption() const { return S(text()); }
    void SetCaption(const std::string& c);
    bool AutoSize = true;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkClose, bkHelp };

// Push button with the platform's default and cancel roles and modal result; a bitmap button
// is the same with a kind that brings its picture.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent, const std::string& caption = {}, TBitBtnKind kind = TBitBtnKind::bkCustom);
    std::string Caption() const { return S(text()); }
    void SetCaption(const std::string& c) { setText(Q(c)); }
    void SetDefault(bool on);
    // The picture of a button kind without its roles.
    void SetGlyph(TBitBtnKind kind);
    bool Cancel = false;
    int ModalResult = 0;
    std::function<void()> OnClick;
};
using TBitBtn = TButton;

enum class TEditMode { Text, Password, Integer };

class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent, TEditMode mode = TEditMode::Text);
    std::string Text() const { return S(text()); }
    void SetText(const std::string& t) { setText(Q(t)); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    void SetBorder(bool on) { setFrame(on); }
    std::function<void()> OnChange;
};

// Memo: lines of text; a memo can hold one empty line, which is not the same as none.
class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent);
    std::vector<std::string> Lines() const;
    void SetLines(std::vector<std::string> lines);
    void AddLine(const std::string& line);
    void ClearLines() { SetLines({}); }

private:
    std::vector<std::string> lines_;
};

class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget* parent, const std::string& caption = {});
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    std::function<void()> OnClick;
};

class TRadioButton : public QRadioButton {
public:
    explicit TRadioButton(QWidget* parent, const std::string& caption = {});
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    std::function<void()> OnClick;
};

// A framed group with a caption; radio buttons inside it exclude each other.
class TGroupBox : public QGroupBox {
public:
    explicit TGroupBox(QWidget* parent, const std::string& caption = {}) : QGroupBox(Q(caption), parent) {}
};

// Runs OnTimer every Interval milliseconds while enabled.
class TTimer : public QTimer {
public:
    explicit TTimer(QWidget* parent, int interval = 1000);
    void SetEnabled(bool on) { on ? start(interval()) : stop(); }
    bool Enabled() const { return isActive(); }
    std::function<void()> OnTimer;
};

class TComboBox : public QComboBox {
public:
    // A drop-down list takes only its items; otherwise the text can be typed.
    explicit TComboBox(QWidget* parent, bool dropDownList = true);
    void AddItem(const std::string& item) { addItem(Q(item)); }
    std::vector<std::string> Items() const;
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    std::string Text() const { return S(currentText()); }
    std::function<void()> OnChange;
};

// List box; several columns wrap the items into columns, multiple selection lets the user pick many.
class TListBox : public QListWidget {
public:
    explicit TListBox(QWidget* parent, int columns = 0, bool multiSelect = false);
    void AddItem(const std::string& item) { addItem(Q(item)); }
    std::vector<std::string> Items() const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int i) { setCurrentRow(i); }
    bool Selected(int i) const { return item(i) && item(i)->isSelected(); }
    void SetSelected(int i, bool on) { if (item(i)) item(i)->setSelected(on); }
};

class TCheckListBox : public TListBox {
public:
    explicit TCheckListBox(QWidget* parent);
    void AddItem(const std::string& text, bool checked = false);
    bool Checked(int i) const;
    void SetChecked(int i, bool on);
};

class TSpinEdit : public QSpinBox {
public:
    TSpinEdit(QWidget* parent, int minValue = 0, int maxValue = 100, int value = 0);
    int Value() const { return value(); }
    void SetValue(int v) { setValue(v); }
    std::function<void()> OnChange;
};

class TProgressBar : public QProgressBar {
public:
    explicit TProgressBar(QWidget* parent, int minValue = 0, int maxValue = 100);
    int Position() const { return value(); }
    void SetPosition(int p) { setValue(p); }
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// Panel with an optional centred caption and a single border or bevels.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent, const std::string& caption = {});
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& c);
    void SetBevel(TBevelCut outer, bool singleBorder = false);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::string caption_;
};

class TBevel : public QFrame {
public:
    explicit TBevel(QWidget* parent);
};

// A picture control showing a bitmap at its own size (the page of a preview).
class TImage : public QLabel {
public:
    explicit TImage(QWidget* parent);
    // Shows a copy of the picture as it is now.
    void SetPicture(const gfx::TBitmap& picture);
};

class TScrollBox : public QScrollArea {
public:
    explicit TScrollBox(QWidget* parent);
    // The area controls are placed in; it grows to the controls it holds.
    QWidget* Area() const { return area_; }
    void FitArea();

private:
    QWidget* area_;
};

class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget* parent);
    // A new tab page; controls on it take it as their parent.
    QWidget* AddPage(const std::string& name, const std::string& caption);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int i) { setCurrentIndex(i); }
};

enum TGridDrawState : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
// Editing options of a string grid.
enum TGridOption : unsigned { goEditing = 1, goAlwaysShowEditor = 2 };
enum TShiftState : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// String grid: cells by column and row, fixed rows and columns drawn as headings, and an
// optional cell-drawing handler that paints on a canvas. A descendant takes part in the
// platform's protocol by overriding the virtual handlers: the grid calls SelectCell before the
// current cell moves (Col and Row still name the cell left), SetEditText on every change of the
// editor (the base stores the value in the cell; not calling it refuses the change, and the
// editor keeps what was typed), KeyDown and then KeyPress for every key of the grid or its
// editor (setting the key to 0 swallows it), MouseDown and MouseMove, and DoExit when the focus
// leaves the grid and its editor. An exception escaping a handler is shown as the application's
// error box and goes no further.
class TStringGrid : public QTableWidget {
public:
    TStringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols = 1, int fixedRows = 1);
    ~TStringGrid() override;
    int ColCount() const { return columnCount(); }
    int RowCount() const { return rowCount(); }
    // Fewer rows (columns) than fixed ones make the fixed ones one fewer than the count.
    void SetColCount(int n);
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void SetFixedCols(int n) { fixedCols_ = n; }
    void SetFixedRows(int n) { fixedRows_ = n; }
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // One number per cell that the grid keeps for its user (the platform's cell object); 0 none.
    std::int64_t Objects(int col, int row) const;
    void SetObjects(int col, int row, std::int64_t object);
    void SetColWidth(int col, int width) { setColumnWidth(col, width); }
    void SetDefaultRowHeight(int h);
    int DefaultRowHeight() const;
    int RowHeights(int row) const { return rowHeight(row); }
    void SetRowHeights(int row, int h) { setRowHeight(row, h); }
    // The current cell; while SelectCell runs, the cell being left.
    int Col() const;
    int Row() const;
    // Moves the current cell (SelectCell decides).
    void SetCol(int col) { SetCurrentCell(col, Row()); }
    void SetRow(int row) { SetCurrentCell(Col(), row); }
    void SetCurrentCell(int col, int row);
    // The first row shown at the top and how many whole rows the window shows from it.
    int TopRow() const;
    void SetTopRow(int row);
    int VisibleRowCount() const;
    // Editing options (TGridOption bits) and the editor.
    unsigned Options() const { return options_; }
    void SetOptions(unsigned options);
    bool EditorMode() const;
    void SetEditorMode(bool on);
    // The editor's text and selection; empty and 0 when it is not shown.
    std::string EditorText() const;
    int EditorSelStart() const;
    int EditorSelLength() const;
    // Shows the editor when needed and puts the text into it, selected from start for length
    // characters, as if typed (SetEditText runs).
    void SetEditorText(const std::string& text, int selStart = -1, int selLength = 0);
    // The grid's font, which the cell drawing starts with.
    const gfx::TFont& Font() const { return font_; }
    void SetFont(const gfx::TFont& font);
    bool DefaultDrawing = true;

    std::function<void(int col, int row, const gfx::TRect& rect, unsigned state, gfx::TCanvas& canvas)> OnDrawCell;
    // Draws one cell as the grid shows it: handler when set, else the text (with default drawing).
    virtual void DrawCell(int col, int row, const gfx::TRect& rect, unsigned state, gfx::TCanvas& canvas);
    // True lets the current cell move to (col, row).
    virtual bool SelectCell(int col, int row) { return true; }
    virtual std::string GetEditText(int col, int row) { return Cell(col, row); }
    virtual void SetEditText(int col, int row, const std::string& value) { SetCell(col, row, value); }
    virtual void KeyDown(int& key, unsigned shift) {}
    // Enter shows or hides the editor (unless it is always shown) and is swallowed.
    virtual void KeyPress(char32_t& key);
    virtual void MouseDown(TMouseButton button, unsigned shift, int x, int y);
    virtual void MouseMove(unsigned shift, int x, int y);
    virtual void DoExit() {}

    // For the editor's delegate: a key typed into the editor, true when it is swallowed.
    bool EditorKey(QKeyEvent* event);
    void EditorOpened(QLineEdit* editor);
    // Runs a handler; an exception is shown as the application's error box.
    void Guard(const std::function<void()>& handler);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool Key(QKeyEvent* event);
    void ShowEditor();
    void HideEditor();
    int fixedCols_;
    int fixedRows_;
    unsigned options_ = 0;
    bool editorMode_ = false;
    gfx::TFont font_;
    QPointer<QLineEdit> editor_;
    QMouseEvent* mouseEvent_ = nullptr;
    // While the current cell moves: the cell being left.
    bool moving_ = false;
    int leftCol_ = -1, leftRow_ = -1;
    bool syncing_ = false;
    bool forwarding_ = false;
    QMetaObject::Connection focusWatch_;
};

class TMenuItem {
public:
    explicit TMenuItem(QAction* action) : action_(action) {}
    std::string Caption() const { return S(action_->text()); }
    bool Checked() const { return action_->isChecked(); }
    void SetChecked(bool on) { action_->setCheckable(true); action_->setChecked(on); }
    bool Enabled() const { return action_->isEnabled(); }
    void SetEnabled(bool on) { action_->setEnabled(on); }
    void SetVisible(bool on) { action_->setVisible(on); }
    // Runs the item's handler as a click does.
    void Click() { action_->trigger(); }
    QAction* Action() const { return action_; }

private:
    QAction* action_;
};

// A main menu: submenus by caption, items with handlers and check marks.
class TMainMenu {
public:
    TMainMenu();
    ~TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;
    // The submenu at this caption path, created on first use ({"Sestava", "Rekapitulace"}).
    QMenu* Submenu(const std::vector<std::string>& path);
    TMenuItem* AddItem(const std::vector<std::string>& path, const std::string& name, const std::string& caption,
                       std::function<void()> onClick, bool checkable = false);
    void AddSeparator(const std::vector<std::string>& path);
    TMenuItem* Item(const std::string& name) const;
    QMenuBar* Bar() const { return bar_; }

private:
    QPointer<QMenuBar> bar_;  // owned here until TForm::SetMenu hands it to the window
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace ui
