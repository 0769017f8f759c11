#pragma once

// Draws markup on a real window surface while a recorder notes each painted run and fill.

#include "renderer/markup_renderer.h"
#include "win32/recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QImage;

struct RecordedRun
{
    std::string text; // the bytes as drawn
    RECT rect;
    UINT format;
    int width;
    LOGFONTA font;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
};

struct RecordedFill
{
    RECT rect;
    COLORREF color;
};

class RunRecorder : public win32::DrawRecorder
{
public:
    void onFillRect(HDC hdc, const RECT& rect, COLORREF color) override;
    void onDrawText(const TextCall& call) override;

    std::vector<RecordedRun> runs;
    std::vector<RecordedFill> fills;
    std::function<void()> onText; // runs inside every recorded DrawTextA
};

// A visible top-level window with a surface, shared by the tests of one executable.
class TestWindow
{
public:
    static HWND Shown();  // visible, 400 x 100 client area
    static HWND Hidden(); // created, never shown
    // Fills the whole client area of `hwnd` with a colour, through GDI.
    static void Fill(HWND hwnd, COLORREF color);
    static COLORREF Pixel(HWND hwnd, int x, int y);
    static QImage Grab(HWND hwnd, const RECT& rect);
};

class DrawTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws `text` with params into the shown window, collecting what was painted.
    void Draw(const char* text, BOOL bHover = 0, int nMaxText = 1000);
    // The same on `params` of the caller's.
    void DrawWith(MARKUP_DRAW_PARAMS& p, const char* text, BOOL bHover = 0, int nMaxText = 1000);

    // Texts of the painted runs, in order.
    std::vector<std::string> RunTexts() const;
    // The run whose text is `text` (the first one); fails the test when there is none.
    const RecordedRun& Run(const std::string& text) const;
    // Fills other than the area's background fill.
    std::vector<RecordedFill> RunFills() const;
    // Width of `text` (the bytes as drawn) in `font`.
    static int Measure(const LOGFONTA& font, const char* text);
    static TEXTMETRICA Metrics(const LOGFONTA& font);
    static int AscentHalf(const LOGFONTA& font);
    // Runs `use` on a memory DC with a font made from `font` selected.
    static void WithFont(const LOGFONTA& font, const std::function<void(HDC)>& use);

    HWND m_hWnd = nullptr;
    MARKUP_DRAW_PARAMS params;
    RunRecorder recorder;
    win32::DrawRecorder* m_pOldRecorder = nullptr;
};

LOGFONTA MakeFont(const char* face, LONG height);
