#include "platform/os/heap.h"

#include <cstdint>
#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace os {

void PrepareHeapForLoads() {
#if defined(__linux__) && defined(__GLIBC__)
    static const bool done = [] {
        constexpr std::size_t kReserve = 512u << 20;  // address space only, until touched
        constexpr std::uintptr_t kHuge = 2u << 20;
        // Blocks up to 32 MiB come from the heap (as the allocator's own limit has it), each
        // growth reserves kReserve beyond what it needs, and free memory at the top is kept.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TOP_PAD, static_cast<int>(kReserve));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kReserve));
        // A block larger than the heap's free top makes it grow by the reserve; the advice
        // covers the heap from the block's next huge-page boundary to the end.
        void* probe = std::malloc(4u << 20);
        const auto from = (reinterpret_cast<std::uintptr_t>(probe) + kHuge - 1) & ~(kHuge - 1);
        const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHuge - 1);
        if (probe && to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        std::free(probe);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace os
