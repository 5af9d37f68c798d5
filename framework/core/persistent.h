#pragma once
// Our own published-property type information: every class that scripts, model files and
// expressions reach by name derives from TPersistent through Derive<Self, Base> and lists its
// published properties in a static Publish function, one line per property:
//
//   class TFoo : public Derive<TFoo, TOwnerEntity> {
//   public:
//       int Count = 0;
//       std::string GetTitle() const;
//       void SetTitle(const std::string& v);
//       static void Publish(TPublisher<TFoo>& p) {
//           p.Prop("Count", &TFoo::Count);                          // field, read and write
//           p.Prop("Title", &TFoo::GetTitle, &TFoo::SetTitle).Stored(false);
//           // Shown otherwise than stored: files and copies keep the field.
//           p.Prop("Code", &TFoo::GetCode, &TFoo::SetCode).StoredAs(&TFoo::Code);
//       }
//   };
//
// The property kind follows from the C++ type (int -> tkInteger, bool -> Boolean enumeration,
// double -> tkFloat, std::string -> tkLString, an enum with EnumInfo -> tkEnumeration,
// TSet<E> -> tkSet, T* of a TPersistent class -> tkClass, char -> tkChar). Wider integers do
// not compile: the text forms, model files and expressions read ordinals as 32-bit values.
// Inherited properties come first; redeclaring an inherited name keeps its position, while a
// name declared twice in one class's Publish fails its registration.
//
// A class that presents properties of other objects (a facade) passes them through:
//
//   p.Through("ODD", &TFacade::Oddeleni);                  // TOddeleni.ODD under its own name
//   p.Through("ODDEL", &TFacade::Oddeleni, "ODD");         // ... under another name
//   p.Action("Prepocitej", &TFacade::Prepocitej);          // void() run by any written value
//   p.Action("Obnov", [](TFacade& f) { Obnov(f.Data()); }); // ... or a callable on the object
//   p.Through("PSK_XML", &TFacade::Skupina, "PSK_XML", &TFacade::Skupina, "PSK");
//                                                         // reads one target, writes another
//   p.Through("Plocha", &TFacade::Skupina).ReadOnly();     // the target's writer not passed on
//
// A pass-through property reads, writes and is stored (stored form included) as the target
// property is, on the object the getter gives (nil: reads give 0, 0.0, '' or nil, writes do
// nothing). The target is looked up once, when the facade's class is built; a name it does not
// publish fails then, and so do a read and a write target of different kinds.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Kinds of property types, with the numbers model files store.
enum TTypeKind : int {
    tkUnknown = 0,
    tkInteger = 1,
    tkChar = 2,
    tkEnumeration = 3,
    tkFloat = 4,
    tkString = 5,
    tkSet = 6,
    tkClass = 7,
    tkMethod = 8,
    tkWChar = 9,
    tkLString = 10,
    tkWString = 11,
    tkVariant = 12,
    tkArray = 13,
    tkRecord = 14,
    tkInterface = 15,
    tkInt64 = 16,
    tkDynArray = 17,
};

// "tkInteger" and so on; "tkUnknown" for a number outside the kinds.
const char* TypeKindName(TTypeKind kind);
// The enumeration type of TTypeKind itself, so that properties of this type can be published.
class TEnumInfo;
const TEnumInfo& EnumInfo(TTypeKind);

class TPersistent;
class TClassInfo;
// A class reference: nil, or the type information of one class.
using TClass = const TClassInfo*;

// The value names of an enumeration, in ordinal order. Declare one next to the enum, found by
// argument-dependent lookup:
//   enum TType { _Boolean, _Char };
//   inline const TEnumInfo& EnumInfo(TType) { static const TEnumInfo i("TType", {"_Boolean", "_Char"}); return i; }
class TEnumInfo {
public:
    TEnumInfo(std::string name, std::vector<std::string> valueNames);
    const std::string& Name() const { return name_; }
    int Count() const { return static_cast<int>(names_.size()); }
    // '' for an ordinal outside the enumeration.
    std::string ValueName(std::int64_t ordinal) const;
    // The ordinal whose name equals Name ignoring ASCII case; -1 when none.
    int IndexOfName(std::string_view name) const;

private:
    std::string name_;
    std::vector<std::string> names_;
};

