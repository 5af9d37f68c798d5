#include "framework/core/persistent.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/exception.h"
#include "platform/rtl/strings.h"

namespace {

const char* const kKindNames[] = {
    "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",  "tkString",
    "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
    "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",  "tkDynArray",
};

}  // namespace

const char* TypeKindName(TTypeKind kind) {
    int k = static_cast<int>(kind);
    return (k >= 0 && k <= tkDynArray) ? kKindNames[k] : kKindNames[0];
}

const TEnumInfo& EnumInfo(TTypeKind) {
    static const TEnumInfo info("TTypeKind", std::vector<std::string>(std::begin(kKindNames), std::end(kKindNames)));
    return info;
}

TEnumInfo::TEnumInfo(std::string name, std::vector<std::string> valueNames)
    : name_(std::move(name)), names_(std::move(valueNames)) {}

std::string TEnumInfo::ValueName(std::int64_t ordinal) const {
    if (ordinal < 0 || ordinal >= static_cast<std::int64_t>(names_.size())) return {};
    return names_[static_cast<std::size_t>(ordinal)];
}

int TEnumInfo::IndexOfName(std::string_view name) const {
    TAsciiNoCaseEqual eq;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (eq(names_[i], name)) return static_cast<int>(i);
    return -1;
}

const TEnumInfo& BooleanInfo() {
    static const TEnumInfo info("Boolean", {"False", "True"});
    return info;
}

std::size_t TAsciiNoCaseHash::operator()(std::string_view s) const noexcept {
    // FNV-1a over the upper-cased bytes.
    std::size_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(rtl::UpCase(c));
        h *= 1099511628211ull;
    }
    return h;
}

bool TAsciiNoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (rtl::UpCase(a[i]) != rtl::UpCase(b[i])) return false;
    return true;
}

bool TPropInfo::IsStoredOn(TPersistent& obj) const {
    switch (storedKind_) {
        case TStoredKind::Always:
            return true;
        case TStoredKind::Never:
            return false;
        case TStoredKind::Function:
            return stored_ ? stored_(obj) : true;
    }
    return true;
}

std::int64_t TPropInfo::GetOrd(TPersistent& obj) const { return getOrd_ ? getOrd_(obj) : 0; }
void TPropInfo::SetOrd(TPersistent& obj, std::int64_t value) const {
    if (setOrd_) setOrd_(obj, value);
}
double TPropInfo::GetFloat(TPersistent& obj) const { return getFloat_ ? getFloat_(obj) : 0.0; }
void TPropInfo::SetFloat(TPersistent& obj, double value) const {
    if (setFloat_) setFloat_(obj, value);
}
std::string TPropInfo::GetStr(TPersistent& obj) const { return getStr_ ? getStr_(obj) : std::string(); }
void TPropInfo::SetStr(TPersistent& obj, const std::string& value) const {
    if (setStr_) setStr_(obj, value);
}
TPersistent* TPropInfo::GetObj(TPersistent& obj) const { return getObj_ ? getObj_(obj) : nullptr; }
bool TPropInfo::SetObj(TPersistent& obj, TPersistent* value) const { return setObj_ ? setObj_(obj, value) : false; }

void CheckStoredForm(const TPropInfo& property, const TPropInfo& form) {
    if (form.Kind() != property.Kind())
        throw rtl::Exception("Published property " + property.Name() + " has a stored form of another kind");
}

void CheckSameKind(std::string_view name, const TPropInfo& read, const TPropInfo& write) {
    if (read.Kind() != write.Kind() || read.Enum() != write.Enum() || read.PropClass() != write.PropClass())
        throw rtl::Exception("Published property " + std::string(name) + " reads " + read.Name() + " and writes " +
                             write.Name() + ", which differ in kind");
}

TClassInfo::TClassInfo(std::string name, TClass parent, std::size_t instanceSize, CreateFn create,
                       CreateFn createEnvelope, PublishFn publish)
    : name_(std::move(name)),
      parent_(parent),
      instanceSize_(instanceSize),
      create_(create),
      envelope_(createEnvelope),
      publish_(publish) {
    if (parent_) {
        depth_ = parent_->depth_ + 1;
        chain_.reserve(depth_ + 1);
        chain_.assign(parent_->chain_.begin(), parent_->chain_.end());
    }
    chain_.push_back(this);
}

void TClassInfo::Build() const {
    std::call_once(built_, [this] {
        // A Publish that fails leaves the flag unset: start from nothing on every attempt.
        all_.clear();
        byName_.clear();
        own_.clear();
        if (parent_) {
            all_ = parent_->Properties();
            if (!unitSet_) unit_ = parent_->UnitName();
        }
        // Index the inherited names first, then let Publish add and redeclare.
        for (std::size_t i = 0; i < all_.size(); ++i) byName_.emplace(all_[i]->Name(), static_cast<int>(i));
        if (publish_) publish_(const_cast<TClassInfo&>(*this));
    });
}

const std::string& TClassInfo::UnitName() const {
    Build();
    return unit_;
}

const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
    Build();
    return all_;
}

const TPropInfo* TClassInfo::PropAt(int index) const {
    const auto& props = Properties();
    return (index >= 0 && index < static_cast<int>(props.size())) ? props[static_cast<std::size_t>(index)] : nullptr;
}

