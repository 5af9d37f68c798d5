#pragma once
// Entities: elements that hold an ordered list of children and speak the owner protocol from
// the holding side (tell a child when taking and releasing it; destroy it only when it agrees
// that this entity is its last owner).
#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/element.h"
#include "framework/core/message_seam.h"

class TAliases;

class TEntity : public Derive<TEntity, TElement> {
public:
    using Derive::Derive;
    ~TEntity() override;

    int MarkedWholeSize() override;
    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    bool IsEmpty() override;
    TElement* CreateEnvelope() override;
    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;
    void CascadeNotify() override;
    void Mark() override;

    virtual int GetCount();
    virtual int GetLastIndex();
    // Raises EListError outside the list; nil while the entity has no children.
    virtual TElement* GetElement(int index);
    virtual void PutElement(int index, TElement* element);
    virtual int IndexOf(const TElement* element);
    virtual void FreeAll();
    // Nil when the registry does not know ClassName.
    virtual TElement* NewElement(const std::string& className, const std::string& name);
    virtual void SetNextElement(TElement* element);
    virtual void InsertElement(int index, TElement* element);
    virtual void SetElementToRemove(TElement* element);
    virtual void RemoveElementAt(int index);
    virtual void FreeElement(TElement* element);
    virtual void FreeElementAt(int index);
    virtual TElement* FindElementByClass(TClass cls);
    virtual TElement* FindElementByName(const std::string& name);
    virtual bool ReleasesElement(TElement* element);

    int GetWholeCount();
    // Changes with every change of the child list; 0 while the entity has none.
    std::uint32_t ListVersion() const { return list_ ? list_->Version() : 0; }
    void ClearList();
    int CountOfClass(TClass cls);
    TElement* FindOrAddNamed(TClass cls, const std::string& name);
    // Keeps a child in a field of the entity.
    void ReplaceElement(TElement*& slot, TElement* element);
    template <class T>
    void ReplaceElement(T*& slot, T* element) {
        TElement* s = slot;
        ReplaceElement(s, static_cast<TElement*>(element));
        slot = static_cast<T*>(s);
    }
    TElement* FindAliased(const std::string& name);
    void SetAliased(const std::string& name, TElement* element);
    static TElement* AliasTarget(TAliases* aliases, const std::string& name);
    static void SetAliasEntry(TAliases* aliases, const std::string& name, TElement* element);

    // Writers of the command properties.
    void SetElementToFree(TElement* element) { FreeElement(element); }
    void SetAddAllFrom(TElement* source);
    void SetAddAllFromRev(TElement* source);

    // Typed helpers.
    template <class T>
    T* FindByClass() {
        return static_cast<T*>(FindElementByClass(ClassOf<T>()));
    }
    template <class T>
    T* ElementAs(int index) {
        return As<T>(GetElement(index));
    }

    static void Publish(TPublisher<TEntity>& p);

protected:
    // Every change of the child list goes through these, which keep the elements' holder
    // records; none of them speaks the owner protocol.
    TSuperList& List();
    bool HasList() const { return list_.has_value(); }
    void ListAdd(TElement* element);
    void ListInsert(int index, TElement* element);
    void ListPut(int index, TElement* element);
    void ListDelete(int index);
    void ListRemove(TElement* element);
    void ListClear();

private:
    friend class TElement;
    // A destroyed element leaves every occurrence, silently.
    void ForgetDestroyed(TElement* element);
    int CountWalk(int mark);
    // Held in place: made by the first use, and only then does the entity have a list.
    std::optional<TSuperList> list_;
};

class TNameEntity : public Derive<TNameEntity, TEntity> {
public:
    using Derive::Derive;
    int GetSize() override;
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    bool IsNameStored() const override;
    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;

protected:
    std::string name_;
};

class TOwnerEntity : public Derive<TOwnerEntity, TNameEntity> {
public:
    using Derive::Derive;
    ~TOwnerEntity() override;
    TEntity* GetOwner(int index) override;
    void InsertOwner(int index, TElement* owner) override;
    int GetOwnersCount() const override;
    void AddOwner(TElement* owner) override;
    void RemoveOwner(TElement* owner) override;
    bool IsOwnedBy(const TElement* owner) const override;
    bool HasNoOwner() const override;
    TEntity* FindOwnerByClass(TClass cls) override;
    TEntity* FindOwnerByName(const std::string& name) override;

protected:
    TOwnersList owners_;
};

class TStringEntity : public Derive<TStringEntity, TOwnerEntity> {
public:
    using Derive::Derive;
    std::string Value;
    static void Publish(TPublisher<TStringEntity>& p);
};

// A temporary index over elements held elsewhere: it never tells its children and never
// destroys them (FreeAll and the destructor only clear the list).
class TQuickEntity : public Derive<TQuickEntity, TEntity> {
public:
    using Derive::Derive;
    ~TQuickEntity() override;
    void SetNextElement(TElement* element) override;
    void InsertElement(int index, TElement* element) override;
    void FreeAll() override;
    void SetClearIt(bool clear) {
        if (clear) ClearList();
    }
    static void Publish(TPublisher<TQuickEntity>& p);
};

// A sub-list inside exactly one owner; messages and upward searches pass through to it.
class TEnvelopeEntity : public Derive<TEnvelopeEntity, TEntity> {
public:
    using Derive::Derive;
    void AddOwner(TElement* owner) override;
    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;
    TEntity* FindOwnerByClass(TClass cls) override;
    TElement* FindUpByClass(TClass cls) override;
    TElement* FindUpByClassOwnedBy(TClass cls, TElement* owner) override;
    TElement* FindUpByClassStrict(TClass cls, TElement* owner) override;
    // Nil once that owner is destroyed.
    TElement* EnvelopedOwner() const;

private:
    std::int32_t ownerRef_ = 0;
};

class TAliases : public Derive<TAliases, TEntity> {
public:
    using Derive::Derive;
};

// End marker of model files.
class TYouShallNotPass : public Derive<TYouShallNotPass, TElement> {
public:
    using Derive::Derive;
};
