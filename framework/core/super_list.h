#pragma once
// The framework's list of element references: child lists and owners lists. Growable array;
// an index outside the list raises EListError.
#include <cstdint>
#include <vector>

#include "platform/rtl/exception.h"

class TElement;

class EListError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TSuperList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    void Add(TElement* item) {
        // Most lists stay short: one allocation for the first few rather than one per doubling.
        if (items_.capacity() == 0) items_.reserve(4);
        items_.push_back(item);
    }
    // Index may equal Count (appends).
    void Insert(int index, TElement* item);
    TElement* Get(int index) const;
    void Put(int index, TElement* item);
    void Delete(int index);
    // Removes the first occurrence; its former index, or -1 when absent.
    int Remove(TElement* item);
    int IndexOf(const TElement* item) const;
    void Clear() { items_.clear(); }

    TElement* operator[](int index) const { return Get(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    [[noreturn]] static void IndexError(int index);
    std::vector<TElement*> items_;
};
