/*
 * Turns typed calls into messages to the control's own window, so check marks, icons and
 * selections live there and the classes add no fields of their own.
 */
#pragma once

// The control classes over the built-in BUTTON, STATIC and EDIT windows. An owner-drawn button or
// static gets DrawItem when its parent receives WM_DRAWITEM for it.

#include "afx/wnd.h"

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    using CWnd::Create;
    // The using line above keeps CWnd's Create callable, which this overload would otherwise hide.
    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
    UINT GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, WPARAM(pushed)); }
    // The low 16 bits of a window style belong to the control class; the high ones are the general
    // window styles.
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Meant to be overridden: this version draws nothing, yet OnChildNotify still reports the
    // message as handled.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    using CWnd::Create;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    // Answers the icon that was set before, so the caller can put it back or release it.
    HICON SetIcon(HICON icon) { return HICON(SendMessage(STM_SETICON, WPARAM(icon))); }
    HICON GetIcon() const { return HICON(SendMessage(STM_GETICON)); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Packs the start in the low word and the end in the high word, 16 bits each.
    DWORD GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
    void GetSel(int& start, int& end) const;
    void SetSel(DWORD selection, BOOL noScroll = FALSE)
    {
        // Only the end is sign-extended: 0xFFFF0000 gives start 0 and end -1, which selects all
        // the text.
        SetSel(int(LOWORD(selection)), int(std::int16_t(HIWORD(selection))), noScroll);
    }
    void SetSel(int start, int end, BOOL = FALSE)
    {
        // Widening through intptr_t keeps a start of -1 negative, which the control takes as a
        // request to remove the selection.
        SendMessage(EM_SETSEL, WPARAM(std::intptr_t(start)), LPARAM(end));
    }
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, LPARAM(text)); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, readOnly)); }
    void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, WPARAM(max)); }
    void SetMargins(UINT left, UINT right)
    {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(WORD(left), WORD(right)));
    }
};