// Boolean: "False", "True". (Not an EnumInfo overload: an enum would convert to bool.)
const TEnumInfo& BooleanInfo();

// A set of up to 32 values of an enumeration; element with ordinal n is bit n.
template <class E>
class TSet {
public:
    using element_type = E;
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) Include(e);
    }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr void Include(E e) { bits_ |= Bit(e); }
    constexpr void Exclude(E e) { bits_ &= ~Bit(e); }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

private:
    static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

// How a stored specifier decides.
enum class TStoredKind { Always, Never, Function };

// One published property of a class. Reading and writing go through typed accessors chosen by
// the kind: ordinal (tkInteger, tkChar, tkEnumeration, tkSet, tkInt64), float, string, object.
class TPropInfo {
public:
    const std::string& Name() const { return name_; }
    TTypeKind Kind() const { return kind_; }
    // Position in the property order of the class that declared it (inherited ones included).
    int Index() const { return index_; }
    // The class of a class-typed property; nil for other kinds.
    TClass PropClass() const { return propClass_; }
    // Value names of an enumeration property, or of a set's element enumeration; nil otherwise.
    const TEnumInfo* Enum() const { return enum_; }
    bool HasReader() const { return reader_; }
    bool HasWriter() const { return writer_; }
    TStoredKind StoredKind() const { return storedKind_; }
    // The stored specifier evaluated on an object (constant, or the class's function).
    bool IsStoredOn(TPersistent& obj) const;
    bool HasDefault() const { return hasDefault_; }
    std::int64_t Default() const { return default_; }
    // The accessors model files write and read the value through: the stored form the class
    // gives (a reader that presents a stored value differently keeps files on the stored
    // value), else the property's own.
    const TPropInfo& StoredForm() const { return storedForm_ ? *storedForm_ : *this; }

    // Raw access. Callers check the kind and the reader or writer first; a missing accessor of
    // the asked family gives 0, 0.0, '' or nil and writes nothing.
    std::int64_t GetOrd(TPersistent& obj) const;
    void SetOrd(TPersistent& obj, std::int64_t value) const;
    double GetFloat(TPersistent& obj) const;
    void SetFloat(TPersistent& obj, double value) const;
    std::string GetStr(TPersistent& obj) const;
    void SetStr(TPersistent& obj, const std::string& value) const;
    TPersistent* GetObj(TPersistent& obj) const;
    // False (and nothing written) when Value is not of the property's class.
    bool SetObj(TPersistent& obj, TPersistent* value) const;

private:
    template <class T>
    friend class TPublisher;
    template <class T>
    friend class TPropBuilder;
    friend class TClassInfo;

    std::string name_;
    TTypeKind kind_ = tkUnknown;
    int index_ = 0;
    TClass propClass_ = nullptr;
    const TEnumInfo* enum_ = nullptr;
    bool reader_ = false;
    bool writer_ = false;
    TStoredKind storedKind_ = TStoredKind::Always;
    std::function<bool(TPersistent&)> stored_;
    bool hasDefault_ = false;
    std::int64_t default_ = 0;
    std::unique_ptr<TPropInfo> storedForm_;

    std::function<std::int64_t(TPersistent&)> getOrd_;
    std::function<void(TPersistent&, std::int64_t)> setOrd_;
    std::function<double(TPersistent&)> getFloat_;
    std::function<void(TPersistent&, double)> setFloat_;
    std::function<std::string(TPersistent&)> getStr_;
    std::function<void(TPersistent&, const std::string&)> setStr_;
    std::function<TPersistent*(TPersistent&)> getObj_;
    std::function<bool(TPersistent&, TPersistent*)> setObj_;
};

// ASCII case-insensitive hashing for the property-name index (no allocation per lookup).
struct TAsciiNoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};
struct TAsciiNoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// Type information of one class: name, parent, virtual construction and published properties.
class TClassInfo {
public:
    using CreateFn = TPersistent* (*)();
    using PublishFn = void (*)(TClassInfo&);

