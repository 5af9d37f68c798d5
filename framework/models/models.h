#pragma once
// Models: element trees that describe other elements. Inheritance trees of class models, the
// system register with presentation data per class, element and property models with links,
// and tool models.
#include <string>
#include <string_view>

#include "framework/core/entity.h"
#include "framework/values/type_elements.h"

class TModelItems;

// One class in an inheritance tree; its items are the models of its subclasses.
class TInheritanceModel : public Derive<TInheritanceModel, TOwnerEntity> {
public:
    using Derive::Derive;
    virtual TModelItems* GetItems();
    virtual bool GetNoItems();
    // Inserts Model into this subtree, keeping it sorted by inheritance.
    virtual void SetNextItem(TInheritanceModel* model);
    virtual void SetElementClass(TClass cls);
    virtual void SetElementClassName(const std::string& name);
    // The most specific model for Cls; nil when none.
    virtual TInheritanceModel* FindModelFor(TClass cls);
    virtual TInheritanceModel* FindModelForName(const std::string& name);
    virtual bool Accepts(TClass cls);

    void AddItem(TInheritanceModel* model);
    TInheritanceModel* ItemAt(int index);
    std::string GetElementClassName() const;
    TClass ElementClass() const { return class_; }
    static void Publish(TPublisher<TInheritanceModel>& p);

protected:
    TClass class_ = nullptr;
    std::int32_t itemsRef_ = 0;
};

class TModelItems : public Derive<TModelItems, TEnvelopeEntity> {
public:
    using Derive::Derive;
    std::string GetName() const override { return "ITEMS"; }
};

// Root of an inheritance tree with a cursor on one item. Error codes: 0 none, 1 the class is
// registered but no model accepts it, 2 the class name is not registered, 3 no current item.
class TInheritanceModelEntity : public Derive<TInheritanceModelEntity, TInheritanceModel> {
public:
    TInheritanceModelEntity();
    explicit TInheritanceModelEntity(TEnvelopeTag t) : Derive(t) {}
    int Error = 0;

    virtual std::string GetActualClassName();
    virtual bool GetIsError();
    virtual void SetNewClassName(const std::string& name);
    virtual void SetActualClassName(const std::string& name);
    virtual void SetFindClassName(const std::string& name);
    virtual void SetDeleteActualItem(bool value);
    virtual TClass DefaultItemClass();

    std::string GetItemClassName() const;
    void SetItemClassName(const std::string& name);
    TInheritanceModel* GetActualItem() const;
    static void Publish(TPublisher<TInheritanceModelEntity>& p);

protected:
    void SetActualItem(TInheritanceModel* item);
    TClass itemClass_ = nullptr;
    std::int32_t actualRef_ = 0;
};

class TRegisterPropertyModel : public Derive<TRegisterPropertyModel, TOwnerEntity> {
public:
    using Derive::Derive;
    std::string Alias;
    int ImageIndex = 0;
    std::string Editor;
    static void Publish(TPublisher<TRegisterPropertyModel>& p);
};

class TRegisterClassModel : public Derive<TRegisterClassModel, TInheritanceModel> {
public:
    using Derive::Derive;
    std::string Alias;
    int ImageIndex = 0;
    int ImageSelectedIndex = 0;
    std::string Editor;
    std::string Interpret;
    std::string SubClass;
    TOwnerEntity* GetPropertyModels();
    TOwnerEntity* GetShell();
    static void Publish(TPublisher<TRegisterClassModel>& p);
};

class TRegisterClassModels : public Derive<TRegisterClassModels, TInheritanceModelEntity> {
public:
    TRegisterClassModels();
    explicit TRegisterClassModels(TEnvelopeTag t) : Derive(t) {}
    TClass DefaultItemClass() override;
    TRegisterClassModel* GetActualClassModel() const;
    static void Publish(TPublisher<TRegisterClassModels>& p);
};

class TSystemRegister : public Derive<TSystemRegister, TOwnerEntity> {
public:
    using Derive::Derive;
    TStringListElement* GetImages();
    TStringListElement* GetCursors();
    TRegisterClassModels* GetClassModels();
    static void Publish(TPublisher<TSystemRegister>& p);
};

// A value for one property, named after the property, with links to other models.
class TPropertyModel : public Derive<TPropertyModel, TOwnerEntity> {
public:
    using Derive::Derive;
    std::string Alias;
    std::string Value;
    bool LinkOnly = false;

    // The live element of the element model above this one; nil when none.
    virtual TElement* GetLinkedElement();
    TOwnerEntity* GetLinks();
    bool GetNoLinks();
    void SetNewSourceLink(TElement* e);
    void SetNewDestinationLink(TElement* e);
    static void Publish(TPublisher<TPropertyModel>& p);
};

// The property models of an element model, read and written as if they were its properties.
class TModelProperties : public Derive<TModelProperties, TOwnerEntity> {
public:
    using Derive::Derive;
    TPropertyModel* FindOrCreate(std::string_view name);
    std::string GetPropertyText(std::string_view name) override;
    void SetPropertyText(std::string_view name, const std::string& text) override;
};

class TElementModel : public Derive<TElementModel, TPropertyModel> {
public:
    using Derive::Derive;
    std::string ElementClassName;
    std::string Comment;
    std::string AttachToPropertyName;
    int ImageIndex = 0;

    TElement* GetLinkedElement() override;
    TModelProperties* GetModelProperties();
    TOwnerEntity* GetModelElements();
    TStringListElement* GetImages();
    bool GetNoModelProperties();
    bool GetNoModelElements();
    bool GetNoImages();
    void SetNewPropertyName(const std::string& name);
    TPropertyModel* GetLastPropertyModel();
    void SetNewElementName(const std::string& name);
    void SetNewImage(const std::string& text);
    static void Publish(TPublisher<TElementModel>& p);
};

// A link between a property model and another model (the link's only child).
class TModelLink : public Derive<TModelLink, TOwnerEntity> {
public:
    using Derive::Derive;
    virtual TElement* GetDestination() { return nullptr; }
    virtual TElement* GetSource() { return nullptr; }
    void SetLinked(TElement* element);
    // Applies the link: transfers a property text or appends an element.
    void Apply();
    static void Publish(TPublisher<TModelLink>& p);

protected:
    TElement* Linked();
    TElement* HoldingPropertyModel();
};

class TSourceModelLink : public Derive<TSourceModelLink, TModelLink> {
public:
    using Derive::Derive;
    TElement* GetSource() override { return Linked(); }
    TElement* GetDestination() override { return HoldingPropertyModel(); }
};

class TDestinationModelLink : public Derive<TDestinationModelLink, TModelLink> {
public:
    using Derive::Derive;
    TElement* GetSource() override { return HoldingPropertyModel(); }
    TElement* GetDestination() override { return Linked(); }
};

class TToolModel : public Derive<TToolModel, TElementModel> {
public:
    using Derive::Derive;
    bool DynamicTool = false;
    std::string ShortCut;
    TOwnerEntity* GetModelTools();
    bool GetNoModelTools();
    void SetNewToolName(const std::string& name);
    TToolModel* GetLastTool();
    static void Publish(TPublisher<TToolModel>& p);
};

// Registers the model classes, once, in their fixed order.
void RegisterModelClasses();
