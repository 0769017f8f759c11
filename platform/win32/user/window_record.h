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
class QMouseEvent;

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

// A native control's default processing of an input message: Qt's own control acts on plain keys
// and the mouse; the system keys belong to the window (Alt+Space, Alt+F4, mnemonics: never typed,
// never a button held down), and a released key may ask for the context menu (the Menu key).
bool IsControlInput(UINT msg);
LRESULT ControlInputDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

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

// A top-level window Qt activated or deactivated. A disabled window hands the activation to its
// modal window (the keyboard stays alive, as in Win32), and an owner to its popup holding the
// capture; a dialog keeps its focused control while inactive or disabled and gives it the focus
// again when active; another window with no focused control takes the focus itself.
void WindowActivated(HWND hwnd);
void WindowDeactivated(HWND hwnd);
void SaveDialogFocus(Window& w);
void RestoreDialogFocus(Window& w);

// A window without caption owned by another top-level window (the colour palette): on X11 it is
// override-redirect and holds the pointer and keyboard grabs while it has the capture, on Wayland
// a popup of its owner; never a window the window manager places.
bool IsCaptionlessPopup(DWORD style, bool owned);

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

// Qt input becomes window messages only through these, for our own windows and native controls
// alike. DeliverMouse, DeliverMouseInput and DeliverKeyInput answer whether the input message
// reached a built-in control's default processing, after which Qt's own handling of the event goes
// ahead.
//
// The mouse reached `hwnd` at client point `client`: WM_SETCURSOR (not to the capturing window),
// then the mouse message, offered to the filter chain first.
bool DeliverMouse(HWND hwnd, UINT msg, QPoint client, QPoint global, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods);
// A Qt mouse event for `hwnd`, or for the window holding the capture.
bool DeliverMouseInput(HWND hwnd, const QMouseEvent* e, QPoint client);
// WM_xBUTTONDBLCLK only for a class with CS_DBLCLKS; 0 for an event Win32 has no message for.
UINT MouseMessageOf(const QMouseEvent* e, const Window& w);
// Capture redirection: when another window holds the capture, the event goes there. True when redirected.
bool RedirectToCapture(HWND from, UINT msg, QPoint global, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers mods);

// A key event as Win32 reports it: WM_(SYS)KEYDOWN/UP, the virtual key and the lParam bits (repeat
// count, extended key, Alt held, previous state, release). msg is 0 for a key Win32 has no code for.
struct KeyMessage
{
    UINT msg = 0;
    WPARAM vk = 0;
    LPARAM lParam = 0;
};
KeyMessage KeyMessageOf(const QKeyEvent* e);
// The key message offered to the filter chain, then sent to the window; for a press then the
// characters it types (WM_CHAR, or WM_SYSCHAR for a system key), each offered and sent the same way.
bool DeliverKeyInput(HWND hwnd, QKeyEvent* e);
// A key message offered to the filter chain, then dispatched to the window; true when the filter took it.
bool DeliverKey(HWND hwnd, UINT msg, WPARAM vk, LPARAM lParam);
// WM_SETFOCUS with the window that lost the keyboard, WM_KILLFOCUS with the one that gets it (null
// when it leaves the program's windows).
void DeliverFocus(HWND hwnd, bool in);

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
