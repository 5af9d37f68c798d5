/*
 * Implements the base of the element graph: the child list, the elements themselves, and the links
 * that lead from an element back up to its owners and holders. Upward searches and message passing
 * climb through GetOwner and GetOwnersCount, which are empty in TElement and backed by an owners
 * list in TOwnerElement. Holders are a separate record of the lists an element sits in, used by
 * the destructor to take it out of them. Walks over the graph share one global visit mark, which
 * is written into ID, so a new mark has to be drawn before a walk starts and the earlier ID is
 * lost. Property access by name ends in the text-based property functions, with the integer and
 * Boolean forms converting around them.
 */
#include "framework/core/element.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "framework/core/component_stream.h"
#include "framework/core/entity.h"
#include "framework/core/message_seam.h"
#include "framework/core/properties.h"
#include "framework/util/text_utils.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/service/ui_service.h"

// Visit mark -----------------------------------------------------------------------------------

namespace {
int gVisitMark = -1;
}

int VisitMark() { return gVisitMark; }

// Draws a mark from -31999 to -1 that differs from the one before, so elements left over from the
// last walk do not look visited. Only the last mark is excluded; an older one can come up again.
int NewVisitMark() {
    static std::mt19937 random;
    random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> draw(0, 31999);
    const int previous = gVisitMark;
    int mark;
    do {
        // A draw of 0 gives 0 and is rejected, as is a repeat: after mark -5, a draw of 5 is
        // thrown away and another is made.
        mark = -draw(random);
    } while (mark >= 0 || mark == previous);
    gVisitMark = mark;
    return mark;
}

// TSuperList -----------------------------------------------------------------------------------

void TSuperList::IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TSuperList::Grow() {
    const int capacity = capacity_ * 2;
    // The new array is filled before the members change, so a failed allocation leaves the list as
    // it was.
    auto* items = new TElement*[static_cast<std::size_t>(capacity)];
    std::copy(items_, items_ + count_, items);
    // The first buffer is part of the list object and must not be passed to delete.
    if (items_ != inPlace_) delete[] items_;
    items_ = items;
    capacity_ = capacity;
}

// An index equal to the count appends. The list takes the pointer only; holder and owner links are
// the caller's business.
void TSuperList::Insert(int index, TElement* item) {
    if (index < 0 || index > Count()) IndexError(index);
    if (count_ == capacity_) Grow();
    // Copies from the back because the ranges overlap: inserting X at 1 in A, B, C moves C to 3
    // and then B to 2, giving A, X, B, C. Room for one more must exist by now, hence Grow above.
    std::copy_backward(items_ + index, items_ + count_, items_ + count_ + 1);
    items_[index] = item;
    ++count_;
    ++version_;
    NoteModelChange();
}

TElement* TSuperList::Get(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[index];
}

void TSuperList::Put(int index, TElement* item) {
    if (index < 0 || index >= Count()) IndexError(index);
    items_[index] = item;
    // Replacing an item counts as a change of the list just as an insert or delete does, although
    // the count stays the same.
    ++version_;
    NoteModelChange();
}

void TSuperList::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    // A forward copy is right here since the items move down. The removed element is not freed and
    // the capacity does not shrink.
    std::copy(items_ + index + 1, items_ + count_, items_ + index);
    --count_;
    ++version_;
    NoteModelChange();
}

// Takes out the first occurrence only and returns the index it had, or -1 when the item is not in
// the list.
int TSuperList::Remove(TElement* item) {
    const int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
}

int TSuperList::IndexOf(const TElement* item) const {
    const auto it = std::find(begin(), end(), item);
    return it == end() ? -1 : static_cast<int>(it - begin());
}

// Message seam -------------------------------------------------------------------------------------

TMessageSeam& MessageSeam() {
    static TMessageSeam seam;
    return seam;
}

// TElement ---------------------------------------------------------------------------------------

