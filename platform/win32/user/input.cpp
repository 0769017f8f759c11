// Qt input to window messages, in this one place for every window: key messages with Win32's
// lParam bits and the characters they type, the mouse with WM_SETCURSOR first, capture and its
// grabs, focus with the window on the other side, and the event filter that lets native controls
// take part.

#include "dispatch_scope.h"
#include "window_record.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace win32::user {

bool g_inputReachedDefault = false;

namespace {

HWND g_capture = nullptr;
HWND g_keyboardGrab = nullptr;
HWND g_focus = nullptr; // the window that had the keyboard last, while it goes to another of ours
Qt::KeyboardModifiers g_mods;
Qt::MouseButtons g_buttons;

bool GrabsWork()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// A captionless popup holds the X server's pointer and keyboard grabs while it has the capture: the
// server gives a popup nothing else, outside clicks included. It grants them only once the window
// is viewable, and not while another client holds one for a moment, so what it refuses is asked
// again, for a while, as long as the capture lasts.
void TakeGrabs(HWND hwnd, int attempt)
{
    Window* w = Find(hwnd);
    if (!w || !w->widget || g_capture != hwnd)
        return;
    QWidget* widget = w->widget;
    widget->grabMouse();
    if (w->parent || !IsCaptionlessPopup(w->style, w->owner != nullptr))
        return;
    widget->grabKeyboard();
    g_keyboardGrab = hwnd;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QWindow* window = widget->windowHandle();
    const bool held = window && window->setMouseGrabEnabled(true) && window->setKeyboardGrabEnabled(true);
    constexpr int kAttempts = 40; // 2 seconds
    if (!held && attempt < kAttempts)
        QTimer::singleShot(50, widget, [hwnd, attempt] { TakeGrabs(hwnd, attempt + 1); });
}

void ReleaseGrabs(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || !w->widget || !GrabsWork())
        return;
    w->widget->releaseMouse();
    if (g_keyboardGrab == hwnd) {
        g_keyboardGrab = nullptr;
        w->widget->releaseKeyboard();
    }
}

LPARAM PointParam(QPoint p)
{
    return MAKELPARAM(WORD(std::int16_t(p.x())), WORD(std::int16_t(p.y())));
}

bool IsExtendedKey(int vk)
{
    switch (vk) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_APPS:
        return true;
    default:
        return false;
    }
}

// Sends an input message to a window's procedure and tells whether it reached the built-in default.
bool SendInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    g_inputReachedDefault = false;
    SendMessageA(hwnd, msg, wParam, lParam);
    bool reached = g_inputReachedDefault;
    g_inputReachedDefault = false;
    return reached;
}

// Native controls: their input is offered to the filter chain and to their window procedure (so a
// subclass sees it); Qt handles it only when it reached the built-in default.
class ControlInputFilter : public QObject
{
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == s_passing && e == s_passingEvent)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            break;
        case QEvent::ContextMenu:
            // A control's menu comes from its WM_RBUTTONUP reaching default processing, as
            // WM_CONTEXTMENU does in Win32; Qt's own (on the press) is not shown.
            return HandleOf(obj) != nullptr && !s_ownContextMenu;
        default:
            return false;
        }
        HWND hwnd = HandleOf(obj);
        Window* w = Find(hwnd);
        if (!w || !w->widget || w->destroying)
            return false;
        DispatchScope scope;
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            DeliverFocus(hwnd, e->type() == QEvent::FocusIn);
            return false;
        }
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            if (DeliverKeyInput(hwnd, static_cast<QKeyEvent*>(e)))
                DeliverToQt(obj, e);
            return Taken(e);
        }
        auto* me = static_cast<QMouseEvent*>(e);
        UINT msg = MouseMessageOf(me, *w);
        if (!msg)
            return false;
        // Win32's controls have no middle-button paste (and Qt 6.4's plain-text editor crashes
        // pasting when no X client owns the selection): the middle button stays the window's.
        bool middle = msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP;
        if (DeliverMouseInput(hwnd, me, ClientFromGlobal(*w, me->globalPosition().toPoint())) && !middle) {
            DeliverToQt(obj, e);
            if (msg == WM_RBUTTONUP)
                ShowContextMenu(hwnd, me->position().toPoint(), me->globalPosition().toPoint());
        }
        return Taken(e);
    }

