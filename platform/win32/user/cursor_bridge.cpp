// Cursors and icons on windows: the sink through which SetCursor shows its cursor, class cursors,
// window icons, DrawIcon and the icon resources.

#include "window_record.h"

#include "win32/cursor.h"
#include "win32/gdi_painter.h"

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWindow>

#include <cmath>
#include <map>
#include <string>

namespace win32::user {

namespace {

HWND g_mouseWindow = nullptr;

void ShowCursor(HCURSOR, const QCursor* shape)
{
    // The cursor shows on the window holding the capture, else on the one under the mouse.
    HWND target = GetCapture();
    if (!target)
        target = g_mouseWindow;
    Window* w = Find(target);
    if (!w || !w->widget)
        return;
    QCursor c = shape ? *shape : QCursor(Qt::BlankCursor);
    w->widget->setCursor(c);
    if (QWindow* handle = w->widget->window()->windowHandle())
        handle->setCursor(c);
}

std::map<UINT, std::string>& IconPaths()
{
    static std::map<UINT, std::string> paths;
    return paths;
}

} // namespace

void NoteMouseWindow(HWND hwnd)
{
    g_mouseWindow = hwnd;
}

HCURSOR DefaultCursor(LPCSTR idc)
{
    static bool sinkInstalled = false;
    if (!sinkInstalled) {
        sinkInstalled = true;
        win32::SetCursorSink(ShowCursor);
    }
    return LoadCursorA(nullptr, idc);
}

HCURSOR ClassCursor(const Window& w)
{
    return w.wc.hCursor;
}

void ApplyWindowIcon(Window& w)
{
    if (!w.widget || w.parent)
        return;
    QIcon icon;
    for (HICON h : {w.iconSmall, w.iconBig})
        if (const QImage* image = IconImage(h))
            icon.addPixmap(QPixmap::fromImage(*image));
    w.widget->setWindowIcon(icon);
}

} // namespace win32::user

using namespace win32::user;

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    const QImage* image = win32::IconImage(icon);
    if (!image)
        return FALSE;
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    RECT changed{x, y, x + cx, y + cy};
    return win32::PaintOnDC(
               hdc,
               [&](QPainter& p) {
                   // Scaled to the device's pixels first, so a large icon is filtered down once and
                   // drawn sharp at any ratio rather than a small one scaled up.
                   const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1;
                   const QSize device(int(std::lround(cx * ratio)), int(std::lround(cy * ratio)));
                   QImage sized = image->size() == device
                                      ? *image
                                      : image->scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                   sized.setDevicePixelRatio(ratio);
                   p.drawImage(QRectF(x, y, cx, cy), sized);
               },
               &changed)
               ? TRUE
               : FALSE;
}

void RegisterIconResource(UINT id, const char* qtResourcePath)
{
    if (qtResourcePath)
        IconPaths()[id] = qtResourcePath;
}

HICON LoadIconA(HINSTANCE, LPCSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    UINT id = UINT(std::uintptr_t(name));
    static std::map<UINT, HICON> loaded;
    if (auto it = loaded.find(id); it != loaded.end() && win32::IconImage(it->second))
        return it->second;
    auto path = IconPaths().find(id);
    if (path == IconPaths().end())
        return nullptr;
    QImage image(QString::fromStdString(path->second));
    if (image.isNull()) {
        // SVG and other formats the image readers lack: let QIcon render it.
        QIcon qi(QString::fromStdString(path->second));
        image = qi.pixmap(QSize(32, 32)).toImage();
    }
    if (image.isNull())
        return nullptr;
    // Icons of the program's resources live as long as the process, as Win32's shared icons do.
    HICON icon = win32::CreateIconFromImage(image, true);
    loaded[id] = icon;
    return icon;
}