void TElement::Publish(TPublisher<TElement>& p) {
    p.Unit("Elements");
    // ID is stored so that model files carry each element's file index.
    p.Prop("ID", &TElement::ID).Default(-1);
    p.Prop("Name", &TElement::GetName, &TElement::SetName).Stored(&TElement::IsNameStored);
    p.Prop("OwnersCount", &TElement::GetOwnersCount).Stored(false);
    p.Prop("Size", &TElement::GetSize).Stored(false);
    p.Prop("WholeSize", &TElement::GetWholeSize).Stored(false);
    p.Prop("_ClassName", &TElement::GetClassNameText).Stored(false);
}

TElement::~TElement() {
    // Leave every list that still holds this element.
    if (holder_) {
        // The link is cleared before the call, so a holder that comes back through DropHolder
        // finds no record of itself here. The derived parts are already destroyed at this point,
        // and virtual calls on this element reach only the TElement versions.
        TEntity* h = holder_;
        holder_ = nullptr;
        h->ForgetDestroyed(this);
    }
    // Emptiness is tested again on each pass and the entry is popped before its holder is called,
    // because that call may alter the vector.
    while (moreHolders_ && !moreHolders_->empty()) {
        TEntity* h = moreHolders_->back();
        moreHolders_->pop_back();
        h->ForgetDestroyed(this);
    }
}

// The first holder sits in a plain field, so the vector is allocated only when a second one
// arrives. A holder that adds the element twice is recorded twice.
void TElement::AddHolder(TEntity* holder) {
    if (!holder_) {
        holder_ = holder;
        return;
    }
    if (!moreHolders_) moreHolders_ = std::make_unique<std::vector<TEntity*>>();
    moreHolders_->push_back(holder);
}

// Removes one record of the holder, the latest in the vector first, so the number of records keeps
// pace with the number of AddHolder calls.
void TElement::DropHolder(TEntity* holder) {
    if (moreHolders_) {
        auto& v = *moreHolders_;
        auto it = std::find(v.rbegin(), v.rend(), holder);
        if (it != v.rend()) {
            // A reverse iterator's base lies one place past its element, hence the step. With A,
            // B, A in the vector, dropping A erases index 2.
            v.erase(std::next(it).base());
            return;
        }
    }
    if (holder_ == holder) {
        holder_ = nullptr;
        // Refills the field from the vector, so an empty field means no holders at all; AddHolder
        // relies on that.
        if (moreHolders_ && !moreHolders_->empty()) {
            holder_ = moreHolders_->back();
            moreHolders_->pop_back();
        }
    }
}

int TElement::GetSize() { return static_cast<int>(ClassType()->InstanceSize()); }

int TElement::GetWholeSize() {
    NewVisitMark();
    return MarkedWholeSize();
}

int TElement::MarkedWholeSize() {
    // Overwrites ID with the current mark, so asking for the whole size changes the element.
    ID = VisitMark();
    return GetSize();
}

std::string TElement::GetName() const { return ClassName(); }

void TElement::SetName(const std::string&) {}

// The plain element has no owners: this and the other owner methods of TElement answer with
// nothing or do nothing, and TOwnerElement replaces them.
TEntity* TElement::GetOwner(int) { return nullptr; }

void TElement::InsertOwner(int, TElement*) {}

int TElement::GetOwnersCount() const { return 0; }

bool TElement::IsNameStored() const { return false; }

// WriteData puts the class name before the ID, but reading starts at the ID: the caller must have
// consumed the name already, as it needs it to choose the class.
void TElement::ReadData(TValueReader& reader, TEntity*) { ID = reader.ReadInteger(); }

void TElement::WriteData(TValueWriter& writer) {
    writer.WriteString(ClassName());
    writer.WriteInteger(ID);
}

bool TElement::IsEmpty() { return true; }

TElement* TElement::CreateEnvelope() {
    TPersistent* obj = ClassType()->CreateEnvelope();
    auto* envelope = As<TElement>(obj);
    if (!envelope) {
        // An object that is not an element is freed here, since the caller gets nil and could not
        // do it.
        delete obj;
        return nullptr;
    }
    envelope->ID = 0;
    envelope->SetName("Obálka: " + GetName());
    return envelope;
}

