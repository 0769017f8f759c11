#include "tools/qt_drawing/qt_drawing.h"

#include "win32/gdi.h"
#include "win32/gdi_font.h"
#include "win32/text.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace qt_drawing {

namespace {

// The font the platform draws a LOGFONT with, and its cell: where a line's top and baseline are.
struct PlatformFont
{
    QFont font;
    int ascent;
    int height;
};

PlatformFont FontOf(const LOGFONTA& lf)
{
    HFONT handle = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, handle);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    PlatformFont f{win32::QtFontOf(handle), int(tm.tmAscent), int(tm.tmHeight)};
    DeleteObject(handle);
    return f;
}

QColor Q(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A GDI rectangle: an inverted one is empty, where QRect would count its width negative.
QRect RectOf(const RECT& r)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return QRect();
    return QRect(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
}

// How far drawText's pen moves over `text`. QFontMetrics measures only up to the first U+009C, which
// it reads as a separator between alternative texts; drawText draws the whole line, that character
// as the other C1 controls, for which no face here has a glyph: it is measured as one of those.
int Advance(const QFontMetrics& fm, QString text)
{
    text.replace(QChar(0x9C), QChar(0x9B));
    return fm.horizontalAdvance(text);
}

// An ellipsis never makes a line wider than its rectangle: Qt's elidedText keeps a character the
// ellipsis is wider than, and measures without rounding to whole pixels, so what it gives is cut
// further before the ellipsis, and a line that not even that fits shows nothing. A line is one
// text: without TextLongestVariant, elidedText would give one of the alternatives U+009C separates.
QString Elided(const QFontMetrics& fm, const QString& text, int width)
{
    QString elided = width > 0 ? fm.elidedText(text, Qt::ElideRight, width, Qt::TextLongestVariant) : QString();
    while (Advance(fm, elided) > width && elided.size() > 1)
        elided.remove(elided.size() - 2, 1);
    return Advance(fm, elided) > width ? QString() : elided;
}

void DrawText(QPainter& painter, const Call& call)
{
    const PlatformFont platformFont = FontOf(call.font);
    const QFont& font = platformFont.font;
    const QFontMetrics fm(font);
    const int lineHeight = platformFont.height;
    const int left = int(call.rect.left), right = int(call.rect.right);
    const int top = int(call.rect.top), bottom = int(call.rect.bottom);
    QString text = win32::DecodeAnsi(call.bytes);
    if ((call.format & DT_END_ELLIPSIS) && Advance(fm, text) > right - left)
        text = Elided(fm, text, right - left);
    const int width = Advance(fm, text);
    // Integer halves as DrawTextA takes them, towards zero for a rectangle narrower than the line.
    int x = left;
    if (call.format & DT_CENTER)
        x = left + (right - left - width) / 2;
    else if (call.format & DT_RIGHT)
        x = right - width;
    int y = top;
    if (call.format & DT_VCENTER)
        y = top + (bottom - top - lineHeight) / 2;
    else if (call.format & DT_BOTTOM)
        y = bottom - lineHeight;

    const bool clip = !(call.format & DT_NOCLIP);
    const QRect rect = RectOf(call.rect);
    if (clip && rect.isEmpty())
        return;
    painter.save();
    if (clip)
        painter.setClipRect(rect);
    if (call.bkMode == OPAQUE && width > 0)
        painter.fillRect(QRect(x, y, width, lineHeight), Q(call.bkColor));
    painter.setFont(font);
    painter.setPen(Q(call.color));
    painter.drawText(QPointF(x, y + platformFont.ascent), text);
    painter.restore();
}

} // namespace

void DrawCalls(QImage& image, const std::vector<Call>& calls)
{
    QPainter painter(&image);
    for (const Call& call : calls) {
        if (call.text)
            DrawText(painter, call);
        else if (const QRect rect = RectOf(call.rect); !rect.isEmpty())
            painter.fillRect(rect, Q(call.color));
    }
}

QImage QtDrawing(const std::vector<Call>& calls, QSize size, qreal ratio)
{
    QImage image(int(size.width() * ratio), int(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    DrawCalls(image, calls);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace qt_drawing
