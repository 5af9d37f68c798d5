#pragma once
// The renderer script: which renderer draws which element. A tree of items per pass, kept in
// class-inheritance order as items are added, so the most specific item wins: a class item
// answers for every element of its class and descendants, an instance item for one element.
// The script is edited through its published properties only; every step leaves an error code
// in Error instead of raising.
#include <cstdint>
#include <string>

#include "framework/render/interpret.h"

// Maps one element (not owned) to a renderer (owned, a child).
class TISInstance : public Derive<TISInstance, TOwnerEntity> {
public:
    using Derive::Derive;

    virtual TInterpret* GetInterpret();
    // Frees the previous renderer.
    virtual void SetInterpret(TInterpret* r);
    virtual bool MatchesElement(TElement* e);
    virtual bool MatchesClass(TClass c);
    virtual TInterpret* InterpretFor(TElement* e);
    virtual void BeginDraw(TDevice* device);
    virtual void EndDraw();
    virtual void UpdateName();

    // The mapped element (published as Element; the name GetElement is the child list's).
    TElement* GetMappedElement() const { return As<TElement>(ObjectOfReferenceNumber(element_)); }
    void SetMappedElement(TElement* e);
    static void Publish(TPublisher<TISInstance>& p);

protected:
    std::string InterpretNameText();
    std::int32_t element_ = 0, interpret_ = 0;
};

// The items of one class item or of one pass.
class TISInstances : public Derive<TISInstances, TOwnerEntity> {
public:
    using Derive::Derive;
};

class TISClass : public Derive<TISClass, TISInstance> {
public:
    using Derive::Derive;
    TClass ElementClass = nullptr;

    // Created on first use as a child.
    virtual TISInstances* GetItems();
    virtual void SetNextInstance(TISInstance* item);
    virtual void AddClass(TISClass* item);
    virtual void SetNextClass(TISClass* item) { AddClass(item); }

    bool MatchesElement(TElement* e) override;
    bool MatchesClass(TClass c) override;
    TInterpret* InterpretFor(TElement* e) override;
    // Own renderer first, then every item; an item's error is shown and the rest still start.
    void BeginDraw(TDevice* device) override;
    void EndDraw() override;
    void UpdateName() override;

    TISClass* FindClassNode(TClass c);
    TISInstance* FindNodeForElement(TElement* e);
    TISInstance* FindByInterpretName(const std::string& name);
    std::string GetElementClassName() const;
    void SetElementClassName(const std::string& name);
    static void Publish(TPublisher<TISClass>& p);

protected:
    std::int32_t items_ = 0;
};

class TInterpretScript : public Derive<TInterpretScript, TISClass> {
public:
    TInterpretScript();
    explicit TInterpretScript(TEnvelopeTag t) : Derive(t) {}

    std::int32_t Error = 0;
    bool NoRect = false;

    // The items of the current pass; a script without passes gets pass 0 first.
    TISInstances* GetItems() override;
    void UpdateName() override;

    std::int32_t GetPassesCount();
    void SetPassesCount(std::int32_t n);
    std::int32_t GetPass() const { return pass_; }
    void SetPass(std::int32_t index);
    // The script itself when nothing is selected.
    TISInstance* GetActualItem();
    void SetNewElement(TElement* e);
    void SetNewClassName(const std::string& name);
    void SetFindElement(TElement* e);
    void SetFindClassName(const std::string& name);
    void SetFindInterpretName(const std::string& name);
    TElement* GetActualElement();
    void SetActualElement(TElement* e);
    std::string GetActualClassName();
    void SetActualClassName(const std::string& name);
    TInterpret* GetActualInterpret();
    void SetActualInterpret(TInterpret* r);
    std::string GetActualInterpretName();
    void SetActualInterpretName(const std::string& name);
    void SetDeleteActualItem(bool);
    bool GetIsError() const { return Error > 0; }

    static void Publish(TPublisher<TInterpretScript>& p);

private:
    // The selected item other than the script itself; nil when none.
    TISInstance* Selected();
    void Select(TISInstance* item) { actual_ = item && item != this ? ReferenceNumberOf(item) : 0; }
    std::int32_t pass_ = 0, actual_ = 0;
};
