// libFuzzer target: the input, split into lines, runs as a script on a small world. Errors go to
// the result list, message boxes to a scripted UI service, and a line budget ends long runs
// through the message-loop call every line makes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/registry/class_registry.h"
#include "framework/script/command_line.h"
#include "framework/tools/tool.h"
#include "framework/values/type_elements.h"
#include "framework/world/messages.h"
#include "framework/world/world.h"
#include "platform/os/paths.h"
#include "platform/ui/service/ui_service.h"

namespace {

// Result := Title; its output is its input.
class TFuzzTool : public Derive<TFuzzTool, TResultTool> {
public:
    using Derive::Derive;
    std::string Title;
    void DoIt() override {
        Result = Title;
        SetOutput(GetInput());
    }
    std::string ParamName(int index) override { return index == 0 ? "Title" : ""; }
    static void Publish(TPublisher<TFuzzTool>& p) { p.Prop("Title", &TFuzzTool::Title); }
};

constexpr int kLineBudget = 2000;
int g_lines = 0;

void CountLine() {
    if (++g_lines <= kLineBudget) return;
    if (TCommandLine* running = RunningCommandLine()) running->BreakWork = true;
}

// Each turn of the message loop is one line run.
class TBudgetServices : public ui::ScriptedServices {
public:
    void ProcessMessages() override { CountLine(); }
};

ui::ScriptedServices* Services() {
    static ui::ScriptedServices* services = [] {
        // Only classes that neither write files nor start programs can be created by name.
        RegisterCoreClasses();
        RegisterToolClasses();
        RegisterWorldClasses();
        RegisterCommandLineClasses();
        RegisterElementClass<TFuzzTool>();
        // An empty programs' directory for CALL and INCLUDE.
        const auto dir = std::filesystem::temp_directory_path() / ("script_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        os::SetApplicationDir(dir.string() + "/");
        WarningLog().EchoToStandardError = false;
        return new TBudgetServices();
    }();
    return services;
}

template <class T>
T* Add(TEntity* owner, const std::string& name) {
    auto* e = new T();
    e->SetName(name);
    owner->SetNextElement(e);
    return e;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    lines.push_back(cur);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    ui::ScriptedServices* services = Services();
    auto world = std::make_unique<TWorld>();
    SetWorld(world.get());
    TObjectModel* model = world->GetObjectModel();
    auto* a = Add<TOwnerEntity>(model, "a");
    Add<TOwnerEntity>(a, "a1");
    Add<TOwnerElement>(a, "a2");
    Add<TOwnerEntity>(model, "b");
    Add<TIntegerElement>(model, "i")->SetAsInteger(3);
    Add<TStringElement>(model, "s")->SetAsString("text");
    Add<TFuzzTool>(model, "tool");
    Add<TTechnology>(model, "tech");
    {
        auto interpreter = std::make_unique<TCommandLine>();
        interpreter->ByDDE = true;
        interpreter->Lines = SplitLines(std::string(reinterpret_cast<const char*>(data), size));
        g_lines = 0;
        interpreter->DoIt();
    }
    SetWorld(nullptr);
    world.reset();
    quira_messages::Clear();
    services->shown.clear();
    return 0;
}