    TClassInfo(std::string name, TClass parent, std::size_t instanceSize, CreateFn create,
               CreateFn createEnvelope, PublishFn publish);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& Name() const { return name_; }
    TClass Parent() const { return parent_; }
    std::size_t InstanceSize() const { return instanceSize_; }
    // The unit that declares the class: set in Publish with p.Unit(...), else the parent's.
    const std::string& UnitName() const;
    // This class or a descendant of Other. Constant time: every class keeps its chain of
    // ancestors, fixed when its type information is made (the parent's always comes first).
    bool InheritsFrom(TClass other) const {
        return other && other->depth_ <= depth_ && chain_[other->depth_] == other;
    }

    // Virtual construction; nil for abstract classes.
    bool CanCreate() const { return create_ != nullptr; }
    TPersistent* Create() const { return create_ ? create_() : nullptr; }
    // A new object made through the class's envelope constructor when it has one (fields take
    // their initial values, no set-up of the constructors runs); otherwise as Create.
    TPersistent* CreateEnvelope() const { return envelope_ ? envelope_() : Create(); }
    // The class has an envelope constructor (declared, or inherited through `using Derive::Derive`).
    bool HasEnvelope() const { return envelope_ != nullptr; }

    // Published properties, inherited ones first.
    const std::vector<const TPropInfo*>& Properties() const;
    int PropCount() const { return static_cast<int>(Properties().size()); }
    const TPropInfo* PropAt(int index) const;
    // First property whose name equals Name with ASCII letters upper-cased; -1 / nil when none.
    int IndexOfProperty(std::string_view name) const;
    const TPropInfo* FindProperty(std::string_view name) const;

    // For TPublisher: a new own property, or the redeclaration of an inherited one. A name the
    // class has declared already raises rtl::Exception.
    TPropInfo& DeclareProperty(std::string_view name, TTypeKind kind);
    // For TPublisher: the property Name of class Target; raises rtl::Exception when none.
    const TPropInfo& TargetProperty(TClass target, std::string_view name) const;
    void SetUnitName(std::string_view unit) { unit_ = std::string(unit); }

private:
    void Build() const;

    std::string name_;
    TClass parent_;
    // Distance from TPersistent, and the classes from TPersistent down to this one.
    std::size_t depth_ = 0;
    std::vector<TClass> chain_;
    std::size_t instanceSize_;
    CreateFn create_;
    CreateFn envelope_;
    PublishFn publish_;

    mutable std::once_flag built_;
    mutable std::string unit_;
    mutable bool unitSet_ = false;
    mutable std::vector<std::unique_ptr<TPropInfo>> own_;
    mutable std::vector<const TPropInfo*> all_;
    mutable std::unordered_map<std::string, int, TAsciiNoCaseHash, TAsciiNoCaseEqual> byName_;
};

// Tag of the envelope constructors: see TClassInfo::CreateEnvelope.
struct TEnvelopeTag {};

// Root of every class with published properties. Not copyable: objects have identity.
class TPersistent {
public:
    using inherited = void;
    TPersistent() = default;
    explicit TPersistent(TEnvelopeTag) {}
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent();

    virtual TClass ClassType() const;
    const std::string& ClassName() const;
    // "is": the object's class is Cls or a descendant.
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }

private:
    friend std::int32_t ReferenceNumberOf(const TPersistent* obj);
    // Gives the object its number on the first request.
    static std::int32_t NumberObject(const TPersistent* obj);
    mutable std::int32_t refNo_ = 0;
};

// Reference numbers: the text form of object references. Numbers come from a sparse range,
// are never reused within a run and never resolve to a destroyed object; 0 is no object.
// A numbered object answers in line: models ask for numbers at every step.
inline std::int32_t ReferenceNumberOf(const TPersistent* obj) {
    if (!obj) return 0;
    return obj->refNo_ != 0 ? obj->refNo_ : TPersistent::NumberObject(obj);
}
TPersistent* ObjectOfReferenceNumber(std::int64_t number);

namespace reflect_detail {

template <class T>
constexpr std::string_view RawTypeName() {
    return __PRETTY_FUNCTION__;
}

// The unqualified name of a class, from the compiler's own spelling of the type.
template <class T>
std::string TypeName() {
    std::string_view s = RawTypeName<T>();
    auto start = s.find("T = ");
    if (start == std::string_view::npos) return "?";
    start += 4;
    auto end = s.find_first_of(";]", start);
    s = s.substr(start, end - start);
    auto colon = s.rfind("::");
    if (colon != std::string_view::npos) s = s.substr(colon + 2);
    return std::string(s);
}

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class V>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};

