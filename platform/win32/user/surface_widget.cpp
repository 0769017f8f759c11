#include "surface_widget.h"

#include "dispatch_scope.h"
#include "window_record.h"

#include "win32/gdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace win32::user {

namespace {

std::uint64_t g_screenChanges = 0;

void WatchScreen(QScreen* screen)
{
    auto changed = [] { ++g_screenChanges; };
    QObject::connect(screen, &QScreen::geometryChanged, changed);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, changed);
    QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, changed);
}

// Counts the changes of any screen that can change a ratio: a screen's DPI or size changes no
// window's screen, so no window hears of it.
std::uint64_t ScreensChanged()
{
    static const bool s_watching = [] {
        for (QScreen* screen : QGuiApplication::screens())
            WatchScreen(screen);
        auto changed = [] { ++g_screenChanges; };
        QObject::connect(qApp, &QGuiApplication::screenAdded, [](QScreen* screen) {
            ++g_screenChanges;
            WatchScreen(screen);
        });
        QObject::connect(qApp, &QGuiApplication::screenRemoved, changed);
        QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, changed);
        return true;
    }();
    return s_watching ? g_screenChanges : 0;
}

// Events after which the widget's device-pixel ratio may differ.
bool MayChangeRatio(QEvent::Type type)
{
    switch (type) {
    case QEvent::ScreenChangeInternal:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::WinIdChange:
    case QEvent::PlatformSurface:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        return true;
    default:
        return false;
    }
}

} // namespace

SurfaceWidget::SurfaceWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_hwnd(hwnd)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

int SurfaceWidget::inset() const
{
    const Window* w = Find(m_hwnd);
    return w ? NonClientInset(*w) : 0;
}

qreal SurfaceWidget::ratio()
{
    // Every GetClipBox and BitBlt on the surface needs the ratio, and asking Qt costs a property
    // look-up on the screen when per-screen scale factors are set. It changes only with an event
    // to the widget or a change of a screen, both of which make it asked again.
    const std::uint64_t screens = ScreensChanged();
    if (m_ratio <= 0 || m_ratioScreens != screens) {
        m_ratio = devicePixelRatioF();
        m_ratioScreens = screens;
    }
    return m_ratio;
}

