/*
 * Tests the registry calls against a small table in memory. Opening a key yields a handle that
 * stands for a path, reading joins a subkey to that path, and the backend supplies the value or
 * reports that there is none. Handles are counted, and the fixture demands that each test closes
 * its own. A size goes in as the room available and comes back as the room needed.
 */
#include "win32/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Maps full paths to default values. An empty string is a key without a value, while a path not in
// the table is a missing key.
class TableRegistry : public win32::RegistryBackend
{
public:
    std::optional<std::string> DefaultValue(HKEY root, const std::string& path) override
    {
        if (root != HKEY_CLASSES_ROOT)
            return std::nullopt;
        auto it = values.find(path);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, std::string> values;
};

HKEY ToKey(std::uintptr_t v)
{
    return reinterpret_cast<HKEY>(v);
}

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "long" has 300 characters, so it needs 301 bytes with its NUL and cannot fit the
        // 260-byte buffers used below.
        m_registry.values = {{".htm", "web.desktop"},
                             {"web.desktop", ""},
                             {"web.desktop\\shell\\open\\command", "web \"%1\""},
                             {"long", std::string(300, 'x')}};
        win32::SetRegistryBackend(&m_registry);
    }
    void TearDown() override
    {
        win32::SetRegistryBackend(nullptr);
        EXPECT_EQ(win32::LiveKeyCount(), 0) << "a key was left open";
    }
    TableRegistry m_registry;
};

TEST_F(RegistryTest, OpenReadAndClose)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(win32::LiveKeyCount(), 1);
    char value[260];
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValueA(key, nullptr, value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "web.desktop");
    // The size includes the NUL: 11 characters and one more.
    EXPECT_EQ(size, 12);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is recognised as such, for closing again as well as for reading.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueA(key, nullptr, value, &size), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, SubKeysJoinUnderAnOpenKey)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "web.desktop", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    HKEY command = nullptr;
    ASSERT_EQ(RegOpenKeyExA(key, "shell\\open\\command", 0, KEY_QUERY_VALUE, &command), ERROR_SUCCESS);
    char value[260];
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValueA(command, "", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "web \"%1\"");
    // The call before left the stored size here, 9 for web "%1" with its NUL, so the full room
    // must be set again.
    size = sizeof value;
    ASSERT_EQ(RegQueryValueA(key, "shell\\open\\command", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "web \"%1\"");
    size = sizeof value;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "web.desktop", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "") << "a key without a value reads as empty";
    RegCloseKey(command);
    RegCloseKey(key);
    // Closing a predefined root succeeds and does not disturb the count of open keys.
    EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);
}

TEST_F(RegistryTest, MissingKeysAndBadArguments)
{
    // Starts out non-null to show that a failed open resets it.
    HKEY key = ToKey(0x1234);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".nothing", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, ".htm", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(ToKey(0x1234), ".htm", 0, KEY_QUERY_VALUE, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, nullptr), ERROR_INVALID_PARAMETER);
    char value[8];
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", value, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ValueThatDoesNotFitIsMoreDataAndTouchesNothing)
{
    // Filled with a mark so that even a partial write would show.
    char value[260];
    std::memset(value, '#', sizeof value);
    LONG size = sizeof value;
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "long", value, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 301);
    EXPECT_EQ(std::string(value, sizeof value), std::string(sizeof value, '#'));

    size = 12; // exactly "web.desktop" and its NUL
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", value, &size), ERROR_SUCCESS);
    // One byte short: the text itself would fit, but its NUL would not.
    size = 11;
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", value, &size), ERROR_MORE_DATA);

    size = 0;
    EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "long", nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 301) << "a null buffer asks for the size";
}

} // namespace