template <class V>
constexpr bool IsObjectPointer() {
    if constexpr (std::is_pointer_v<V>) {
        using U = std::remove_pointer_t<V>;
        return std::is_class_v<U> && !std::is_const_v<U>;
    } else {
        return false;
    }
}

template <class V>
constexpr TTypeKind KindOf() {
    if constexpr (std::is_same_v<V, bool>) return tkEnumeration;
    else if constexpr (std::is_same_v<V, char>) return tkChar;
    else if constexpr (std::is_enum_v<V>) return tkEnumeration;
    else if constexpr (std::is_integral_v<V> && sizeof(V) <= 4) return tkInteger;
    else if constexpr (std::is_integral_v<V>)
        static_assert(kAlwaysFalse<V>, "publish integers as std::int32_t: no reader handles wider ones");
    else if constexpr (std::is_floating_point_v<V>) return tkFloat;
    else if constexpr (std::is_same_v<V, std::string>) return tkLString;
    else if constexpr (IsSet<V>::value) return tkSet;
    else if constexpr (IsObjectPointer<V>()) return tkClass;
    else static_assert(kAlwaysFalse<V>, "no published property type for this C++ type");
}

// The value type a writer takes.
template <class W>
struct WriterArg;
template <class C, class R, class A>
struct WriterArg<R (C::*)(A)> {
    using type = std::decay_t<A>;
};
template <class C, class V>
    requires(!std::is_function_v<V>)
struct WriterArg<V C::*> {
    using type = V;
};
template <class L>
    requires requires { &L::operator(); }
struct WriterArg<L> : WriterArg<decltype(&L::operator())> {};
template <class L, class R, class O, class A>
struct WriterArg<R (L::*)(O, A) const> {
    using type = std::decay_t<A>;
};

}  // namespace reflect_detail

template <class T>
class TPublisher;

template <class T>
TClass ClassOf();

// The link between a class and its type information. Write `class TFoo : public Derive<TFoo, TBase>`;
// `inherited` then names TBase. A class whose constructor sets things up declares the envelope
// constructor `explicit TFoo(TEnvelopeTag t) : Derive(t) {}` as well.
template <class Self, class Base>
class Derive : public Base {
public:
    using inherited = Base;
    using Base::Base;
    Derive() = default;
    explicit Derive(TEnvelopeTag t)
        requires std::is_constructible_v<Base, TEnvelopeTag>
        : Base(t) {}
    explicit Derive(TEnvelopeTag)
        requires(!std::is_constructible_v<Base, TEnvelopeTag>)
        : Base() {}
    TClass ClassType() const override { return ClassOf<Self>(); }
};

// Marks "the writer is the reader's field" (the default for a field) in TPublisher::Prop.
struct TSameField {};

// Builder of one property; returned by TPublisher::Prop for the optional specifiers.
template <class T>
class TPropBuilder {
public:
    explicit TPropBuilder(TPropInfo& p) : p_(p) {}
    // Stored specifier: a constant...
    TPropBuilder& Stored(bool stored) {
        p_.storedKind_ = stored ? TStoredKind::Always : TStoredKind::Never;
        p_.stored_ = nullptr;
        return *this;
    }
    // ... or a function of the object (a member function or field of T, or a callable on T&).
    template <class F>
        requires(!std::is_same_v<F, bool>)
    TPropBuilder& Stored(F fn) {
        p_.storedKind_ = TStoredKind::Function;
        p_.stored_ = [fn](TPersistent& o) -> bool { return std::invoke(fn, static_cast<T&>(o)); };
        return *this;
    }
    // The stored form (see TPropInfo::StoredForm): a reader and a writer of the property's type,
    // as TPublisher::Prop takes them (a field alone reads and writes the field; nullptr for a
    // writer makes reading a file leave the value to the other stored properties).
    template <class R, class W = TSameField>
    TPropBuilder& StoredAs(R reader, W writer = {}) {
        p_.storedForm_ = TPublisher<T>::Form(p_, reader, writer);
        return *this;
    }
    // Drops the writer: a property that another class publishes read-write, presented read-only.
    TPropBuilder& ReadOnly() {
        p_.writer_ = false;
        p_.setOrd_ = nullptr;
        p_.setFloat_ = nullptr;
        p_.setStr_ = nullptr;
        p_.setObj_ = nullptr;
        return *this;
    }
    // Default value of an ordinal property.
    template <class V>
    TPropBuilder& Default(V value) {
        p_.hasDefault_ = true;
        if constexpr (std::is_enum_v<V>)
            p_.default_ = static_cast<std::int64_t>(value);
        else
            p_.default_ = static_cast<std::int64_t>(value);
        return *this;
    }
    // A string property declared as a short string (tkString) or a wide one.
    TPropBuilder& Kind(TTypeKind kind) {
        if ((p_.kind_ == tkLString || p_.kind_ == tkString || p_.kind_ == tkWString) &&
            (kind == tkLString || kind == tkString || kind == tkWString))
            p_.kind_ = kind;
        return *this;
    }

private:
    TPropInfo& p_;
};