void SurfaceWidget::ensureImage()
{
    qreal dpr = ratio();
    const int i = inset();
    QSize want = QSize(std::max(width() - 2 * i, 0), std::max(height() - 2 * i, 0)) * dpr;
    if (want.isEmpty()) {
        m_image = QImage();
        return;
    }
    if (m_image.size() == want && m_image.devicePixelRatio() == dpr)
        return;
    // Grow (or shrink) keeping what was drawn: only Win32's erase clears a surface.
    QImage grown(want, QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(dpr);
    grown.fill(palette().color(QPalette::Window));
    if (!m_image.isNull()) {
        QPainter p(&grown);
        p.drawImage(QPoint(0, 0), m_image);
    }
    m_image = grown;
}

QImage* SurfaceWidget::surfaceImage()
{
    ensureImage();
    return m_image.isNull() ? nullptr : &m_image;
}

void SurfaceWidget::surfaceChanged(const QRect& rect)
{
    const int i = inset();
    update(rect.translated(i, i));
}

bool SurfaceWidget::event(QEvent* e)
{
    if (MayChangeRatio(e->type()))
        m_ratio = 0;
    DispatchScope scope;
    if (!Find(m_hwnd))
        return QWidget::event(e);
    if (e->type() == kPaintRequest) {
        if (Window* w = Find(m_hwnd)) {
            w->paintPosted = false;
            PaintNow(*w);
        }
        return true;
    }
    switch (e->type()) {
    case QEvent::KeyPress: {
        // Tab and Backtab come here before keyPressEvent: offer them to the filter chain first.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            SetKeyStateFromEvent(k->modifiers());
            const KeyMessage key = KeyMessageOf(k);
            if (key.msg && DeliverKey(m_hwnd, key.msg, key.vk, key.lParam))
                return true;
        }
        break;
    }
    case QEvent::WindowActivate:
        if (isWindow())
            WindowActivated(m_hwnd);
        break;
    case QEvent::WindowDeactivate:
        if (isWindow())
            WindowDeactivated(m_hwnd);
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void SurfaceWidget::paintEvent(QPaintEvent* e)
{
    // Qt paints again after whatever changed the ratio; a paint is rare enough to ask.
    m_ratio = 0;
    ensureImage();
    QPainter p(this);
    const int i = inset();
    if (i > 0)
        paintNonClient(p);
    if (m_image.isNull())
        return;
    const QRect client(i, i, width() - 2 * i, height() - 2 * i);
    for (const QRect& exposed : e->region()) {
        const QRect r = exposed & client;
        if (r.isEmpty())
            continue;
        p.drawImage(r, m_image,
                    QRectF(QPointF(r.topLeft() - QPoint(i, i)) * m_image.devicePixelRatio(),
                           QSizeF(r.size()) * m_image.devicePixelRatio()));
    }
}

void SurfaceWidget::paintNonClient(QPainter& p)
{
    // As Win32's default non-client painting draws them: a WS_BORDER line in the window-frame
    // colour, then a sunken client edge inside it.
    const Window* w = Find(m_hwnd);
    if (!w)
        return;
    auto sys = [](int index) {
        COLORREF c = GetSysColor(index);
        return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    auto ring = [&p](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    QRect r = rect();
    if (w->style & WS_BORDER) {
        ring(r, sys(COLOR_WINDOWFRAME), sys(COLOR_WINDOWFRAME));
        r.adjust(1, 1, -1, -1);
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        ring(r, sys(COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT));
        ring(r.adjusted(1, 1, -1, -1), sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT));
    }
}

void SurfaceWidget::resizeEvent(QResizeEvent*)
{
    ensureImage();
    Window* w = Find(m_hwnd);
    if (!w || w->destroying)
        return;
    const QRect client = ClientRectOf(*w);
    SendMessageA(m_hwnd, WM_SIZE, 0, MAKELPARAM(WORD(client.width()), WORD(client.height())));
    if (w->wc.style & (CS_HREDRAW | CS_VREDRAW))
        InvalidateAll(*w, true);
}

void SurfaceWidget::moveEvent(QMoveEvent*)
{
    if (Window* w = Find(m_hwnd); w && !w->destroying)
        SendMessageA(m_hwnd, WM_MOVE, 0, MAKELPARAM(WORD(x()), WORD(y())));
}

void SurfaceWidget::showEvent(QShowEvent*)
{
    Window* w = Find(m_hwnd);
    if (!w || w->everShown)
        return;
    w->everShown = true;
    InvalidateAll(*w, true);
}

void SurfaceWidget::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    Window* w = Find(m_hwnd);
    if (!w)
        return;
    bool minimized = windowState() & Qt::WindowMinimized;
    if (w->minimized && !minimized)
        InvalidateAll(*w, true);
    w->minimized = minimized;
}

void SurfaceWidget::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (!Find(m_hwnd))
        return;
    // A disabled window takes no close request (its modal window is open), as it takes no input.
    if (!IsWindowEnabled(m_hwnd))
        return;
    if (windowType() == Qt::Popup) {
        // The compositor took the popup down for a click outside it, which it kept: give the
        // window that click, outside itself, so it ends as such a click ends it.
        const QPoint outside = frameGeometry().topLeft() - QPoint(1, 1);
        DeliverMouse(m_hwnd, WM_LBUTTONDOWN, mapFromGlobal(outside), outside, Qt::LeftButton, Qt::NoModifier);
        if (Find(m_hwnd))
            DeliverMouse(m_hwnd, WM_LBUTTONUP, mapFromGlobal(outside), outside, Qt::NoButton, Qt::NoModifier);
        return;
    }
    // The window manager's close box is the system menu's Close; the window decides what it means.
    SendMessageA(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SurfaceWidget::mouseInput(QMouseEvent* e)
{
    if (!Find(m_hwnd))
        return;
    const int i = inset();
    DeliverMouseInput(m_hwnd, e, e->position().toPoint() - QPoint(i, i));
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e)
{
    mouseInput(e);
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e)
{
    mouseInput(e);
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    mouseInput(e);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e)
{
    mouseInput(e);
}

void SurfaceWidget::leaveEvent(QEvent*) {}

void SurfaceWidget::keyPressEvent(QKeyEvent* e)
{
    // The key message is this window's alone; Qt must not pass it on to the parent window.
    e->accept();
    if (Find(m_hwnd))
        DeliverKeyInput(m_hwnd, e);
}

void SurfaceWidget::keyReleaseEvent(QKeyEvent* e)
{
    e->accept();
    if (Find(m_hwnd))
        DeliverKeyInput(m_hwnd, e);
}

void SurfaceWidget::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (Find(m_hwnd))
        DeliverFocus(m_hwnd, true);
}

void SurfaceWidget::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (Find(m_hwnd))
        DeliverFocus(m_hwnd, false);
}

bool SurfaceWidget::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

} // namespace win32::user
