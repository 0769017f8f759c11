// A button whose style moves to or from BS_OWNERDRAW (a class that makes a template's push button
// owner-drawn when it subclasses it) gets a new widget of the other kind in the same place.

#include "dispatch_scope.h"
#include "surface_widget.h"
#include "window_record.h"

namespace win32::user {

void RebuildButtonWidget(HWND hwnd)
{
    Window* w = Find(hwnd);
    Window* p = w ? Find(w->parent) : nullptr;
    if (!w || !p || !w->widget || !p->widget)
        return;
    QPointer<QWidget> old = w->widget;
    QRect geometry = old->geometry();
    bool hadFocus = old->hasFocus();
    QWidget* widget = nullptr;
    w->surface = nullptr;
    if ((w->style & BS_TYPEMASK) == BS_OWNERDRAW) {
        auto* s = new SurfaceWidget(hwnd, p->widget, Qt::Widget);
        w->surface = s;
        w->kind = WidgetKind::Surface;
        widget = s;
    } else {
        widget = CreateControlWidget(*w, p->widget);
        if (!widget)
            return;
    }
    old->setProperty("win32_hwnd", QVariant());
    Bind(*w, widget);
    ConfigureWidget(*w);
    widget->setFont(old->font());
    ApplyFontToWidget(*w);
    widget->setGeometry(geometry);
    widget->setEnabled(!(w->style & WS_DISABLED));
    // Keep the tab order: the new widget takes the old one's place in the focus chain.
    QWidget::setTabOrder(old, widget);
    widget->stackUnder(old);
    w->everShown = false;
    w->update = QRegion();
    w->paintPosted = false;
    widget->setVisible(w->style & WS_VISIBLE);
    if (hadFocus)
        widget->setFocus();
    old->hide();
    if (DispatchScope::active())
        old->deleteLater();
    else
        delete old.data();
    if (w->surface && widget->isVisible())
        InvalidateAll(*w, true);
}

} // namespace win32::user
