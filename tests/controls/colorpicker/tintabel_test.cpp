// The colour button as its parent sees it: the message sequences of each way a popup can end, the
// disabled state, the arrow size and the face it draws.

#include "host_dialog.h"

#include "controls/colorpicker/color_messages.h"

#include <functional>
#include <memory>

using namespace test;
namespace t = orvane::testing;

namespace {

// One input sent to the popup. Only the fields that suit the kind are read: a Move or Click uses
// at, while a Key uses key and leaves at empty.
struct Step
{
    enum Kind
    {
        Move,
        Click,
        Key
    } kind;
    // Takes either a cell of the popup or a raw point in its window. It is turned into coordinates
    // only when the step is played, so the tables can be built before a popup exists.
    Where at;
    Qt::Key key = Qt::Key_unknown;
};

// One way to end a popup: the colour the button starts with, the input to play and the messages
// the parent must then see. The last step has to end the popup, because the checks expect its
// window to be gone.
struct SequenceCase
{
    const char* name;
    COLORREF crStart;
    std::vector<Step> steps;
    // Must not be empty: the test reads want.back() both to decide whether a change was due and as
    // the button's final colour.
    std::vector<std::pair<UINT, COLORREF>> want; // after UWM_COLOR_DROPDOWN
    // A cell is packed as MAKELPARAM(first, second), so Cell(2, 5) becomes 0x00050002. All 32 bits
    // set stands for no cell, as after a click outside or on a border strip.
    LPARAM lParamFromPopup;                      // what the popup reported to the button
};

} // namespace

class PopupEndTest : public PickerTest, public ::testing::WithParamInterface<SequenceCase>
{
};

// Plays one case on a live popup and checks three records in turn: what the popup told the button,
// what the button told the parent, and the colour the button holds afterwards.
TEST_P(PopupEndTest, ParentSeesCloseUpThenTheResultThenAChangeOnlyForANewColor)
{
    const SequenceCase& c = GetParam();
    dlg.m_btnText.SetColor(c.crStart);
    // Cleared after SetColor and before the popup opens, so that index 0 is the drop-down message
    // and nothing from the setup is counted.
    dlg.m_received.clear();
    CColorPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // The handle is copied out because the steps below end the popup, and the check after the loop
    // needs a value that does not go through the popup object.
    HWND hPopup = pPopup->m_hWnd;
    // From here on only the report that ends the popup may arrive, however many previews the steps
    // cause.
    dlg.m_btnText.m_fromPopup.clear();
    for (const Step& s : c.steps) {
        switch (s.kind) {
        case Step::Move:
            t::MoveInWindow(hPopup, Resolve(s.at));
            break;
        case Step::Click:
            t::Click(hPopup, Resolve(s.at));
            break;
        case Step::Key:
            t::SendKey(hPopup, s.key);
            break;
        }
    }
    EXPECT_FALSE(::IsWindow(hPopup)) << "the popup is gone";
    EXPECT_EQ(GetCapture(), nullptr);
    // An ASSERT rather than an EXPECT, since the next check indexes the first report.
    ASSERT_EQ(dlg.m_btnText.m_fromPopup.size(), 1u) << "the popup reports once";
    // Compared as the 32 bits a Win32 LPARAM of this kind carries.
    EXPECT_EQ(DWORD(dlg.m_btnText.m_fromPopup[0].lParam), DWORD(c.lParamFromPopup));

    // The extra one is the drop-down message, so want[i] is compared with m_received[i + 1]. A
    // case with three expected messages therefore needs four received. The ASSERT also keeps the
    // indexing below in range.
    ASSERT_EQ(dlg.m_received.size(), c.want.size() + 1);
    EXPECT_EQ(dlg.m_received[0], (Received{UWM_COLOR_DROPDOWN, c.crStart, IDC_TEXT_COLOR, c.crStart}));
    for (size_t i = 0; i < c.want.size(); ++i) {
        EXPECT_EQ(dlg.m_received[i + 1].nMessage, c.want[i].first) << i;
        EXPECT_EQ(dlg.m_received[i + 1].wParam, c.want[i].second) << i;
        EXPECT_EQ(dlg.m_received[i + 1].lParam, IDC_TEXT_COLOR) << i;
    }
    // Applies only where the sequence ends in a change. crButtonNow is the button's colour as
    // noted with the message, so a parent that calls GetColor while handling the change already
    // gets the new value.
    if (c.want.back().first == UWM_COLOR_CHANGE) {
        EXPECT_EQ(dlg.m_received.back().crButtonNow, c.want.back().second) << "GetColor is already new";
    }
    // For a cancel the last expected colour is the starting one, so this also proves that the
    // previews were undone: red stays red after moving over the lime and teal cells.
    EXPECT_EQ(dlg.m_btnText.GetColor(), c.want.back().second);
    EXPECT_EQ(dlg.m_nCommands, 0) << "the button's own click never reaches the parent";
}

