#pragma once
// Facts about the running system that the programs show or record.
#include <cstdint>
#include <string>

namespace os {

// Milliseconds since the system started, wrapping at 2^32 as the programs expect.
std::uint32_t GetTickCount();
// The machine's network name (at most 255 characters).
std::string ComputerName();
// The name of the user running the program.
std::string UserName();
// Directory where system-wide ini files are looked for; a stored Windows path by default,
// so it exists only when drive C is mapped. Overridable for tests.
std::string WindowsDirectory();
void SetWindowsDirectory(const std::string& dir);

// Snapshot of memory figures in bytes, in the shape of the Windows global memory status:
// physical memory from MemTotal/MemAvailable, the page file from SwapTotal/SwapFree, and the
// virtual address space of the process from its address-space limit and current size.
struct TMemoryStatus {
    std::uint32_t MemoryLoad = 0;  // percent of physical memory in use
    std::uint64_t TotalPhys = 0, AvailPhys = 0;
    std::uint64_t TotalPageFile = 0, AvailPageFile = 0;
    std::uint64_t TotalVirtual = 0, AvailVirtual = 0;
};
TMemoryStatus GlobalMemoryStatus();

}  // namespace os
