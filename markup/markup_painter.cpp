#include "OrvaneMarkup/markup_painter.h"

#include "markup_canvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

// Glyphs are drawn at the device's resolution under a plain scale, so that a zoomed view shows
// sharp text; a rotation or shear gets the image drawn at the device's own ratio and transformed.
qreal RatioFor(const QPainter& painter)
{
    // The device transform maps the painter's coordinates to device pixels, the device's own
    // ratio included.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || std::abs(t.m11() - t.m22()) > 1e-9)
        return painter.device()->devicePixelRatioF();
    return t.m11();
}

} // namespace

MarkupResult drawMarkup(QPainter& painter, const QRect& rect, const QString& markup, const MarkupStyle& style)
{
    if (!painter.isActive() || !painter.device() || rect.isEmpty())
        return MarkupResult();
    orvane_markup::MarkupCanvas canvas;
    MarkupResult r =
        canvas.draw(markup.toUtf8(), style, rect.size(), RatioFor(painter), painter.device()->logicalDpiY());
    if (!r.drawn)
        return r;
    painter.drawImage(rect.topLeft(), canvas.image());
    r.linkRect.translate(rect.topLeft());
    r.rightEdge += rect.left();
    return r;
}

QSize measureMarkup(const QString& markup, const MarkupStyle& style, const QPaintDevice* device)
{
    orvane_markup::MarkupCanvas canvas;
    return canvas.measure(markup.toUtf8(), style, device ? device->logicalDpiY() : 96);
}