// Colours of the cells the cases use: Cell(0, 2) is red, Cell(3, 1) is lime and Cell(2, 5) is
// teal.
const COLORREF kRed = RGB(255, 0, 0), kLime = RGB(0, 255, 0), kTeal = RGB(0, 128, 128);

// Close-up comes first in each case, then accept or cancel, and a change follows only when the
// accepted colour differs from the start. The popup's report does not tell the two endings apart:
// Esc and Enter over Cell(2, 5) both report that cell, yet one restores red and the other yields
// teal. On the bottom strip no preview has happened, so the starting colour is accepted and no
// change follows.
INSTANTIATE_TEST_SUITE_P(
    Endings, PopupEndTest,
    ::testing::Values(
        SequenceCase{"AcceptOfANewColour",
                     RGB(0, 0, 0),
                     {{Step::Move, Cell(3, 1)}, {Step::Move, Cell(0, 2)}, {Step::Click, Cell(0, 2)}},
                     {{UWM_COLOR_CLOSEUP, kRed}, {UWM_COLOR_ACCEPT, kRed}, {UWM_COLOR_CHANGE, kRed}},
                     MAKELPARAM(0, 2)},
        SequenceCase{"AcceptOfTheSameColour",
                     kRed,
                     {{Step::Move, Cell(0, 2)}, {Step::Click, Cell(0, 2)}},
                     {{UWM_COLOR_CLOSEUP, kRed}, {UWM_COLOR_ACCEPT, kRed}},
                     MAKELPARAM(0, 2)},
        SequenceCase{"CancelByAClickOutsideAfterPreviews",
                     kRed,
                     {{Step::Move, Cell(3, 1)},
                      {Step::Move, Cell(2, 5)},
                      {Step::Move, Point(-20, 40)},
                      {Step::Click, Point(-20, 40)}},
                     {{UWM_COLOR_CLOSEUP, kRed}, {UWM_COLOR_CANCEL, kRed}},
                     LPARAM(0xFFFFFFFF)},
        SequenceCase{"CancelByEscAfterPreviews",
                     kRed,
                     {{Step::Move, Cell(2, 5)}, {Step::Key, {}, Qt::Key_Escape}},
                     {{UWM_COLOR_CLOSEUP, kRed}, {UWM_COLOR_CANCEL, kRed}},
                     MAKELPARAM(2, 5)},
        SequenceCase{"EnterAcceptsTheHighlightedCell",
                     kRed,
                     {{Step::Move, Cell(2, 5)}, {Step::Key, {}, Qt::Key_Return}},
                     {{UWM_COLOR_CLOSEUP, kTeal}, {UWM_COLOR_ACCEPT, kTeal}, {UWM_COLOR_CHANGE, kTeal}},
                     MAKELPARAM(2, 5)},
        // The right border strip belongs to no cell but to the popup: the last preview is accepted.
        SequenceCase{"AcceptOnTheRightBorderStrip",
                     kRed,
                     {{Step::Move, Cell(3, 1)}, {Step::Move, Cell(3, 8)}, {Step::Click, Cell(3, 8)}},
                     {{UWM_COLOR_CLOSEUP, kLime}, {UWM_COLOR_ACCEPT, kLime}, {UWM_COLOR_CHANGE, kLime}},
                     LPARAM(0xFFFFFFFF)},
        SequenceCase{"AcceptOnTheBottomBorderStripWithoutAPreview",
                     kRed,
                     {{Step::Move, Point(70, 237)}, {Step::Click, Point(70, 237)}},
                     {{UWM_COLOR_CLOSEUP, kRed}, {UWM_COLOR_ACCEPT, kRed}},
                     LPARAM(0xFFFFFFFF)}),
    [](const auto& info) { return std::string(info.param.name); });

