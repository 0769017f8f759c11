/*
 * Turns the ON_ macros of a class into a static table that connects messages with member
 * functions. BEGIN_MESSAGE_MAP opens the table, each entry macro adds a row with a captureless
 * lambda, and END_MESSAGE_MAP closes it and links it to the base class's map. The lambda stores
 * the handler's answer, where there is one, in call.result; its own bool says something else,
 * whether the message was taken. Handlers must fit the call their macro makes, or the map does not
 * compile.
 */
#pragma once

// Message maps: one static table per class, walked class by class from the most derived to
// CCmdTarget, then default processing. Each entry holds a small function that casts the object to
// the class that declared the map, cracks the message's parameters and calls the handler.

#include "win32/user.h"

class CCmdTarget;
class CWnd;
class CDC;

// The message being handled, and the result its handler leaves.
struct AFX_MSG_CALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Handlers without a return value do not touch this, so the caller's starting value stands as
    // the answer.
    LRESULT result;
    UINT extra; // WM_CTLCOLOR entries: the CTLCOLOR_ kind
};

// Answers true when the handler took the message (a reflected _EX handler or CtlColor may decline).
using AFX_MSG_HANDLER = bool (*)(CCmdTarget* target, AFX_MSG_CALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;       // WM_COMMAND, WM_NOTIFY, WM_REFLECT_BASE + ..., a message, or 0xC000 (registered)
    UINT nCode;          // control notification code
    // The macros set it equal to nLastID except in ON_COMMAND_RANGE.
    UINT nID;            // first command or control id
    UINT nLastID;        // last of the range
    AFX_MSG_HANDLER pfn; // nullptr ends the table
    // A pointer, not a value: RegisterWindowMessage assigns the number at run time, perhaps after
    // the static table is built.
    const UINT* pnRegistered; // the registered message's variable (ON_REGISTERED_MESSAGE)
};

struct AFX_MSGMAP
{
    // A function instead of a pointer to the map, so the base class's table is built when first
    // asked for and the order in which source files are initialised does not matter.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_CTLCOLOR stands for the WM_CTLCOLORxxx family in maps; nCtlColor tells which.
constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds follow the order of the WM_CTLCOLORxxx messages, which begin with WM_CTLCOLORMSGBOX at
// 0x0132: WM_CTLCOLORSTATIC is 0x0138, and 0x0138 - 0x0132 = 6.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;
// BN_CLICKED is 0 too, so ON_COMMAND and ON_BN_CLICKED with the same id describe the same event;
// mapping both in one class gives two rows for it.
constexpr UINT CN_COMMAND = 0;
constexpr UINT AFX_REGISTERED_MESSAGE = 0xC000;

// Leaves the class in its protected section, so members declared after it are protected unless
// another access label follows. The virtual GetMessageMap finds the map of the object's real
// class, and the static GetThisMessageMap lets a derived class name its base's map.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that END_MESSAGE_MAP must close, so only entry macros may stand in
// between. Because the table lies inside a member function, its lambdas may call protected and
// private handlers. ThisClass is the type the entries cast to; an empty map does not use it, hence
// maybe_unused.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY entries[] = {

// The row with a null pfn ends the table, which stores no length. `baseClass` must have or inherit
// GetThisMessageMap for the link to compile.
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, nullptr, nullptr                                                                         \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                               \
    return &map;                                                                                             \
    }

// One entry: the body sees `self` (the object as ThisClass) and `call` (the message).
#define AFX_MSG_ENTRY(msg, code, id, last, ...)                                                              \
    {msg,                                                                                                    \
     code,                                                                                                   \
     id,                                                                                                     \
     last,                                                                                                   \
     [](CCmdTarget* target_, [[maybe_unused]] AFX_MSG_CALL& call) -> bool {                                  \
         [[maybe_unused]] auto* self = static_cast<ThisClass*>(target_);                                     \
         __VA_ARGS__                                                                                         \
     },                                                                                                      \
     nullptr},

