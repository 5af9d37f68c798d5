/*
 * Moves a cursor over the rows of a TableData and gives fields typed access to the row it stands
 * on. The view is a list of row ids, ids_, sorted and filtered, with pos_ as the cursor; Sync
 * brings it up to date when the data's Version differs from the one it was built for. Fields read
 * through PeekColumn and write through WriteColumn, which pick the stored row, the edit buffer or
 * the key buffer by state. Insert or Edit fills buffer_, Post stores it and Cancel drops it.
 * Changes are told from dataset to sources, and from each source to its links and handlers.
 */
#include "platform/db/dataset.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/rtl/rounding.h"

namespace db {

// ---------------- TField ----------------

TField::TField(TDataSet* owner, std::string name, TFieldType type, int size, TFieldKind kind)
    : FieldName(std::move(name)), DataType(type), Size(size), FieldKind(kind), owner_(owner) {}

// Searches by address, not by name, so two fields of equal name keep their own numbers. A field
// that is not in the owner's list gives -1.
int TField::Index() const {
    for (int i = 0; i < owner_->FieldCount(); ++i)
        if (&owner_->Fields(i) == this) return i;
    return -1;
}

// Depends on the declared type alone, not on the value held: an ftString of Size 20 gives 21, an
// ftMemo gives 10 however long its text is.
int TField::DataSize() const {
    switch (DataType) {
        case ftString: return Size + 1;
        case ftSmallint: case ftWord: return 2;
        case ftInteger: case ftAutoInc: case ftDate: case ftTime: return 4;
        case ftBoolean: return 2;
        case ftMemo: case ftBlob: return 10;
        default: return 8;
    }
}

Value TField::Value() const { return owner_->ReadColumn(*this); }
// Empty text counts as null here, so a stored "" and a true null look the same to callers. The
// scratch value must outlive v, which may refer to it.
bool TField::IsNull() const {
    db::Value scratch;
    const db::Value& v = owner_->PeekColumn(*this, scratch);
    return v.IsNull() || (v.IsString() && v.Str().empty());
}

std::string TField::AsString() const {
    db::Value scratch;
    const db::Value& v = owner_->PeekColumn(*this, scratch);
    if (v.IsNull()) return "";
    // Text that was decoded into scratch is ours and can be moved out. Otherwise v refers to the
    // dataset's own row or buffer, and moving would empty the stored value, so it is copied.
    if (v.IsString()) return &v == &scratch ? std::move(std::get<std::string>(scratch.v)) : v.Str();
    if (v.IsBool()) return std::get<bool>(v.v) ? "True" : "False";
    // The date types are tested before the plain numbers: a date is held as a number too and would
    // otherwise be printed as one.
    if (DataType == ftDate) return DateToStr(v.AsDouble());
    if (DataType == ftTime) return TimeToStr(v.AsDouble());
    if (DataType == ftDateTime) return DateTimeToStr(v.AsDouble());
    if (v.IsInt()) return std::to_string(std::get<std::int64_t>(v.v));
    return FloatToStr(v.AsDouble());
}

std::int64_t TField::AsLargeInt() const {
    db::Value scratch;
    const db::Value& v = owner_->PeekColumn(*this, scratch);
    if (v.IsNull()) return 0;
    if (v.IsString()) return StrToInt64(v.Str());
    if (v.IsFloat()) {
        double d = std::get<double>(v.v);
        // Checked before the cast, since casting a double outside the range of int64 is undefined.
        // The limit 9e18 lies a little under 2^63, about 9.22e18; NaN and the infinities fail
        // isfinite.
        if (!std::isfinite(d) || std::fabs(d) > 9e18) throw EConvertError("Invalid integer value in field '" + FieldName + "'");
        // 2.5 gives 2 and 3.5 gives 4.
        return static_cast<std::int64_t>(rtl::RoundHalfEven(d));  // halves to even, as the run time rounds
    }
    return static_cast<std::int64_t>(v.AsDouble());
}

int TField::AsInteger() const {
    // Takes its conversions, rounding and errors from AsLargeInt and adds the 32-bit range check:
    // 2147483647 passes, 2147483648 throws instead of wrapping to a negative number.
    auto x = AsLargeInt();
    if (x < -2147483648LL || x > 2147483647LL) throw EConvertError("Value of field '" + FieldName + "' is out of range");
    return static_cast<int>(x);
}

double TField::AsFloat() const {
    db::Value scratch;
    const db::Value& v = owner_->PeekColumn(*this, scratch);
    if (v.IsNull()) return 0.0;
    if (v.IsString()) return StrToFloat(v.Str());
    return v.AsDouble();
}

bool TField::AsBoolean() const {
    db::Value scratch;
    const db::Value& v = owner_->PeekColumn(*this, scratch);
    if (v.IsNull()) return false;
    if (v.IsString()) {
        // Blanks around the text and its case are ignored, so " t " is true. Other text, such as
        // "1" or "yes", throws instead of counting as false.
        std::string s = UpperAscii(Trim(v.Str()));
        if (s == "TRUE" || s == "T") return true;
        if (s == "FALSE" || s == "F") return false;
        throw EConvertError("'" + v.Str() + "' is not a valid boolean value");
    }
    return v.AsDouble() != 0;
}

TDateTime TField::AsDateTime() const {
    db::Value scratch;
    const db::Value& v = owner_->PeekColumn(*this, scratch);
    if (v.IsNull()) return 0.0;
    if (v.IsString()) return StrToDateTime(v.Str());
    return v.AsDouble();
}

std::string TField::Formatted(const std::string& format) const {
    // A numeric format is applied to non-null numbers alone. Null must stop here, for AsFloat
    // would turn it into 0 and show a zero where the field is blank.
    if (format.empty() || IsNull() || !(IsFloatType(DataType) || IsIntegerType(DataType))) return AsString();
    return FormatFloat(format, AsFloat());
}

std::string TField::DisplayText() const { return Formatted(DisplayFormat); }
std::string TField::Text() const { return Formatted(EditFormat.empty() ? std::string() : EditFormat); }

void TField::SetValue(const db::Value& v) { owner_->WriteColumn(*this, v); }
void TField::SetAsString(const std::string& s) {
    // Empty text clears the field; other texts are converted with the user's formats.
    owner_->WriteColumn(*this, s.empty() ? db::Value() : db::Value(s));
}
void TField::SetAsInteger(std::int64_t i) { owner_->WriteColumn(*this, db::Value(i)); }
void TField::SetAsFloat(double d) { owner_->WriteColumn(*this, db::Value(d)); }
void TField::SetAsBoolean(bool b) { owner_->WriteColumn(*this, db::Value(b)); }
void TField::SetAsDateTime(TDateTime d) { owner_->WriteColumn(*this, db::Value(d)); }
void TField::Clear() { owner_->WriteColumn(*this, db::Value()); }

void TDataSet::ClearValues() {
    // A null over a null with nobody to tell does nothing in WriteColumn: no call is made for it.
    // A call that is made may change the state or the listeners, so they are asked again.
    auto quiet = [this] { return disabled_ == 0 && sources_.empty() && (state_ == dsEdit || state_ == dsInsert); };
    bool skip = quiet();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        TField& f = *fields_[i];
        const auto c = static_cast<std::size_t>(f.column_);
        // These tests mirror the ways in which WriteColumn could have an effect. A read-only field
        // is not skipped, so its Clear still raises the error; a field with a handler is not
        // skipped, so the handler still runs.
        if (skip && f.column_ >= 0 && c < buffer_.size() && buffer_[c].IsNull() && f.FieldKind == fkData && !f.ReadOnly &&
            !f.OnValidate && !f.OnChange)
            continue;
        f.Clear();
        skip = quiet();
    }
}

