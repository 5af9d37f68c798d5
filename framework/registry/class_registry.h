#pragma once
// The program-wide registry of model classes that can be created by name, and the
// descriptions of their published properties as elements.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/entity.h"
#include "platform/rtl/exception.h"

class EClassNotFound : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// One published property of a class, as a child of its class entry.
class TQuiraClassProperty : public Derive<TQuiraClassProperty, TNameElement> {
public:
    using Derive::Derive;
    int PropIndex = 0;
    // Index of the matching property in the class as it is now; -1 when there is none.
    int CurrentIndex = 0;
    bool LostProperty = false;
    TTypeKind LostTypeKind = tkUnknown;
    bool TypeMishmash = false;

    const TPropInfo* PropInfo() const { return info_; }
    // Stores the description and takes its name.
    void SetPropInfo(const TPropInfo* info);
    TTypeKind GetTypeKind() const;
    static void Publish(TPublisher<TQuiraClassProperty>& p);

private:
    const TPropInfo* info_ = nullptr;
};

// One registered class: its name is the class name, its ID the registration number.
class TQuiraClass : public Derive<TQuiraClass, TOwnerEntity> {
public:
    using Derive::Derive;

    virtual bool IsPropStored(int index);
    virtual void FillPropertyEntries();
    // First index whose name equals Name by AnsiCompareText; -1 when none.
    virtual int IndexOfProperty(std::string_view name);

    void SetClass(TClass cls);
    TClass Class() const { return class_; }
    // Indexes are 0 <= Index < PropCount; not checked.
    std::string PropName(int index) const;
    TTypeKind PropTypeKind(int index) const;
    const TPropInfo* PropInfoAt(int index) const;
    bool IsPropOneWay(int index) const;
    TClass PropClassType(int index) const;

    int PropCount = 0;
    std::string GetElementClassName() const;
    std::string GetAncestorClassName() const;
    std::string GetUnitName() const;
    int GetPropCount() const { return PropCount; }
    static void Publish(TPublisher<TQuiraClass>& p);

protected:
    bool HasTable() const { return class_ != nullptr && PropCount > 0; }
    TClass class_ = nullptr;
};

// A raw property value by kind: ordinals, sets, enumerations, chars and Int64 in Ord; floats in
// Float; strings in Str; objects in Obj.
struct TPropValue {
    std::int64_t Ord = 0;
    double Float = 0;
    std::string Str;
    TPersistent* Obj = nullptr;
};

// A class description bound to one object (not owned).
class TQuiraInstance : public Derive<TQuiraInstance, TQuiraClass> {
public:
    using Derive::Derive;
    bool IsPropStored(int index) override;
    void SetInstance(TPersistent* obj);
    TPersistent* Instance() const { return obj_; }
    void GetPropValue(int index, TPropValue& value);
    void SetPropValue(int index, const TPropValue& value);
    // A copy of the bound object's stored read-write properties; the caller owns it.
    TPersistent* CreateCopy();

private:
    TPersistent* obj_ = nullptr;
};

class TQuiraClasses : public Derive<TQuiraClasses, TOwnerEntity> {
public:
    using Derive::Derive;
    bool ShowProperties = false;
    bool GetSortByName() const { return false; }
    void SetSortByName(bool) {}

    virtual void AddClassEntry(TQuiraClass* entry);
    virtual void RegisterClassRef(TClass cls);
    virtual TQuiraClass* FindClassEntry(std::string_view name);
    virtual TClass FindClass(std::string_view name);
    // Raises EClassNotFound "Quira nenašel třídu " + Name.
    virtual TClass GetClass(std::string_view name);
    // Binary search by AnsiCompareText: the index of an equal entry or -1; InsertPos is where
    // a new entry belongs (-1: at the end).
    int SearchName(std::string_view name, int& insertPos);

    static void Publish(TPublisher<TQuiraClasses>& p);

private:
    int registrationNumber_ = 0;
};

// The registry; nil until the first registration.
TQuiraClasses* ClassRegistry();
// Creates the registry on the first call (ShowProperties true), then RegisterClassRef.
void RegisterElementClass(TClass cls);
template <class T>
void RegisterElementClass() {
    RegisterElementClass(ClassOf<T>());
}
TClass FindElementClass(std::string_view name);
TClass GetElementClass(std::string_view name);
bool SameElementName(const TElement* element, std::string_view text);
// Stored read-write properties copied (ID is not stored); no owners, no children.
TElement* CloneElement(TElement* element);

// A new element of a class by its virtual constructor; nil for nil, abstract or non-element
// classes. The caller owns it.
TElement* CreateElement(TClass cls);
template <class T>
T* CreateElement() {
    return static_cast<T*>(CreateElement(ClassOf<T>()));
}

// Registers the framework's core classes, once, in their fixed order (the message class of
// MessageSeam() among them when it is set).
void RegisterCoreClasses();