void TElement::HandleMessage(TQuiraMessage*&, bool&) {}

// Offers the message to the owners from index 0 until one sets handled. On return handled is true
// in all cases, even without owners or when none took the message, so it cannot tell the caller
// whether anybody did.
void TElement::PassMessageToOwners(TQuiraMessage*& msg, bool& handled) {
    const int count = GetOwnersCount();
    if (count == 0) {
        handled = true;
        return;
    }
    // A handler may change the owners, so the live count is checked as well; owners added during
    // the loop do not extend it beyond the count at the start.
    for (int i = 0; i < count && i < GetOwnersCount(); ++i) {
        TEntity* owner = GetOwner(i);
        if (!owner) continue;
        try {
            owner->HandleMessage(msg, handled);
        } catch (...) {
            // A handler that throws does not stop the message: its code is shown, 0 if no CodeOf
            // is installed, and the next owner is tried unless handled was already set.
            const auto& seam = MessageSeam();
            int code = seam.CodeOf ? seam.CodeOf(msg) : 0;
            ui::ShowError(std::to_string(code));
        }
        if (handled) break;
    }
    handled = true;
}

// Without an installed Send the result is 0, which the caller cannot tell from a 0 returned by
// Send itself.
int TElement::SendMessageTo(int code, TElement* receiver, TElement* data) {
    const auto& seam = MessageSeam();
    return seam.Send ? seam.Send(code, this, receiver, data) : 0;
}

int TElement::PostMessageTo(int code, TElement* receiver, TElement* data) {
    const auto& seam = MessageSeam();
    return seam.Post ? seam.Post(code, this, receiver, data) : 0;
}

void TElement::SendToOwners(int code, TElement* data) {
    for (int i = 0; i < GetOwnersCount(); ++i) SendMessageTo(code, GetOwner(i), data);
}

void TElement::PostToOwners(int code, TElement* data) {
    for (int i = 0; i < GetOwnersCount(); ++i) PostMessageTo(code, GetOwner(i), data);
}

void TElement::PostTextMessage(int code, const std::string& text, TElement* receiver) {
    const auto& seam = MessageSeam();
    if (seam.PostText) seam.PostText(code, text, this, receiver);
}

void TElement::CascadeNotify() {}

void TElement::AddOwner(TElement*) {}

void TElement::RemoveOwner(TElement*) {}

bool TElement::IsOwnedBy(const TElement*) const { return false; }

bool TElement::HasNoOwner() const { return GetOwnersCount() < 1; }

TEntity* TElement::FindOwnerByClass(TClass) { return nullptr; }

TEntity* TElement::FindOwnerByName(const std::string&) { return nullptr; }

namespace {

// The elements on the current upward search path; an element met again closes a cycle.
class TSearchPath {
public:
    explicit TSearchPath(const TElement* e) : e_(e) {
        // An element already on the path is not pushed again, and the destructor pops only what
        // this guard pushed, so guards must end in the reverse order of their creation.
        cycle_ = std::find(path().begin(), path().end(), e) != path().end();
        if (!cycle_) path().push_back(e);
    }
    ~TSearchPath() {
        if (!cycle_) path().pop_back();
    }
    bool Cycle() const { return cycle_; }

private:
    static std::vector<const TElement*>& path() {
        // One path per thread, shared by the three upward searches below.
        thread_local std::vector<const TElement*> p;
        return p;
    }
    const TElement* e_;
    bool cycle_ = false;
};

}  // namespace

// Tests the element itself, then searches depth-first through its owners in index order. If A and
// B own each other, a search from A reaches B, meets A again and gives up that branch.
TElement* TElement::FindUpByClass(TClass cls) {
    if (InheritsFrom(cls)) return this;
    if (GetOwnersCount() == 0) return nullptr;
    TSearchPath guard(this);
    if (guard.Cycle()) return nullptr;
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (TEntity* owner = GetOwner(i))
            if (TElement* found = owner->FindUpByClass(cls)) return found;
    return nullptr;
}

