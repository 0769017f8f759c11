/*
 * Tests loading resource modules, the cursors taken from them and the Windows directory setting. A
 * cursor belongs to its module and goes when the module is unloaded, while a copy lives until it
 * is destroyed. The fixture checks after each test that no module or counted cursor is left.
 */
#include "win32/cursor.h"
#include "win32/shell.h"

#include <QCursor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Win32 passes a numeric resource id as the pointer value itself, so the result must not be read
// as a string.
#define MAKEINTRESOURCE_TEST(n) (reinterpret_cast<LPCSTR>(std::uintptr_t(n)))

class ModulesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        EXPECT_EQ(win32::LiveModuleCount(), 0) << "a module was left loaded";
        EXPECT_EQ(win32::LiveCursorCount(), 0) << "a cursor was leaked";
    }
};

TEST_F(ModulesTest, ResourceModuleGivesItsCursorUntilItIsUnloaded)
{
    HMODULE module = LoadLibraryA(TEST_MODULE_FILE);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(win32::LiveModuleCount(), 1);
    HCURSOR cursor = LoadCursorA(module, MAKEINTRESOURCE_TEST(106));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCE_TEST(106)), cursor) << "a resource cursor is shared";
    ASSERT_NE(win32::IconImage(cursor), nullptr);
    EXPECT_EQ(win32::IconImage(cursor)->size(), QSize(12, 16));
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCE_TEST(107)), nullptr);
    EXPECT_EQ(LoadCursorA(module, "106x"), nullptr);
    EXPECT_EQ(win32::LiveCursorCount(), 0) << "shared resource cursors are not counted";

    // Must be taken before FreeLibrary, which ends the original; the caller then owns the copy and
    // destroys it below.
    HCURSOR copy = CopyIcon(cursor);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(win32::CursorShape(cursor), nullptr) << "the module's cursors go with it";
    EXPECT_EQ(LoadCursorA(module, MAKEINTRESOURCE_TEST(106)), nullptr);
    ASSERT_NE(win32::IconImage(copy), nullptr) << "the copy outlives the module";
    EXPECT_EQ(win32::IconImage(copy)->pixelColor(0, 0).rgb(), QColor(0x1e, 0x90, 0xff).rgb());
    EXPECT_FALSE(FreeLibrary(module));
    DestroyCursor(copy);
}

TEST_F(ModulesTest, LoadingAgainCountsReferences)
{
    HMODULE first = LoadLibraryA(TEST_MODULE_FILE);
    HMODULE second = LoadLibraryA(TEST_MODULE_FILE);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    // Both loads gave the same handle, so the first FreeLibrary only lowers the count and the
    // cursor is still there.
    EXPECT_NE(LoadCursorA(second, MAKEINTRESOURCE_TEST(106)), nullptr);
    EXPECT_TRUE(FreeLibrary(second));
}

TEST_F(ModulesTest, WhatIsNotAResourceModuleFails)
{
    char windows[MAX_PATH + 20] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    std::string helper = std::string(windows) + "\\winhlp32.exe";
    const char* files[] = {TEST_NOT_A_MODULE_FILE, "/nonexistent/module.rcc", "", helper.c_str(), windows};
    for (const char* file : files)
        EXPECT_EQ(LoadLibraryA(file), nullptr) << file;
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(ModulesTest, WindowsDirectoryHookIsUsedAndRestored)
{
    win32::SetWindowsDirectory("/tmp/somewhere");
    char buffer[MAX_PATH];
    // The result is the length without the NUL: "/tmp/somewhere" has 14 characters.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 14u);
    EXPECT_STREQ(buffer, "/tmp/somewhere");
    // Null brings back the default. TearDown does not do this, so without it later tests would see
    // the changed directory.
    win32::SetWindowsDirectory(nullptr);
    GetWindowsDirectoryA(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/usr/share");
}

} // namespace
