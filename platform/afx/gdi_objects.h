#pragma once

// The GDI object classes. An object deletes the handle it created (or was given with Attach) when
// it is destroyed; FromHandle answers a temporary wrapper, which never deletes its handle and which
// the framework frees once the event loop runs with no message being handled.

#include "afx/object.h"

#include "win32/gdi.h"

class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int count, LPVOID buffer) const { return ::GetObjectA(m_hObject, count, buffer); }
    BOOL CreateStockObject(int index);

    static CGdiObject* FromHandle(HGDIOBJ h);
};

class CFont : public CGdiObject
{
public:
    BOOL CreateFontIndirect(const LOGFONTA* lf);
    BOOL CreatePointFont(int pointSize10, LPCSTR face, HDC hdc = nullptr);
    int GetLogFont(LOGFONTA* lf) const;
    operator HFONT() const { return HFONT(m_hObject); }
    static CFont* FromHandle(HFONT h);
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index);
    operator HBRUSH() const { return HBRUSH(m_hObject); }
    static CBrush* FromHandle(HBRUSH h);
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return HPEN(m_hObject); }
    static CPen* FromHandle(HPEN h);
};

class CBitmap : public CGdiObject
{
public:
    operator HBITMAP() const { return HBITMAP(m_hObject); }
    static CBitmap* FromHandle(HBITMAP h);
};

namespace afx {
// Frees the temporary wrappers made since the last call (the framework calls it after each message).
void DeleteTempGdiObjects();
} // namespace afx
