/*
 * Checks reading a registry key's default value into a 260-byte buffer, and that the waiting and
 * the callback form of the opener launch the same programs and give the same answer. Both tests
 * fill the registry values of a recorded desktop, call the win32 function and compare what comes
 * back. Both end by requiring that no registry key is still open.
 */
#include "win32/htm_opener.h"

#include "support/recorded_desktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

TEST(ReadRegistryDefault, WritesAtMost260BytesAndEmptiesTheOutputOnFailure)
{
    test_support::RecordedDesktop desktop;
    // The guard lies directly behind the buffer, so a write past byte 260 would change one of its
    // '#' characters.
    struct
    {
        char szOut[260];
        char guard[16];
    } out;
    // 259 characters and the closing NUL fill the buffer exactly; 260 characters would need 261
    // bytes, so that is the first length to fail.
    for (std::size_t length : {259u, 260u, 1000u}) {
        desktop.registry.values["k"] = std::string(length, 'v');
        // After this fill szOut holds no NUL, so a length of 0 after a failure shows that the
        // function wrote the terminator itself.
        std::memset(&out, '#', sizeof out);
        LONG result = win32::ReadRegistryDefault(HKEY_CLASSES_ROOT, "k", out.szOut);
        EXPECT_EQ(result, length < 260 ? ERROR_SUCCESS : ERROR_MORE_DATA);
        EXPECT_EQ(std::strlen(out.szOut), length < 260 ? length : 0u);
        EXPECT_EQ(std::string(out.guard, sizeof out.guard), std::string(sizeof out.guard, '#'));
    }
    EXPECT_EQ(win32::LiveKeyCount(), 0);
}

// The opener that answers later starts what the waiting one starts, and answers what it answers,
// whatever the registry holds.
TEST(RunHtmOpenerThen, StartsAndAnswersAsRunHtmOpener)
{
    test_support::RecordedDesktop desktop;
    const std::string longClass(260, 'c'), longestClass(259, 'c');
    const struct
    {
        const char* name;
        std::map<std::string, std::string> values;
    } cases[] = {
        {"registered", {{".htm", "web"}, {"web\\shell\\open\\command", "web \"%1\""}}},
        {"no class", {}},
        {"no command", {{".htm", "web"}}},
        {"class of 259 bytes", {{".htm", longestClass}, {longestClass + "\\shell\\open\\command", "web"}}},
        {"class of 260 bytes", {{".htm", longClass}, {longClass + "\\shell\\open\\command", "web"}}},
        {"class cut at a NUL", {{".htm", std::string("web\0more", 8)}, {"web\\shell\\open\\command", "web"}}},
        {"class cut at a NUL in a value too long",
         {{".htm", std::string("web\0", 4) + std::string(300, 'x')}, {"web\\shell\\open\\command", "web"}}},
        {"command that refuses the target", {{".htm", "web"}, {"web\\shell\\open\\command", "web \"x%1\""}}},
    };
    for (const auto& c : cases) {
        desktop.registry.values = c.values;
        desktop.process.starts.clear();
        const int show = 5; // SW_SHOW
        const UINT waited = win32::RunHtmOpener("http://example.org/", show, 7);
        // Copied, because the list is cleared before the second opener runs.
        const auto startsWaited = desktop.process.starts;
        desktop.process.starts.clear();
        // Stays empty if the callback never runs, and then differs from any waited result.
        std::optional<UINT> later;
        win32::RunHtmOpenerThen("http://example.org/", show, 7, [&later](UINT result) { later = result; });
        EXPECT_EQ(later, waited) << c.name;
        ASSERT_EQ(desktop.process.starts.size(), startsWaited.size()) << c.name;
        for (std::size_t i = 0; i < startsWaited.size(); ++i)
            EXPECT_EQ(desktop.process.starts[i].argv, startsWaited[i].argv) << c.name;
    }
    EXPECT_EQ(win32::LiveKeyCount(), 0);
}

} // namespace
