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

namespace detail {
inline std::uint64_t gModelVersion = 1;
}
// Changes with every change of any element list (child lists and owners lists alike) and with
// every NoteModelChange, so that a reader of a path through the model can tell that nothing on
// it changed since it looked. Never 0.
inline std::uint64_t ModelVersion() { return detail::gModelVersion; }
inline void NoteModelChange() { ++detail::gModelVersion; }

class TSuperList {
public:
    TSuperList() = default;
    // The first items are held in place: copying or moving would leave them behind.
    TSuperList(const TSuperList&) = delete;
    TSuperList& operator=(const TSuperList&) = delete;
    ~TSuperList() {
        if (items_ != inPlace_) delete[] items_;
    }

    int Count() const { return count_; }
    // Changes with every change of the list, so that a reader can tell the list is as it saw it.
    std::uint32_t Version() const { return version_; }
    void Add(TElement* item) {
        if (count_ == capacity_) Grow();
        items_[count_++] = item;
        ++version_;
        NoteModelChange();
    }
    // Index may equal Count (appends).
    void Insert(int index, TElement* item);
    TElement* Get(int index) const;
    void Put(int index, TElement* item);
    void Delete(int index);
    // Removes the first occurrence; its former index, or -1 when absent.
    int Remove(TElement* item);
    int IndexOf(const TElement* item) const;
    void Clear() {
        count_ = 0;
        ++version_;
        NoteModelChange();
    }

    TElement* operator[](int index) const { return Get(index); }
    TElement* const* begin() const { return items_; }
    TElement* const* end() const { return items_ + count_; }

private:
    [[noreturn]] static void IndexError(int index);
    void Grow();

    // Most lists stay short (a set's few elements, an element's few sets): those need no
    // allocation of their own, and a loaded unit's many lists none to free.
    static constexpr int kInPlace = 4;
    TElement** items_ = inPlace_;
    int count_ = 0;
    int capacity_ = kInPlace;
    std::uint32_t version_ = 0;
    TElement* inPlace_[kInPlace] = {};
};
