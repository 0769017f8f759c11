// What the program shows through Qt itself looks like its dialogs: message boxes, menus and
// tooltips in the dialog face, and a message box centred on its owner's window, inside the work
// area, as Win32 places it; a tool window is one to the desktop too.

#include "win32/gdi.h"
#include "win32/gdi_font.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <gtest/gtest.h>

namespace t = orvane::testing;

namespace {

// Drives the real Win32 calls and inspects the Qt widgets behind them. MessageBoxA blocks until
// its box closes, so both tests that open one first queue a callback with Soon; it waits for the
// box, reads what the test needs and accepts it, which lets the call return. MakeOwner registers
// the window class on first use and leaves it registered, so a test that names the class directly
// has to call MakeOwner first.
HWND MakeOwner(QRect r)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "OrvaneLookOwner";
        // A failed registration leaves the flag false, so the next call tries again.
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "OrvaneLookOwner", "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, r.x(), r.y(), r.width(),
                           r.height(), nullptr, nullptr, nullptr, nullptr);
}

// The frame rectangle of the message box `owner` opens, measured while it is up.
QRect MessageBoxFrameOver(HWND owner)
{
    // Stays a null rectangle if no box ever appears, which the caller asserts on.
    QRect seen;
    t::Soon([&seen] {
        t::WaitFor([] { return t::OpenMessageBox() != nullptr; });
        if (QMessageBox* box = t::OpenMessageBox()) {
            seen = box->frameGeometry();
            // Ends the modal loop; without it MessageBoxA would not return and the test would
            // hang.
            box->accept();
        }
    });
    MessageBoxA(owner, "A message that takes some room on the screen.", "Caption", MB_OK);
    return seen;
}

struct PlaceCase
{
    const char* name;
    QRect owner;
};

class MessageBoxPlace : public ::testing::TestWithParam<PlaceCase>
{
protected:
    void TearDown() override { t::FlushDeferredDeletes(); }
};