private:
    static inline bool s_ownContextMenu = false;
    static inline QObject* s_passing = nullptr;
    static inline QEvent* s_passingEvent = nullptr;

    static void ShowContextMenu(HWND hwnd, QPoint local, QPoint global)
    {
        Window* w = Find(hwnd);
        if (!w || !w->widget || w->kind == WidgetKind::Surface)
            return;
        QContextMenuEvent menu(QContextMenuEvent::Mouse, local, global);
        s_ownContextMenu = true;
        QCoreApplication::sendEvent(w->widget, &menu);
        s_ownContextMenu = false;
    }

    // The control's own Qt handling, without Qt passing an ignored event on to the dialog: in
    // Win32 the input message belongs to the control alone. The mouse goes through the other event
    // filters as well, where a scroll area hands its viewport's input to the editor; the control
    // does not let it propagate (WatchControlInput).
    static void DeliverToQt(QObject* obj, QEvent* e)
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            obj->event(e);
            return;
        }
        QObject* outerObj = s_passing;
        QEvent* outerEvent = s_passingEvent;
        s_passing = obj;
        s_passingEvent = e;
        QCoreApplication::sendEvent(obj, e);
        s_passing = outerObj;
        s_passingEvent = outerEvent;
    }

    // Qt passes an ignored input event on to the parent even when a filter took it.
    static bool Taken(QEvent* e)
    {
        e->accept();
        return true;
    }
};

} // namespace

void WatchControlInput(QWidget* widget)
{
    static ControlInputFilter* filter = new ControlInputFilter;
    widget->installEventFilter(filter);
    widget->setAttribute(Qt::WA_NoMousePropagation);
}