// While the button is disabled GetColor returns a fixed grey, and the real colour is kept aside
// until the button is enabled again.
TEST_F(PickerTest, DisablingParksTheColorAndEnablingBringsItBack)
{
    dlg.m_btnText.SetColor(RGB(255, 0, 0));
    dlg.m_btnText.EnableWindow(FALSE);
    EXPECT_EQ(dlg.m_btnText.GetColor(), RGB(192, 192, 192));
    dlg.m_btnText.EnableWindow(TRUE);
    EXPECT_EQ(dlg.m_btnText.GetColor(), RGB(255, 0, 0));

    // A colour set while disabled is the one that comes back.
    dlg.m_btnText.EnableWindow(FALSE);
    // Replaces the colour kept aside, not the grey being shown: red was current before disabling,
    // but blue is what enabling restores.
    dlg.m_btnText.SetColor(RGB(0, 0, 255));
    dlg.m_btnText.EnableWindow(TRUE);
    EXPECT_EQ(dlg.m_btnText.GetColor(), RGB(0, 0, 255));
    // Covers the whole test: setting colours and switching the enabled state from code send the
    // parent none of the messages it records.
    EXPECT_TRUE(dlg.m_received.empty());
}

// The rule is max(cx, cy) / 3 + 2 in whole numbers, raised by one if even. An odd width lets the
// arrow narrow by one pixel on each side down to a single-pixel tip.
TEST(ArrowSize, IsTheLargerThumbThirdPlusTwoMadeOdd)
{
    // Worked rows: 16 gives 5 + 2 = 7, already odd; 13 gives 4 + 2 = 6, raised to 7; 13 x 19 takes
    // the 19, so 6 + 2 = 8 becomes 9; a zero thumb still gives 2, raised to 3.
    struct
    {
        int cx, cy, w;
    } cases[] = {{16, 16, 7}, {13, 13, 7}, {19, 19, 9}, {13, 19, 9}, {22, 10, 9}, {0, 0, 3}};
    for (auto c : cases)
        EXPECT_EQ(CTintabel::ArrowSizeForThumbs(c.cx, c.cy), CSize(c.w, c.w)) << c.cx << "x" << c.cy;
    // The platform's thumbs are 16 pixels.
    CTintabel button;
    EXPECT_EQ(button.GetArrowSize(), CSize(7, 7));
}

namespace {

// A memory DC the face is drawn into, white to begin with.
class Face
{
public:
    // The white fill gives pixels that are never drawn a known value, so two faces can be compared
    // pixel by pixel.
    Face(int cx, int cy)
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, cx, cy);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, cx, cy};
        FillRect(m_dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    }
    ~Face()
    {
        // The bitmap must leave the DC before it is deleted, because GDI does not delete a bitmap
        // that is still selected. Hence this order: restore, delete the bitmap, delete the DC.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC m_dc;
    HBITMAP m_bitmap;
    // The object the DC held at first. It is only borrowed for the restore in the destructor,
    // while the DC and the bitmap belong to this class.
    HGDIOBJ m_old;
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
};

// The content rectangle DrawItem works in: the frame's inside, shifted when pressed, less the edges.
RECT ContentRect(RECT rcItem, bool bPressed)
{
    // The drawing itself is thrown away. The call is made for DFCS_ADJUSTRECT, which shrinks
    // rcItem to the inside of the frame, so the test does not hard-code the frame's width.
    Face scratch(rcItem.right, rcItem.bottom);
    DrawFrameControl(scratch.m_dc, &rcItem, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    // A press moves the content by one pixel right and down without changing its size.
    if (bPressed)
        OffsetRect(&rcItem, 1, 1);
    InflateRect(&rcItem, -2, -2);
    return rcItem;
}

} // namespace

namespace {

// nState holds the ODS_ bits passed to DrawItem. A crColor of 0xFF000000 is a marker for the
// default colour, not a colour to paint.
struct FaceCase
{
    const char* name;
    COLORREF crColor;
    UINT nState;
};

class ButtonFaceTest : public ::testing::TestWithParam<FaceCase>
{
};

} // namespace