// Raises rtl::Exception when a stored form's kind is not its property's.
void CheckStoredForm(const TPropInfo& property, const TPropInfo& form);
// Raises rtl::Exception when the read and write targets of a pass-through differ in kind.
void CheckSameKind(std::string_view name, const TPropInfo& read, const TPropInfo& write);

template <class T>
class TPublisher {
    friend class TPropBuilder<T>;

public:
    explicit TPublisher(TClassInfo& cls) : cls_(cls) {}

    // Reader and writer: a field pointer (read and write unless a writer is given), a member
    // function, or a callable taking T&; nullptr for none.
    template <class R, class W = TSameField>
    TPropBuilder<T> Prop(std::string_view name, R reader, W writer = {}) {
        using V = std::decay_t<std::invoke_result_t<R, T&>>;
        TPropInfo& p = cls_.DeclareProperty(name, reflect_detail::KindOf<V>());
        FillAccessors<V>(p, reader, writer);
        return TPropBuilder<T>(p);
    }

    // A write-only property (a command).
    template <class W>
    TPropBuilder<T> Write(std::string_view name, W writer) {
        using V = typename reflect_detail::WriterArg<W>::type;
        return Make<V>(name, nullptr, writer);
    }

    // A property of the object Target gives (a member function, field or callable on T&
    // returning a pointer), under the target property's name or under Name.
    template <class F>
    TPropBuilder<T> Through(std::string_view targetName, F target) {
        return Through(targetName, target, targetName);
    }
    template <class F>
    TPropBuilder<T> Through(std::string_view name, F target, std::string_view targetName) {
        using U = std::remove_pointer_t<std::decay_t<std::invoke_result_t<F, T&>>>;
        static_assert(std::is_base_of_v<TPersistent, U>, "a pass-through target is a TPersistent object");
        static_assert(!std::is_same_v<U, T>, "within one class, publish the accessors under both names");
        const TPropInfo& t = cls_.TargetProperty(ClassOf<U>(), targetName);
        TPropInfo& p = cls_.DeclareProperty(name, t.Kind());
        p.propClass_ = t.propClass_;
        p.enum_ = t.enum_;
        p.reader_ = t.reader_;
        p.writer_ = t.writer_;
        p.hasDefault_ = t.hasDefault_;
        p.default_ = t.default_;
        p.storedKind_ = t.storedKind_;
        auto on = On(target);
        const TPropInfo* tp = &t;
        if (t.stored_) p.stored_ = [on, tp](TPersistent& o) { TPersistent* u = on(o); return u ? tp->IsStoredOn(*u) : false; };
        PassReads(p, on, tp);
        PassWrites(p, on, tp);
        if (t.storedForm_) {
            p.storedForm_ = std::make_unique<TPropInfo>();
            p.storedForm_->name_ = p.name_;
            p.storedForm_->kind_ = p.kind_;
            PassReads(*p.storedForm_, on, t.storedForm_.get());
            PassWrites(*p.storedForm_, on, t.storedForm_.get());
        }
        return TPropBuilder<T>(p);
    }
    // Reads the property ReadName of the object Reader gives and writes WriteName of the object
    // Writer gives; never stored (the two halves have no one stored form).
    template <class FR, class FW>
    TPropBuilder<T> Through(std::string_view name, FR reader, std::string_view readName, FW writer,
                            std::string_view writeName) {
        using UR = std::remove_pointer_t<std::decay_t<std::invoke_result_t<FR, T&>>>;
        using UW = std::remove_pointer_t<std::decay_t<std::invoke_result_t<FW, T&>>>;
        static_assert(std::is_base_of_v<TPersistent, UR> && std::is_base_of_v<TPersistent, UW>,
                      "a pass-through target is a TPersistent object");
        const TPropInfo& tr = cls_.TargetProperty(ClassOf<UR>(), readName);
        const TPropInfo& tw = cls_.TargetProperty(ClassOf<UW>(), writeName);
        CheckSameKind(name, tr, tw);
        TPropInfo& p = cls_.DeclareProperty(name, tr.Kind());
        p.propClass_ = tr.propClass_;
        p.enum_ = tr.enum_;
        p.reader_ = tr.reader_;
        p.writer_ = tw.writer_;
        PassReads(p, On(reader), &tr);
        PassWrites(p, On(writer), &tw);
        return TPropBuilder<T>(p).Stored(false);
    }

