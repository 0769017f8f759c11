// Qt input to window messages: virtual keys, the mouse with WM_SETCURSOR first, capture, focus, and
// the event filter that lets native controls take part.

#include "dispatch_scope.h"
#include "window_record.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

namespace win32::user {

bool g_inputReachedDefault = false;

namespace {

HWND g_capture = nullptr;
Qt::KeyboardModifiers g_mods;
Qt::MouseButtons g_buttons;

bool GrabsWork()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

LPARAM PointParam(QPoint p)
{
    return MAKELPARAM(WORD(std::int16_t(p.x())), WORD(std::int16_t(p.y())));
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

UINT MouseMessageOf(const QMouseEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return e->button() == Qt::LeftButton     ? WM_LBUTTONDOWN
               : e->button() == Qt::RightButton  ? WM_RBUTTONDOWN
               : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                 : 0;
    case QEvent::MouseButtonRelease:
        return e->button() == Qt::LeftButton     ? WM_LBUTTONUP
               : e->button() == Qt::RightButton  ? WM_RBUTTONUP
               : e->button() == Qt::MiddleButton ? WM_MBUTTONUP
                                                 : 0;
    default:
        return 0;
    }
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
        if (e->type() == QEvent::FocusIn) {
            SendMessageA(hwnd, WM_SETFOCUS, 0, 0);
            return false;
        }
        if (e->type() == QEvent::FocusOut) {
            SendMessageA(hwnd, WM_KILLFOCUS, 0, 0);
            return false;
        }
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            SetKeyStateFromEvent(k->modifiers());
            int vk = VirtualKeyOf(k);
            if (!vk)
                return false;
            bool alt = k->modifiers() & Qt::AltModifier;
            bool down = e->type() == QEvent::KeyPress;
            UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
            MSG m{hwnd, msg, WPARAM(vk), LPARAM(down ? 1 : 0xC0000001), 0, {}};
            if (win32::OfferMessage(&m))
                return Taken(e);
            if (!Find(hwnd) || Find(hwnd)->destroying)
                return Taken(e);
            if (SendInput(hwnd, msg, WPARAM(vk), m.lParam))
                DeliverToQt(obj, e);
            return Taken(e);
        }
        auto* me = static_cast<QMouseEvent*>(e);
        UINT msg = MouseMessageOf(me);
        if (!msg)
            return false;
        QPoint global = me->globalPosition().toPoint();
        SetKeyStateFromEvent(me->modifiers());
        g_buttons = me->buttons();
        if (RedirectToCapture(hwnd, msg, global, me->buttons(), me->modifiers()))
            return Taken(e);
        SetMessagePos(global);
        QPoint client = ClientFromGlobal(*w, global);
        NoteMouseWindow(hwnd);
        SendMessageA(hwnd, WM_SETCURSOR, WPARAM(hwnd), MAKELPARAM(HTCLIENT, WORD(msg)));
        if (!Find(hwnd))
            return Taken(e);
        MSG m{hwnd, msg, MouseKeyFlags(me->buttons(), me->modifiers()), PointParam(client), 0, {}};
        if (win32::OfferMessage(&m))
            return Taken(e);
        if (!Find(hwnd) || Find(hwnd)->destroying)
            return Taken(e);
        // Win32's controls have no middle-button paste (and Qt 6.4's plain-text editor crashes
        // pasting when no X client owns the selection): the middle button stays the window's.
        bool middle = msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP;
        if (SendInput(hwnd, msg, m.wParam, m.lParam) && !middle) {
            DeliverToQt(obj, e);
            if (msg == WM_RBUTTONUP)
                ShowContextMenu(hwnd, me->position().toPoint(), global);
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

void DeliverMouse(HWND hwnd, UINT msg, QPoint client, QPoint global, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods)
{
    SetMessagePos(global);
    g_buttons = buttons;
    NoteMouseWindow(hwnd);
    // The capturing window gets no WM_SETCURSOR: it sets its cursor itself, as in Win32.
    if (g_capture != hwnd)
        SendMessageA(hwnd, WM_SETCURSOR, WPARAM(hwnd), MAKELPARAM(HTCLIENT, WORD(msg)));
    if (!Find(hwnd))
        return;
    MSG m{hwnd, msg, MouseKeyFlags(buttons, mods), PointParam(client), 0, {}};
    if (win32::OfferMessage(&m))
        return;
    SendMessageA(hwnd, msg, m.wParam, m.lParam);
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

bool DeliverKey(HWND hwnd, UINT msg, WPARAM vk, LPARAM lParam)
{
    MSG m{hwnd, msg, vk, lParam, 0, {}};
    if (win32::OfferMessage(&m))
        return true;
    SendMessageA(hwnd, msg, vk, lParam);
    return false;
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
    g_capture = hwnd;
    if (GrabsWork() && w->widget)
        w->widget->grabMouse();
    if (old && old != hwnd) {
        if (Window* o = Find(old); o && o->widget && GrabsWork())
            o->widget->releaseMouse();
        SendMessageA(old, WM_CAPTURECHANGED, 0, LPARAM(hwnd));
    }
    return old;
}

BOOL ReleaseCapture()
{
    HWND old = g_capture;
    g_capture = nullptr;
    if (Window* o = Find(old)) {
        if (o->widget && GrabsWork())
            o->widget->releaseMouse();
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
