/*
 * Checks the limit and the failure result of reading a registry default into a 260-byte buffer.
 */
#include "win32/htm_opener.h"

#include "support/recorded_desktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ReadRegistryDefault, WritesAtMost260BytesAndEmptiesTheOutputOnFailure)
{
    test_support::RecordedDesktop desktop;
    // guard lies right behind szOut, so a write past the end would change its '#' bytes.
    struct
    {
        char szOut[260];
        char guard[16];
    } out;
    // 259 characters and the NUL just fit; 260 is the first length refused.
    for (std::size_t length : {259u, 260u, 1000u}) {
        desktop.registry.values["k"] = std::string(length, 'v');
        std::memset(&out, '#', sizeof out);
        LONG result = win32::ReadRegistryDefault(HKEY_CLASSES_ROOT, "k", out.szOut);
        EXPECT_EQ(result, length < 260 ? ERROR_SUCCESS : ERROR_MORE_DATA);
        EXPECT_EQ(std::strlen(out.szOut), length < 260 ? length : 0u);
        EXPECT_EQ(std::string(out.guard, sizeof out.guard), std::string(sizeof out.guard, '#'));
    }
    EXPECT_EQ(win32::LiveKeyCount(), 0);
}

} // namespace
