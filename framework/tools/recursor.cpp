/*
 * Walks an element tree depth first and leaves the work to hooks called before and after an
 * element's children. DoIt starts at the input, Visit handles one element, and WalkInside calls
 * Visit again for the children, keeping the level and the path of ancestors in step. The variant
 * with tools turns the hooks into runs of other tools, which get the current element as their
 * input.
 */
#include "framework/tools/recursor.h"

#include <algorithm>

#include "framework/registry/class_registry.h"

void TRecursor::DoIt() {
    // Set even when there is no input. The input is at level 1, its children at 2 and their
    // children at 3.
    Level = 1;
    TElement* input = GetInput();
    if (!input) return;
    BeforeWalk();
    path_.clear();
    Visit(input);
}

void TRecursor::Visit(TElement* element) {
    // Both hooks may agree, in which case Process runs twice for the element, once on either side
    // of its children.
    if (VisitBefore(element)) Process(element);
    if (GoInside(element)) WalkInside(element);
    if (VisitAfter(element)) Process(element);
}

void TRecursor::WalkInside(TElement* element) {
    auto* entity = As<TEntity>(element);
    // With NotInside set, the walk ends after the input itself. Elements that are not entities
    // have no children to list.
    if (NotInside || !entity) return;
    struct Descent {
        TRecursor& r;
        Descent(TRecursor& rec, TElement* e) : r(rec) {
            ++r.Level;
            r.path_.push_back(e);
        }
        // Runs on an exception too, so Level and path_ return to their former values when a hook
        // or tool throws in mid-walk.
        ~Descent() {
            r.path_.pop_back();
            --r.Level;
        }
    } descent(*this, element);
    const int n = entity->GetCount();
    // Hooks may change the list while it is walked. With 3 children at the start, a fourth one
    // added meanwhile is not visited; if the list shrinks to 1 during the first visit, the loop
    // ends there.
    for (int i = 0; i < n && i < entity->GetCount(); ++i) {
        TElement* child = entity->GetElement(i);
        if (!child) continue;
        // A child that is one of its own ancestors on this descent would never end the walk.
        if (std::find(path_.begin(), path_.end(), child) != path_.end()) continue;
        Visit(child);
    }
}

bool TRecursor::GoInside(TElement* element) { return As<TEntity>(element) != nullptr; }

void TRecursor::Publish(TPublisher<TRecursor>& p) {
    p.Unit("Recursor");
    p.Prop("NotInside", &TRecursor::NotInside);
    p.Prop("Level", &TRecursor::Level);
}

namespace {
// Tools are kept as reference numbers and looked up at each use; 0 stands for no tool, and an
// object that is not a TTool reads as nil.
TTool* ToolOfReference(std::int32_t ref) { return ref ? As<TTool>(ObjectOfReferenceNumber(ref)) : nullptr; }
std::int32_t RefOf(TTool* t) { return t ? ReferenceNumberOf(t) : 0; }
}  // namespace

TTool* TRecursorWithTools::GetBeforeTool() const { return ToolOfReference(before_); }
void TRecursorWithTools::SetBeforeTool(TTool* t) { before_ = RefOf(t); }
TTool* TRecursorWithTools::GetAfterTool() const { return ToolOfReference(after_); }
void TRecursorWithTools::SetAfterTool(TTool* t) { after_ = RefOf(t); }
TTool* TRecursorWithTools::GetQGoInsideTool() const { return ToolOfReference(goInside_); }
void TRecursorWithTools::SetQGoInsideTool(TTool* t) { goInside_ = RefOf(t); }

// Returns false so that Visit does not call Process: the tool has already done the work. The tool
// keeps this element as its input afterwards.
bool TRecursorWithTools::VisitBefore(TElement* element) {
    if (TTool* t = GetBeforeTool()) {
        t->SetInput(element);
        t->DoIt();
    }
    return false;
}

bool TRecursorWithTools::VisitAfter(TElement* element) {
    if (TTool* t = GetAfterTool()) {
        t->SetInput(element);
        t->DoIt();
    }
    return false;
}

bool TRecursorWithTools::GoInside(TElement* element) {
    TTool* q = GetQGoInsideTool();
    // Without a deciding tool the walk goes in everywhere. Answering true for a plain element does
    // no harm, since WalkInside turns it away.
    if (!As<TEntity>(element) || !q) return true;
    q->SetInput(element);
    q->DoIt();
    return q->GetOutput() != nullptr;
}

void TRecursorWithTools::Publish(TPublisher<TRecursorWithTools>& p) {
    p.Prop("BeforeTool", &TRecursorWithTools::GetBeforeTool, &TRecursorWithTools::SetBeforeTool);
    p.Prop("AfterTool", &TRecursorWithTools::GetAfterTool, &TRecursorWithTools::SetAfterTool);
    p.Prop("QGoInsideTool", &TRecursorWithTools::GetQGoInsideTool, &TRecursorWithTools::SetQGoInsideTool);
}

void RegisterRecursorClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterToolClasses();
    RegisterElementClass<TRecursorWithTools>();
}