// Calls DrawItem directly on a button without a window and probes single pixels. All positions are
// counted from the content rectangle, so the same probes serve the plain and the pressed face.
TEST_P(ButtonFaceTest, ShowsSwatchDividerAndArrowWhereTheGeometrySays)
{
    const COLORREF black = RGB(0, 0, 0);
    const FaceCase& c = GetParam();
    CTintabel button;
    button.m_crColor = c.crColor;
    Face face(60, 24);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemState = c.nState;
    dis.hDC = face.m_dc;
    dis.rcItem = RECT{0, 0, 60, 24};
    button.DrawItem(&dis);

    RECT rc = ContentRect(dis.rcItem, c.nState & ODS_SELECTED);
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    // The arrow has four lines, so starting two above the middle centres it vertically.
    const int y0 = (T + B) / 2 - 2;
    // The arrow: 7, 5, 3 and 1 pixels, with the DC's black pen.
    for (int i = 0; i < 4; ++i) {
        // Line i runs from R - 10 + i to R - 4 - i: seven pixels for i = 0 and only R - 7 for i =
        // 3. Both ends must be black and the pixels just outside them must not be, which fixes
        // each line's length.
        EXPECT_EQ(face.At(R - 10 + i, y0 + i), black) << "arrow line " << i;
        EXPECT_EQ(face.At(R - 4 - i, y0 + i), black) << "arrow line " << i;
        EXPECT_NE(face.At(R - 11 + i, y0 + i), black) << "arrow line " << i;
        EXPECT_NE(face.At(R - 3 - i, y0 + i), black) << "arrow line " << i;
    }
    EXPECT_NE(face.At(R - 7, y0 + 4), black) << "four lines only";
    // The etched divider: a dark and a light line.
    EXPECT_EQ(face.At(R - 14, (T + B) / 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(face.At(R - 13, (T + B) / 2), GetSysColor(COLOR_BTNHIGHLIGHT));

    // Focus is tested by difference: a second button with the same colour draws the same item
    // without the focus bit, and the two faces are compared over the full 60 x 24 pixels.
    if (c.nState & ODS_FOCUS) {
        // Against the same face without focus, only the focus rectangle's outline differs.
        CTintabel plain;
        plain.m_crColor = c.crColor;
        Face ref(60, 24);
        DRAWITEMSTRUCT disPlain = dis;
        disPlain.itemState = 0;
        disPlain.hDC = ref.m_dc;
        plain.DrawItem(&disPlain);
        // Undoes the two-pixel deflation in ContentRect, except that the right side ends one pixel
        // earlier. The right and bottom values are exclusive, so the outline's last column is R
        // and its last row is B + 1.
        RECT rcFocus{L - 2, T - 2, R + 2 - 1, B + 2}; // before the edges came off
        int differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x) {
                if (face.At(x, y) == ref.At(x, y))
                    continue;
                ++differing;
                const bool onOutline = (x == rcFocus.left || x == rcFocus.right - 1 || y == rcFocus.top ||
                                        y == rcFocus.bottom - 1) &&
                                       x >= rcFocus.left && x < rcFocus.right && y >= rcFocus.top &&
                                       y < rcFocus.bottom;
                EXPECT_TRUE(onOutline) << x << "," << y;
            }
        // Without a lower bound the loop would also pass if no focus rectangle were drawn at all.
        // The exact count is left open, since outline pixels may match the plain face.
        EXPECT_GT(differing, 10);
    }
    // The probes lie on the swatch's left border, in its interior and on its right border. The
    // test then returns, because the checks below require a swatch.
    if (c.nState & ODS_DISABLED) {
        for (POINT p : {POINT{L, T + 3}, POINT{L + 5, (T + B) / 2}, POINT{R - 18, T + 3}}) {
            EXPECT_NE(face.At(p.x, p.y), black) << "no swatch border";
            EXPECT_NE(face.At(p.x, p.y), c.crColor) << "no swatch";
        }
        return;
    }
    // The marker is painted as m_crDefault, which the next check ties to the system's workspace
    // colour.
    const COLORREF want = c.crColor == 0xFF000000 ? button.m_crDefault : c.crColor;
    EXPECT_EQ(button.m_crDefault, GetSysColor(COLOR_APPWORKSPACE));
    // These two pixels are the inner corners next to the border. With the border probes below they
    // place a one-pixel black frame at columns L and R - 18 and rows T and B - 1.
    EXPECT_EQ(face.At(L + 1, T + 1), want);
    EXPECT_EQ(face.At(R - 19, B - 2), want);
    for (POINT p : {POINT{L, T + 3}, POINT{R - 18, T + 3}, POINT{L + 3, T}, POINT{L + 3, B - 1}})
        EXPECT_EQ(face.At(p.x, p.y), black) << "swatch border at " << p.x << "," << p.y;
    // One pixel beyond the right and bottom borders the swatch colour must have stopped.
    EXPECT_NE(face.At(R - 17, T + 3), want);
    EXPECT_NE(face.At(L + 3, B), want);
}

INSTANTIATE_TEST_SUITE_P(States, ButtonFaceTest,
                         ::testing::Values(FaceCase{"Plain", RGB(0, 128, 255), 0},
                                           FaceCase{"Pressed", RGB(0, 128, 255), ODS_SELECTED},
                                           FaceCase{"Focused", RGB(255, 0, 128), ODS_FOCUS},
                                           FaceCase{"Disabled", RGB(0, 128, 255), ODS_DISABLED},
                                           FaceCase{"MarkerColour", 0xFF000000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the same drawing through a real window: the pixels come from the window's surface instead
// of a DC the test supplies.
TEST_F(PickerTest, TheButtonInTheDialogShowsItsColor)
{
    dlg.m_btnText.SetColor(RGB(0, 160, 0));
    const QImage* image = win32::SurfaceImageOf(dlg.m_btnText.m_hWnd);
    ASSERT_NE(image, nullptr);
    CRect rc;
    dlg.m_btnText.GetClientRect(&rc);
    RECT content = ContentRect(rc, false);
    // Three pixels in from the left lies past the swatch's one-pixel border, at half height.
    QColor at = image->pixelColor(content.left + 3, (content.top + content.bottom) / 2);
    EXPECT_EQ(at.rgb(), QColor(0, 160, 0).rgb());
    EXPECT_TRUE(dlg.m_btnText.GetStyle() & BS_OWNERDRAW);

    // Disabled, the face keeps frame, divider and arrow but shows no swatch.
    dlg.m_btnText.EnableWindow(FALSE);
    image = win32::SurfaceImageOf(dlg.m_btnText.m_hWnd);
    ASSERT_NE(image, nullptr);
    QColor disabled = image->pixelColor(content.left + 3, (content.top + content.bottom) / 2);
    EXPECT_NE(disabled.rgb(), QColor(0, 160, 0).rgb());
    // GetColor returns this grey while the button is disabled, but the face must not paint it as a
    // swatch.
    EXPECT_NE(disabled.rgb(), QColor(192, 192, 192).rgb());
    EXPECT_NE(disabled.rgb(), QColor(0, 0, 0).rgb());
}

TEST_F(PickerTest, ErasingFillsWithTheCurrentColor)
{
    dlg.m_btnText.SetColor(RGB(30, 60, 90));
    HDC hdc = CreateCompatibleDC(nullptr);
    // Larger than the button's client area, so that the pixel at (rc.right, rc.bottom) still lies
    // in the bitmap. Outside it GetPixel returns CLR_INVALID, and the last check would pass
    // without proving anything.
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 80, 40);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    EXPECT_EQ(::SendMessageA(dlg.m_btnText.m_hWnd, WM_ERASEBKGND, WPARAM(hdc), 0), TRUE);
    CRect rc;
    dlg.m_btnText.GetClientRect(&rc);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(30, 60, 90));
    EXPECT_EQ(GetPixel(hdc, rc.right - 1, rc.bottom - 1), RGB(30, 60, 90));
    EXPECT_NE(GetPixel(hdc, rc.right, rc.bottom), RGB(30, 60, 90)) << "the client rectangle only";
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
}

TEST(RuntimeClass, IsNamedCTintabelAndDerivesFromCButton)
{
    CTintabel button;
    const CRuntimeClass* cls = button.GetRuntimeClass();
    EXPECT_STREQ(cls->m_lpszClassName, "CTintabel");
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CButton));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CButton)));
    // The schema MFC gives classes that are not declared serializable.
    EXPECT_EQ(cls->m_wSchema, 0xFFFFu);
    // CreateObject succeeds only for classes declared with dynamic creation. The caller owns the
    // result, hence the unique_ptr.
    std::unique_ptr<CObject> made(cls->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTintabel));
    EXPECT_NE(dynamic_cast<CTintabel*>(made.get()), nullptr);
}
