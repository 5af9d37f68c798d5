/*
 * Gives each interpreter test a fresh world, a fresh interpreter and helpers to run script text
 * and read the results. The probe and the two tools publish their members by name, which is how
 * scripts get at them. Statement runs a single line and Script a whole list, both through the same
 * DoIt, and Var looks into the variables they leave behind.
 */
#pragma once
// A small world for the interpreter's tests: an object model with a few entities, a value
// element, a technology and two registered test tools; errors go to the result list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/registry/class_registry.h"
#include "framework/script/command_line.h"
#include "framework/tools/tool.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "platform/ui/service/ui_service.h"

class TScriptProbe : public Derive<TScriptProbe, TOwnerEntity> {
public:
    using Derive::Derive;
    // Starts at 7, so a test can tell an untouched probe from one a script has written to.
    int X = 7;
    std::string Title;
    static void Publish(TPublisher<TScriptProbe>& p) {
        p.Prop("X", &TScriptProbe::X);
        p.Prop("Title", &TScriptProbe::Title);
    }
};

// Counts its runs; its output is its input.
class TCountTool : public Derive<TCountTool, TTool> {
public:
    using Derive::Derive;
    int Runs = 0;
    void DoIt() override {
        ++Runs;
        // Lets a call such as p2.CountTool() hand p2 back to the script as its value.
        SetOutput(GetInput());
    }
    static void Publish(TPublisher<TCountTool>& p) { p.Prop("Runs", &TCountTool::Runs); }
};

// Result = Title|P1|P2; positional parameters 1 and 2 are P1 and P2.
class TEchoTool : public Derive<TEchoTool, TResultTool> {
public:
    using Derive::Derive;
    std::string Title, P1, P2;
    void DoIt() override { Result = Title + "|" + P1 + "|" + P2; }
    // Positions count from 1; an index beyond 2 has no parameter and gives an empty name.
    std::string ParamName(int index) override { return index == 1 ? "P1" : index == 2 ? "P2" : ""; }
    static void Publish(TPublisher<TEchoTool>& p) {
        p.Prop("Title", &TEchoTool::Title);
        p.Prop("P1", &TEchoTool::P1);
        p.Prop("P2", &TEchoTool::P2);
    }
};

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRunTimeClasses();
        RegisterCommandLineClasses();
        // The class registry outlives a single test, so the classes are registered only the first
        // time. The probe stands for all three.
        if (!FindElementClass("TScriptProbe")) {
            RegisterElementClass<TScriptProbe>();
            RegisterElementClass<TCountTool>();
            RegisterElementClass<TEchoTool>();
        }
        world = std::make_unique<TWorld>();
        SetWorld(world.get());
        model = world->GetObjectModel();
        // The order of these calls is the order of the children, and tests rely on it: p1 comes
        // first and counter last.
        p1 = Add<TScriptProbe>(model, "p1");
        p2 = Add<TScriptProbe>(model, "p2");
        Add<TScriptProbe>(model, "empty");
        Add<TStringElement>(model, "s");
        tech = Add<TTechnology>(model, "tech");
        counter = Add<TCountTool>(model, "counter");
        cl = std::make_unique<TCommandLine>();
        // Sends errors to the result list, where tests can read them, instead of showing a
        // message.
        cl->ByDDE = true;
    }
    void TearDown() override {
        // The interpreter goes first because its variables may refer to elements of the world, and
        // the global world pointer is cleared before the world it points to is destroyed.
        cl.reset();
        SetWorld(nullptr);
        world.reset();
        quira_messages::Clear();
    }

    // The new element is left to its owner and nothing here deletes it. The returned pointer is
    // only borrowed and is of no use once a script frees the element.
    template <class T>
    T* Add(TEntity* owner, const std::string& name) {
        auto* e = new T();
        e->SetName(name);
        owner->SetNextElement(e);
        return e;
    }

    // Runs one statement and gives its result list.
    std::vector<std::string> Statement(const std::string& line) {
        cl->Line = line;
        cl->DoIt();
        // A filled Line takes precedence over Lines, so it must be emptied or a later Script call
        // would run this statement again.
        cl->Line.clear();
        return cl->Results;
    }
    std::string First(const std::string& line) {
        auto r = Statement(line);
        return r.empty() ? std::string() : r.front();
    }
    void Script(const std::vector<std::string>& lines) {
        cl->Lines = lines;
        cl->DoIt();
    }
    std::string Var(const std::string& name) {
        return cl->FindVariable(name) ? cl->GetActualVar()->GetAsString() : "<none>";
    }

    ui::ScriptedServices services;
    std::unique_ptr<TWorld> world;
    std::unique_ptr<TCommandLine> cl;
    TObjectModel* model = nullptr;
    TScriptProbe *p1 = nullptr, *p2 = nullptr;
    TTechnology* tech = nullptr;
    TCountTool* counter = nullptr;
};
