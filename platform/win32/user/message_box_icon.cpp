/*
 * Paints the four message box icons as vector shapes into an image sized in device pixels, so that
 * no existing bitmap has to be scaled. The image becomes a pixmap tagged with the box's pixel
 * ratio, which makes it take up the style's icon size in the layout. Information and question
 * share one disc and differ in the mark on it.
 */
#include "message_box_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace win32::user {

// Drawn on a grid of 32 units, scaled to the device pixels.
QPixmap MessageBoxIcon(const QWidget& box, QMessageBox::Icon kind)
{
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const qreal ratio = box.devicePixelRatioF();
    // An icon size of 40 at a ratio of 1.25 gives 50 pixels; the lower bound of 1 keeps the image
    // from being null.
    const int device = std::max(1, int(std::lround(size * ratio)));
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so the area around the shape has to be cleared.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(device / 32.0, device / 32.0);
    const QColor blue(0x2A, 0x6F, 0xDB), red(0xD9, 0x30, 0x2C), yellow(0xF2, 0xC1, 0x2E);
    switch (kind) {
    case QMessageBox::Critical:
        p.setPen(QPen(red.darker(160), 1));
        p.setBrush(red);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10.5, 10.5), QPointF(21.5, 21.5));
        p.drawLine(QPointF(21.5, 10.5), QPointF(10.5, 21.5));
        break;
    case QMessageBox::Warning: {
        p.setPen(QPen(yellow.darker(170), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(yellow);
        const QPointF corners[] = {{16, 2.5}, {30, 28.5}, {2, 28.5}};
        p.drawPolygon(corners, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(14.4, 10, 3.2, 11), 1.2, 1.2);
        p.drawEllipse(QPointF(16, 24.6), 1.9, 1.9);
        break;
    }
    case QMessageBox::Information:
    case QMessageBox::Question: {
        p.setPen(QPen(blue.darker(160), 1));
        p.setBrush(blue);
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        if (kind == QMessageBox::Information) {
            p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
            p.drawRoundedRect(QRectF(14.1, 13.5, 3.8, 11), 1.2, 1.2);
        } else {
            // The pixel size is in grid units, since the painter's scale enlarges it too. The
            // glyph is centred by its outline's bounds, as font metrics would include blank space
            // around it.
            QFont font = box.font();
            font.setBold(true);
            font.setPixelSize(22);
            QPainterPath mark;
            mark.addText(0, 0, font, QStringLiteral("?"));
            const QRectF bounds = mark.boundingRect();
            p.drawPath(mark.translated(16 - bounds.center().x(), 16 - bounds.center().y()));
        }
        break;
    }
    default:
        return QPixmap();
    }
    // Painting has to end before the image is converted.
    p.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace win32::user
