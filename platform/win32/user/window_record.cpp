/*
 * Keeps the table that leads from window handles to their records, and ties each record to the
 * QWidget that shows it. Bind stores the handle as a property on the widget, and HandleOf finds it
 * again by climbing from an object through its parents. The geometry helpers build on the
 * non-client inset, so client coordinates start inside the border. The functions in the outer
 * namespace offer lookups without exposing the record type.
 */
#include "window_record.h"

#include <algorithm>

#include "accessibility/accessible_factory.h"
#include "dialog_state.h"
#include "surface_widget.h"
#include "system_menu.h"
#include "win32/text.h"

namespace win32::user {

namespace {
const char* const kHandleProperty = "win32_hwnd";
}

Window::Window() = default;
Window::~Window() = default;

HandleTable<Window>& Windows()
{
    static HandleTable<Window> table(HandleKind::Window);
    return table;
}

Window* Find(HWND hwnd)
{
    return Windows().find(hwnd);
}

bool IsClass(const Window& w, const char* name)
{
    return QString::fromStdString(w.className).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

HWND HandleOf(const QObject* widget)
{
    for (const QObject* o = widget; o; o = o->parent()) {
        QVariant v = o->property(kHandleProperty);
        if (v.isValid()) {
            HWND h = reinterpret_cast<HWND>(v.value<quintptr>());
            // The property can outlive the window's record, so the handle counts only while the
            // table still knows it.
            return Find(h) ? h : nullptr;
        }
        // Only the widget itself and the inner widgets Qt builds into a control (the viewport of a
        // text editor) stand for the window; stop at the next window.
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow())
            break;
    }
    return nullptr;
}

// The record's hwnd must be set before this call, since its value is copied into the property.
void Bind(Window& w, QWidget* widget)
{
    w.widget = widget;
    widget->setProperty(kHandleProperty, QVariant::fromValue(quintptr(w.hwnd)));
    InstallAccessibleFactory();
    ForgetAccessible(widget);
}

int NonClientInset(const Window& w)
{
    if (!w.parent || w.kind != WidgetKind::Surface)
        return 0;
    return ((w.style & WS_BORDER) ? 1 : 0) + ((w.exStyle & WS_EX_CLIENTEDGE) ? 2 : 0);
}

QPoint ClientOrigin(const Window& w)
{
    const int inset = NonClientInset(w);
    return w.widget ? w.widget->mapToGlobal(QPoint(inset, inset)) : QPoint();
}

QRect ClientRectOf(const Window& w)
{
    if (!w.widget)
        return QRect();
    const int inset = NonClientInset(w);
    // The inset comes off both sides: a widget 100 wide with an inset of 3 leaves 94. The floor at
    // 0 keeps a widget smaller than its borders from getting a negative size.
    return QRect(0, 0, std::max(w.widget->width() - 2 * inset, 0), std::max(w.widget->height() - 2 * inset, 0));
}

QPoint ClientFromGlobal(const Window& w, QPoint global)
{
    return global - ClientOrigin(w);
}

QString FromAnsi(const std::string& s)
{
    return DecodeAnsi(s);
}
QString FromAnsi(LPCSTR s)
{
    return s ? DecodeAnsi(s, -1) : QString();
}
std::string ToAnsi(const QString& s)
{
    return EncodeAnsi(s);
}

} // namespace win32::user

namespace win32 {

void* WidgetOfWindow(HWND hwnd)
{
    user::Window* w = user::Find(hwnd);
    // The record holds a QPointer, so this gives null once Qt has deleted the widget.
    return w ? w->widget.data() : nullptr;
}

HWND WindowOfWidget(const void* widget)
{
    return user::HandleOf(static_cast<const QObject*>(widget));
}

const QImage* SurfaceImageOf(HWND hwnd)
{
    user::Window* w = user::Find(hwnd);
    // Null for a native control, which has no surface.
    return w && w->surface ? w->surface->surfaceImage() : nullptr;
}

} // namespace win32
