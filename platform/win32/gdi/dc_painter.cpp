#include "dc_painter.h"

namespace win32::gdi {

DcPainter::DcPainter(Dc& dc) : m_dc(dc)
{
    QImage* image = TargetImage(dc, &m_pending);
    if (!image)
        return;
    m_clip = TargetClip(dc, *image);
    if (m_clip.isEmpty())
        return;
    m_image = image;
    m_origin = QPoint(dc.origin.x, dc.origin.y);
    if (!dc.surface && image->format() == QImage::Format_ARGB32_Premultiplied)
        m_direct = image;
}

QPainter& DcPainter::painter()
{
    if (m_pending && !m_realised)
        realise();
    if (m_painter)
        return *m_painter;
    if (m_dc.surface) {
        // A window's image may be grown or replaced between calls, so its painter lives for one call.
        m_temporary = std::make_unique<QPainter>(m_image);
        m_painter = m_temporary.get();
        m_painter->setClipRect(m_clip);
    } else {
        if (!m_dc.painter) {
            m_dc.painter = std::make_unique<QPainter>(m_image);
            m_dc.painterPenSet = false;
        }
        m_painter = m_dc.painter.get();
    }
    if (!m_origin.isNull())
        m_painter->translate(m_origin);
    return *m_painter;
}

DcPainter::~DcPainter()
{
    if (m_temporary) {
        m_temporary->end();
        m_temporary.reset();
    }
    if (m_dc.surface) {
        NotifySurface(m_dc, m_changed & m_clip);
        return;
    }
    if (!m_painter)
        return;
    // The persistent painter goes back to its resting state: no clip, no transform.
    if (m_clipped)
        m_painter->setClipping(false);
    if (!m_origin.isNull())
        m_painter->resetTransform();
}

void DcPainter::fill(const QRect& logical, COLORREF color)
{
    const QRect r = Intersected(logical.translated(m_origin), m_clip);
    if (r.isEmpty())
        return;
    changed(r.translated(-m_origin));
    // Between device pixels the raster engine's rounding decides the edges: leave it to Qt.
    const qreal scale = m_direct ? m_direct->devicePixelRatio() : 1;
    if (!m_direct || (scale != 1 && scale != 2)) {
        painter().fillRect(r.translated(-m_origin), ToQColor(color));
        return;
    }
    const int s = int(scale);
    const QRect d(r.topLeft() * s, r.size() * s);
    // An opaque fill writes the colour itself, as the raster engine's fill does.
    const quint32 c = 0xFF000000u | qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    if (m_pending) {
        if (d == m_direct->rect()) {
            m_pending->reset(*m_direct, c);
            m_realised = false;
            return;
        }
        // A box of a run's own background is written once, into the target, as the bitmap's
        // colour is; a small one costs less written at once than kept track of.
        constexpr qint64 kPendingBoxPixels = 1024;
        quint32 under;
        if (qint64(d.width()) * d.height() >= kPendingBoxPixels && m_pending->uniform(d, &under)) {
            if (under != c)
                m_pending->fill(d, c);
            return;
        }
        m_pending->prepare(*m_direct, d, true);
    }
    uchar* bits = m_direct->bits();
    const qsizetype stride = m_direct->bytesPerLine();
    for (int y = d.top(); y <= d.bottom(); ++y)
        FillPixels(reinterpret_cast<quint32*>(bits + y * stride) + d.left(), d.width(), c);
}

QImage* DcPainter::directImage(PendingFill** pending) const
{
    *pending = m_pending;
    return m_direct;
}

void DcPainter::realise()
{
    m_realised = true;
    if (!m_pending->active())
        return;
    // Qt writes anywhere within the painter's clip: the pending colour goes in there first.
    const qreal scale = m_image->devicePixelRatio();
    if (m_clipped && (scale == 1 || scale == 2)) {
        const int s = int(scale);
        m_pending->prepare(*m_image, QRect(m_clip.topLeft() * s, m_clip.size() * s), false);
    } else {
        m_pending->realise(*m_image);
    }
}

bool DcPainter::clipTo(const QRect& logical)
{
    QRect target = logical.translated(m_origin) & m_clip;
    m_clipped = true;
    m_clip = target;
    m_realised = false;
    painter();
    // Clip rectangles are given in the painter's (logical) coordinates.
    QRect clip = target.translated(-m_origin);
    if (m_temporary)
        m_painter->setClipRect(clip, Qt::IntersectClip);
    else
        m_painter->setClipRect(clip);
    return !target.isEmpty();
}

void DcPainter::setPenColor(COLORREF color)
{
    painter();
    const QRgb rgb = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    if (!m_temporary && m_dc.painterPenSet && m_dc.painterPen == rgb)
        return;
    m_painter->setPen(QColor(rgb));
    if (!m_temporary) {
        m_dc.painterPen = rgb;
        m_dc.painterPenSet = true;
    }
}

void DcPainter::changed(const QRect& logical)
{
    // Only a window's surface hears of what changed.
    if (m_dc.surface)
        m_changed |= logical.translated(m_origin);
}

} // namespace win32::gdi
