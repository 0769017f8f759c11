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
        return e->button() == Qt::LeftButton    ? WM_LBUTTONDOWN
               : e->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                : 0;
    case QEvent::MouseButtonRelease:
        return e->button() == Qt::LeftButton    ? WM_LBUTTONUP
               : e->button() == Qt::RightButton ? WM_RBUTTONUP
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
            int vk = VirtualKeyOf(k->key(), k->modifiers() & Qt::KeypadModifier);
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
        if (SendInput(hwnd, msg, m.wParam, m.lParam)) {
            DeliverToQt(obj, e);
            if (msg == WM_RBUTTONUP)
                ShowContextMenu(hwnd, me->position().toPoint(), global);
        }
        return Taken(e);
    }

private:
    static inline bool s_ownContextMenu = false;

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
    // Win32 the input message belongs to the control alone.
    static void DeliverToQt(QObject* obj, QEvent* e) { obj->event(e); }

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

int VirtualKeyOf(int key, bool keypad)
{
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            if (key >= Qt::Key_0 && key <= Qt::Key_9)
                return VK_NUMPAD0 + (key - Qt::Key_0);
            break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    default:
        return 0;
    }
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