TEST_P(MessageBoxPlace, CentredOnTheOwnerInsideTheWorkArea)
{
    HWND owner = MakeOwner(GetParam().owner);
    ASSERT_NE(owner, nullptr);
    RECT wr;
    GetWindowRect(owner, &wr);
    // A RECT's right and bottom lie just past the window, while QRect's corner constructor takes
    // the last pixel inside. A RECT from 20 to 720 becomes columns 20 to 719, still 700 wide.
    QRect ownerRect(QPoint(wr.left, wr.top), QPoint(wr.right - 1, wr.bottom - 1));
    QRect box = MessageBoxFrameOver(owner);
    ASSERT_FALSE(box.isNull());
    QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(work.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                    << box.height();
    // Where the work area leaves room, the centres meet (within rounding).
    QRect centred(QPoint(0, 0), box.size());
    centred.moveCenter(ownerRect.center());
    // An owner close to a screen edge pushes the box inward, so the centres need not meet. The
    // copy of the box's size, centred on the owner, tells whether this case applies.
    if (work.contains(centred)) {
        EXPECT_LE(std::abs(box.center().x() - ownerRect.center().x()), 1);
        EXPECT_LE(std::abs(box.center().y() - ownerRect.center().y()), 1);
    }
    DestroyWindow(owner);
}

const PlaceCase kPlaces[] = {
    {"BigOwner", QRect(20, 10, 700, 600)},
    {"OffCentre", QRect(500, 300, 300, 200)},
    {"NearTheCorner", QRect(900, 700, 120, 60)},
};

INSTANTIATE_TEST_SUITE_P(Owners, MessageBoxPlace, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(DesktopFace, ACaptionedToolWindowIsAQtToolWindow)
{
    DestroyWindow(MakeOwner(QRect(0, 0, 1, 1))); // registers the class
    // The two windows differ only in the extended style, so a difference in window type can come
    // from nothing else.
    for (DWORD ex : {DWORD(0), DWORD(WS_EX_TOOLWINDOW)}) {
        HWND hwnd = CreateWindowExA(ex, "OrvaneLookOwner", "tool", WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10,
                                    100, 80, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        // windowType() leaves out the hint flags, so an exact comparison works here; the title bar
        // hint is tested separately below.
        EXPECT_EQ(t::Widget(hwnd)->windowType(), ex ? Qt::Tool : Qt::Window) << ex;
        EXPECT_TRUE(t::Widget(hwnd)->windowFlags() & Qt::WindowTitleHint) << ex;
        DestroyWindow(hwnd);
    }
    t::FlushDeferredDeletes();
}

TEST(DesktopFace, MessageBoxesMenusAndTooltipsUseTheDialogFace)
{
    HWND owner = MakeOwner(QRect(100, 100, 300, 200));
    // A stock font belongs to the system and is not deleted here.
    QFont dialog = win32::QtFontOf(HFONT(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(QApplication::font().family().toStdString(), dialog.family().toStdString());
    EXPECT_EQ(QApplication::font().pixelSize(), dialog.pixelSize());

    QMenu menu;
    EXPECT_EQ(menu.font().family().toStdString(), dialog.family().toStdString());
    EXPECT_EQ(QToolTip::font().family().toStdString(), dialog.family().toStdString());
    // The box exists only while MessageBoxA runs, so its family is copied out from the callback.
    QString boxFamily;
    t::Soon([&boxFamily] {
        t::WaitFor([] { return t::OpenMessageBox() != nullptr; });
        if (QMessageBox* box = t::OpenMessageBox()) {
            boxFamily = box->font().family();
            box->accept();
        }
    });
    MessageBoxA(owner, "text", "Caption", MB_OK);
    EXPECT_EQ(boxFamily.toStdString(), dialog.family().toStdString());
    DestroyWindow(owner);
    t::FlushDeferredDeletes();
}

} // namespace

namespace {

// Regression: the icons were the style's 32-pixel images, scaled up to the icon size and, at ratio
// 2, once more: blurred. They are drawn for the icon's device pixels.
TEST(MessageBoxIconRatio, TheIconIsDrawnForTheScreensDevicePixels)
{
    const qreal ratio = qApp->devicePixelRatio();
    for (UINT icon : {MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK}) {
        SCOPED_TRACE(icon);
        QImage shown;
        int size = 0;
        t::Soon([&] {
            t::WaitFor([] { return t::OpenMessageBox() != nullptr; });
            if (QMessageBox* box = t::OpenMessageBox()) {
                if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                    shown = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
                box->accept();
            }
        });
        MessageBoxA(nullptr, "text", "Caption", MB_OK | icon);
        ASSERT_EQ(shown.size(), QSize(size, size) * ratio);
        EXPECT_EQ(shown.devicePixelRatio(), ratio);
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                opaque += qAlpha(shown.pixel(x, y)) == 255;
        EXPECT_GT(opaque, shown.width() * shown.height() / 3) << "an icon is drawn";
    }
}

} // namespace

namespace {

// Regression: while a modal box was up, the disabled owner's text box, group captions and statics
// turned grey and its buttons did not; in Win32 a disabled window's controls keep their look.
TEST(DisabledOwner, ItsControlsKeepTheirLookAndAControlDisabledItselfTurnsGrey)
{
    HWND owner = CreateWindowExA(0, "#32770", "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 120,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, "EDIT", "typed text", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, owner,
                                nullptr, nullptr, nullptr);
    HWND label = CreateWindowExA(0, "STATIC", "A caption", WS_CHILD | WS_VISIBLE, 10, 50, 200, 20, owner,
                                 nullptr, nullptr, nullptr);
    QTest::qWait(20);
    auto look = [](HWND hwnd) { return t::Widget(hwnd)->grab().toImage(); };
    const QImage editBefore = look(edit), labelBefore = look(label);

    EnableWindow(owner, FALSE);
    EXPECT_FALSE(t::Widget(edit)->isEnabled()) << "it still takes no input";
    EXPECT_EQ(look(edit), editBefore);
    EXPECT_EQ(look(label), labelBefore);

    EnableWindow(owner, TRUE);
    EnableWindow(edit, FALSE);
    EXPECT_NE(look(edit), editBefore) << "a control disabled itself is drawn disabled";
    EnableWindow(edit, TRUE);
    EXPECT_EQ(look(edit), editBefore);
    DestroyWindow(owner);
    t::FlushDeferredDeletes();
}

} // namespace
