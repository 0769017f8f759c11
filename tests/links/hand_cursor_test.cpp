/*
 * Checks which cursor a CLinkHandler ends up with: the shared system hand, a copy of the one in
 * the help program, or none. The tests switch the emulated system's hand and Windows directory
 * before they create a handler, because a handler has its cursor without a call to LoadHandCursor.
 * The fixture counts live cursors before the test body and compares again after it, when the
 * body's local handlers are already destroyed.
 */
#include "links/link_handler.h"

#include "win32/cursor.h"
#include "win32/shell.h"

#include <QCursor>
#include <gtest/gtest.h>

#include <string>

namespace {

class HandCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_cursorsBefore = win32::LiveCursorCount();
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    }
    void TearDown() override
    {
        // Both settings outlive a test, so leaving them changed would decide which cursor the next
        // test's handler finds.
        win32::SetSystemCursorAvailable(IDC_HAND, true);
        win32::SetWindowsDirectory(nullptr);
        EXPECT_EQ(win32::LiveCursorCount(), m_cursorsBefore) << "a cursor was leaked";
        EXPECT_EQ(win32::LiveModuleCount(), 0) << "a module was left loaded";
    }
    int m_cursorsBefore = 0;
};

TEST_F(HandCursorTest, SystemHandIsShownOverLinks)
{
    CLinkHandler handler;
    ASSERT_EQ(handler.LinkCursor(), LoadCursor(nullptr, IDC_HAND));
    EXPECT_TRUE(handler.SetLinkCursor());
    EXPECT_EQ(GetCursor(), handler.LinkCursor());
    EXPECT_EQ(win32::CursorShape(GetCursor())->shape(), Qt::PointingHandCursor);
}

TEST_F(HandCursorTest, DestroyingTheHandlerLeavesTheSharedHandForOthers)
{
    HCURSOR hand = nullptr;
    {
        CLinkHandler handler;
        hand = handler.LinkCursor();
    }
    // The handler did not create the system hand, so its destructor must leave it usable; a second
    // handler gets the same handle.
    EXPECT_NE(win32::CursorShape(hand), nullptr);
    CLinkHandler another;
    EXPECT_EQ(another.LinkCursor(), hand);
}

TEST_F(HandCursorTest, WithoutAHandAndWithoutTheHelpProgramThereIsNoCursor)
{
    win32::SetSystemCursorAvailable(IDC_HAND, false);
    // The default Windows directory exists but holds no help program.
    CLinkHandler handler;
    EXPECT_EQ(handler.LinkCursor(), nullptr);
    HCURSOR arrow = GetCursor();
    EXPECT_FALSE(handler.SetLinkCursor());
    EXPECT_EQ(GetCursor(), arrow) << "the arrow stays";
    handler.LoadHandCursor();
    EXPECT_EQ(handler.LinkCursor(), nullptr) << "still nothing to load";
}

TEST_F(HandCursorTest, HelpProgramsHandIsCopiedSoItOutlivesTheModule)
{
    win32::SetSystemCursorAvailable(IDC_HAND, false);
    win32::SetWindowsDirectory(TEST_WINDOWS_DIRECTORY);
    {
        // The inner scope destroys the handler while its copy is the current cursor, which the
        // last check needs.
        CLinkHandler handler;
        ASSERT_NE(handler.LinkCursor(), nullptr);
        EXPECT_EQ(win32::LiveModuleCount(), 0) << "the module is unloaded at once";
        EXPECT_EQ(win32::LiveCursorCount(), m_cursorsBefore + 1) << "the handler owns a copy";
        ASSERT_NE(win32::IconImage(handler.LinkCursor()), nullptr);
        EXPECT_EQ(win32::IconImage(handler.LinkCursor())->size(), QSize(12, 16));
        EXPECT_TRUE(handler.SetLinkCursor());
        EXPECT_EQ(GetCursor(), handler.LinkCursor());
    }
    EXPECT_EQ(GetCursor(), nullptr) << "the destroyed copy is no longer current";
}

TEST_F(HandCursorTest, LoadHandCursorKeepsALoadedCursor)
{
    win32::SetSystemCursorAvailable(IDC_HAND, false);
    win32::SetWindowsDirectory(TEST_WINDOWS_DIRECTORY);
    CLinkHandler handler;
    HCURSOR first = handler.LinkCursor();
    handler.LoadHandCursor();
    // The same handle and an unchanged count together show that the second load neither replaced
    // the copy nor made another.
    EXPECT_EQ(handler.LinkCursor(), first);
    EXPECT_EQ(win32::LiveCursorCount(), m_cursorsBefore + 1);
}

TEST_F(HandCursorTest, WindowsDirectoryTooLongForTheProgramNameIsRefused)
{
    win32::SetSystemCursorAvailable(IDC_HAND, false);
    // The lengths go one by one from 505 to 507 and then well past; the message names the one that
    // failed.
    for (std::size_t length : {505u, 506u, 507u, 517u, 600u}) {
        std::string directory(length, 'd');
        directory[0] = '/';
        win32::SetWindowsDirectory(directory.c_str());
        CLinkHandler handler;
        EXPECT_EQ(handler.LinkCursor(), nullptr) << length;
    }
}

} // namespace
