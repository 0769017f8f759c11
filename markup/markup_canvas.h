#pragma once

// The renderer hosted on an image of its own. The renderer draws through a device context of a
// shown window; here that window is one without a widget (nothing appears on screen and nothing is
// installed in the application), and its surface is this object's image, which the caller then
// copies wherever it paints.

#include "OrvaneMarkup/markup_painter.h"
#include "win32/surface.h"

#include <QByteArray>
#include <QImage>

namespace orvane_markup {

// Whether the library may draw now: a QGuiApplication runs and this is its thread.
bool CanDraw();

class MarkupCanvas final : public win32::WindowSurface
{
public:
    MarkupCanvas();
    ~MarkupCanvas() override;
    MarkupCanvas(const MarkupCanvas&) = delete;
    MarkupCanvas& operator=(const MarkupCanvas&) = delete;

    // Draws `markup` (the renderer's bytes: UTF-8, up to a NUL) into an image of `size` logical
    // pixels at device-pixel ratio `ratio`; fonts given in points are sized at `dpi`. The result's
    // coordinates are the image's. Not drawn (and the image left as it was) as drawMarkup says.
    // The same inputs as the last draw's keep its image and result: nothing the renderer reads
    // besides them changes its pixels (colours are never the system's here).
    MarkupResult draw(const QByteArray& markup, const MarkupStyle& style, QSize size, qreal ratio, int dpi);

    // The last drawing; its device-pixel ratio is the one drawn at.
    const QImage& image() const { return m_image; }

    // The size `markup` needs (see measureMarkup).
    QSize measure(const QByteArray& markup, const MarkupStyle& style, int dpi);

    QImage* surfaceImage() override { return &m_image; }
    void surfaceChanged(const QRect&) override {}

private:
    struct Inputs
    {
        QByteArray markup;
        MarkupStyle style;
        QSize size;
        qreal ratio = 0;
        int dpi = 0;
    };
    static bool Same(const Inputs& a, const QByteArray& markup, const MarkupStyle& style, QSize size,
                     qreal ratio, int dpi);

    HWND m_hwnd = nullptr;
    QImage m_image;
    Inputs m_last; // of the last draw that drew; its result is m_lastResult
    MarkupResult m_lastResult;
};

} // namespace orvane_markup
