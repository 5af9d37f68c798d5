/*
 * Each query goes to the kernel, the user database or /proc at the moment of the call, so nothing
 * has to be initialised first. The only stored state is the Windows directory text, which one
 * mutex guards for its reader and its writer. A failed name lookup gives empty text, and memory
 * figures that cannot be read stay zero.
 */
#include "platform/os/system_info.h"

#include <pwd.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

namespace os {
namespace {
std::mutex g_lock;
std::string g_windowsDir = "C:\\WINDOWS";
}  // namespace

std::uint32_t GetTickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The sum is made in 64 bits and cut to 32 on return, so after 4294967295 comes 0; callers
    // measure spans by unsigned subtraction.
    std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                       static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

std::string ComputerName() {
    char buf[256] = {};
    // Offering one byte less than the buffer keeps its last zero, so a cut name is still
    // terminated.
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return std::string(buf);
}

std::string UserName() {
    passwd pw{};
    passwd* res = nullptr;
    char buf[1024];
    // A user without an entry gives 0 with a null res, and a record too big for buf gives an
    // error; both fall through to USER.
    if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_name)
        return res->pw_name;
    const char* env = std::getenv("USER");
    return env ? env : "";
}

std::string WindowsDirectory() {
    std::lock_guard g(g_lock);
    return g_windowsDir;
}

void SetWindowsDirectory(const std::string& dir) {
    std::lock_guard g(g_lock);
    g_windowsDir = dir;
}

TMemoryStatus GlobalMemoryStatus() {
    TMemoryStatus s;
    std::ifstream in("/proc/meminfo");
    std::string line;
    std::uint64_t memTotal = 0, memAvail = 0, swapTotal = 0, swapFree = 0;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string key;
        std::uint64_t kb = 0;
        ls >> key >> kb;
        if (key == "MemTotal:") memTotal = kb * 1024;
        else if (key == "MemAvailable:") memAvail = kb * 1024;
        else if (key == "SwapTotal:") swapTotal = kb * 1024;
        else if (key == "SwapFree:") swapFree = kb * 1024;
    }
    s.TotalPhys = memTotal;
    s.AvailPhys = memAvail;
    // Multiplying first keeps the integer percentage: 8000 total with 6000 available gives 200000
    // / 8000 = 25.
    s.MemoryLoad = memTotal ? static_cast<std::uint32_t>((memTotal - memAvail) * 100 / memTotal) : 0;
    s.TotalPageFile = memTotal + swapTotal;
    s.AvailPageFile = memAvail + swapFree;
    rlimit rl{};
    std::uint64_t total = 0;
    if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) total = rl.rlim_cur;
    if (total == 0) total = std::uint64_t{1} << 47;  // user address space of x86-64
    std::uint64_t used = 0;
    std::ifstream st("/proc/self/statm");
    std::uint64_t pages = 0;
    if (st >> pages) used = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    s.TotalVirtual = total;
    // The figures are unsigned, so a size at or above the limit must give 0 and not wrap.
    s.AvailVirtual = used < total ? total - used : 0;
    return s;
}

}  // namespace os
