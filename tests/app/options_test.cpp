// The option commands: font-size steps, the two resets, the link kinds, F6 and F7 from any control,
// and command 1021 with its backdrop.

#include "main_dlg_fixture.h"

#include "res/sample_texts.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

using namespace app_test;
namespace t = orvane::testing;

namespace {

struct SizeCase
{
    // As in any LOGFONT, a negative height is a character height and a positive one a cell height,
    // so enlarging means moving away from 0 in either direction.
    LONG lBaseHeight;
    int nDelta;
    LONG lWant;
};

// The pixels of frame i's drawing area.
QImage FrameArea(const QImage& surface, const MARKUP_DRAW_PARAMS& p)
{
    // The right and bottom edges of a RECT are exclusive, while copy takes a width and a height:
    // left 10 and right 110 give the 100 columns 10 to 109.
    const RECT& r = p.m_rect;
    return surface.copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

TEST_F(MainDlgTest, FontSizeStepsEnlargeEitherKindOfHeightWithoutLimit)
{
    // A negative base has the delta subtracted: -11 with 3 gives -14, and -11 with 40 gives -51. A
    // base of 0 or more has it added: 16 with 3 gives 19, and 0 with 2 gives 2. Nothing stops at
    // 0, so -11 with -12 comes out as 1.
    const SizeCase cases[] = {
        {-11, 3, -14}, {16, 3, 19}, {-11, -11, 0}, {-11, -12, 1}, {16, -16, 0}, {-11, 40, -51}, {0, 2, 2},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lBaseHeight << " with " << c.nDelta);
        LOGFONTA lf{};
        lf.lfHeight = c.lBaseHeight;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Arial");
        // WM_SETFONT does not hand over ownership, and this object deletes its font at the end of
        // the pass. The control is therefore set back to the default font before that.
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        ::SendMessageA(Item(IDC_TEXT), WM_SETFONT, WPARAM(HFONT(font)), FALSE);
        // Set directly, because BuildDrawParams works the height out anew at each call and no
        // click or paint is needed.
        dlg.m_nFontSizeDelta = c.nDelta;
        for (int i = 0; i < 3; ++i) {
            MARKUP_DRAW_PARAMS params;
            dlg.BuildDrawParams(i, &params);
            // The height follows the text box in all three frames, but only frame 0 takes its face
            // name as well; the other two have fixed faces.
            EXPECT_EQ(params.m_lf.lfHeight, c.lWant) << "frame " << i;
            EXPECT_STREQ(params.m_lf.lfFaceName, i == 0   ? "Arial"
                                                 : i == 1 ? "Comic Sans MS"
                                                          : "Times New Roman");
        }
        ::SendMessageA(Item(IDC_TEXT), WM_SETFONT, 0, FALSE);
    }
}

TEST_F(MainDlgTest, PlusAndMinusButtonsStepTheFontOfAllThreeFrames)
{
    for (int i = 0; i < 3; ++i)
        t::ClickControl(dlg.m_hWnd, IDC_FONT_PLUS);
    // The parameters read below are those of the last draw, so the scheduled paint has to run
    // first.
    Repaint();
    EXPECT_EQ(dlg.m_nFontSizeDelta, 3);
    for (const MARKUP_DRAW_PARAMS& p : dlg.m_aDrawParams)
        EXPECT_EQ(p.m_lf.lfHeight, -14);
    // From 3, twenty steps down give -17, and the base height of -11 then becomes -11 + 17 = 6.
    for (int i = 0; i < 20; ++i)
        t::ClickControl(dlg.m_hWnd, IDC_FONT_MINUS);
    Repaint();
    EXPECT_EQ(dlg.m_nFontSizeDelta, -17);
    EXPECT_EQ(dlg.m_aDrawParams[1].m_lf.lfHeight, 6) << "past 0 the height turns into a cell height";
}

TEST_F(MainDlgTest, ResetAllRestoresTheDrawingStateButKeepsTheLinkKind)
{
    // Chosen before the text is typed, since choosing a kind replaces the text. A kind other than
    // 0 also shows that the reset brings back the sample of the current kind, not the first one.
    t::ClickControl(dlg.m_hWnd, IDC_APP_LINK2);
    for (int nID : {IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE, IDC_STRIKEOUT, IDC_ELLIPSIS})
        t::ClickControl(dlg.m_hWnd, nID);
    for (int i = 0; i < 5; ++i)
        t::ClickControl(dlg.m_hWnd, IDC_FONT_PLUS);
    SendCommand(ID_TOGGLE_TRANSPARENT);
    ::SetWindowTextA(Item(IDC_TEXT), "typed <b>over</b>");
    dlg.m_btnTextColor.SetColor(RGB(200, 0, 0));
    dlg.m_btnBackColor.SetColor(RGB(0, 0, 200));
    Repaint();
    // Makes sure the setup took effect; otherwise the checks for cleared state after the reset
    // would prove nothing.
    ASSERT_TRUE(dlg.m_bBold && dlg.m_bTransparent);

    t::ClickControl(dlg.m_hWnd, IDC_RESET_ALL);
    Repaint();
    EXPECT_EQ(TextOf(IDC_TEXT), g_aSampleTexts[2]);
    EXPECT_TRUE(Checked(IDC_APP_LINK2));
    for (int nID : {IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE, IDC_STRIKEOUT, IDC_ELLIPSIS})
        EXPECT_FALSE(Checked(nID)) << nID;
    EXPECT_FALSE(dlg.m_bTransparent);
    EXPECT_EQ(dlg.m_nFontSizeDelta, 0);
    EXPECT_EQ(dlg.m_aDrawParams[0].m_lf.lfHeight, -11) << "back to the text box's size";
    EXPECT_EQ(dlg.m_btnTextColor.GetColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(dlg.m_btnBackColor.GetColor(), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(MainDlgTest, ResetColorsResetsOnlyTheColors)
{
    t::ClickControl(dlg.m_hWnd, IDC_BOLD);
    SendCommand(ID_TOGGLE_TRANSPARENT);
    dlg.m_btnTextColor.SetColor(RGB(200, 0, 0));
    dlg.m_btnBackColor.SetColor(RGB(0, 0, 200));
    t::ClickControl(dlg.m_hWnd, IDC_RESET_COLORS);
    Repaint();
    EXPECT_EQ(dlg.m_btnTextColor.GetColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(dlg.m_btnBackColor.GetColor(), ::GetSysColor(COLOR_WINDOW));
    // The button's colour alone would not show that the frames were drawn with it again.
    EXPECT_EQ(dlg.m_aDrawParams[0].m_crBackground, ::GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(Checked(IDC_BOLD));
    EXPECT_TRUE(dlg.m_bTransparent) << "Reset Colors leaves the transparent mode on";
}

TEST_F(MainDlgTest, ChoosingALinkKindReplacesTheTextEvenWhenAlreadySelected)
{
    const struct
    {
        // The second entry clicks the radio button that the first has just selected, and the text
        // must be replaced all the same. The kind is also the index of its sample text.
        int nRadioID;
        int nKind;
    } cases[] = {{IDC_APP_LINK1, 1}, {IDC_APP_LINK1, 1}, {IDC_APP_LINK2, 2}, {IDC_WEB_LINK, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRadioID);
        ::SetWindowTextA(Item(IDC_TEXT), "something typed");
        t::ClickControl(dlg.m_hWnd, c.nRadioID);
        EXPECT_EQ(TextOf(IDC_TEXT), g_aSampleTexts[c.nKind]);
        EXPECT_EQ(dlg.m_nLinkKind, c.nKind);
        Repaint();
        // Must stop the test on null, because building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(dlg.m_aDrawParams[0].m_pszUrl, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix "app:". Kinds 1 and 2 must have it and kind 0 must not.
        EXPECT_EQ(std::string(dlg.m_aDrawParams[0].m_pszUrl).rfind("app:", 0) == 0, c.nKind != 0);
    }
}

TEST_F(MainDlgTest, F6TogglesItalicFromAnyControl)
{
    const int aFocus[] = {IDC_REDRAW_NOW, IDC_TEXT,       IDC_BOLD,        IDC_WEB_LINK,
                          IDC_FONT_PLUS,  IDC_TEXT_COLOR, IDC_RESET_COLORS};
    // Flipped once for each control, so the passes check switching on and switching off in turn.
    bool bItalic = false;
    for (int nID : aFocus) {
        SCOPED_TRACE(nID);
        ::SetFocus(Item(nID));
        // Without this, a control that refused the focus would let the key be tested from the
        // previous one.
        ASSERT_EQ(::GetFocus(), Item(nID));
        t::SendKey(dlg.m_hWnd, Qt::Key_F6);
        bItalic = !bItalic;
        EXPECT_EQ(Checked(IDC_ITALIC), bItalic);
        Repaint();
        for (const MARKUP_DRAW_PARAMS& p : dlg.m_aDrawParams)
            EXPECT_EQ(p.m_bItalic != FALSE, bItalic);
    }
}

TEST_F(MainDlgTest, TypingRedrawsNothingUntilF7)
{
    // A copy of the pixels, which later paints do not change.
    const QImage before = FrameArea(Surface(), dlg.m_aDrawParams[0]);
    ::SetFocus(Item(IDC_TEXT));
    ::SendMessageA(Item(IDC_TEXT), EM_SETSEL, 0, -1);
    t::TypeText(dlg.m_hWnd, "Plain words");
    // Gives a redraw that typing might have scheduled time to happen, so that the comparison below
    // would notice it.
    QTest::qWait(30);
    Repaint();
    EXPECT_EQ(FrameArea(Surface(), dlg.m_aDrawParams[0]), before) << "typing alone does not redraw";
    EXPECT_EQ(TextOf(IDC_TEXT), "Plain words");
    t::SendKey(dlg.m_hWnd, Qt::Key_F7);
    Repaint();
    EXPECT_NE(FrameArea(Surface(), dlg.m_aDrawParams[0]), before);
    EXPECT_EQ(::GetFocus(), Item(IDC_TEXT)) << "the key leaves the focus where it was";
    EXPECT_FALSE(dlg.m_aDrawParams[0].m_bHasLink) << "the new text has no link";
}

TEST_F(MainDlgTest, Command1021TogglesTransparencyOverTheLastOpaqueDrawing)
{
    const COLORREF crRed = RGB(255, 0, 0);
    // A reference, so the checks below see the values of each new draw, while the image beside it
    // stays as it was.
    const MARKUP_DRAW_PARAMS& p = dlg.m_aDrawParams[1];
    const QImage opaque = FrameArea(Surface(), p);
    // The bottom right pixel stands for the background of the frame.
    const QRgb rgbWindow = opaque.pixel(opaque.width() - 1, opaque.height() - 1);

    SendCommand(ID_TOGGLE_TRANSPARENT);
    EXPECT_TRUE(dlg.m_bTransparent);
    // Red is set while the mode is on, so a fill that still took place would show in the corner
    // pixel. The same colour must appear once the mode is off again.
    dlg.m_btnBackColor.SetColor(crRed);
    Repaint();
    EXPECT_TRUE(p.m_bTransparent);
    EXPECT_NE(p.m_hSavedDC, nullptr) << "the first transparent draw keeps the frame's pixels";
    QImage transparent = FrameArea(Surface(), p);
    EXPECT_EQ(transparent.pixel(transparent.width() - 1, transparent.height() - 1), rgbWindow)
        << "no red fill: the old opaque drawing shows through";

    SendCommand(ID_TOGGLE_TRANSPARENT);
    EXPECT_FALSE(dlg.m_bTransparent);
    Repaint();
    QImage filled = FrameArea(Surface(), p);
    EXPECT_EQ(QColor(filled.pixel(filled.width() - 1, filled.height() - 1)), QColor(Qt::red));
}

// Text pasted with the ellipsis on shows from its start in all three frames, whatever characters
// it holds: U+009C made the elided frames show only what followed it (or nothing, when it came
// first), as if it separated alternative texts. It draws as another C1 control does.
TEST_F(MainDlgTest, PastedTextWithAStringTerminatorShowsFromItsStartWhenElided)
{
    t::ClickControl(dlg.m_hWnd, IDC_ELLIPSIS);
    ASSERT_TRUE(Checked(IDC_ELLIPSIS));
    // Selecting everything first makes each paste replace the one before, and F7 is needed because
    // a change of the text alone does not redraw. The images returned are copies, so the results
    // of several calls can be compared.
    const auto framesAfterPasting = [this](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        ::SetFocus(Item(IDC_TEXT));
        ::SendMessageA(Item(IDC_TEXT), EM_SETSEL, 0, -1);
        t::SendKey(dlg.m_hWnd, Qt::Key_V, Qt::ControlModifier);
        t::SendKey(dlg.m_hWnd, Qt::Key_F7);
        Repaint();
        std::vector<QImage> frames;
        for (const MARKUP_DRAW_PARAMS& p : dlg.m_aDrawParams)
            frames.push_back(FrameArea(Surface(), p));
        return frames;
    };
    const QString supplier = "Pay the supplier 100 EUR for the lamp and the chair";
    const QString account = "Pay account 4711 900 EUR";
    // The character stands once between the two parts and once in front of everything.
    for (const QString& text : {supplier + QChar(0x9C) + account, QChar(0x9C) + account + " " + supplier}) {
        const std::vector<QImage> frames = framesAfterPasting(text);
        EXPECT_EQ(TextOf(IDC_TEXT), text.toStdString());
        // The reference differs only in having U+0080 where the text has U+009C, so any part left
        // out of the drawing would make the frames differ.
        QString other = text;
        other.replace(QChar(0x9C), QChar(0x80));
        EXPECT_EQ(frames, framesAfterPasting(other)) << text.toStdString();
        // Two sets of blank frames would be equal as well, so the drawing is also compared with
        // that of a single space.
        EXPECT_NE(frames, framesAfterPasting(" ")) << "the frames are not blank";
    }
}
