/*
 * Checks that rtl::Exception can be caught as std::exception with its message intact.
 */
#include "platform/rtl/exception.h"

#include <gtest/gtest.h>

TEST(RtlException, CarriesMessage) {
    try {
        throw rtl::Exception("Chyba");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Chyba");
    }
}
