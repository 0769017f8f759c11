#pragma once

// The window table's record of one window and the helpers the window layer's files share.

#include "win32/handle_table.h"
#include "win32/user.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QKeyEvent;

namespace win32::user {

class SurfaceWidget;
struct DialogState;

// What kind of QWidget stands for the window; the built-in control procedures need to know.
enum class WidgetKind
{
    Surface,     // our own widget with a persistent client-area image
    PushButton,  // QPushButton
    CheckBox,    // QCheckBox
    RadioButton, // QRadioButton
    GroupBox,    // our own frame-and-caption widget
    LineEdit,    // QLineEdit
    TextEdit,    // QPlainTextEdit
};

struct WindowClass
{
    std::string name; // as registered; compared without regard to case
    WNDCLASSA wc{};
    bool builtIn = false;
};

struct Window
{
    HWND hwnd = nullptr;
    std::string className;
    WNDCLASSA wc{};
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr; // child windows
    HWND owner = nullptr;  // top-level windows
    int id = 0;
    std::string text;
    WNDPROC proc = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR msgResult = 0;
    HFONT font = nullptr;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    WidgetKind kind = WidgetKind::Surface;
    QPointer<QWidget> widget;
    SurfaceWidget* surface = nullptr; // the widget when kind is Surface
    std::vector<HWND> children;       // in creation (tab) order
    bool destroying = false;
    bool created = false; // WM_CREATE has been answered
    bool minimized = false;
    bool everShown = false;
    int ctlState = 0; // buttons: BST_ bits of an owner-drawn button

    // Painting.
    QRegion update;
    bool erase = false;
    bool paintPosted = false;

    std::unique_ptr<DialogState> dialog;
    HMENU sysMenu = nullptr;

    Window();
    ~Window();
};

HandleTable<Window>& Windows();
Window* Find(HWND hwnd);
HWND HandleOf(const QObject* widget);
// Whether the window is of the named class; class names compare without regard to case.
bool IsClass(const Window& w, const char* name);
void Bind(Window& w, QWidget* widget); // records the handle on the widget

// The non-client border of a child window that keeps a surface: 1 pixel for WS_BORDER and 2 for
// WS_EX_CLIENTEDGE, drawn by the layer outside the client area. 0 for every other window.
int NonClientInset(const Window& w);
// The client area's top-left in screen coordinates, its rectangle in client coordinates, and a
// screen point in client coordinates.
QPoint ClientOrigin(const Window& w);
QRect ClientRectOf(const Window& w);
QPoint ClientFromGlobal(const Window& w, QPoint global);

QString FromAnsi(const std::string& s);
QString FromAnsi(LPCSTR s);
std::string ToAnsi(const QString& s);

const WindowClass* FindClass(const std::string& name);
void RegisterBuiltInClasses();

// Built-in window procedures of the control classes.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);

// Creates the QWidget for a new window of a built-in control class (nullptr for other classes).
QWidget* CreateControlWidget(Window& w, QWidget* parent);
void ApplyFontToWidget(Window& w);
void ConfigureWidget(Window& w);  // focus policy, mouse transparency, input filter
QFont FontFromHandle(HFONT font); // the application font for NULL
// Makes the dialog font the application font, once per process (at the first window).
void UseDialogFontForDesktop();
// Replaces a button's widget when its style moves to or from BS_OWNERDRAW.
void RebuildButtonWidget(HWND hwnd);
void ApplyWindowIcon(Window& w);

// Set by the built-in control procedures when an input message reaches their default processing:
// then Qt's own handling of the event goes ahead.
extern bool g_inputReachedDefault;

// Win32 gives the activation back to the owner when an active owned window goes (destroyed, hidden,
// a modal loop ended); Qt leaves that to the window manager, and without one the keyboard would go
// nowhere. Does nothing when the owner is gone, hidden, minimised or disabled.
void ReturnActivationTo(HWND owner);

// Sends WM_COMMAND with a notification code to the control's parent (unless it is being destroyed).
void NotifyParent(HWND control, UINT code);

// Input: the event filter on native controls and the translation of Qt input to messages.
void WatchControlInput(QWidget* widget);
// The Win32 virtual-key code of the key pressed, whatever the layout and modifiers made of it; 0 for
// a key Win32 has no code for.
int VirtualKeyOf(const QKeyEvent* e);
WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
void SetMessagePos(QPoint global);
void SetKeyStateFromEvent(Qt::KeyboardModifiers mods);

// The mouse reached `hwnd` at client point `pt`: WM_SETCURSOR, then the mouse message.
void DeliverMouse(HWND hwnd, UINT msg, QPoint client, QPoint global, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods);
// Capture redirection: when another window holds the capture, the event goes there. True when redirected.
bool RedirectToCapture(HWND from, UINT msg, QPoint global, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers mods);
// A key event: offered to the filter chain, then dispatched to the window; true when the filter took it.
bool DeliverKey(HWND hwnd, UINT msg, WPARAM vk, LPARAM lParam);

// Painting: the queued request that becomes WM_PAINT.
extern const QEvent::Type kPaintRequest;
void SchedulePaint(Window& w);
void PaintNow(Window& w);
void InvalidateAll(Window& w, bool erase);

// Dialogs.
bool IsDialog(const Window& w);
void OnWindowDestroyed(HWND hwnd); // capture, focus, timers of the window
void ShowSystemMenu(HWND hwnd, QPoint global);
HCURSOR ClassCursor(const Window& w);

// Default system cursor for built-in classes (IDC_ARROW etc.), loaded lazily.
HCURSOR DefaultCursor(LPCSTR idc);
// The window that got the last mouse message: SetCursor shows its cursor there.
void NoteMouseWindow(HWND hwnd);

} // namespace win32::user
