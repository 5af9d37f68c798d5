/*
 * Checks the system queries against loose bounds, since the real values differ between machines.
 */
#include "platform/os/system_info.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(SystemInfo, TickCountAdvancesInMilliseconds) {
    std::uint32_t a = os::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Unsigned subtraction gives the right span even if the counter wraps between the two calls.
    std::uint32_t d = os::GetTickCount() - a;
    EXPECT_GE(d, 25u);
    // The wide upper bound allows for a busy machine.
    EXPECT_LT(d, 5000u);
}

TEST(SystemInfo, NamesAndMemory) {
    EXPECT_FALSE(os::ComputerName().empty());
    EXPECT_LE(os::ComputerName().size(), 255u);
    EXPECT_FALSE(os::UserName().empty());
    EXPECT_EQ(os::WindowsDirectory(), "C:\\WINDOWS");
    auto m = os::GlobalMemoryStatus();
    EXPECT_GT(m.TotalPhys, 0u);
    EXPECT_LE(m.AvailPhys, m.TotalPhys);
    EXPECT_LE(m.MemoryLoad, 100u);
}
