// libFuzzer target: any text either parses into a condition that evaluates without raising,
// or raises SyntaxExcept at a position inside the text or just after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/entity.h"
#include "framework/expr/condition_functions.h"
#include "framework/expr/expression_creator.h"
#include "platform/rtl/strings.h"

namespace {

class TFuzzProbe : public Derive<TFuzzProbe, TOwnerEntity> {
public:
    using Derive::Derive;
    int Count = 3;
    double Area = 1.5;
    std::string Title = "Smrk";
    TFuzzProbe* Link = nullptr;
    static void Publish(TPublisher<TFuzzProbe>& p) {
        p.Prop("Count", &TFuzzProbe::Count);
        p.Prop("Area", &TFuzzProbe::Area);
        p.Prop("Title", &TFuzzProbe::Title);
        p.Prop("Link", &TFuzzProbe::Link);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // nesting depth follows the text's length
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFuzzProbe probe;
    probe.Link = &probe;
    try {
        std::unique_ptr<TCondition> condition(VytvorPodminku(text));
        PlatiPodminka(&probe, condition.get());
        PlatiPodminka(nullptr, condition.get());
    } catch (const SyntaxExcept& e) {
        if (e.Position < 1 || e.Position > rtl::Length(text) + 1) std::abort();
    }
    return 0;
}
