/*
 * Gives the renderer tests a window to draw on and a record of what was painted. SetUp clears the
 * shared window to white, fills in params and installs the recorder; Draw and DrawWith then empty
 * the record and render once through a new CMarkupRenderer. The runs and fills arrive by the
 * recorder's callbacks during that call, and the lookup methods read them afterwards. The record
 * therefore describes the latest draw only, while the windows live on from test to test.
 */
#include "draw_fixture.h"

#include "tools/offscreen/draw_window.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <QImage>

#include <cstring>

void RunRecorder::onFillRect(HDC, const RECT& rect, COLORREF color)
{
    fills.push_back({rect, color});
}

void RunRecorder::onDrawText(const TextCall& call)
{
    // The text is copied by its length, so it needs no terminator and outlives the caller's
    // buffer.
    runs.push_back({std::string(call.text, std::size_t(call.length)), call.rect, call.format, call.width,
                    call.font, call.textColor, call.bkColor, call.bkMode});
    // Called after the run is stored, so the hook finds it in runs.
    if (onText)
        onText();
}

namespace {

HWND CreateTestWindow(bool bShow)
{
    offscreen::DrawWindowKind kind;
    kind.background = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1));
    return offscreen::CreateDrawWindow(RECT{0, 0, 400, 100}, kind, WS_OVERLAPPED | WS_CAPTION,
                                       bShow ? SW_SHOW : SW_HIDE);
}

} // namespace

// The window is made on the first call and kept for the rest of the process. Pixels left by one
// test are still there for the next.
HWND TestWindow::Shown()
{
    static HWND s_hWnd = CreateTestWindow(true);
    return s_hWnd;
}

HWND TestWindow::Hidden()
{
    static HWND s_hWnd = CreateTestWindow(false);
    return s_hWnd;
}

void TestWindow::Fill(HWND hwnd, COLORREF color)
{
    HDC hdc = GetDC(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH hBrush = CreateSolidBrush(color);
    FillRect(hdc, &rc, hBrush);
    DeleteObject(hBrush);
    ReleaseDC(hwnd, hdc);
}

COLORREF TestWindow::Pixel(HWND hwnd, int x, int y)
{
    HDC hdc = GetDC(hwnd);
    COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return c;
}

// The right and bottom edges are excluded, and the image starts at the rectangle's corner: {10,
// 20, 310, 40} gives 300 x 20 pixels, with (10, 20) at (0, 0).
QImage TestWindow::Grab(HWND hwnd, const RECT& rect)
{
    HDC hdc = GetDC(hwnd);
    QImage image(rect.right - rect.left, rect.bottom - rect.top, QImage::Format_RGB32);
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            COLORREF c = GetPixel(hdc, x, y);
            image.setPixel(x - rect.left, y - rect.top, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    ReleaseDC(hwnd, hdc);
    return image;
}

// A negative height asks for the character height without internal leading. The zeroed struct
// keeps the last byte of the face name as terminator when strncpy fills the others.
LOGFONTA MakeFont(const char* face, LONG height)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

void DrawTest::SetUp()
{
    m_hWnd = TestWindow::Shown();
    // Draw does nothing on a hidden window, so every later check would fail for the wrong reason.
    ASSERT_TRUE(IsWindowVisible(m_hWnd));
    TestWindow::Fill(m_hWnd, RGB(255, 255, 255));
    params.m_bUseLogFont = 1;
    params.m_lf = MakeFont("Liberation Sans", -12);
    params.m_crText = RGB(0, 0, 0);
    params.m_crBackground = RGB(255, 255, 255);
    params.m_rect = RECT{10, 20, 310, 40};
    // Installed after the white fill, which is not part of what a test draws.
    m_pOldRecorder = win32::SetDrawRecorder(&recorder);
}

void DrawTest::TearDown()
{
    // The recorder is a member of the fixture and must be uninstalled before it is destroyed.
    win32::SetDrawRecorder(m_pOldRecorder);
}

void DrawTest::Draw(const char* text, BOOL bHover, int nMaxText)
{
    DrawWith(params, text, bHover, nMaxText);
}

void DrawTest::DrawWith(MARKUP_DRAW_PARAMS& p, const char* text, BOOL bHover, int nMaxText)
{
    recorder.runs.clear();
    recorder.fills.clear();
    HDC hdc = GetDC(m_hWnd);
    CMarkupRenderer renderer(nMaxText);
    EXPECT_EQ(renderer.Draw(hdc, text, &p, bHover), 0);
    ReleaseDC(m_hWnd, hdc);
    // A flag left set would make the following draws return without painting.
    EXPECT_EQ(g_bDrawBusy, 0);
}

std::vector<std::string> DrawTest::RunTexts() const
{
    std::vector<std::string> texts;
    for (const RecordedRun& r : recorder.runs)
        texts.push_back(r.text);
    return texts;
}

// The reference points into recorder.runs, which the next Draw clears. Copy what is needed beyond
// that.
const RecordedRun& DrawTest::Run(const std::string& text) const
{
    for (const RecordedRun& r : recorder.runs)
        if (r.text == text)
            return r;
    ADD_FAILURE() << "no run \"" << text << "\"";
    // Static, so the returned reference stays valid after the failure is reported.
    static const RecordedRun s_none{};
    return s_none;
}

std::vector<RecordedFill> DrawTest::RunFills() const
{
    // Works on a copy, so the record stays whole. Whether a background fill is dropped depends on
    // params, not on a record given to DrawWith.
    std::vector<RecordedFill> fills = recorder.fills;
    // The first fill of a non-transparent Draw is the area's background.
    if (!params.m_bTransparent && !fills.empty())
        fills.erase(fills.begin());
    return fills;
}

void DrawTest::WithFont(const LOGFONTA& font, const std::function<void(HDC)>& use)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    HFONT hFont = CreateFontIndirectA(&font);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    use(hdc);
    // The old font goes back first, because a font must not be deleted while it is selected.
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    DeleteDC(hdc);
}

int DrawTest::Measure(const LOGFONTA& font, const char* text)
{
    SIZE size{};
    WithFont(font, [&](HDC hdc) { GetTextExtentPoint32A(hdc, text, int(std::strlen(text)), &size); });
    return size.cx;
}

TEXTMETRICA DrawTest::Metrics(const LOGFONTA& font)
{
    TEXTMETRICA tm{};
    WithFont(font, [&](HDC hdc) { GetTextMetricsA(hdc, &tm); });
    return tm;
}

int DrawTest::AscentHalf(const LOGFONTA& font)
{
    // Integer division: an ascent of 11 gives 5.
    return Metrics(font).tmAscent / 2;
}
