#pragma once
// Depth-first walk of an element graph from Input, calling Process on the elements the
// hooks choose. An element already on the current descent path is skipped, so a cycle of
// child lists ends; an element listed twice in one list is still visited twice.
#include <vector>

#include "framework/tools/tool.h"

class TRecursor : public Derive<TRecursor, TTechnology> {
public:
    using Derive::Derive;
    bool NotInside = false;
    int Level = 0;

    void DoIt() override;
    virtual void WalkInside(TElement* element);
    virtual bool GoInside(TElement* element);
    virtual bool VisitBefore(TElement* element) { return false; }
    virtual bool VisitAfter(TElement* element) { return false; }
    virtual void Process(TElement* element) {}
    virtual void BeforeWalk() {}
    static void Publish(TPublisher<TRecursor>& p);

protected:
    void Visit(TElement* element);

private:
    std::vector<TElement*> path_;
};

// A recursor configured with tools: one run before an element's children, one after, one that
// decides whether to descend (its Output not nil).
class TRecursorWithTools : public Derive<TRecursorWithTools, TRecursor> {
public:
    using Derive::Derive;
    TTool* GetBeforeTool() const;
    void SetBeforeTool(TTool* t);
    TTool* GetAfterTool() const;
    void SetAfterTool(TTool* t);
    TTool* GetQGoInsideTool() const;
    void SetQGoInsideTool(TTool* t);
    bool GoInside(TElement* element) override;
    bool VisitBefore(TElement* element) override;
    bool VisitAfter(TElement* element) override;
    static void Publish(TPublisher<TRecursorWithTools>& p);

private:
    std::int32_t before_ = 0, after_ = 0, goInside_ = 0;
};

void RegisterRecursorClasses();
