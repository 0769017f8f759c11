#pragma once

// The QWidget of a window that keeps a persistent surface: dialogs, popups, owner-drawn buttons,
// statics and windows of registered classes. paintEvent only copies the surface to the screen; the
// window's own painting happens in WM_PAINT (and through GetDC) into the surface.

#include "win32/surface.h"
#include "win32/user.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace win32::user {

class SurfaceWidget : public QWidget, public WindowSurface
{
public:
    SurfaceWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);

    QImage* surfaceImage() override;
    void surfaceChanged(const QRect& rect) override;

    HWND hwnd() const { return m_hwnd; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    int inset() const; // the non-client border's width
    void ensureImage();
    qreal ratio();
    void paintNonClient(QPainter& p);
    void mouseInput(QMouseEvent* e);

    HWND m_hwnd;
    QImage m_image;
    qreal m_ratio = 0; // the device-pixel ratio as Qt gave it last, 0 when it must be asked again
    std::uint64_t m_ratioScreens = 0; // ScreensChanged() when it was asked
};

} // namespace win32::user