    // A write-only Boolean property that runs Fn whatever value is written; never stored.
    TPropBuilder<T> Action(std::string_view name, void (T::*fn)()) {
        return Make<bool>(name, nullptr, [fn](T& obj, bool) { (obj.*fn)(); }).Stored(false);
    }
    // The same for a callable on T&, for actions that are functions of the object's data.
    template <class F>
        requires(std::is_invocable_v<F, T&> && !std::is_member_function_pointer_v<F>)
    TPropBuilder<T> Action(std::string_view name, F fn) {
        return Make<bool>(name, nullptr, [fn](T& obj, bool) { fn(obj); }).Stored(false);
    }

    void Unit(std::string_view unitName) { cls_.SetUnitName(unitName); }

private:
    template <class V>
    static std::int64_t ToOrd(const V& v) {
        if constexpr (std::is_same_v<V, bool>) return v ? 1 : 0;
        else if constexpr (std::is_same_v<V, char>) return static_cast<unsigned char>(v);
        else if constexpr (std::is_enum_v<V>) return static_cast<std::int64_t>(v);
        else if constexpr (reflect_detail::IsSet<V>::value) return v.Bits();
        else return static_cast<std::int64_t>(v);
    }
    template <class V>
    static V FromOrd(std::int64_t n) {
        if constexpr (std::is_same_v<V, bool>) return n != 0;
        else if constexpr (reflect_detail::IsSet<V>::value) return V::FromBits(static_cast<std::uint32_t>(n));
        else return static_cast<V>(n);
    }

    template <class V, class W>
    static void Assign(W writer, T& obj, V value) {
        if constexpr (std::is_member_object_pointer_v<W>)
            std::invoke(writer, obj) = std::move(value);
        else
            std::invoke(writer, obj, std::move(value));
    }

    template <class V, class R, class W>
    TPropBuilder<T> Make(std::string_view name, R reader, W writer) {
        TPropInfo& p = cls_.DeclareProperty(name, reflect_detail::KindOf<V>());
        Fill<V>(p, reader, writer);
        return TPropBuilder<T>(p);
    }

    // Reader and writer as Prop takes them.
    template <class V, class R, class W>
    static void FillAccessors(TPropInfo& p, R reader, W writer) {
        if constexpr (std::is_same_v<W, TSameField>) {
            if constexpr (std::is_member_object_pointer_v<R>)
                Fill<V>(p, reader, reader);
            else
                Fill<V>(p, reader, nullptr);
        } else {
            if constexpr (!std::is_null_pointer_v<W>) {
                static_assert(std::is_same_v<V, typename reflect_detail::WriterArg<W>::type>,
                              "reader and writer of a property must agree on its type");
            }
            Fill<V>(p, reader, writer);
        }
    }

