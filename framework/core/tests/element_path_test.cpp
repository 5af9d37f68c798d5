/*
 * Checks how a path text is followed from an element through lookups and published properties.
 * GetPathValue gives one text, FindByPath an object and GetPathValues a list of texts over an
 * entity's children. The fixture builds one small tree: root has the children a and b, while its
 * properties Target and Plain lead to b and to an object that is no element. Tables of paths are
 * then compared with values or with the exact error texts.
 */
#include <gtest/gtest.h>

#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"

namespace {

class TPlainObject : public Derive<TPlainObject, TPersistent> {
public:
    std::string Label = "plain";
    static void Publish(TPublisher<TPlainObject>& p) { p.Prop("Label", &TPlainObject::Label); }
};

// Publishes two object properties, one typed as an element and one as a plain persistent object,
// so that a path can step to either kind.
class TPathHolder : public Derive<TPathHolder, TOwnerEntity> {
public:
    TElement* Target = nullptr;
    TPlainObject* Plain = nullptr;
    static void Publish(TPublisher<TPathHolder>& p) {
        p.Prop("Target", &TPathHolder::Target);
        p.Prop("Plain", &TPathHolder::Plain);
    }
};

struct PathTest : ::testing::Test {
    void SetUp() override {
        RegisterCoreClasses();
        root.SetName("root");
        a = new TStringEntity();
        a->SetName("a");
        a->Value = "hodnota A";
        b = new TStringEntity();
        b->SetName("b");
        b->Value = "hodnota B";
        root.SetNextElement(a);
        root.SetNextElement(b);
        // The second child is reachable by property as well as by lookup.
        root.Target = b;
        root.Plain = &plain;
    }
    // The fallback text equals none of the expected messages, so a path that raises nothing shows
    // up as a mismatch.
    std::string ErrorOf(const std::string& path) {
        try {
            root.GetPathValue(path);
        } catch (const rtl::Exception& e) {
            return e.Message;
        }
        return "(no error)";
    }
    TPathHolder root;
    TPlainObject plain;
    TStringEntity* a = nullptr;
    TStringEntity* b = nullptr;
};

}  // namespace

TEST_F(PathTest, ReadsAlongThePath) {
    // Also sets what is tolerated: blanks and letter case around names, an unknown last property
    // (reads as "") and text before a stray ")".
    struct Case {
        const char* path;
        const char* value;
    } cases[] = {
        {"Name", "root"},
        {" name ", "root"},
        {"FINDELEMENTBYNAME(a).Value", "hodnota A"},
        {"findElementByName( B ).Value", "hodnota B"},
        {"FINDELEMENTBYCLASS(TStringEntity).Name", "a"},
        {"Target.Value", "hodnota B"},
        {"Plain.Label", "plain"},
        {"Target.Missing", ""},
        {"x)Name", "root"},
    };
    for (const auto& c : cases) EXPECT_EQ(root.GetPathValue(c.path), c.value) << c.path;
}

TEST_F(PathTest, ErrorsWithTextsAndPositions) {
    // Positions count from 1. "FINDELEMENTBYNAME(a" has 19 characters, so the ")" is expected at
    // 20, one past the end; in "Plain.Label(x).Value" the 11 is the last letter before "(".
    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"FINDELEMENTBYNAME(a)", "Chyba syntaxe. .. na pozici 20 očekávám \".\""},
        {"FINDELEMENTBYNAME(a.Name", "Chyba syntaxe. .. na pozici 20 očekávám \")\""},
        {"FINDELEMENTBYNAME(a", "Chyba syntaxe. .. na pozici 20 očekávám \")\""},
        {"FINDELEMENTBYNAME(zz).Value", "Chyba ... nenalezl jsem objekt zz"},
        {"FINDSOMETHING(a).Value", "Chyba ... nenalezl jsem objekt a"},
        {"Missing.Value", "Chyba ... nenalezl jsem objekt "},
        {"Plain.Label(x).Value", "Objekt na pozici 11 není Entita ... nelze prohledávat"},
        {"Target.Name(x).Value", "Chyba ... nenalezl jsem objekt x"},
        {"FINDELEMENTBYCLASS(TNoSuch).Value", "Quira nenašel třídu TNoSuch"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.path), c.error) << c.path;
    TElement leaf;
    try {
        leaf.GetPathValue("Name(x).Name");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message, "Objekt na pozici 4 není Entita ... nelze prohledávat");
    }
}

TEST_F(PathTest, FindByPath) {
    // A last step that finds nothing gives nullptr, and so does a text property; a lookup that
    // fails with more path after it raises.
    EXPECT_EQ(root.FindByPath("FINDELEMENTBYNAME(a)"), a);
    EXPECT_EQ(root.FindByPath("FINDELEMENTBYNAME(zz)"), nullptr);
    EXPECT_EQ(root.FindByPath("Target"), b);
    EXPECT_EQ(root.FindByPath("Plain"), &plain);
    EXPECT_EQ(root.FindByPath("Name"), nullptr);
    EXPECT_EQ(root.FindByPath("FINDELEMENTBYNAME(a)x"), a);
    EXPECT_THROW(root.FindByPath("FINDELEMENTBYNAME(zz).Target"), rtl::Exception);
}

TEST_F(PathTest, ListsOfChildren) {
    EXPECT_EQ(root.GetPathValues("ELEMENT.Value"), (std::vector<std::string>{"hodnota A", "hodnota B"}));
    EXPECT_EQ(root.GetPathValues("Name"), (std::vector<std::string>{"root"}));
    // a has no children yet, which gives an empty list and no error.
    EXPECT_TRUE(root.GetPathValues("FINDELEMENTBYNAME(a).element.Value").empty());
    a->SetNextElement(new TNameElement());
    EXPECT_EQ(root.GetPathValues("FINDELEMENTBYNAME(a).ELEMENT.Name"), (std::vector<std::string>{"TNameElement"}));
    auto errorOf = [&](const std::string& path) -> std::string {
        try {
            root.GetPathValues(path);
        } catch (const rtl::Exception& e) {
            return e.Message;
        }
        return "(no error)";
    };
    // Nothing may follow the property read from the children; the message quotes the sign that
    // does.
    EXPECT_EQ(errorOf("ELEMENT.Value.x"), "Chybné zakončení příkazu: .");
    EXPECT_EQ(errorOf("ELEMENT.Value(x"), "Chybné zakončení příkazu: (");
    EXPECT_EQ(errorOf("Plain.ELEMENT.Label"), "Poslední objekt není ani Element, natož Entita !");
    TElement leaf;
    root.Target = &leaf;
    EXPECT_EQ(errorOf("Target.ELEMENT.Name"), "Poslední objekt není Entita - nelze vytvořit seznam !");
    // leaf is destroyed before the fixture's root, so root lets go of it here.
    root.Target = nullptr;
}
