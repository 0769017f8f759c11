#include "decoration_masks.h"

#include <QPainter>
#include <QPen>
#include <QRawFont>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

namespace win32::gdi {

namespace {

// Far out, Qt's arithmetic might round otherwise than at the phase a mask is drawn at.
constexpr qreal kFar = 8192;

// Scratches for drawing a line no larger than this many pixels.
constexpr qint64 kMaxScratchPixels = qint64(1) << 22;

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Whether Qt's layout makes one item of the text, as drawText decorates each item on its own:
// one script (besides the common characters), left to right, without controls, tabs or object
// replacement characters (each an item of its own), shorter than an item may be.
bool OneItem(const QString& text)
{
    if (text.size() > 4000)
        return false;
    QChar::Script script = QChar::Script_Common;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || u == 0xFFFC || c.isSurrogate())
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
        const QChar::Script s = c.script();
        if (s == QChar::Script_Common || s == QChar::Script_Inherited)
            continue;
        if (script != QChar::Script_Common && s != script)
            return false;
        script = s;
    }
    return true;
}

} // namespace

int DecorationLinesOf(const TextLayout& layout, std::int64_t ox64, std::int64_t oy64, DecorationLine out[2])
{
    const QFont& font = layout.font;
    if (layout.mnemonic >= 0 || font.overline() || layout.glyphs.empty() || layout.byDrawText)
        return -1;
    const int face = layout.glyphs.front().face;
    for (const TextLayout::Placed& g : layout.glyphs)
        if (g.face != face)
            return -1;
    if (!layout.face.isValid() && layout.runs().size() != 1)
        return -1;
    if (!OneItem(layout.text))
        return -1;
    // drawText decorates with the metrics of the face that draws the glyphs.
    const QRawFont raw = layout.face.isValid() ? layout.face : layout.runs().front().rawFont();
    const qreal x = qreal(ox64) / 64, baseline = qreal(oy64) / 64 + layout.ascent;
    const qreal left = std::floor(x), right = std::floor(x + layout.line.width());
    if (right <= left || left < -kFar || right > kFar || std::abs(baseline) > kFar)
        return -1;
    const qreal thickness = raw.lineThickness();
    int n = 0;
    if (font.underline()) {
        const qreal position = raw.underlinePosition();
        qreal below = std::ceil(position) + 0.5;
        if (position <= raw.descent())
            below = std::min(below, raw.descent() - 0.5);
        out[n++] = {std::int64_t(left), std::int64_t(right), baseline + below, thickness};
    }
    if (font.strikeOut())
        out[n++] = {std::int64_t(left), std::int64_t(right), baseline - raw.ascent() / 3., thickness};
    return n;
}

std::size_t DecorationMasks::KeyHash::operator()(const Key& k) const
{
    const std::size_t a = std::hash<qreal>()(k.y) ^ std::hash<qreal>()(k.thickness) * 31;
    return a ^ std::hash<std::int64_t>()(k.length << 16 | std::int64_t(k.phase) << 8 | k.qs);
}

DecorationMasks::DecorationMasks(std::size_t maxBytes) : m_masks(maxBytes) {}

void DecorationMasks::setBounds(std::size_t maxBytes)
{
    m_masks.setBounds(maxBytes);
}

void DecorationMasks::clear()
{
    m_masks.clear();
    m_scratch = QImage();
}

const CoverageMask* DecorationMasks::mask(const DecorationLine& line, int qs, QPoint* at)
{
    // Moved by 4 logical pixels, a line moves by qs whole device pixels and is drawn alike; in the
    // scratch it starts at least 4 logical pixels in, and its edge 2 below the top. Not so a line
    // at a height no fraction of a power of two gives (a strike-out is a third of the ascent up):
    // Qt's rounding of its ends then follows the magnitude of its coordinates, and it is drawn
    // where it is.
    const bool movable = std::floor(line.y * 1024) == line.y * 1024;
    if (!movable && (line.x1 < 0 || line.y - line.thickness / 2 < 0))
        return nullptr;
    const std::int64_t kx = movable ? FloorDiv(line.x1, 4) - 1 : 0;
    const std::int64_t ky = movable ? std::int64_t(std::floor((line.y - line.thickness / 2 - 2) / 4)) : 0;
    const Key key{qs, int(line.x1 - 4 * kx), line.x2 - line.x1, line.y - qreal(4 * ky), line.thickness};
    *at = QPoint(int(kx * qs), int(ky * qs));
    if (const CoverageMask* mask = m_masks.find(key))
        return mask;
    if (key.length > 4 * kFar || key.thickness > 256)
        return nullptr;
    const qreal scale = qs / 4.0;
    const QSize size(int(std::ceil((key.phase + key.length + 4) * scale)),
                     int(std::ceil((key.y + key.thickness / 2 + 4) * scale)));
    if (qint64(size.width()) * size.height() > kMaxScratchPixels)
        return nullptr;
    if (m_scratch.width() < size.width() || m_scratch.height() < size.height())
        m_scratch = QImage(m_scratch.size().expandedTo(size), QImage::Format_ARGB32_Premultiplied);
    if (m_scratch.isNull())
        return nullptr;
    // Only the rows about the line are read back, and the line draws on no others.
    const int firstRow = std::max(0, int(std::floor((key.y - key.thickness / 2 - 2) * scale)));
    const int firstColumn = std::max(0, int(std::floor((key.phase - 1) * scale)));
    for (int y = firstRow; y < size.height(); ++y)
        std::memset(reinterpret_cast<quint32*>(m_scratch.scanLine(y)) + firstColumn, 0,
                    std::size_t(size.width() - firstColumn) * 4);
    m_scratch.setDevicePixelRatio(scale);
    {
        QPainter painter(&m_scratch);
        QPen pen(Qt::white);
        pen.setStyle(Qt::SolidLine);
        pen.setWidthF(key.thickness);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, qs != 4);
        const QLineF drawn(qreal(key.phase), key.y, qreal(key.phase + key.length), key.y);
        painter.drawLines(&drawn, 1);
    }
    int left = INT_MAX, right = -1, top = -1, bottom = -1;
    for (int y = firstRow; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(m_scratch.constScanLine(y));
        for (int x = firstColumn; x < size.width(); ++x)
            if (row[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (top < 0)
                    top = y;
                bottom = y;
            }
    }
    CoverageMask mask;
    if (top >= 0) {
        mask.reset(QRect(QPoint(left, top), QPoint(right, bottom)));
        for (int y = top; y <= bottom; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(m_scratch.constScanLine(y));
            quint8* out = mask.row(y - top);
            for (int x = left; x <= right; ++x)
                out[x - left] = quint8(qAlpha(row[x]));
        }
    }
    // A scratch as tall as a large DC is not kept.
    if (qint64(m_scratch.width()) * m_scratch.height() > kMaxScratchPixels / 8)
        m_scratch = QImage();
    const std::size_t cost = HeapBlockBytes(mask.coverage.capacity()) + decltype(m_masks)::kEntryBytes;
    return m_masks.insert(key, std::move(mask), cost);
}

} // namespace win32::gdi