    template <class V, class R, class W>
    static void Fill(TPropInfo& p, R reader, W writer) {
        static_assert(std::is_base_of_v<TPersistent, T>);
        constexpr TTypeKind kind = reflect_detail::KindOf<V>();
        constexpr bool hasR = !std::is_null_pointer_v<R>;
        constexpr bool hasW = !std::is_null_pointer_v<W>;
        p.reader_ = hasR;
        p.writer_ = hasW;
        if constexpr (std::is_same_v<V, bool>)
            p.enum_ = &BooleanInfo();
        else if constexpr (std::is_enum_v<V>) {
            static_assert(requires { EnumInfo(V{}); }, "declare `const TEnumInfo& EnumInfo(E)` next to the enum");
            p.enum_ = &EnumInfo(V{});
        }
        else if constexpr (reflect_detail::IsSet<V>::value)
            p.enum_ = &EnumInfo(typename V::element_type{});

        if constexpr (kind == tkFloat) {
            if constexpr (hasR)
                p.getFloat_ = [reader](TPersistent& o) -> double {
                    return static_cast<double>(std::invoke(reader, static_cast<T&>(o)));
                };
            if constexpr (hasW)
                p.setFloat_ = [writer](TPersistent& o, double v) { Assign<V>(writer, static_cast<T&>(o), static_cast<V>(v)); };
        } else if constexpr (kind == tkLString) {
            if constexpr (hasR)
                p.getStr_ = [reader](TPersistent& o) -> std::string { return std::invoke(reader, static_cast<T&>(o)); };
            if constexpr (hasW)
                p.setStr_ = [writer](TPersistent& o, const std::string& v) { Assign<V>(writer, static_cast<T&>(o), v); };
        } else if constexpr (kind == tkClass) {
            using U = std::remove_pointer_t<V>;
            static_assert(std::is_base_of_v<TPersistent, U>, "class-typed properties hold TPersistent objects");
            p.propClass_ = ClassOf<U>();
            if constexpr (hasR)
                p.getObj_ = [reader](TPersistent& o) -> TPersistent* {
                    return static_cast<TPersistent*>(std::invoke(reader, static_cast<T&>(o)));
                };
            if constexpr (hasW)
                p.setObj_ = [writer](TPersistent& o, TPersistent* v) -> bool {
                    U* u = v ? dynamic_cast<U*>(v) : nullptr;
                    if (v && !u) return false;
                    Assign<V>(writer, static_cast<T&>(o), u);
                    return true;
                };
        } else {
            if constexpr (hasR)
                p.getOrd_ = [reader](TPersistent& o) -> std::int64_t {
                    return ToOrd<V>(std::invoke(reader, static_cast<T&>(o)));
                };
            if constexpr (hasW)
                p.setOrd_ = [writer](TPersistent& o, std::int64_t v) {
                    if constexpr (std::is_enum_v<V>) {
                        // Only an enum with a fixed underlying type can hold any ordinal.
                        if constexpr (!requires { V{std::underlying_type_t<V>{}}; }) {
                            if (v < 0 || v >= EnumInfo(V{}).Count()) return;
                        }
                    }
                    Assign<V>(writer, static_cast<T&>(o), FromOrd<V>(v));
                };
        }
    }

    template <class F>
    static auto On(F target) {
        return [target](TPersistent& o) -> TPersistent* { return std::invoke(target, static_cast<T&>(o)); };
    }

    // P's readers read, and its writers write, the property Tp of the object On gives.
    template <class On>
    static void PassReads(TPropInfo& p, On on, const TPropInfo* tp) {
        p.getOrd_ = [on, tp](TPersistent& o) { TPersistent* u = on(o); return u ? tp->GetOrd(*u) : 0; };
        p.getFloat_ = [on, tp](TPersistent& o) { TPersistent* u = on(o); return u ? tp->GetFloat(*u) : 0.0; };
        p.getStr_ = [on, tp](TPersistent& o) { TPersistent* u = on(o); return u ? tp->GetStr(*u) : std::string(); };
        p.getObj_ = [on, tp](TPersistent& o) { TPersistent* u = on(o); return u ? tp->GetObj(*u) : nullptr; };
    }
    template <class On>
    static void PassWrites(TPropInfo& p, On on, const TPropInfo* tp) {
        p.setOrd_ = [on, tp](TPersistent& o, std::int64_t v) { if (TPersistent* u = on(o)) tp->SetOrd(*u, v); };
        p.setFloat_ = [on, tp](TPersistent& o, double v) { if (TPersistent* u = on(o)) tp->SetFloat(*u, v); };
        p.setStr_ = [on, tp](TPersistent& o, const std::string& v) { if (TPersistent* u = on(o)) tp->SetStr(*u, v); };
        p.setObj_ = [on, tp](TPersistent& o, TPersistent* v) { TPersistent* u = on(o); return u && tp->SetObj(*u, v); };
    }

