#pragma once
// TElement, the base of every model object, and its small descendants. An element's interface
// is its published properties; ownership follows the owner protocol (raw pointers, the last
// owner frees), see entity.h for the holding side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/persistent.h"
#include "framework/core/super_list.h"

class TEntity;
class TQuiraMessage;
class TValueReader;
class TValueWriter;

// The program-wide visit mark of graph walks (-31999 .. -1).
int VisitMark();
// Draws a new mark, never equal to the previous one.
int NewVisitMark();

class TElement : public Derive<TElement, TPersistent> {
public:
    // Scratch number: -1 when created, renumbered by writers, set by readers, stamped by walks.
    std::int32_t ID = -1;

    TElement() = default;
    explicit TElement(TEnvelopeTag t) : Derive(t), ID(0) {}
    ~TElement() override;

    virtual int GetSize();
    virtual int GetWholeSize();
    virtual int MarkedWholeSize();
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    // Owners are entities; a reference that is not one reads as nil here.
    virtual TEntity* GetOwner(int index);
    virtual void InsertOwner(int index, TElement* owner);
    virtual int GetOwnersCount() const;
    virtual bool IsNameStored() const;
    virtual void ReadData(TValueReader& reader, TEntity* table);
    virtual void WriteData(TValueWriter& writer);
    virtual bool IsEmpty();
    // A new object of the same class made without its constructors' set-up, named
    // "Obálka: " + GetName(). The caller owns it.
    virtual TElement* CreateEnvelope();
    virtual void HandleMessage(TQuiraMessage*& msg, bool& handled);
    virtual void PassMessageToOwners(TQuiraMessage*& msg, bool& handled);
    virtual int SendMessageTo(int code, TElement* receiver, TElement* data);
    virtual int PostMessageTo(int code, TElement* receiver, TElement* data);
    virtual void SendToOwners(int code, TElement* data);
    virtual void PostToOwners(int code, TElement* data);
    virtual void CascadeNotify();
    virtual void AddOwner(TElement* owner);
    virtual void RemoveOwner(TElement* owner);
    virtual bool IsOwnedBy(const TElement* owner) const;
    virtual bool HasNoOwner() const;
    virtual TEntity* FindOwnerByClass(TClass cls);
    virtual TEntity* FindOwnerByName(const std::string& name);
    // Depth-first through the owners graph; an owners cycle ends the branch.
    virtual TElement* FindUpByClass(TClass cls);
    virtual TElement* FindUpByClassOwnedBy(TClass cls, TElement* owner);
    virtual TElement* FindUpByClassStrict(TClass cls, TElement* owner);
    virtual bool CanBeFreed();
    virtual void MarkAll();
    virtual void Mark();
    // Element paths: see element_path.cpp. Errors raise rtl::Exception.
    virtual std::string GetPathValue(const std::string& path);
    virtual std::vector<std::string> GetPathValues(const std::string& path);
    virtual TPersistent* FindByPath(const std::string& path);
    virtual bool HasProperty(std::string_view name);
    virtual std::string GetPropertyText(std::string_view name);
    virtual void SetPropertyText(std::string_view name, const std::string& text);
    virtual int GetPropertyInteger(std::string_view name);
    virtual void SetPropertyInteger(std::string_view name, int value);
    virtual bool GetPropertyBoolean(std::string_view name);
    virtual void SetPropertyBoolean(std::string_view name, bool value);

    void PostTextMessage(int code, const std::string& text, TElement* receiver);

    // Typed forms of the upward searches.
    template <class T>
    T* FindUp() {
        return static_cast<T*>(FindUpByClass(ClassOf<T>()));
    }

    std::string GetClassNameText() const { return ClassName(); }
    static void Publish(TPublisher<TElement>& p);

private:
    friend class TEntity;
    // Every entity list that holds this element, one record per occurrence, kept apart from
    // the owner protocol, so that a destroyed element never stays in any list.
    void AddHolder(TEntity* holder);
    void DropHolder(TEntity* holder);
    TEntity* holder_ = nullptr;
    std::unique_ptr<std::vector<TEntity*>> moreHolders_;
};

class TNameElement : public Derive<TNameElement, TElement> {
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

// The owners list shared by TOwnerElement and TOwnerEntity. Nearly every element has one
// owner, held in place; a second one moves the list to the heap.
class TOwnersList {
public:
    int Count() const { return more_ ? more_->Count() : count_; }
    // Raises EListError outside the list.
    TElement* At(int index) const {
        if (more_) return more_->Get(index);
        if (index != 0 || count_ == 0) IndexError(index);
        return one_;
    }
    void Insert(int index, TElement* owner);
    void Add(TElement* owner);
    void Remove(TElement* owner);
    bool Contains(const TElement* owner) const;
    bool Exists() const { return exists_; }
    void Free();

private:
    [[noreturn]] static void IndexError(int index);
    // The heap list for a second owner, holding every owner from then on.
    TSuperList& More();

    bool exists_ = false;
    int count_ = 0;
    TElement* one_ = nullptr;
    std::unique_ptr<TSuperList> more_;
};

class TOwnerElement : public Derive<TOwnerElement, TNameElement> {
public:
    using Derive::Derive;
    ~TOwnerElement() override;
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

// One entry of an alias table: its name is the alias, Aliased the element it stands for.
// The reference is not owned and reads nil once that element is destroyed.
class TAliasElement : public Derive<TAliasElement, TOwnerElement> {
public:
    using Derive::Derive;
    TElement* GetAliased() const;
    void SetAliased(TElement* element);

private:
    std::int32_t aliased_ = 0;
};
