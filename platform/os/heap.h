#pragma once
// How the process heap takes memory from the system.
namespace os {

// Loading a unit touches tens of megabytes of fresh heap in small objects, and the first touch
// of each 4 KiB page is a fault of its own: the heap is reserved in large steps, kept rather
// than given back between loads, and asked of the system in huge pages where it offers them on
// request. Only the first call does anything; harmless where the system or the allocator
// (a sanitizer's) does not take the advice.
void PrepareHeapForLoads();

}  // namespace os
