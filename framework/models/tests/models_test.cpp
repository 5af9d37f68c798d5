/*
 * Checks the inheritance model tree, which arranges class names by ancestry, and the models that
 * describe links, properties, elements and tools. The fixture registers the run-time classes
 * before each test, and the tests then drive the models through property-style setters and read
 * back the tree, the counts and the Error code. Several getters create their container or change
 * Error when called, so the order of the checks matters.
 */
#include "framework/models/models.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/registry/class_registry.h"
#include "framework/tools/tool.h"
#include "framework/world/world.h"

namespace {

class ModelsTest : public ::testing::Test {
protected:
    // gtest calls this before each test of the fixture, so the registration is repeated within one
    // process.
    void SetUp() override { RegisterRunTimeClasses(); }
};

// TTypeElement <- TStringElement <- TPathElement
TEST_F(ModelsTest, InheritanceTreeSortsInEitherOrder) {
    // Both orders must end in the same shape: TTypeElement at the root with TStringElement as its
    // only child.
    for (bool childFirst : {true, false}) {
        TInheritanceModelEntity root;
        // Here TStringElement is first placed at the root and has to move below TTypeElement once
        // that ancestor arrives.
        if (childFirst) {
            root.SetNewClassName("TStringElement");
            root.SetNewClassName("TTypeElement");
        } else {
            root.SetNewClassName("TTypeElement");
            root.SetNewClassName("TStringElement");
        }
        ASSERT_EQ(root.GetItems()->GetCount(), 1) << childFirst;
        TInheritanceModel* parent = root.ItemAt(0);
        EXPECT_EQ(parent->GetElementClassName(), "TTypeElement");
        EXPECT_EQ(parent->GetName(), "TTypeElement");
        ASSERT_EQ(parent->GetItems()->GetCount(), 1);
        EXPECT_EQ(parent->ItemAt(0)->GetElementClassName(), "TStringElement");
        // One owner proves that the moved child was taken out of its old place and not merely
        // added to the new one.
        EXPECT_EQ(parent->ItemAt(0)->GetOwnersCount(), 1);
    }
}

TEST_F(ModelsTest, FindsTheNearestModelledAncestorAndReportsErrors) {
    TInheritanceModelEntity root;
    root.SetNewClassName("TTypeElement");
    root.SetNewClassName("TStringElement");
    // TPathElement has no model of its own, so the search settles on its parent, TStringElement.
    root.SetFindClassName("TPathElement");
    EXPECT_EQ(root.Error, 0);
    ASSERT_NE(root.GetActualItem(), nullptr);
    EXPECT_EQ(root.GetActualClassName(), "TStringElement");
    // No ancestor of TTool is modelled, which gives 1; the unknown class name below gives 2.
    root.SetFindClassName("TTool");
    EXPECT_EQ(root.Error, 1);
    EXPECT_TRUE(root.GetIsError());
    root.SetFindClassName("TNoSuchClass");
    EXPECT_EQ(root.Error, 2);
    // With no current item the getter returns "NIL" and itself sets Error to 3, so the 2 has to be
    // checked before this call.
    EXPECT_EQ(root.GetActualClassName(), "NIL");
    EXPECT_EQ(root.Error, 3);
    root.SetNewClassName("TNoSuchClass");
    EXPECT_EQ(root.Error, 2);
    root.SetActualClassName("TIntegerElement");
    EXPECT_EQ(root.Error, 3);

    // Replacing and deleting the current item.
    root.SetFindClassName("TStringElement");
    root.SetActualClassName("TIntegerElement");
    EXPECT_EQ(root.Error, 0);
    EXPECT_EQ(root.GetActualClassName(), "TIntegerElement");
    // TStringElement has just been replaced by TIntegerElement, so the nearest modelled ancestor
    // is now one step further up.
    root.SetFindClassName("TPathElement");
    EXPECT_EQ(root.GetActualClassName(), "TTypeElement");
    // The current item is TTypeElement. Its child goes with it, leaving the root empty, and Error
    // becomes 3 because no current item remains.
    root.SetDeleteActualItem(true);
    EXPECT_EQ(root.Error, 3);
    EXPECT_EQ(root.GetActualItem(), nullptr);
    EXPECT_EQ(root.GetItems()->GetCount(), 0);
}

TEST_F(ModelsTest, RegisterClassModelsUseTheirItemClass) {
    TSystemRegister reg;
    TRegisterClassModels* models = reg.GetClassModels();
    EXPECT_EQ(models->GetName(), "CLASS MODELS");
    // A repeated call returns the same container.
    EXPECT_EQ(reg.GetClassModels(), models);
    EXPECT_EQ(models->GetItemClassName(), "TRegisterClassModel");
    models->SetNewClassName("TStringElement");
    ASSERT_NE(models->GetActualClassModel(), nullptr);
    EXPECT_EQ(models->GetActualClassModel()->GetPropertyModels()->GetName(), "PROPERTY MODELS");
    EXPECT_EQ(reg.GetImages()->GetName(), "IMAGES");
    EXPECT_EQ(reg.GetCursors()->GetName(), "CURSORS");
    // Class models, images and cursors are one child each, despite the repeated GetClassModels
    // calls.
    EXPECT_EQ(reg.GetCount(), 3);
    models->SetItemClassName("TStringElement");  // not a model class
    EXPECT_EQ(models->GetItemClassName(), "TInheritanceModel");
}

TEST_F(ModelsTest, LinksChildAndModelProperties) {
    TPropertyModel pm;
    EXPECT_TRUE(pm.GetNoLinks());
    pm.GetLinks();
    pm.GetLinks();
    EXPECT_EQ(pm.GetCount(), 1);
    // An empty links container still counts as no links.
    EXPECT_TRUE(pm.GetNoLinks());
    auto* other = new TPropertyModel();
    pm.SetNewSourceLink(other);
    pm.SetNewSourceLink(nullptr);
    EXPECT_FALSE(pm.GetNoLinks());
    auto* link = pm.GetLinks()->ElementAs<TModelLink>(0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetSource(), other);
    EXPECT_EQ(link->GetDestination(), &pm);
    delete other;  // unlinks itself from the link

    TModelProperties props;
    // Reading an unknown property creates it, so the count goes from 0 to 1, and the text returned
    // is the new model's reference number.
    std::string refText = props.GetPropertyText("Caption");
    ASSERT_EQ(props.GetCount(), 1);
    auto* created = props.ElementAs<TPropertyModel>(0);
    EXPECT_EQ(created->GetName(), "Caption");
    EXPECT_EQ(refText, std::to_string(ReferenceNumberOf(created)));
    // The name is matched without regard to case, so this writes to the existing "Caption" model.
    props.SetPropertyText("CAPTION", "Hello");
    EXPECT_EQ(props.GetCount(), 1);
    EXPECT_EQ(created->Value, "Hello");
}

TEST_F(ModelsTest, ElementModelChildrenAndCommands) {
    TElementModel em;
    EXPECT_TRUE(em.GetNoModelProperties());
    EXPECT_EQ(em.GetLastPropertyModel(), nullptr);
    EXPECT_EQ(em.GetCount(), 0);  // the No... tests create nothing
    em.SetNewPropertyName("A");
    em.SetNewPropertyName("B");
    EXPECT_EQ(em.GetLastPropertyModel()->GetName(), "B");
    em.SetNewElementName("child");
    em.SetNewImage("img.bmp");
    EXPECT_FALSE(em.GetNoModelElements());
    EXPECT_EQ(em.GetImages()->GetValue(0), "img.bmp");
    // Two property names lead to the same child, and its text is that child's reference number.
    EXPECT_EQ(em.GetPropertyText("Properties"), em.GetPropertyText("ModelProperties"));
    EXPECT_EQ(em.GetPropertyText("Properties"), std::to_string(ReferenceNumberOf(em.GetModelProperties())));

    TToolModel tm;
    EXPECT_TRUE(tm.GetNoModelTools());
    EXPECT_EQ(tm.GetLastTool(), nullptr);
    tm.SetNewToolName("one");
    tm.SetNewToolName("two");
    EXPECT_EQ(tm.GetLastTool()->GetName(), "two");
}

TEST_F(ModelsTest, LinkedElementNeedsMatchingNameAndClass) {
    auto owner = std::make_unique<TResultTool>();
    owner->SetName("Saver");
    auto* model = new TToolModel();
    model->SetName("Saver");
    // The lower-case spelling shows that the class name is compared without regard to case.
    model->ElementClassName = "tresulttool";
    owner->SetNextElement(model);
    EXPECT_EQ(model->GetLinkedElement(), owner.get());
    // The link is worked out again at each call, so renaming the owner is enough to break it.
    owner->SetName("Other");
    EXPECT_EQ(model->GetLinkedElement(), nullptr);
}

}  // namespace
