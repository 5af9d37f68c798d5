// Writing and reading a model of 200,000 elements: 200 entities of 999 small elements each,
// every element with a number, a float and a text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"

namespace {

// The three published properties are an integer, a float and a string, so loading an item passes
// through three different branches of the reader's value handling.
class TBenchItem : public Derive<TBenchItem, TOwnerElement> {
public:
    int Number = 0;
    double Amount = 0;
    std::string Text;
    static void Publish(TPublisher<TBenchItem>& p) {
        p.Prop("Number", &TBenchItem::Number);
        p.Prop("Amount", &TBenchItem::Amount);
        p.Prop("Text", &TBenchItem::Text);
    }
};

constexpr int kGroups = 200;
constexpr int kPerGroup = 999;  // with the groups and the root: 200,001 elements

std::unique_ptr<TOwnerEntity> BuildModel() {
    auto root = std::make_unique<TOwnerEntity>();
    root->SetName("root");
    for (int g = 0; g < kGroups; ++g) {
        auto* group = new TOwnerEntity();
        group->SetName("skupina " + std::to_string(g));
        root->SetNextElement(group);
        for (int i = 0; i < kPerGroup; ++i) {
            auto* item = new TBenchItem();
            item->SetName("prvek " + std::to_string(i));
            // Distinct over the whole model because i stays below 1000: item 5 of group 3 gets
            // 3005, the last item of the last group 199998.
            item->Number = g * 1000 + i;
            // Quarters are exact in binary floating point, so item 3 holds precisely 0.75.
            item->Amount = i * 0.25;
            // i = 0, 3, 6 and so on, 333 items in a group, take the first text.
            item->Text = (i % 3 == 0) ? "smrk ztepilý" : "buk lesní";
            group->SetNextElement(item);
        }
    }
    return root;
}

std::string BenchFile() { return (std::filesystem::temp_directory_path() / "quira-bench-200k.qrm").string(); }

void Prepare() {
    // The static initializer does the registrations on the first call only. They have to precede a
    // load, since the reader looks classes up by name in the registry.
    static bool done = [] {
        RegisterCoreClasses();
        RegisterModelFileClasses();
        RegisterElementClass<TBenchItem>();
        WarningLog().EchoToStandardError = false;
        return true;
    }();
    (void)done;
}

void BM_Write200k(benchmark::State& state) {
    Prepare();
    auto root = BuildModel();
    for (auto _ : state) {
        TSave saver;
        saver.FileName = BenchFile();
        saver.NoProgress = true;
        saver.SetInput(root.get());
        saver.DoIt();
    }
    // The count covers what lies below the root, so the root is added: 200 + 200 * 999 + 1 =
    // 200001.
    state.counters["elements"] = root->GetWholeCount() + 1;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(BenchFile()));
    quira_messages::Clear();
}
BENCHMARK(BM_Write200k)->Unit(benchmark::kMillisecond);

void BM_Read200k(benchmark::State& state) {
    Prepare();
    {
        // Writes its own file, so reading does not depend on the write benchmark having run. The
        // block frees this model before the timed loop starts.
        auto root = BuildModel();
        TSave saver;
        saver.FileName = BenchFile();
        saver.NoProgress = true;
        saver.SetInput(root.get());
        saver.DoIt();
    }
    int read = 0;
    for (auto _ : state) {
        TLoad loader;
        loader.FileName = BenchFile();
        loader.NoProgress = true;
        loader.DoIt();
        std::unique_ptr<TElement> root(loader.GetOutput());
        // Counting and freeing the graph stay out of the measured time; the loader's destruction,
        // after ResumeTiming, is still in it.
        state.PauseTiming();
        read = As<TEntity>(root.get())->GetWholeCount() + 1;
        root.reset();
        state.ResumeTiming();
    }
    state.counters["elements"] = read;
    quira_messages::Clear();
}
BENCHMARK(BM_Read200k)->Unit(benchmark::kMillisecond);

}  // namespace