void SetKeyStateFromEvent(Qt::KeyboardModifiers mods)
{
    g_mods = mods;
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (mods & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

bool DeliverMouse(HWND hwnd, UINT msg, QPoint client, QPoint global, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods)
{
    SetMessagePos(global);
    g_buttons = buttons;
    NoteMouseWindow(hwnd);
    // The capturing window gets no WM_SETCURSOR: it sets its cursor itself, as in Win32.
    if (g_capture != hwnd)
        SendMessageA(hwnd, WM_SETCURSOR, WPARAM(hwnd), MAKELPARAM(HTCLIENT, WORD(msg)));
    if (!Find(hwnd))
        return false;
    MSG m{hwnd, msg, MouseKeyFlags(buttons, mods), PointParam(client), 0, {}};
    if (win32::OfferMessage(&m))
        return false;
    if (Window* w = Find(hwnd); !w || w->destroying)
        return false;
    return SendInput(hwnd, msg, m.wParam, m.lParam);
}

bool RedirectToCapture(HWND from, UINT msg, QPoint global, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers mods)
{
    Window* c = Find(g_capture);
    if (!c || g_capture == from || !c->widget)
        return false;
    DeliverMouse(g_capture, msg, ClientFromGlobal(*c, global), global, buttons, mods);
    return true;
}

UINT MouseMessageOf(const QMouseEvent* e, const Window& w)
{
    const bool doubleClick = e->type() == QEvent::MouseButtonDblClick && (w.wc.style & CS_DBLCLKS);
    switch (e->type()) {
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        switch (e->button()) {
        case Qt::LeftButton:
            return doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        case Qt::RightButton:
            return doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        case Qt::MiddleButton:
            return doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        default:
            return 0;
        }
    case QEvent::MouseButtonRelease:
        switch (e->button()) {
        case Qt::LeftButton:
            return WM_LBUTTONUP;
        case Qt::RightButton:
            return WM_RBUTTONUP;
        case Qt::MiddleButton:
            return WM_MBUTTONUP;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

bool DeliverMouseInput(HWND hwnd, const QMouseEvent* e, QPoint client)
{
    Window* w = Find(hwnd);
    UINT msg = w ? MouseMessageOf(e, *w) : 0;
    if (!msg)
        return false;
    const QPoint global = e->globalPosition().toPoint();
    SetKeyStateFromEvent(e->modifiers());
    g_buttons = e->buttons();
    if (RedirectToCapture(hwnd, msg, global, e->buttons(), e->modifiers()))
        return false;
    return DeliverMouse(hwnd, msg, client, global, e->buttons(), e->modifiers());
}

KeyMessage KeyMessageOf(const QKeyEvent* e)
{
    KeyMessage k;
    k.vk = WPARAM(VirtualKeyOf(e));
    if (!k.vk)
        return k;
    const bool down = e->type() == QEvent::KeyPress;
    // Alt makes a system key, and F10 is one of its own; Ctrl+Alt (as AltGr may arrive) does not.
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool alt = (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier);
    const bool system = alt || k.vk == VK_F10;
    k.msg = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // A repeat count of 1 in bits 0-15; no scan code; bit 24 the extended keys; bit 29 Alt held;
    // bit 30 the key was down before (a repeat, every release); bit 31 a release.
    std::uint32_t bits = 1;
    if (IsExtendedKey(int(k.vk)))
        bits |= 1u << 24;
    if (alt)
        bits |= 1u << 29;
    if (!down || e->isAutoRepeat())
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    k.lParam = LPARAM(bits);
    return k;
}

bool DeliverKey(HWND hwnd, UINT msg, WPARAM vk, LPARAM lParam)
{
    MSG m{hwnd, msg, vk, lParam, 0, {}};
    if (win32::OfferMessage(&m))
        return true;
    SendMessageA(hwnd, msg, vk, lParam);
    return false;
}

bool DeliverKeyInput(HWND hwnd, QKeyEvent* e)
{
    SetKeyStateFromEvent(e->modifiers());
    const KeyMessage k = KeyMessageOf(e);
    bool reached = false;
    if (k.msg) {
        MSG m{hwnd, k.msg, k.vk, k.lParam, 0, {}};
        if (win32::OfferMessage(&m))
            return false;
        if (Window* w = Find(hwnd); !w || w->destroying)
            return false;
        reached = SendInput(hwnd, k.msg, k.vk, k.lParam);
    }
    if (e->type() != QEvent::KeyPress || !Find(hwnd))
        return reached;
    // The characters the press types, as TranslateMessage makes them: WM_SYSCHAR for a system key.
    std::string chars;
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        chars = ToAnsi(text);
    else if (k.vk == VK_RETURN || k.vk == VK_ESCAPE || k.vk == VK_BACK)
        chars.assign(1, k.vk == VK_RETURN ? '\r' : k.vk == VK_ESCAPE ? '\x1B' : '\b');
    const UINT charMsg = k.msg == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    for (unsigned char c : chars) {
        MSG m{hwnd, charMsg, WPARAM(c), k.lParam, 0, {}};
        if (win32::OfferMessage(&m))
            continue;
        if (Window* w = Find(hwnd); !w || w->destroying)
            break;
        SendMessageA(hwnd, charMsg, WPARAM(c), k.lParam);
    }
    return reached;
}

void DeliverFocus(HWND hwnd, bool in)
{
    if (in) {
        const HWND previous = g_focus != hwnd && Find(g_focus) ? g_focus : nullptr;
        g_focus = hwnd;
        SendMessageA(hwnd, WM_SETFOCUS, WPARAM(previous), 0);
        return;
    }
    // Qt names the new focus widget before it tells the old one; none when the keyboard leaves
    // the program's windows.
    HWND next = HandleOf(QApplication::focusWidget());
    if (next == hwnd)
        next = nullptr;
    g_focus = next ? hwnd : nullptr;
    SendMessageA(hwnd, WM_KILLFOCUS, WPARAM(next), 0);
}

void ReleaseCaptureOf(HWND hwnd)
{
    if (g_capture == hwnd)
        ReleaseCapture();
}

} // namespace win32::user

using namespace win32::user;

HWND SetCapture(HWND hwnd)
{
    HWND old = Find(g_capture) ? g_capture : nullptr;
    Window* w = Find(hwnd);
    if (!w)
        return old;
    if (old && old != hwnd)
        ReleaseGrabs(old);
    g_capture = hwnd;
    if (GrabsWork() && w->widget)
        TakeGrabs(hwnd, 0);
    if (old && old != hwnd)
        SendMessageA(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = g_capture;
    g_capture = nullptr;
    if (Find(old)) {
        ReleaseGrabs(old);
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return Find(g_capture) ? g_capture : nullptr;
}

HWND SetFocus(HWND hwnd)
{
    HWND old = GetFocus();
    if (!hwnd) {
        if (QWidget* f = QApplication::focusWidget())
            f->clearFocus();
        return old;
    }
    Window* w = Find(hwnd);
    if (!w || !w->widget)
        return nullptr;
    w->widget->setFocus(Qt::OtherFocusReason);
    return old;
}

HWND GetFocus()
{
    if (QWidget* f = QApplication::focusWidget())
        return HandleOf(f);
    // A window that is not active keeps its focus child; answer it for our active top level.
    if (QWidget* a = QApplication::activeWindow())
        if (QWidget* f = a->focusWidget())
            return HandleOf(f);
    return nullptr;
}

short GetKeyState(int vk)
{
    bool down = false;
    Qt::KeyboardModifiers mods = g_mods | QGuiApplication::queryKeyboardModifiers();
    switch (vk) {
    case VK_SHIFT:
        down = mods & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = mods & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = mods & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = (g_buttons | QGuiApplication::mouseButtons()) & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = (g_buttons | QGuiApplication::mouseButtons()) & Qt::RightButton;
        break;
    default:
        break;
    }
    return down ? short(0x8000) : 0;
}

short GetAsyncKeyState(int vk)
{
    return GetKeyState(vk);
}
