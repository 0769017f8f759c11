/*
 * Gives a Win32 device context an object form: the inline drawing members pass m_hDC to the
 * matching Win32 function. A plain CDC owns its handle and deletes it on destruction, while the
 * window subclasses hold a window's DC from constructor to destructor and then give it back.
 * Drawing calls accept raw Win32 values as well as CString, CPoint and CRect objects, which
 * convert implicitly.
 */
#pragma once

// CDC and its window forms: CPaintDC (BeginPaint/EndPaint), CClientDC and CWindowDC (GetDC/ReleaseDC).

#include "afx/cstring.h"
#include "afx/gdi_objects.h"
#include "afx/geometry.h"

#include "win32/user.h"

class CWnd;

class CDC : public CObject
{
public:
    CDC() = default;
    ~CDC() override;
    // Two copies would each delete the same handle, so a CDC cannot be copied.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODEA* mode)
    {
        return Attach(::CreateDC(driver, device, output, mode));
    }
    BOOL DeleteDC();
    static CDC* FromHandle(HDC hdc);

    CGdiObject* SelectObject(CGdiObject* object);
    CFont* SelectObject(CFont* font);
    CBrush* SelectObject(CBrush* brush);
    CPen* SelectObject(CPen* pen);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Returns the previous object as a bare handle, which needs no temporary wrapper and so stays
    // usable after the wrappers are freed.
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont() const;

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // Fills with a colour; like Win32's, it leaves that colour as the DC's background colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(LPCRECT rect, CBrush* brush)
    {
        ::FillRect(m_hDC, rect, brush ? HBRUSH(brush->m_hObject) : nullptr);
    }
    void FrameRect(LPCRECT rect, CBrush* brush)
    {
        ::FrameRect(m_hDC, rect, brush ? HBRUSH(brush->m_hObject) : nullptr);
    }
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state)
    {
        return ::DrawFrameControl(m_hDC, rect, type, state);
    }
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT p, HICON icon) { return ::DrawIcon(m_hDC, p.x, p.y, icon); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // `rect` must not be null: its fields are read here.
    BOOL Rectangle(LPCRECT rect)
    {
        return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
    }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
    // `src` may be null for raster operations that use no source, such as PATCOPY.
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int xs, int ys, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, xs, ys, rop);
    }

    int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, count, rect, format);
    }
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
    }
    CSize GetTextExtent(LPCTSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICA* tm) const { return ::GetTextMetricsA(m_hDC, tm); }
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    // Filled by BeginPaint in the constructor and handed to EndPaint in the destructor, so treat
    // it as read-only; rcPaint is the area to repaint.
    PAINTSTRUCT m_ps{};

protected:
    // Kept so that the destructor ends painting on the same window, even if the CWnd has since
    // lost its handle.
    HWND m_hWnd = nullptr;
};

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// Gets its DC from CClientDC, so its origin is the client area's corner.
class CWindowDC : public CClientDC
{
public:
    explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};

namespace afx {
// CDC pointers from FromHandle must not be used after this call.
void DeleteTempDCs();
} // namespace afx
