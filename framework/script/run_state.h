#pragma once
// Which interpreters are running now, and how deeply runs are nested.
#include <string>

class TCommandLine;
class TElement;

namespace script_detail {

// Nested levels (function calls, CALL, INCLUDE and DOIT together) allowed below the first run.
constexpr int kMaxNesting = 256;

// Marks an interpreter as running for its lifetime.
class TRunScope {
public:
    explicit TRunScope(TCommandLine* running);
    ~TRunScope();
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;
};

// One nested level for its lifetime; raises "Příliš hluboké vnoření: " + Name beyond the limit.
class TNestingGuard {
public:
    explicit TNestingGuard(const std::string& name);
    ~TNestingGuard();
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
};

// The element is a running interpreter or holds one (through any chain of owners).
bool HoldsRunningInterpreter(TElement* element);

}  // namespace script_detail
