#pragma once
// Which interpreters are running now, and how deeply runs are nested.
#include <cstdint>
#include <string>

class TCommandLine;
class TElement;
class TPersistent;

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
// Candidate is Element or one of its owners, at any depth (an owners cycle ends the search).
bool IsSelfOrOwner(TElement* element, TElement* candidate);

// References kept by the interpreter: nil once the element is destroyed.
TElement* ElementOf(std::int32_t ref);
std::int32_t RefOf(const TPersistent* obj);

}  // namespace script_detail