TElement* TElement::FindUpByClassOwnedBy(TClass cls, TElement* owner) {
    // An element of the class with a different owner does not end the search; it goes on through
    // that element's owners.
    if (InheritsFrom(cls) && IsOwnedBy(owner)) return this;
    if (GetOwnersCount() == 0) return nullptr;
    TSearchPath guard(this);
    if (guard.Cycle()) return nullptr;
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (TEntity* o = GetOwner(i))
            if (TElement* found = o->FindUpByClassOwnedBy(cls, owner)) return found;
    return nullptr;
}

TElement* TElement::FindUpByClassStrict(TClass cls, TElement* owner) {
    // Here the first element of the class decides its branch. If X and its owner Y are both of the
    // class but only Y belongs to the given owner, FindUpByClassOwnedBy finds Y, while this search
    // ends at X with nil and moves on to other branches.
    if (InheritsFrom(cls)) return IsOwnedBy(owner) ? this : nullptr;
    if (GetOwnersCount() == 0) return nullptr;
    TSearchPath guard(this);
    if (guard.Cycle()) return nullptr;
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (TEntity* o = GetOwner(i))
            if (TElement* found = o->FindUpByClassStrict(cls, owner)) return found;
    return nullptr;
}

bool TElement::CanBeFreed() {
    const int count = GetOwnersCount();
    // With at most one owner nobody is asked. With more, all of them must agree, and a nil owner
    // counts as a refusal.
    if (count <= 1) return true;
    for (int i = 0; i < count; ++i) {
        TEntity* owner = GetOwner(i);
        if (!owner || !owner->ReleasesElement(this)) return false;
    }
    return true;
}

void TElement::MarkAll() {
    NewVisitMark();
    Mark();
}

void TElement::Mark() { ID = VisitMark(); }

bool TElement::HasProperty(std::string_view name) { return ::IndexOfProperty(this, name) >= 0; }

std::string TElement::GetPropertyText(std::string_view name) { return GetPropertyValueByName(this, name); }

void TElement::SetPropertyText(std::string_view name, const std::string& text) { SetPropertyByName(this, name, text); }

int TElement::GetPropertyInteger(std::string_view name) {
    // A text that is no number, or a failing read, gives 0, so a caller cannot tell that from a
    // stored zero.
    try {
        return StrToIntVal(GetPropertyText(name));
    } catch (...) {
        return 0;
    }
}

void TElement::SetPropertyInteger(std::string_view name, int value) { SetPropertyText(name, std::to_string(value)); }

bool TElement::GetPropertyBoolean(std::string_view name) { return TextToBool(GetPropertyText(name)); }

void TElement::SetPropertyBoolean(std::string_view name, bool value) { SetPropertyText(name, value ? "TRUE" : "FALSE"); }

// TNameElement -----------------------------------------------------------------------------------

int TNameElement::GetSize() { return TElement::GetSize() + rtl::Length(name_) + 1; }

std::string TNameElement::GetName() const { return name_.empty() ? ClassName() : name_; }

void TNameElement::SetName(const std::string& name) { name_ = name; }

// Tests the field rather than GetName, which is never empty for an unnamed element because it
// falls back on the class name.
bool TNameElement::IsNameStored() const { return !name_.empty(); }

// Must read in the order WriteData writes: the base record with the ID, then the name.
void TNameElement::ReadData(TValueReader& reader, TEntity* table) {
    TElement::ReadData(reader, table);
    SetName(reader.ReadString());
}

void TNameElement::WriteData(TValueWriter& writer) {
    TElement::WriteData(writer);
    writer.WriteString(GetName());
}

// Owners lists -----------------------------------------------------------------------------------

void TOwnersList::IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Switches from the single in-place owner to a full list and carries that owner over. The list
// form then stays until Free, even if the owners drop back to one, and the in-place fields are
// unused meanwhile.
TSuperList& TOwnersList::More() {
    if (!more_) {
        more_ = std::make_unique<TSuperList>();
        if (count_ > 0) more_->Add(one_);
        count_ = 0;
        one_ = nullptr;
    }
    return *more_;
}

