/*
 * Checks single statements of the script language: how names, quotes and declarations are read,
 * which error each faulty statement gives, and what the built-in calls do to the model. Most tests
 * send a line through Statement or First and compare the result list or the C++ objects that the
 * line changed. Statements in a test share one interpreter, so the active element and the
 * variables set early on decide how later lines are read. The sorted list is tested apart, without
 * a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/script/tests/script_fixture.h"
#include "platform/rtl/convert.h"

namespace {

// Gives the children in list order as "name/ID", so one comparison covers both the order and the
// stamped IDs.
std::vector<std::string> Names(TEntity* e) {
    std::vector<std::string> names;
    for (int i = 0; i < e->GetCount(); ++i) names.push_back(e->GetElement(i)->GetName() + "/" + std::to_string(e->GetElement(i)->ID));
    return names;
}

TEST(SortedEntity, InsertsByNameCaseInsensitivelyAndStampsIds) {
    RegisterCommandLineClasses();
    TSortedEntity sorted;
    EXPECT_EQ(sorted.FindElementByName("a"), nullptr);
    // IDs follow insertion (b 0, A 1, c 2, B 3) while places follow the name without regard to
    // case. b and B are equal, so the later B goes behind b.
    for (const char* n : {"b", "A", "c", "B"}) {
        auto* e = new TOwnerElement();
        e->SetName(n);
        sorted.SetNextElement(e);
    }
    EXPECT_EQ(Names(&sorted), (std::vector<std::string>{"A/1", "b/0", "B/3", "c/2"}));
    EXPECT_EQ(sorted.FindElementByName("C"), sorted.GetElement(3));
    EXPECT_EQ(sorted.FindElementByName("a"), sorted.GetElement(0));
    // Both b and B match this name, so the test only asks that one of them is found.
    EXPECT_NE(sorted.FindElementByName("B"), nullptr);
    EXPECT_EQ(sorted.FindElementByName("bb"), nullptr);
    EXPECT_EQ(sorted.FindElementByName("0"), nullptr);
}

using StatementTest = ScriptTest;

TEST_F(StatementTest, BareWordIsAPropertyQuotesMakeLiterals) {
    // Bare names on the left of the lines below are looked up in the active element, so x and
    // Title mean those of p1.
    Statement("ACTIVEELEMENT = WORLD.ObjectModel.p1");
    Statement("x = 5");
    EXPECT_EQ(p1->X, 0);  // property "5" of p1 is none and p1 has no child "5"
    Statement("x = '5'");
    EXPECT_EQ(p1->X, 5);
    // Double quotes keep the spaces around the text, single quotes trim them. An equals sign
    // inside quotes does not split the statement.
    Statement("Title = \"  a = b  \"");
    EXPECT_EQ(p1->Title, "  a = b  ");
    Statement("Title = '  a b  '");
    EXPECT_EQ(p1->Title, "a b");
}

TEST_F(StatementTest, DeclarationsAndExpressions) {
    Statement("n:INTEGER = '5'");
    EXPECT_EQ(Var("n"), "5");
    // A declaration may repeat a name only with the same type, so n, already an INTEGER, cannot
    // become a STRING.
    EXPECT_EQ(First("n:STRING = 1"), "ERROR 2: Soubor , řádek.č.1:\r\n\"n:STRING = 1\"\r\r\n"
                                     "Chyba: Chybná definice proměnné redeklarace jiného typu: STRING");
    EXPECT_NE(First("m:XYZ").find("Chyba: Chybná definice proměnné- Neznámý typ: XYZ"), std::string::npos);
    Statement("y:INTEGER = {1 + 2}");
    EXPECT_EQ(Var("y"), "3");
    // Empty braces are a valid expression with the value 0, not an error.
    Statement("y = {}");
    EXPECT_EQ(Var("y"), "0");
    Statement("e:TObjectModel = WORLD.ObjectModel");
    ASSERT_TRUE(cl->FindVariable("E"));
    EXPECT_EQ(cl->GetActualVar()->GetAsPointer(), model);
    // The variable remembers its declared class beside the element it points to.
    EXPECT_EQ(static_cast<TElementVar*>(cl->GetActualVar())->VarClass, ClassOf<TObjectModel>());
    EXPECT_EQ(First("e.p2.$Name"), "p2");
}

TEST_F(StatementTest, StatementErrorsReportTheirCodes) {
    Statement("n:INTEGER = '1'");
    struct Case {
        std::string line;
        std::string result;
    };
    const Case cases[] = {
        {"ACTIVEELEMENT", "ERROR 3: Chyba .. nastavení aktivního elementu: ACTIVEELEMENT"},
        {"ACTIVEELEMENT = WORLD.ObjectModel.ELEMENT.Name",
         "ERROR 4: Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT nahraďte názvem property): "
         "ACTIVEELEMENT = WORLD.ObjectModel.ELEMENT.Name"},
        {"ACTIVEELEMENT = WORLD.nic", "ERROR 5: Chyba .. Nemohu nalézt objekt nic"},
        {"n.ELEMENT.X = '1'",
         "ERROR 7: Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : n.ELEMENT.X = '1'"},
        {"n = WORLD", "ERROR 8: Proměnná na levé straně není element: n = WORLD"},
        {"WORLD = '1'", "ERROR 9: Chyba .. Chybný objekt nebo properta na levé straně výrazu : WORLD = '1'"},
    };
    // The value listed by an assignment comes before the error.
    for (const auto& c : cases) EXPECT_EQ(Statement(c.line).back(), c.result) << c.line;
    // The failed attempts above must not have moved the active element from its starting value,
    // the world.
    EXPECT_EQ(cl->GetActiveElement(), world.get());

    // A statement error does not end the run.
    cl->ByDDE = false;
    Script({"ACTIVEELEMENT", "z:INTEGER = '4'"});
    EXPECT_EQ(services.LastText(), "Chyba .. nastavení aktivního elementu: ACTIVEELEMENT");
    EXPECT_EQ(Var("z"), "4");
}

TEST_F(StatementTest, ListsAndAssignsOverChildren) {
    p1->ID = 4;
    p2->ID = 5;
    EXPECT_EQ(Statement("WORLD.ObjectModel.ELEMENT.Name"),
              (std::vector<std::string>{"p1", "p2", "empty", "s", "tech", "counter"}));
    // A bar joins several properties of one child into a single result, separated by a space, so
    // there are still six results for six children.
    auto both = Statement("WORLD.ObjectModel.ELEMENT.Name|ID");
    ASSERT_EQ(both.size(), 6u);
    EXPECT_EQ(both[0], "p1 4");
    EXPECT_EQ(both[1], "p2 5");
    // ELEMENT on the left side repeats the assignment over the children, so one statement sets
    // both probes.
    Statement("WORLD.ObjectModel.ELEMENT.X = '3'");
    EXPECT_EQ(p1->X, 3);
    EXPECT_EQ(p2->X, 3);
    // A missing property of an entity reads as the reference number of the child of that name.
    EXPECT_EQ(First("WORLD.ObjectModel.p1"), rtl::IntToStr(ReferenceNumberOf(p1)));
    // With neither a property nor a child of that name the plain form reads 0. The $ form asks for
    // the property alone and reads as empty text.
    EXPECT_EQ(First("WORLD.ObjectModel.nic"), "0");
    EXPECT_EQ(First("WORLD.ObjectModel.$nic"), "");
    EXPECT_EQ(First("WORLD.ObjectModel.p1.$X"), "3");
}

TEST_F(StatementTest, CallErrors) {
    // The active element is a string element, which is no entity, tool or technology, so the first
    // three calls find an object of the wrong kind.
    Statement("ACTIVEELEMENT = WORLD.ObjectModel.s");
    struct Case {
        std::string line;
        std::string error;
    };
    // Positions count from 1 and the first three point at the opening bracket: in "FREEALL()" it
    // is character 8. In the FINDELEMENTBYNAME lines the closing bracket belongs at 36, so the
    // stray comma is at 37.
    const Case cases[] = {
        {"FREEALL()", "Objekt na pozici 8 není Entita"},
        {"DOIT()", "Objekt na pozici 5 není Tool"},
        {"CREATETOOL(TTool, t)", "Objekt na pozici 11 není Technology"},
        {"CREATETOOL(Tool, t)", "Quira nenašel třídu Tool"},
        {"xyz()", "chybná funkce: TXYZ"},
        {"CREATE(Nic, a)", "Quira nenašel třídu TNic"},
        {"WORLD.FINDELEMENTBYNAME(ObjectModel),Name", "Syntaktická chyba - na pozici 37 očekávám \".\" nebo nic"},
        {"WORLD.FINDELEMENTBYNAME(ObjectModel", "Syntaktická chyba - na pozici 36 očekávám  \")\""},
        {"WORLD.nic.Name", "Nemohu nalézt element nic"},
    };
    for (const auto& c : cases) {
        const std::string r = First(c.line);
        EXPECT_EQ(r.substr(0, 8), "ERROR 2:") << c.line;
        // "Chyba: " is seven characters long, so the comparison starts right at the message and
        // leaves out the file, line number and statement before it.
        EXPECT_EQ(r.substr(r.find("Chyba: ") + 7), c.error) << c.line;
    }
}

TEST_F(StatementTest, BuiltInOperationsOnASmallModel) {
    // The class may be given without its leading T. Both probes match and the first child wins.
    EXPECT_EQ(First("WORLD.ObjectModel.FINDELEMENTBYCLASS(ScriptProbe).Name"), "p1");
    EXPECT_EQ(First("WORLD.ObjectModel.FINDELEMENTBYNAME(P2).X"), "7");
    Statement("WORLD.ObjectModel.CREATEELEMENT(ScriptProbe, p3)");
    ASSERT_NE(model->FindElementByName("p3"), nullptr);
    EXPECT_EQ(model->FindElementByName("p3")->ClassName(), "TScriptProbe");
    Statement("WORLD.ObjectModel.tech.CREATETOOL(CountTool, t1)");
    ASSERT_EQ(tech->ToolCount(), 1);
    EXPECT_EQ(tech->ToolAt(0)->GetName(), "t1");
    Statement("WORLD.ObjectModel.counter.DOIT()");
    EXPECT_EQ(counter->Runs, 1);
    Statement("e:TScriptProbe = CREATE(ScriptProbe, novy)");
    ASSERT_TRUE(cl->FindVariable("e"));
    auto* made = cl->GetActualVar()->GetAsPointer();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetName(), "novy");
    // CREATE makes an element without an owner; this assignment hands it to the model, which from
    // then on finds it by name.
    Statement("WORLD.ObjectModel.NextElement = e");
    EXPECT_EQ(model->FindElementByName("novy"), made);
    Statement("CREATE(ScriptProbe, sirotek)");  // nobody takes it: freed with the interpreter
    // The p1 pointer of the fixture is dead after this, so the check asks the model by name
    // instead.
    Statement("WORLD.ObjectModel.p1.FREE()");
    EXPECT_EQ(model->FindElementByName("p1"), nullptr);
}

TEST_F(StatementTest, ToolCallsPassNamedAndPositionalArguments) {
    // Title is given by name and the other two by position. Neither a colon inside quotes nor a
    // double colon is taken for the mark after a parameter name.
    EXPECT_EQ(First("EchoTool(Title:' x ', 'q:r', a::b)"), "x|q:r|a::b");
    // An object passed as an argument arrives as its reference number. The missing second
    // parameter stays empty, hence the bar at the end.
    EXPECT_EQ(First("EchoTool(Title:\"a:b\", WORLD.ObjectModel.p1)"), "a:b|" + rtl::IntToStr(ReferenceNumberOf(p1)) + "|");
    // A tool's output becomes the operand's element.
    Statement("e:TElement = WORLD.ObjectModel.p2.CountTool()");
    ASSERT_TRUE(cl->FindVariable("e"));
    EXPECT_EQ(cl->GetActualVar()->GetAsPointer(), p2);
}

TEST_F(StatementTest, FreeRefusesWhatOthersStillUse) {
    auto* other = Add<TOwnerEntity>(model, "other");
    other->SetNextElement(p2);  // p2 now has two owners
    // The second column is the name expected in the message; where it is empty, only the fixed
    // part of the text is checked. The list covers the world, the class registry, the running
    // interpreter and an element with two owners.
    const char* refused[][2] = {
        {"WORLD.FREE()", ""},
        {"WORLD.FINDELEMENTBYCLASS(QuiraClasses).FREE()", ""},
        {"SELF.FREE()", ""},
        {"WORLD.ObjectModel.p2.FREE()", "p2"},
        {"WORLD.FREEALL()", ""},
    };
    for (const auto& r : refused) {
        const std::string result = First(r[0]);
        EXPECT_NE(result.find("Chyba: Objekt nelze uvolnit: " + std::string(r[1])), std::string::npos) << r[0] << " " << result;
    }
    EXPECT_EQ(model->FindElementByName("p2"), p2);
    EXPECT_NE(ClassRegistry()->FindClass("TScriptProbe"), nullptr);

    // An interpreter inside the model cannot free the model that holds it.
    auto* inner = Add<TCommandLine>(model, "inner");
    inner->ByDDE = true;
    inner->Lines = {"WORLD.ObjectModel.FREE()"};
    inner->DoIt();
    EXPECT_NE(inner->GetResultText().find("Objekt nelze uvolnit: "), std::string::npos);
    inner->Lines = {"WORLD.ObjectModel.FREEALL()"};
    inner->DoIt();
    EXPECT_NE(inner->GetResultText().find("Objekt nelze uvolnit: "), std::string::npos);
    EXPECT_EQ(world->GetObjectModel(), model);

    // A variable referring to a freed element reads nil.
    Statement("e:TElement = WORLD.ObjectModel.p1");
    // Frees p1 through the variable. The variable must then be cleared, or it would keep pointing
    // at freed memory.
    Statement("e.FREE()");
    ASSERT_TRUE(cl->FindVariable("e"));
    EXPECT_EQ(cl->GetActualVar()->GetAsPointer(), nullptr);
}

}  // namespace