int TClassInfo::IndexOfProperty(std::string_view name) const {
    Build();
    auto it = byName_.find(name);
    return it == byName_.end() ? -1 : it->second;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    int i = IndexOfProperty(name);
    return i < 0 ? nullptr : all_[static_cast<std::size_t>(i)];
}

TPropInfo& TClassInfo::DeclareProperty(std::string_view name, TTypeKind kind) {
    // Only an inherited name may be declared again; a second line of the class's own would
    // silently replace the first.
    TAsciiNoCaseEqual same;
    for (const auto& own : own_)
        if (same(own->Name(), name))
            throw rtl::Exception("Published property " + name_ + "." + std::string(name) + " is declared twice");
    auto p = std::make_unique<TPropInfo>();
    p->name_ = std::string(name);
    p->kind_ = kind;
    auto it = byName_.find(name);
    // The map holds the first property of each name; a redeclaration replaces it in place.
    if (it != byName_.end()) {
        p->index_ = it->second;
        all_[static_cast<std::size_t>(it->second)] = p.get();
    } else {
        p->index_ = static_cast<int>(all_.size());
        all_.push_back(p.get());
        byName_.emplace(p->name_, p->index_);
    }
    own_.push_back(std::move(p));
    return *own_.back();
}

const TPropInfo& TClassInfo::TargetProperty(TClass target, std::string_view name) const {
    const TPropInfo* p = target ? target->FindProperty(name) : nullptr;
    if (!p)
        throw rtl::Exception("Published property " + name_ + " passes through to " +
                             (target ? target->Name() : std::string("?")) + "." + std::string(name) +
                             ", which is no published property");
    return *p;
}

// Reference numbers ---------------------------------------------------------------------------

namespace {

// Numbers are handed out in order and never reused, so the k-th number's object sits in slot k
// of a table of pages: a look-up is an index, not a search. A page goes once all its numbers are
// handed out and their objects destroyed, so the table keeps to the objects alive. Objects live
// on the user-interface thread alone, so the table takes no lock.
class RefTable {
public:
    // Sparse: far from the small integers scripts use, spaced so that a neighbour of a valid
    // number is no number at all.
    static constexpr std::int64_t kFirst = 0x40000000;
    static constexpr std::int64_t kStep = 17;

    std::int32_t Add(TPersistent* obj) {
        if (next_ > 0x7FFFFFFF - kStep) throw rtl::Exception("Reference numbers exhausted");
        const std::int64_t k = (next_ - kFirst) / kStep;
        const auto p = static_cast<std::size_t>(k >> kPageBits);
        if (p >= pages_.size()) pages_.resize(p + 1);
        if (!pages_[p]) pages_[p] = std::make_unique<Page>();
        pages_[p]->slots[static_cast<std::size_t>(k & kPageMask)] = obj;
        ++pages_[p]->live;
        const auto n = static_cast<std::int32_t>(next_);
        next_ += kStep;
        return n;
    }

    void Remove(std::int32_t number) {
        const std::int64_t k = (number - kFirst) / kStep;
        const auto p = static_cast<std::size_t>(k >> kPageBits);
        Page& page = *pages_[p];
        page.slots[static_cast<std::size_t>(k & kPageMask)] = nullptr;
        const bool allIssued = (next_ - kFirst) / kStep >= static_cast<std::int64_t>((p + 1) << kPageBits);
        if (--page.live == 0 && allIssued) pages_[p].reset();
    }

    TPersistent* Find(std::int64_t number) const {
        if (number < kFirst || number >= next_) return nullptr;
        // One unsigned division gives both the slot and whether the number is on the grid.
        const auto d = static_cast<std::uint64_t>(number - kFirst);
        const std::uint64_t k = d / kStep;
        if (k * kStep != d) return nullptr;
        const Page* page = pages_[static_cast<std::size_t>(k >> kPageBits)].get();
        return page ? page->slots[static_cast<std::size_t>(k & kPageMask)] : nullptr;
    }

private:
    static constexpr int kPageBits = 12;
    static constexpr std::int64_t kPageMask = (std::int64_t{1} << kPageBits) - 1;
    struct Page {
        std::array<TPersistent*, std::size_t{1} << kPageBits> slots{};
        int live = 0;
    };
    std::vector<std::unique_ptr<Page>> pages_;
    std::int64_t next_ = kFirst;
};

RefTable& Refs() {
    static RefTable* table = new RefTable;  // outlives every static object that may deregister
    return *table;
}

}  // namespace

TPersistent::~TPersistent() {
    if (refNo_ != 0) {
        Refs().Remove(refNo_);
    }
}

TClass TPersistent::ClassType() const { return ClassOf<TPersistent>(); }

const std::string& TPersistent::ClassName() const { return ClassType()->Name(); }

std::int32_t TPersistent::NumberObject(const TPersistent* obj) {
    obj->refNo_ = Refs().Add(const_cast<TPersistent*>(obj));
    return obj->refNo_;
}

TPersistent* ObjectOfReferenceNumber(std::int64_t number) {
    // No number at all (0 above all, a reference never set) needs no look-up.
    if (number < RefTable::kFirst) return nullptr;
    return Refs().Find(number);
}