void TOwnersList::Insert(int index, TElement* owner) {
    // Index 0 appends, as it always has.
    if (index == 0) {
        Add(owner);
        return;
    }
    exists_ = true;
    // Checked before More so that a bad index does not switch the form. With one owner held, index
    // 1 appends and index 2 raises.
    if (!more_ && index > count_) IndexError(index);
    More().Insert(index, owner);
}

void TOwnersList::Add(TElement* owner) {
    exists_ = true;
    if (!more_ && count_ == 0) {
        one_ = owner;
        count_ = 1;
        // The in-place slot bypasses TSuperList, so the change has to be reported here.
        NoteModelChange();
        return;
    }
    More().Add(owner);
}

// An owner that is not listed is ignored; one listed twice loses a single entry.
void TOwnersList::Remove(TElement* owner) {
    if (more_) {
        if (more_->Count() > 0) more_->Remove(owner);
    } else if (count_ == 1 && one_ == owner) {
        one_ = nullptr;
        count_ = 0;
        NoteModelChange();
    }
}

bool TOwnersList::Contains(const TElement* owner) const {
    if (more_) return more_->IndexOf(owner) >= 0;
    return count_ == 1 && one_ == owner;
}

void TOwnersList::Free() {
    // Has to come before the clearing, after which the count would be 0 and the change would go
    // unreported.
    if (Count() > 0) NoteModelChange();
    more_.reset();
    one_ = nullptr;
    count_ = 0;
    exists_ = false;
}

// TOwnerElement ---------------------------------------------------------------------------------

TOwnerElement::~TOwnerElement() {
    // Every owner that still lists this element lets it go.
    for (int i = owners_.Count() - 1; i >= 0; --i) {
        // Letting go may remove more than one entry. With three owners, if the call for index 2
        // removes two, index 1 is past the end and is skipped, and index 0 is still visited.
        if (i >= owners_.Count()) continue;
        if (auto* owner = As<TEntity>(owners_.At(i))) owner->SetElementToRemove(this);
    }
    owners_.Free();
}

TEntity* TOwnerElement::GetOwner(int index) {
    // Nil also comes back for a listed owner that is not a TEntity, so callers must test the
    // result even below the count.
    if (owners_.Count() == 0 || index >= owners_.Count()) return nullptr;
    return As<TEntity>(owners_.At(index));
}

void TOwnerElement::InsertOwner(int index, TElement* owner) { owners_.Insert(index, owner); }

int TOwnerElement::GetOwnersCount() const { return owners_.Count(); }

void TOwnerElement::AddOwner(TElement* owner) { owners_.Add(owner); }

void TOwnerElement::RemoveOwner(TElement* owner) { owners_.Remove(owner); }

bool TOwnerElement::IsOwnedBy(const TElement* owner) const { return owners_.Contains(owner); }

bool TOwnerElement::HasNoOwner() const { return owners_.Count() == 0; }

// Looks at the direct owners only; FindUpByClass is the search that climbs further.
TEntity* TOwnerElement::FindOwnerByClass(TClass cls) {
    for (int i = 0; i < owners_.Count(); ++i) {
        TElement* o = owners_.At(i);
        if (o && o->InheritsFrom(cls)) return As<TEntity>(o);
    }
    return nullptr;
}

TEntity* TOwnerElement::FindOwnerByName(const std::string& name) {
    for (int i = 0; i < owners_.Count(); ++i) {
        TElement* o = owners_.At(i);
        // The comparison is exact, including letter case, and the first match wins.
        if (o && o->GetName() == name) return As<TEntity>(o);
    }
    return nullptr;
}

// TAliasElement ---------------------------------------------------------------------------------

TElement* TAliasElement::GetAliased() const { return As<TElement>(ObjectOfReferenceNumber(aliased_)); }

// Keeps the reference number instead of a pointer, so the alias neither owns the element nor is
// left with a dangling address; GetAliased looks the object up anew on each call.
void TAliasElement::SetAliased(TElement* element) { aliased_ = ReferenceNumberOf(element); }