    // The stored form of property P (TPropBuilder::StoredAs).
    template <class R, class W>
    static std::unique_ptr<TPropInfo> Form(const TPropInfo& p, R reader, W writer) {
        using V = std::decay_t<std::invoke_result_t<R, T&>>;
        static_assert(reflect_detail::KindOf<V>() != tkClass, "a class-typed property has no stored form");
        auto form = std::make_unique<TPropInfo>();
        form->name_ = p.name_;
        form->kind_ = reflect_detail::KindOf<V>();
        FillAccessors<V>(*form, reader, writer);
        CheckStoredForm(p, *form);
        return form;
    }

    TClassInfo& cls_;
};

namespace reflect_detail {

template <class T>
TPersistent* CreateObject() {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        return new T();
    else
        return nullptr;
}

template <class T>
TPersistent* CreateEnvelopeObject() {
    return new T(TEnvelopeTag{});
}

// True when T's Publish is the one it inherits (T declares no properties of its own).
template <class T>
constexpr bool PublishIsInherited() {
    if constexpr (requires { &T::inherited::Publish; }) {
        if constexpr (std::is_same_v<decltype(&T::Publish), decltype(&T::inherited::Publish)>)
            return &T::Publish == &T::inherited::Publish;
        else
            return false;
    } else {
        return false;
    }
}

template <class T>
void PublishClass(TClassInfo& cls) {
    if constexpr (requires(TPublisher<T>& p) { T::Publish(p); }) {
        TPublisher<T> p(cls);
        T::Publish(p);
    } else if constexpr (requires { &T::Publish; }) {
        // A Publish of the class's own that does not take TPublisher<T>& would lose its lines.
        static_assert(PublishIsInherited<T>(), "Publish must be `static void Publish(TPublisher<T>& p)`");
    }
}

template <class T>
TClass ParentOf() {
    if constexpr (std::is_same_v<T, TPersistent>)
        return nullptr;
    else
        return ClassOf<typename T::inherited>();
}

}  // namespace reflect_detail

namespace reflect_detail {

// The type information of class T once made; constant-initialised, so readable at any time.
template <class T>
inline std::atomic<TClass> gClassInfo{nullptr};

// Makes the type information of class T, once.
template <class T>
[[gnu::noinline]] TClass MakeClassInfo() {
    static const TClassInfo info(
        reflect_detail::TypeName<T>(), reflect_detail::ParentOf<T>(), sizeof(T),
        (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) ? &reflect_detail::CreateObject<T> : nullptr,
        [] {
            if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TEnvelopeTag>)
                return &reflect_detail::CreateEnvelopeObject<T>;
            else
                return static_cast<TPersistent* (*)()>(nullptr);
        }(),
        &reflect_detail::PublishClass<T>);
    gClassInfo<T>.store(&info, std::memory_order_release);
    return &info;
}

}  // namespace reflect_detail

// The type information of class T. Asked for on every class test: the usual path is one load.
template <class T>
TClass ClassOf() {
    static_assert(std::is_base_of_v<TPersistent, T>);
    if constexpr (!std::is_same_v<T, TPersistent>) {
        static_assert(std::is_base_of_v<Derive<T, typename T::inherited>, T>,
                      "declare the class as `class T : public Derive<T, Base>`");
    }
    if (TClass info = reflect_detail::gClassInfo<T>.load(std::memory_order_acquire)) [[likely]]
        return info;
    return reflect_detail::MakeClassInfo<T>();
}

// dynamic_cast by our own type information: nil unless Obj is of class T or a descendant.
template <class T>
T* As(TPersistent* obj) {
    return obj && obj->InheritsFrom(ClassOf<T>()) ? static_cast<T*>(obj) : nullptr;
}