#define ON_COMMAND(id, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, UINT(id), UINT(id), self->fn(); return true;)
// One handler serves the ids from `id` to `idLast`, both included, and gets the actual one: with
// 100 to 109, command 103 calls fn(103).
#define ON_COMMAND_RANGE(id, idLast, fn)                                                                     \
    AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, UINT(id), UINT(idLast), self->fn(UINT(LOWORD(call.wParam)));       \
                  return true;)
#define ON_CONTROL(code, id, fn)                                                                             \
    AFX_MSG_ENTRY(WM_COMMAND, UINT(code), UINT(id), UINT(id), self->fn(); return true;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
// Goes in the control's own class. WM_REFLECT_BASE keeps the row apart from the WM_COMMAND
// messages of the control's children, and the id is 0 because the control itself is the target.
#define ON_CONTROL_REFLECT(code, fn)                                                                         \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, UINT(code), 0, 0, self->fn(); return true;)
// The handler returns a BOOL: FALSE declines the notification, which the plain form above cannot
// do.
#define ON_CONTROL_REFLECT_EX(code, fn)                                                                      \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, UINT(code), 0, 0, return self->fn() != FALSE;)
// NMHDR is only the head of a larger structure for many codes, so the handler casts it to the type
// its code implies. The answer goes through the second argument, which points at call.result.
#define ON_NOTIFY(code, id, fn)                                                                              \
    AFX_MSG_ENTRY(WM_NOTIFY, UINT(code), UINT(id), UINT(id),                                                 \
                  self->fn(reinterpret_cast<NMHDR*>(call.lParam), &call.result);                             \
                  return true;)
#define ON_NOTIFY_REFLECT(code, fn)                                                                          \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, UINT(code), 0, 0,                                             \
                  self->fn(reinterpret_cast<NMHDR*>(call.lParam), &call.result);                             \
                  return true;)
#define ON_MESSAGE(msg, fn)                                                                                  \
    AFX_MSG_ENTRY(UINT(msg), 0, 0, 0, call.result = self->fn(call.wParam, call.lParam); return true;)
// Written out instead of using AFX_MSG_ENTRY, which fixes the last field at nullptr. The table
// keeps the address of `var`, so `var` must outlive it, as a global or static does.
#define ON_REGISTERED_MESSAGE(var, fn)                                                                       \
    {AFX_REGISTERED_MESSAGE,                                                                                 \
     0,                                                                                                      \
     0,                                                                                                      \
     0,                                                                                                      \
     [](CCmdTarget* target_, AFX_MSG_CALL& call) -> bool {                                                   \
         call.result = static_cast<ThisClass*>(target_)->fn(call.wParam, call.lParam);                       \
         return true;                                                                                        \
     },                                                                                                      \
     &var},

// Window messages with the handler forms of the class library.
#define ON_WM_CREATE()                                                                                       \
    AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0,                                                                        \
                  call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam));               \
                  return true;)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return true;)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); return true;)
// Default processing of WM_CLOSE destroys the window. This row takes the message, so the window
// stays open unless OnClose acts or passes it on.
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose(); return true;)
// OnPaint has to validate the window, usually by making a CPaintDC; otherwise WM_PAINT keeps
// coming back.
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint(); return true;)
#define ON_WM_ERASEBKGND()                                                                                   \
    AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                                    \
                  call.result = self->OnEraseBkgnd(CDC::FromHandle(HDC(call.wParam)));                       \
                  return true;)
// CPoint's DWORD constructor sign-extends both halves, which matters for captured drags beyond the
// left or top edge: lParam 0x0005FFFE gives x = -2, y = 5.
#define AFX_MOUSE_ENTRY(msg, fn)                                                                             \
    AFX_MSG_ENTRY(msg, 0, 0, 0, self->fn(UINT(call.wParam), CPoint(DWORD(call.lParam))); return true;)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// Passes the key, the repeat count and the flags. For lParam 0x401E0001 the count is 1 and the