// ---------------- links and sources ----------------

TDataLink::~TDataLink() { SetDataSource(nullptr); }

// Keeps both ends in step: source_ here and the links_ list of the source. The early return keeps
// a link from being listed twice, and the old source forgets the link before the new one learns of
// it.
void TDataLink::SetDataSource(TDataSource* source) {
    if (source_ == source) return;
    if (source_) {
        auto& v = source_->links_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    source_ = source;
    if (source_) source_->links_.push_back(this);
}

TDataSource::~TDataSource() {
    // Done while the links are still attached, so they hear that the dataset is gone. Afterwards
    // each link's pointer is cleared, or its own destructor would reach into a destroyed source.
    SetDataSet(nullptr);
    for (auto* l : links_) l->source_ = nullptr;
}

void TDataSource::SetDataSet(TDataSet* ds) {
    if (dataset_ == ds) return;
    if (dataset_) {
        auto& v = dataset_->sources_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    dataset_ = ds;
    if (dataset_) dataset_->sources_.push_back(this);
    // Sent for a null dataset as well, so that links and handlers can blank what they show.
    Notify(deDataSetChange, nullptr);
}

TDataSetState TDataSource::State() const { return dataset_ ? dataset_->State() : dsInactive; }

namespace {

// The list as it was when the telling began, for a handler may detach any member while it runs;
// a short list is held without a heap copy, as every move of a dataset tells its list.
template <class T>
class TSnapshot {
public:
    explicit TSnapshot(const std::vector<T*>& items) : size_(items.size()) {
        // Up to 8 pointers go inline and 9 or more to the heap. begin() repeats the same test on
        // size_, so the two must change together; inline_ slots past size_ stay uninitialized.
        if (size_ <= kInline) std::copy(items.begin(), items.end(), inline_);
        else heap_ = items;
    }
    T* const* begin() const { return size_ <= kInline ? inline_ : heap_.data(); }
    T* const* end() const { return begin() + size_; }

private:
    static constexpr std::size_t kInline = 8;
    std::size_t size_;
    T* inline_[kInline];
    std::vector<T*> heap_;
};

}  // namespace

void TDataSource::Notify(TDataEvent event, TField* field) {
    if (!Enabled) return;
    const TSnapshot<TDataLink> links(links_);  // a link may detach while it is told
    // The snapshot may hold a pointer to a link destroyed by an earlier one's handler, so each is
    // looked up in the live list before it is called. Links attached during the loop are not told
    // of this event.
    for (auto* l : links)
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->DataEvent(event, field);
    // A state change goes to OnStateChange alone, other events to OnDataChange. The field is
    // passed on for deFieldChange; null tells the handler that the whole record may differ. The
    // handler is copied first, as it may replace itself.
    if (event == deUpdateState) {
        if (auto h = OnStateChange) h(*this);
    } else if (auto h = OnDataChange) {
        h(*this, event == deFieldChange ? field : nullptr);
    }
}

// ---------------- TDataSet ----------------

TDataSet::TDataSet() { NewFieldsGeneration(); }

namespace {

// One count for every dataset: a number is never seen again, even at the address of a dataset
// that is gone.
std::uint64_t NextSerial() {
    // Relaxed order is enough, since the numbers need to be unique and nothing else is published
    // through them. The first one given is 1, which leaves 0 free to mean "none yet", as
    // ContentStamp uses it.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

void TDataSet::NewFieldsGeneration() const { fieldsGeneration_ = NextSerial(); }

// Gives the same number as long as the data object, its version, the view and the set of fields
// stay the same, and a new one after a change in one of them. A caller can keep the number and
// compare it later instead of comparing rows.
std::uint64_t TDataSet::ContentStamp() const {
    // Must come first: a rebuild made here gives viewSerial_ a new number, which the comparison
    // below has to see.
    Sync();
    const TableData* data = data_.get();
    const std::uint64_t version = data ? data->Version : 0;
    if (!stamp_ || stampData_ != data || stampVersion_ != version || stampView_ != viewSerial_ ||
        stampFields_ != fieldsGeneration_) {
        stamp_ = NextSerial();
        stampData_ = data;
        stampVersion_ = version;
        stampView_ = viewSerial_;
        stampFields_ = fieldsGeneration_;
    }
    return stamp_;
}

TDataSet::~TDataSet() {
    // The sources outlive the dataset and are not told; clearing the pointer keeps their later
    // SetDataSet from touching the sources_ list of a dead object.
    for (auto* s : sources_) s->dataset_ = nullptr;
}

void TDataSet::FireEvent(const TDataSetNotify& handler) {
    if (!handler) return;
    // Copy first: the handler may detach or replace itself while it runs.
    auto h = handler;
    h(*this);
}

void TDataSet::DataEvent(TDataEvent event, TField* field) {
    // While controls are disabled the event and its field are dropped and one flag is kept, so a
    // long series of changes costs its listeners a single refresh later.
    if (disabled_ > 0) {
        pendingChange_ = true;
        return;
    }
    if (sources_.empty()) return;
    const TSnapshot<TDataSource> sources(sources_);
    for (auto* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->Notify(event, field);
}

void TDataSet::DisableControls() { ++disabled_; }

void TDataSet::EnableControls() {
    // A surplus call is ignored, so the count cannot go below zero. Calls nest: after two
    // DisableControls the first EnableControls sends nothing, the second sends one deDataSetChange
    // if something happened meanwhile.
    if (disabled_ == 0) return;
    if (--disabled_ == 0 && pendingChange_) {
        // Cleared before the event goes out, so a handler that disables and enables controls again
        // does not set off a second one for the same change.
        pendingChange_ = false;
        DataEvent(deDataSetChange);
    }
}

void TDataSet::SetState(TDataSetState s) {
    // Listeners hear of real changes alone. Open, Close, Post and Cancel set state_ directly
    // instead, because they must hold the event back until cursor and buffer fit the new state.
    if (state_ == s) return;
    state_ = s;
    DataEvent(deUpdateState);
}

TField& TDataSet::Fields(int i) const {
    if (i < 0 || i >= FieldCount()) DatabaseError("Field index out of range");
    return *fields_[static_cast<std::size_t>(i)];
}

namespace {

// rtl::UpCase, here where every field look-up by name runs it on every letter.
constexpr unsigned char AsciiUp(char c) {
    // The result is unsigned so that bytes above 127 do not enter the hash sign-extended. Bytes
    // outside a to z, accented letters included, pass unchanged.
    return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
}

}  // namespace

std::size_t TDataSet::TNameHash::operator()(const std::string& s) const {
    std::size_t h = 1469598103934665603ULL;
    // Folds case exactly as TNameEqual does. Names that are equal there must hash alike, "Name"
    // and "NAME" for one, or the map would miss them; change both together.
    for (char c : s) h = (h ^ AsciiUp(c)) * 1099511628211ULL;
    return h;
}

// SameText: the same length and the same letters, ASCII case ignored.
bool TDataSet::TNameEqual::operator()(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUp(a[i]) != AsciiUp(b[i])) return false;
    return true;
}

TField* TDataSet::FindField(const std::string& name) const {
    // The index is built on the first look-up and rebuilt when the number of fields differs. An
    // exchange of fields at equal count would go unnoticed, which is why code that clears fields_
    // also calls ForgetFieldIndex.
    if (indexed_ != fields_.size()) {
        fieldIndex_.clear();
        for (auto* f : fields_) fieldIndex_.emplace(f->FieldName, f);  // the first of equal names wins
        indexed_ = fields_.size();
    }
    auto it = fieldIndex_.find(name);
    if (it != fieldIndex_.end()) return it->second;
    // A closed dataset has no bound fields, yet its declared ones can be found, so that handlers
    // and formats can be set before Open.
    if (!Active())
        for (auto& f : declared_)
            if (SameText(f->FieldName, name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const std::string& name) const {
    if (auto* f = FindField(name)) return *f;
    EngineError(DbErrorCode::FieldNotFound,
                (Name.empty() ? std::string() : Name + ": ") + "Field '" + name + "' not found");
}

std::vector<std::string> TDataSet::GetFieldNames() const {
    std::vector<std::string> out;
    for (auto* f : fields_) out.push_back(f->FieldName);
    return out;
}

TField& TDataSet::AddField(const std::string& name, TFieldType type, int size, TFieldKind kind) {
    // Fields get their columns in BindFields during opening; one added later would have none.
    if (Active()) DatabaseError("Cannot add a field to an open dataset");
    declared_.push_back(std::make_unique<TField>(this, name, type, size, kind));
    NewFieldsGeneration();
    // The reference stays good while more fields are added, since the list holds pointers to the
    // fields and not the fields themselves. It ends with ClearFields.
    return *declared_.back();
}

void TDataSet::ClearFields() {
    if (Active()) DatabaseError("Cannot remove fields of an open dataset");
    declared_.clear();
    NewFieldsGeneration();
}

// Ties fields to the columns of the data. With declared fields just those are shown, in their
// declared order; without them one field is made for each column. A throw can leave fields_ half
// filled, which the catch in Open clears up.
void TDataSet::BindFields(const TableData& data) {
    fields_.clear();
    ForgetFieldIndex();
    dynamic_.clear();
    if (!declared_.empty()) {
        for (auto& f : declared_) {
            // Calculated fields keep -1 for good: their value lives in calc_, and code that
            // indexes a row by column_ has to leave them out.
            f->column_ = -1;
            if (f->FieldKind == fkCalculated) {
                f->calc_ = Value();
            } else {
                int c = data.FieldIndex(f->FieldName);
                if (c < 0)
                    EngineError(DbErrorCode::FieldNotFound,
                                (Name.empty() ? std::string() : Name + ": ") + "Field '" + f->FieldName + "' not found");
                TFieldType actual = data.Fields[c].DataType;
                bool textDeclared = IsTextType(f->DataType), textActual = IsTextType(actual);
                // The two types must agree on being text and on being boolean. Other differences
                // pass, so ftInteger over an ftSmallint column is accepted while ftInteger over
                // ftBoolean throws.
                if (textDeclared != textActual || (actual == ftBoolean) != (f->DataType == ftBoolean))
                    EngineError(DbErrorCode::General, "Type mismatch for field '" + f->FieldName + "', expecting: " +
                                                          FieldTypeName(f->DataType) + " actual: " + FieldTypeName(actual));
                f->column_ = c;
            }
            fields_.push_back(f.get());
        }
        return;
    }
    for (std::size_t c = 0; c < data.Fields.size(); ++c) {
        const auto& d = data.Fields[c];
        auto f = std::make_unique<TField>(this, d.Name, d.DataType, d.Size, fkData);
        f->Required = d.Required;
        f->column_ = static_cast<int>(c);
        fields_.push_back(f.get());
        dynamic_.push_back(std::move(f));
    }
}

void TDataSet::Open() {
    if (Active()) return;
    FireEvent(BeforeOpen);
    ForgetSortedRows();
    ForgetFoundRow();
    try {
        DoOpen();
    } catch (...) {
        // Leaves the dataset as closed as it was: state_ has not been changed yet. fields_ is
        // emptied before dynamic_, which owns the objects it points to.
        fields_.clear();
        ForgetFieldIndex();
        dynamic_.clear();
        data_.reset();
        throw;
    }
    // Opening bound the fields after forgetting the old ones: a look-up made meanwhile is stale.
    NewFieldsGeneration();
    // Set before the view is built but told after the cursor is placed, so listeners of
    // deUpdateState find a usable row.
    state_ = dsBrowse;
    InvalidateView();
    Sync();
    pos_ = ids_.empty() ? -1 : 0;
    bof_ = true;
    // On a non-empty dataset Open sets Bof but not Eof, so a loop that runs until Eof sees the
    // first row.
    eof_ = ids_.empty();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    FireEvent(AfterOpen);
}

void TDataSet::Close() {
    if (!Active()) return;
    FireEvent(BeforeClose);
    // An edit in progress is thrown away here, not posted; callers that want to keep it must call
    // Post first.
    state_ = dsInactive;
    buffer_.clear();
    // Runs on both ways out, so a failed DoClose still leaves the dataset closed and its listeners
    // told. The data is released here, not earlier, because DoClose may still need it.
    auto finish = [&]() {
        data_.reset();
        ForgetSortedRows();
        ForgetFoundRow();
        ids_.clear();
        unplaced_.clear();
        pos_ = -1;
        bof_ = eof_ = true;
        fields_.clear();
        ForgetFieldIndex();
        dynamic_.clear();
        DataEvent(deUpdateState);
        DataEvent(deDataSetChange);
    };
    try {
        DoClose();  // may fail writing the table back
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // Reached after a clean close alone; when DoClose throws, the exception goes on without this
    // event.
    FireEvent(AfterClose);
}

void TDataSet::SetOrder(std::vector<int> columns, std::vector<bool> descending, bool caseInsensitive) {
    orderCols_ = std::move(columns);
    orderDesc_ = std::move(descending);
    // Brings the flags to one per column: columns {2, 0} with descending {true} become {true,
    // false}. The comparisons index orderDesc_ without a check and rely on this.
    orderDesc_.resize(orderCols_.size(), false);
    orderCI_ = caseInsensitive;
    // SortedRows does not compare the order columns with its cached result, so a new order has to
    // discard that result here.
    ForgetSortedRows();
    InvalidateView();
}

// The first column that differs decides, with its sign turned for a descending column; 0 means
// equal in all order columns, or that there are none. Callers break such ties by id.
int TDataSet::CompareRows(const Row& a, const Row& b) const {
    for (std::size_t i = 0; i < orderCols_.size(); ++i) {
        int c = CompareValues(a[orderCols_[i]], b[orderCols_[i]], orderCI_);
        if (c) return orderDesc_[i] ? -c : c;
    }
    return 0;
}

int TDataSet::CompareStored(std::uint64_t a, std::uint64_t b) const {
    // One scratch value for each side: with a shared one, the second Peek could overwrite the
    // first value before the two are compared.
    Value sa, sb;
    for (std::size_t i = 0; i < orderCols_.size(); ++i) {
        const auto col = static_cast<std::size_t>(orderCols_[i]);
        int c = CompareValues(data_->Rows.Peek(a, col, sa), data_->Rows.Peek(b, col, sb), orderCI_);
        if (c) return orderDesc_[i] ? -c : c;
    }
    return 0;
}

int TDataSet::CompareStored(std::uint64_t a, const Row& b) const {
    Value scratch;
    for (std::size_t i = 0; i < orderCols_.size(); ++i) {
        const auto col = static_cast<std::size_t>(orderCols_[i]);
        int c = CompareValues(data_->Rows.Peek(a, col, scratch), b[col], orderCI_);
        if (c) return orderDesc_[i] ? -c : c;
    }
    return 0;
}

// Turns the keys from row-wise to column-wise: row i, column c is read from keys[i * k + c]. A
// column made up of integers or of floats alone is kept in a plain typed array; one null or a
// value of another kind puts the whole column into the general form.
void TDataSet::KeyColumns::Assign(std::vector<Value>& keys, std::size_t rows, std::size_t k,
                                  const std::vector<std::uint32_t>* order) {
    columns_.assign(k, Column{});
    rows_ = rows;
    // Maps a place in the sorted list to the row it came from. With order {2, 0, 1}, place 0 takes
    // the key of row 2.
    auto from = [&](std::size_t i) { return order ? static_cast<std::size_t>((*order)[i]) : i; };
    for (std::size_t c = 0; c < k; ++c) {
        Column& col = columns_[c];
        bool ints = rows > 0, reals = rows > 0;
        for (std::size_t i = 0; i < rows && (ints || reals); ++i) {
            ints = ints && keys[i * k + c].IsInt();
            reals = reals && keys[i * k + c].IsFloat();
        }
        if (ints) {
            col.kind = Column::Ints;
            col.ints.resize(rows);
            for (std::size_t i = 0; i < rows; ++i) col.ints[i] = std::get<std::int64_t>(keys[from(i) * k + c].v);
        } else if (reals) {
            col.kind = Column::Reals;
            col.reals.resize(rows);
            for (std::size_t i = 0; i < rows; ++i) col.reals[i] = std::get<double>(keys[from(i) * k + c].v);
        } else {
            col.kind = Column::Values;
            col.values.resize(rows);
            // Moves the values out, so keys is spent after this. That works because each row comes
            // up once in order, and because the sort that needed the keys is over.
            for (std::size_t i = 0; i < rows; ++i) col.values[i] = std::move(keys[from(i) * k + c]);
        }
    }
}

const std::vector<TDataSet::SortedRow>& TDataSet::SortedRows() const {
    // The row count guards against a change that did not bump the version.
    const std::size_t k = orderCols_.size();
    const std::size_t n = data_->Rows.size();
    if (sorted_ && sortedData_ == data_.get() && sortedVersion_ == data_->Version && sorted_->rows.size() == n &&
        sorted_->keys.Holds(n, k))
        return sorted_->rows;
    ForgetSortedRows();
    // Another dataset of the same data may have sorted it the same way since its last change.
    auto& shared = data_->Orders;
    // The shared list does not keep an order alive; that is up to the datasets holding it. Orders
    // that have been let go, or that belong to earlier data, are dropped before the search.
    std::erase_if(shared, [&](const TableData::SharedOrder& o) {
        return o.order.expired() || o.version != data_->Version || o.rows != n;
    });
    for (const TableData::SharedOrder& o : shared) {
        // All three parts must match, for the same columns with another direction or case rule
        // give another sequence of rows.
        if (o.columns != orderCols_ || o.descending != orderDesc_ || o.caseInsensitive != orderCI_) continue;
        if (auto held = std::static_pointer_cast<const SortedOrder>(o.order.lock())) {
            sorted_ = std::move(held);
            sortedData_ = data_.get();
            sortedVersion_ = data_->Version;
            return sorted_->rows;
        }
    }
    auto made = std::make_shared<SortedOrder>();
    std::vector<SortedRow>& rows = made->rows;
    rows.reserve(n);
    // Ids must come in ascending order here. The stable sort keeps that order among equal keys,
    // and the binary searches in BuildView, FindPos and PlaceInView count on ties being in id
    // order.
    data_->Rows.ForEachId([&](std::uint64_t id) { rows.push_back({id}); });
    if (k) {
        // Each row's order columns are read once, not at every comparison of the sort.
        std::vector<Value> keys(rows.size() * k);
        // With k = 2, the second order column of row 3 lies at 3 * 2 + 1 = 7.
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t c = 0; c < k; ++c)
                keys[i * k + c] = data_->Rows.ValueAt(rows[i].id, static_cast<std::size_t>(orderCols_[c]));
        auto compare = [&](std::size_t a, std::size_t b) {
            for (std::size_t c = 0; c < k; ++c) {
                const int r = CompareValues(keys[a * k + c], keys[b * k + c], orderCI_);
                if (r) return orderDesc_[c] ? -r : r;
            }
            return 0;
        };
        auto before = [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; };
        bool inOrder = true;
        // One pass over neighbours can save the sort. Equal neighbours count as in order, and an
        // empty or single-row list passes at once.
        for (std::size_t i = 1; i < rows.size() && inOrder; ++i) inOrder = !before(i, i - 1);
        if (inOrder) {
            // Rows read from a keyed table are mostly in the order of its key already.
            made->keys.Assign(keys, rows.size(), k, nullptr);
        } else {
            // Row numbers are sorted instead of the values, which stay where compare expects them.
            // Keys 30, 10, 20 give perm {1, 2, 0}; rows and keys are then both arranged by it, so
            // that place i means the same row in each.
            std::vector<std::uint32_t> perm(rows.size());
            for (std::size_t i = 0; i < perm.size(); ++i) perm[i] = static_cast<std::uint32_t>(i);
            std::stable_sort(perm.begin(), perm.end(), [&](std::uint32_t a, std::uint32_t b) { return before(a, b); });
            std::vector<SortedRow> sortedRows(rows.size());
            for (std::size_t i = 0; i < perm.size(); ++i) sortedRows[i] = rows[perm[i]];
            rows.swap(sortedRows);
            made->keys.Assign(keys, rows.size(), k, &perm);
        }
    } else {
        // With no order columns the rows stay in id order, but keys is still told the row count,
        // as Holds(n, k) is asked about it on the next call.
        std::vector<Value> none;
        made->keys.Assign(none, rows.size(), 0, nullptr);
    }
    sorted_ = made;
    sortedData_ = data_.get();
    sortedVersion_ = data_->Version;
    shared.push_back({orderCols_, orderDesc_, orderCI_, data_->Version, n, std::shared_ptr<const void>(sorted_)});
    return sorted_->rows;
}

void TDataSet::BuildView() const {
    // The cursor is remembered by row id, since its index means nothing after a new sort or
    // filter. The id 0 stands for no row.
    std::uint64_t cur = (pos_ >= 0 && pos_ < static_cast<int>(ids_.size())) ? ids_[pos_] : 0;
    int oldPos = pos_;
    const bool toLast = !unplaced_.empty() && cursorLast_;
    // Rows still waiting in unplaced_ come in through SortedRows like the others. Their cursor
    // wish outranks pos_, which has not followed them yet.
    if (!unplaced_.empty()) {
        // The rows are in the data: the new view holds them anyway.
        if (cursorId_) cur = cursorId_;
        unplaced_.clear();
        cursorId_ = 0;
        cursorLast_ = false;
    }
    const std::vector<SortedRow>& sorted = SortedRows();
    std::size_t lo = 0, hi = sorted.size();
    ids_.clear();
    // When the visible rows form one unbroken part of the sorted list, its bounds are enough and
    // no row is fetched. Otherwise each row is read and put to RowVisible.
    const bool stretch = VisibleStretch(sorted, lo, hi);
    if (stretch) {
        for (std::size_t i = lo; i < hi; ++i) ids_.push_back(sorted[i].id);
    } else {
        Row row;
        for (const SortedRow& r : sorted)
            if (data_->Rows.Get(r.id, row) && RowVisible(row)) ids_.push_back(r.id);
    }
    builtVersion_ = data_->Version;
    viewSerial_ = NextSerial();
    int found = -1;
    if (cur && stretch) {
        // The view is sorted[lo, hi): the row is found there through its pointer, without a
        // search of the data for every comparison.
        if (data_->Rows.contains(cur)) {
            // The row's order columns, read once, against the keys kept with the sorted rows.
            const std::size_t k = orderCols_.size();
            Row key(k);
            for (std::size_t c = 0; c < k; ++c) key[c] = data_->Rows.ValueAt(cur, static_cast<std::size_t>(orderCols_[c]));
            std::size_t a = lo, b = hi;
            // A lower-bound search in the sorted rows by key, then id. If three rows share the key
            // and have ids 3, 7 and 9, a search for 7 steps past 3 and stops on 7. Descending
            // columns turn the sign, as in the sort.
            while (a < b) {
                const std::size_t m = a + (b - a) / 2;
                int r = 0;
                for (std::size_t c = 0; c < k && !r; ++c) {
                    r = CompareSortedKey(m, c, key[c], orderCI_);
                    if (orderDesc_[c]) r = -r;
                }
                if (r ? r < 0 : sorted[m].id < cur) a = m + 1;
                else b = m;
            }
            if (a < hi && sorted[a].id == cur) {
                found = static_cast<int>(a - lo);
            } else {
                // Values that compare inconsistently (not a strict order): FindPos's search
                // would repeat this one, so only its last resort is left.
                for (std::size_t i = 0; i < ids_.size() && found < 0; ++i)
                    if (ids_[i] == cur) found = static_cast<int>(i);
            }
        }
    } else if (cur) {
        found = FindPos(cur);
    }
    // The order of choices matters: the last row if Append asked for it, then the same row as
    // before, then the same index. If the row at index 4 is gone and 4 rows remain, the cursor
    // goes to index 3.
    if (toLast) pos_ = static_cast<int>(ids_.size()) - 1;
    else if (found >= 0) pos_ = found;
    else if (ids_.empty()) pos_ = -1;
    else pos_ = std::clamp(oldPos, 0, static_cast<int>(ids_.size()) - 1);
    if (ids_.empty()) bof_ = eof_ = true;
}

// Has to run before ids_ or pos_ is trusted. A changed version calls for a full rebuild, which
// takes in the waiting rows too; at the same version merging those rows is enough.
void TDataSet::Sync() const {
    if (!data_) return;
    if (builtVersion_ != data_->Version) BuildView();
    else if (!unplaced_.empty()) PlaceUnplaced();
}

void TDataSet::PlaceUnplaced() const {
    // The view's order: its columns, then id order (as the stable sort of BuildView leaves it).
    auto before = [&](std::uint64_t a, std::uint64_t b) {
        const int c = orderCols_.empty() ? 0 : CompareStored(a, b);
        return c ? c < 0 : a < b;
    };
    // With the new rows sorted, one pass merges them, each search starting where the last one
    // ended. Without order columns, ids {1, 4, 9} and waiting {5, 2} become {1, 2, 4, 5, 9}; if
    // the cursor row is 5, its index is taken as 3 just before it is added.
    std::sort(unplaced_.begin(), unplaced_.end(), before);
    std::vector<std::uint64_t> merged;
    merged.reserve(ids_.size() + unplaced_.size());
    int cursor = -1;
    auto from = ids_.begin();
    for (const std::uint64_t id : unplaced_) {
        const auto at = std::lower_bound(from, ids_.end(), id, before);
        merged.insert(merged.end(), from, at);
        if (id == cursorId_) cursor = static_cast<int>(merged.size());
        merged.push_back(id);
        from = at;
    }
    merged.insert(merged.end(), from, ids_.end());
    ids_.swap(merged);
    unplaced_.clear();
    if (cursorLast_ || cursor < 0) pos_ = static_cast<int>(ids_.size()) - 1;
    else pos_ = cursor;
    cursorId_ = 0;
    cursorLast_ = false;
}

// Gives the index in the view, or -1 for a row that is deleted or filtered out. The view must be
// in sync: the search reads the order columns of the rows listed in ids_, which have to exist.
int TDataSet::FindPos(std::uint64_t id) const {
    if (data_) {
        if (!data_->Rows.contains(id)) return -1;
        // The current row, as a return to where a scan began asks for it.
        if (pos_ >= 0 && static_cast<std::size_t>(pos_) < ids_.size() && ids_[static_cast<std::size_t>(pos_)] == id)
            return pos_;
        // The view is in its order, then id order (BuildView, PlaceInView).
        auto at = orderCols_.empty() ? std::lower_bound(ids_.begin(), ids_.end(), id)
                                     : std::lower_bound(ids_.begin(), ids_.end(), id, [&](std::uint64_t x, std::uint64_t) {
                                           const int c = CompareStored(x, id);
                                           return c ? c < 0 : x < id;
                                       });
        if (at != ids_.end() && *at == id) return static_cast<int>(at - ids_.begin());
    }
    // A row outside the view, or values that compare inconsistently (not a strict order).
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return static_cast<int>(i);
    return -1;
}

const Row* TDataSet::CurrentRow() const {
    if (!data_) return nullptr;
    Sync();
    if (pos_ < 0 || pos_ >= static_cast<int>(ids_.size())) return nullptr;
    const std::uint64_t id = ids_[pos_];
    if (FoundIs(id)) return foundRow_;
    // Decodes into found_ and then notes id, data, version and row count, so FoundIs can tell
    // whether the copy still holds. The pointer returned is good until another row is decoded or
    // the found row is forgotten.
    if (!data_->Rows.Get(id, found_)) return nullptr;
    foundId_ = id;
    foundRow_ = &found_;
    foundData_ = data_.get();
    foundVersion_ = data_->Version;
    foundCount_ = data_->Rows.size();
    return foundRow_;
}

std::uint64_t TDataSet::CurrentId() const {
    Sync();
    // 0 means there is no current row; GetBookmark passes it on, and BookmarkValid refuses it.
    return (pos_ >= 0 && pos_ < static_cast<int>(ids_.size())) ? ids_[pos_] : 0;
}

void TDataSet::PositionOn(std::uint64_t id) {
    Sync();
    int p = FindPos(id);
    // A row the filter hides leaves the cursor where it is.
    if (p >= 0) pos_ = p;
}

bool TDataSet::PlaceInView(std::uint64_t id, bool added) {
    PlaceUnplaced();
    Row row;
    // A row hidden by the filter is refused; Post then falls back to a full rebuild.
    if (!data_->Rows.Get(id, row) || !RowVisible(row)) return false;
    // A row just added is not in the view yet; an edited one is usually where the cursor is.
    if (!added) {
        auto old = pos_ >= 0 && static_cast<std::size_t>(pos_) < ids_.size() && ids_[static_cast<std::size_t>(pos_)] == id
                       ? ids_.begin() + pos_
                       : std::find(ids_.begin(), ids_.end(), id);
        // Its key may have changed, and the row at its old place would break the sorted order that
        // the search below needs, so it is taken out first.
        if (old != ids_.end()) ids_.erase(old);
    }
    // The view's order: its columns, then id order (as the stable sort of BuildView leaves it).
    auto before = [&](std::uint64_t a, std::uint64_t b) {
        const int c = orderCols_.empty() ? 0 : CompareStored(a, b);
        return c ? c < 0 : a < b;
    };
    auto at = std::lower_bound(ids_.begin(), ids_.end(), id, before);
    // Worked out before the insert, which makes the iterator invalid.
    pos_ = static_cast<int>(at - ids_.begin());
    ids_.insert(at, id);
    // The view now matches the data, so the next Sync need not rebuild it.
    builtVersion_ = data_->Version;
    return true;
}

void TDataSet::RebuildKeepingRow() {
    InvalidateView();
    Sync();
}

Value TDataSet::ReadColumn(const TField& f) const {
    Value scratch;
    const Value& v = PeekColumn(f, scratch);
    // Returning the local by name lets it be moved out; a value that lives in the row or buffer
    // must be copied.
    if (&v == &scratch) return scratch;
    return v;
}

// The result refers to the dataset's row, a buffer, calc_ or the caller's scratch, so it must be
// used before the dataset moves or changes. An untouched scratch is the null returned when there
// is no row.
const Value& TDataSet::PeekColumn(const TField& f, Value& scratch) const {
    // The current row already found, with a view that needs no sync: every read after a row's
    // second, the same as the way below.
    if (state_ == dsBrowse && foundRow_ && f.FieldKind == fkData && data_ && builtVersion_ == data_->Version &&
        unplaced_.empty() && pos_ >= 0 && static_cast<std::size_t>(pos_) < ids_.size() && FoundIs(ids_[pos_]))
        return (*foundRow_)[f.column_];
    // Tested before the open check, so a calculated field can be read on a closed dataset too.
    if (f.FieldKind == fkCalculated) return f.calc_;
    if (!Active()) DatabaseError((Name.empty() ? std::string() : Name + ": ") + "Cannot perform this operation on a closed dataset");
    // During an edit a read gives the unsaved values, so handlers see what has been typed and not
    // what is stored.
    if (state_ == dsEdit || state_ == dsInsert) return buffer_[f.column_];
    if (state_ == dsSetKey) return keyBuffer_[f.column_];
    if (!data_) return scratch;
    Sync();
    if (pos_ < 0 || pos_ >= static_cast<int>(ids_.size())) return scratch;
    const std::uint64_t id = ids_[pos_];
    if (FoundIs(id)) return (*foundRow_)[f.column_];
    if (const Row* held = data_->Rows.Held(id)) return (*held)[f.column_];
    // A scan that looks at one field of each row (a search, a sum) decodes that field alone;
    // the second field asked of the same row decodes the whole row once for the rest.
    if (!(firstReadData_ == data_.get() && firstReadId_ == id && firstReadVersion_ == data_->Version &&
          firstReadCount_ == data_->Rows.size())) {
        firstReadData_ = data_.get();
        firstReadId_ = id;
        firstReadVersion_ = data_->Version;
        firstReadCount_ = data_->Rows.size();
        // A row that has vanished from the data leaves scratch null instead of asking for a value
        // of an id that is not there.
        if (data_->Rows.contains(id)) scratch = data_->Rows.ValueAt(id, static_cast<std::size_t>(f.column_));
        return scratch;
    }
    const Row* r = CurrentRow();
    return r ? (*r)[f.column_] : scratch;
}

// The state decides where the value goes: calc_, the key buffer or the edit buffer. Coerce runs
// before a buffer is touched, so a value that cannot be converted leaves the old one in place.
void TDataSet::WriteColumn(TField& f, Value v) {
    if (f.FieldKind == fkCalculated) {
        f.calc_ = std::move(v);
        return;
    }
    if (state_ == dsSetKey) {
        keyBuffer_[f.column_] = data_->Coerce(f.column_, std::move(v));
        keyAssigned_[f.column_] = true;
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError((Name.empty() ? std::string() : Name + ": ") + "Dataset not in edit or insert mode");
    if (f.ReadOnly) DatabaseError("Field '" + f.FieldName + "' cannot be modified");
    if (v.IsNull() && !f.OnValidate && buffer_[f.column_].IsNull()) {
        // A null over a null, as a fresh record's fields are cleared: nothing to store.
    } else if (Value coerced = data_->Coerce(f.column_, std::move(v)); f.OnValidate) {
        auto h = f.OnValidate;
        Value old = std::move(buffer_[f.column_]);
        // Stored before the handler runs, since the handler judges the new value by reading the
        // field. If it throws, the old value is put back and the error goes on to the caller.
        buffer_[f.column_] = std::move(coerced);
        try {
            h(f);
        } catch (...) {
            buffer_[f.column_] = std::move(old);
            throw;
        }
    } else {
        buffer_[f.column_] = std::move(coerced);
    }
    // Runs after the value is stored, and for a null over a null as well. An exception here does
    // not undo the write.
    if (f.OnChange) {
        auto h = f.OnChange;
        h(f);
    }
    // Called with no sources too while controls are disabled, so that pendingChange_ is set for a
    // source attached before they are enabled again.
    if (disabled_ > 0 || !sources_.empty()) DataEvent(deFieldChange, &f);
}

// ---- navigation ----

void TDataSet::ScrollTo(int pos) {
    // Callers settle bof_ and eof_ before coming here, because the listeners told below may ask
    // for them.
    pos_ = pos;
    DataEvent(deDataSetScroll);
    FireEvent(AfterScroll);
}

void TDataSet::CheckBrowseMode() {
    if (!Active()) DatabaseError((Name.empty() ? std::string() : Name + ": ") + "Cannot perform this operation on a closed dataset");
    // Moving away from a record posts it. If Post throws, on a missing required value for
    // instance, the move is given up and the edit goes on.
    if (state_ == dsEdit || state_ == dsInsert) Post();
    else if (state_ == dsSetKey) SetState(dsBrowse);
}

void TDataSet::First() {
    CheckBrowseMode();
    FireEvent(BeforeScroll);
    Sync();
    bof_ = true;
    // Eof stays false even on a single row: it becomes true when a move tries to pass the end, so
    // a loop handles that row first.
    eof_ = ids_.empty();
    ScrollTo(ids_.empty() ? -1 : 0);
}

void TDataSet::Last() {
    CheckBrowseMode();
    FireEvent(BeforeScroll);
    Sync();
    eof_ = true;
    bof_ = ids_.empty();
    // An empty view gives 0 - 1 = -1, the same "no row" index as elsewhere.
    ScrollTo(static_cast<int>(ids_.size()) - 1);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    Sync();
    if (distance == 0 || ids_.empty()) {
        if (ids_.empty()) bof_ = eof_ = true;
        return 0;
    }
    FireEvent(BeforeScroll);
    int n = static_cast<int>(ids_.size());
    int moved = 0;
    if (distance > 0) {
        bof_ = false;
        int target = pos_ + distance;
        // Of 5 rows with pos_ at 3, MoveBy(4) aims at 7, stops at 4, returns 1 and sets Eof. Next
        // on the last row moves 0 rows but sets Eof, which is what ends a loop.
        if (target > n - 1) {
            moved = n - 1 - pos_;
            target = n - 1;
            eof_ = true;
        } else {
            moved = distance;
        }
        pos_ = target;
    } else {
        eof_ = false;
        int target = pos_ + distance;
        if (target < 0) {
            // The result is signed: from index 2, MoveBy(-5) returns -2 and sets Bof.
            moved = -pos_;
            target = 0;
            bof_ = true;
        } else {
            moved = distance;
        }
        pos_ = target;
    }
    ScrollTo(pos_);
    return moved;
}

bool TDataSet::Eof() const {
    // A closed dataset is at both ends, so a loop over it ends at once.
    if (!Active()) return true;
    Sync();
    return eof_ || ids_.empty();
}

bool TDataSet::Bof() const {
    if (!Active()) return true;
    Sync();
    return bof_ || ids_.empty();
}

bool TDataSet::IsEmpty() const {
    if (!Active()) return true;
    // The record being entered counts, even though the view does not hold it yet.
    if (state_ == dsInsert) return false;
    Sync();
    return ids_.empty();
}

int TDataSet::RecordCount() const {
    if (!Active()) DatabaseError((Name.empty() ? std::string() : Name + ": ") + "Cannot perform this operation on a closed dataset");
    Sync();
    return static_cast<int>(ids_.size());
}

int TDataSet::RecNo() const {
    if (!Active() || state_ == dsInsert) return -1;
    Sync();
    // Counts from 1, so index 0 is record 1; -1 means closed, inserting or no row.
    return pos_ < 0 ? -1 : pos_ + 1;
}

void TDataSet::SetRecNo(int recNo) {
    CheckBrowseMode();
    Sync();
    if (ids_.empty()) return;
    FireEvent(BeforeScroll);
    // Out-of-range numbers go to the nearest end: of 10 rows, 0 gives the first and 99 the last.
    int p = std::clamp(recNo, 1, static_cast<int>(ids_.size())) - 1;
    bof_ = eof_ = false;
    ScrollTo(p);
}

// Scans the view from its first row and stops at the first match; filtered rows are not found.
// Without a match the cursor stays put and no scroll event is sent, though a pending edit has been
// posted by then.
bool TDataSet::Locate(const std::string& fieldList, const std::vector<Value>& values, TLocateOptions options) {
    CheckBrowseMode();
    auto names = SplitFieldList(fieldList);
    std::vector<TField*> fs;
    for (auto& n : names) fs.push_back(&FieldByName(n));
    Sync();
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        bool ok = true;
        for (std::size_t k = 0; k < fs.size() && ok; ++k) {
            // A field without a value of its own is searched for null.
            Value want = k < values.size() ? values[k] : Value();
            const Value have = data_->Rows.ValueAt(ids_[i], static_cast<std::size_t>(fs[k]->column_));
            if (options.PartialKey && have.IsString() && want.IsString()) {
                // Cuts the stored text to the length sought: "Smi" finds "Smith". An empty text
                // sought this way matches any string.
                std::string a = have.Str().substr(0, want.Str().size());
                ok = options.CaseInsensitive ? SameText(a, want.Str()) : a == want.Str();
            } else {
                // Coerced as WriteColumn does, so the comparison is made in the column's own type.
                Value w = want.IsNull() ? want : data_->Coerce(fs[k]->column_, want);
                ok = CompareValues(have, w, options.CaseInsensitive) == 0;
            }
        }
        if (ok) {
            FireEvent(BeforeScroll);
            bof_ = eof_ = false;
            ScrollTo(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    // Rebuilds even when the version is unchanged, which Sync alone would not do.
    RebuildKeepingRow();
    DataEvent(deDataSetChange);
}

// ---- editing ----

bool TDataSet::CanModify() const { return Active() && Modifiable(); }

static void CheckModify(const TDataSet& ds, const std::string& name) {
    if (!ds.CanModify()) EngineError(DbErrorCode::ReadOnly, (name.empty() ? std::string() : name + ": ") + "Cannot modify a read-only dataset");
}

void TDataSet::Insert() {
    CheckBrowseMode();
    CheckModify(*this, Name);
    FireEvent(BeforeInsert);
    if (state_ == dsEdit || state_ == dsInsert) return;  // the handler started its own edit
    // One value for each column of the data, not for each field, so columns without a field still
    // get their defaults.
    buffer_.assign(data_->Fields.size(), Value());
    for (std::size_t c = 0; c < data_->Fields.size(); ++c)
        if (!data_->Fields[c].Default.IsNull()) buffer_[c] = data_->Coerce(static_cast<int>(c), data_->Fields[c].Default);
    // No stored row stands behind the buffer; Post passes this 0 on to CheckKeys.
    editId_ = 0;
    // Must come before InitNewRecord and OnNewRecord, as WriteColumn refuses values outside edit
    // and insert mode.
    SetState(dsInsert);
    InitNewRecord();
    FireEvent(OnNewRecord);
    DataEvent(deRecordChange);
    FireEvent(AfterInsert);
}

void TDataSet::Append() {
    CheckBrowseMode();
    CheckModify(*this, Name);
    // Avoids Sync here, which would merge the waiting rows at once. A run of Append and Post can
    // so gather its rows and place them together. The posted row still goes where the sort order
    // puts it, not to the end.
    if (!unplaced_.empty() && builtVersion_ == data_->Version) {
        cursorLast_ = true;  // on the last row once the posted ones are placed
    } else {
        Sync();
        if (!ids_.empty()) pos_ = static_cast<int>(ids_.size()) - 1;
    }
    Insert();
}

void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckBrowseMode();
    CheckModify(*this, Name);
    // Editing with no row to edit starts a new record instead.
    if (IsEmpty()) {
        Insert();
        return;
    }
    FireEvent(BeforeEdit);
    if (state_ == dsEdit || state_ == dsInsert) return;
    const Row* r = CurrentRow();
    if (!r) DatabaseError("Record not found");
    // A copy: the stored row stays as it is until Post, so Cancel has nothing to undo.
    buffer_ = *r;
    editId_ = CurrentId();
    SetState(dsEdit);
    DataEvent(deRecordChange);
    FireEvent(AfterEdit);
}

// Checks come first and storing after them. An error from BeforePost, a required field or
// CheckKeys leaves state and buffer as they were, so the user can correct the record and post
// again.
void TDataSet::Post() {
    if (state_ == dsSetKey) {
        SetState(dsBrowse);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) return;
    FireEvent(BeforePost);
    if (state_ != dsEdit && state_ != dsInsert) return;  // the handler posted or cancelled itself
    for (auto* f : fields_) {
        if (f->column_ < 0) continue;
        bool required = f->Required || data_->Fields[f->column_].Required;
        const Value& v = buffer_[f->column_];
        // Empty text counts as missing. An ftAutoInc column is let through without a value because
        // the next loop fills it.
        if (required && (v.IsNull() || (v.IsString() && v.Str().empty())) && data_->Fields[f->column_].DataType != ftAutoInc)
            DatabaseError("Field '" + f->FieldName + "' must have a value");
    }
    for (std::size_t c = 0; c < data_->Fields.size(); ++c) {
        if (data_->Fields[c].DataType != ftAutoInc || !buffer_[c].IsNull()) continue;
        // The number stays in the buffer, so a second try after a failed key check uses it again
        // instead of drawing another.
        buffer_[c] = Value(data_->NextAutoInc(static_cast<int>(c)));
    }
    data_->CheckKeys(buffer_, editId_);
    // Read before the row is stored: storing changes the version, and the view would look out of
    // date even if it was not.
    const bool viewCurrent = builtVersion_ == data_->Version;
    std::uint64_t id;
    const bool added = state_ == dsInsert;
    bool placed = false;
    if (added) {
        // The stored row is the buffer: a new row the view shows waits to be placed with others.
        const bool later = viewCurrent && RowVisible(buffer_);
        // Takes the buffer's contents, so RowVisible had to look at the row before this.
        id = data_->Append(std::move(buffer_));
        if (later) {
            unplaced_.push_back(id);
            cursorId_ = id;
            cursorLast_ = false;
            // Marks the view as current but for the waiting row, so the next Sync merges it
            // instead of rebuilding everything.
            builtVersion_ = data_->Version;
            placed = true;
        }
    } else {
        id = editId_;
        Row stored;
        if (!data_->Rows.Get(id, stored)) DatabaseError("Record has been deleted by another user");
        std::vector<bool> changed;
        if (UpdateMode == upWhereChanged) {
            changed.resize(buffer_.size());
            // Flags the columns that differ from the stored row, for an update that names just
            // those; a column the stored row lacks counts as changed. In other modes the list
            // stays empty.
            for (std::size_t c = 0; c < buffer_.size(); ++c) changed[c] = c >= stored.size() || !(buffer_[c] == stored[c]);
        }
        data_->Replace(id, buffer_, std::move(changed));
    }
    buffer_.clear();
    editId_ = 0;
    state_ = dsBrowse;
    // The full rebuild is for a view that was already out of date or a row that could not be
    // placed. If the filter hides the row, PositionOn leaves the cursor where the rebuild put it.
    if (!placed && (!viewCurrent || !PlaceInView(id, added))) {
        RebuildKeepingRow();
        PositionOn(id);
    }
    bof_ = eof_ = false;
    OnRowsChanged();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    FireEvent(AfterPost);
}

void TDataSet::Cancel() {
    if (state_ == dsSetKey) {
        SetState(dsBrowse);
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) return;
    FireEvent(BeforeCancel);
    buffer_.clear();
    editId_ = 0;
    // The view and pos_ were not touched by the edit, so reads return to the row under the cursor
    // as soon as the state is back.
    state_ = dsBrowse;
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    FireEvent(AfterCancel);
}

void TDataSet::Delete() {
    // A record not yet posted has nothing stored to delete, so dropping the buffer is enough.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (!Active()) DatabaseError("Cannot perform this operation on a closed dataset");
    CheckModify(*this, Name);
    if (state_ == dsEdit) Cancel();
    if (IsEmpty()) DatabaseError((Name.empty() ? std::string() : Name + ": ") + "Cannot perform this operation on an empty dataset");
    FireEvent(BeforeDelete);
    std::uint64_t id = CurrentId();
    if (!id) return;
    // Taken after CurrentId, which syncs the view and may move pos_.
    int p = pos_;
    data_->Remove(id);
    Sync();
    if (ids_.empty()) {
        pos_ = -1;
        bof_ = eof_ = true;
    } else {
        // The next row moves into the freed index. Of 5 rows, deleting index 2 leaves the cursor
        // at 2 on the former index 3; deleting index 4 gives min(4, 3) = 3, the new last row.
        pos_ = std::min(p, static_cast<int>(ids_.size()) - 1);
        eof_ = false;
    }
    OnRowsChanged();
    DataEvent(deDataSetChange);
    FireEvent(AfterDelete);
}

// ---- bookmarks ----

TBookmark TDataSet::GetBookmark() const { return Active() ? CurrentId() : 0; }

bool TDataSet::BookmarkValid(TBookmark b) const {
    if (!Active() || !b) return false;
    Sync();
    // A bookmark is a row id, so it outlasts a new sort order, but it is not valid while the
    // filter hides its row or once the row is deleted.
    return FindPos(b) >= 0;
}

void TDataSet::GotoBookmark(TBookmark b) {
    CheckBrowseMode();
    Sync();
    int p = b ? FindPos(b) : -1;
    // Raised before the scroll event and before the flags change, so a failed jump leaves the
    // cursor as it was.
    if (p < 0) DatabaseError("Record not found");
    FireEvent(BeforeScroll);
    bof_ = eof_ = false;
    ScrollTo(p);
}

}  // namespace db