// flags are 0x401E: scan code 0x1E plus 0x4000, which says the key was already down.
#define AFX_KEY_ENTRY(msg, fn)                                                                               \
    AFX_MSG_ENTRY(msg, 0, 0, 0,                                                                              \
                  self->fn(UINT(call.wParam), UINT(LOWORD(call.lParam)), UINT(HIWORD(call.lParam)));         \
                  return true;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// Default processing turns Alt+F4 and F10 into system commands, so OnSysKeyDown must pass on the
// keys it does not use.
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(UINT_PTR(call.wParam)); return true;)
#define ON_WM_SETCURSOR()                                                                                    \
    AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                     \
                  call.result = self->OnSetCursor(CWnd::FromHandle(HWND(call.wParam)),                       \
                                                  UINT(LOWORD(call.lParam)), UINT(HIWORD(call.lParam)));     \
                  return true;)
// Windows uses the low four bits of the command itself, so OnSysCommand must mask with 0xFFF0
// before comparing: 0xF012 becomes 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND()                                                                                   \
    AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(UINT(call.wParam), call.lParam); return true;)
#define ON_WM_QUERYDRAGICON()                                                                                \
    AFX_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, call.result = LRESULT(self->OnQueryDragIcon()); return true;)
// The handler's brush becomes the result as it is, even when null, and the row counts as taken;
// only the reflected form can decline.
#define ON_WM_CTLCOLOR()                                                                                     \
    AFX_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                                      \
                  call.result = LRESULT(self->OnCtlColor(CDC::FromHandle(HDC(call.wParam)),                  \
                                                         CWnd::FromHandle(HWND(call.lParam)), call.extra));  \
                  return true;)
// The control's own object answers its parent's WM_CTLCOLOR: a NULL brush leaves it to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                    \
                  HBRUSH brush = self->CtlColor(CDC::FromHandle(HDC(call.wParam)), call.extra);              \
                  if (!brush) return false; call.result = LRESULT(brush); return true;)
#define ON_WM_SIZE()                                                                                         \
    AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0,                                                                          \
                  self->OnSize(UINT(call.wParam), int(LOWORD(call.lParam)), int(HIWORD(call.lParam)));       \
                  return true;)
// The signed macros are needed because a window can lie left of or above the primary monitor: a
// low half of 0xFFF6 is x = -10. The sizes in WM_SIZE are unsigned instead.
#define ON_WM_MOVE()                                                                                         \
    AFX_MSG_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam));      \
                  return true;)
#define ON_WM_SETFOCUS()                                                                                     \
    AFX_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(HWND(call.wParam))); return true;)
#define ON_WM_KILLFOCUS()                                                                                    \
    AFX_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(HWND(call.wParam))); return true;)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(BOOL(call.wParam)); return true;)
// The window gaining the capture comes in lParam, not in wParam as the other window does in the
// focus messages.
#define ON_WM_CAPTURECHANGED()                                                                               \
    AFX_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, self->OnCaptureChanged(CWnd::FromHandle(HWND(call.lParam)));   \
                  return true;)
// The answer tells IsDialogMessageA, which CDialog::PreTranslateMessage calls, which keys the
// control wants for itself, such as arrows or Tab.
#define ON_WM_GETDLGCODE()                                                                                   \
    AFX_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, call.result = self->OnGetDlgCode(); return true;)
#define ON_WM_SHOWWINDOW()                                                                                   \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(BOOL(call.wParam), UINT(call.lParam));          \
                  return true;)
#define ON_WM_DRAWITEM()                                                                                     \
    AFX_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                      \
                  self->OnDrawItem(int(call.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.lParam));       \
                  return true;)
// The result decides both activation and whether the click is delivered: with MA_NOACTIVATEANDEAT,
// for example, neither happens.
#define ON_WM_MOUSEACTIVATE()                                                                                \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0,                                                                 \
                  call.result = self->OnMouseActivate(CWnd::FromHandle(HWND(call.wParam)),                   \
                                                      UINT(LOWORD(call.lParam)), UINT(HIWORD(call.lParam))); \
                  return true;)
