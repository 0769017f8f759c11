#include "state.h"

#include <cstring>

namespace win32::gdi {

namespace {

HGDIOBJ AddStock(GdiState& s, std::unique_ptr<GdiObject> object)
{
    object->stock = true;
    ++s.stockCount;
    return ToHandle<HGDIOBJ>(s.objects.add(std::move(object)));
}

// A stock brush or pen of one colour and style.
HGDIOBJ StockDrawingObject(GdiState& s, ObjectKind kind, COLORREF color, int style)
{
    auto o = std::make_unique<GdiObject>();
    o->kind = kind;
    o->color = color;
    o->style = style;
    return AddStock(s, std::move(o));
}

HGDIOBJ StockBrush(GdiState& s, COLORREF color, int style)
{
    return StockDrawingObject(s, ObjectKind::Brush, color, style);
}

HGDIOBJ StockPen(GdiState& s, COLORREF color, int style)
{
    return StockDrawingObject(s, ObjectKind::Pen, color, style);
}

HGDIOBJ StockFont(GdiState& s, const char* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjectKind::Font;
    o->lf.lfHeight = height;
    o->lf.lfWeight = weight;
    o->lf.lfCharSet = ANSI_CHARSET;
    o->lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(o->lf.lfFaceName, face, LF_FACESIZE - 1);
    return AddStock(s, std::move(o));
}

GdiState* MakeState()
{
    auto* s = new GdiState;
    s->stock[WHITE_BRUSH] = StockBrush(*s, RGB(255, 255, 255), BS_SOLID);
    s->stock[LTGRAY_BRUSH] = StockBrush(*s, RGB(192, 192, 192), BS_SOLID);
    s->stock[GRAY_BRUSH] = StockBrush(*s, RGB(128, 128, 128), BS_SOLID);
    s->stock[DKGRAY_BRUSH] = StockBrush(*s, RGB(64, 64, 64), BS_SOLID);
    s->stock[BLACK_BRUSH] = StockBrush(*s, RGB(0, 0, 0), BS_SOLID);
    s->stock[NULL_BRUSH] = StockBrush(*s, 0, BS_NULL);
    s->stock[WHITE_PEN] = StockPen(*s, RGB(255, 255, 255), PS_SOLID);
    s->stock[BLACK_PEN] = StockPen(*s, RGB(0, 0, 0), PS_SOLID);
    s->stock[NULL_PEN] = StockPen(*s, 0, PS_NULL);
    s->stock[SYSTEM_FONT] = StockFont(*s, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    s->stock[DEVICE_DEFAULT_FONT] = s->stock[SYSTEM_FONT];
    s->stock[DEFAULT_GUI_FONT] = StockFont(*s, "MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    s->stock[ANSI_VAR_FONT] = StockFont(*s, "MS Sans Serif", -13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    s->stock[ANSI_FIXED_FONT] = StockFont(*s, "Courier New", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    s->stock[OEM_FIXED_FONT] = s->stock[ANSI_FIXED_FONT];
    s->stock[SYSTEM_FIXED_FONT] = StockFont(*s, "Courier New", 16, FW_BOLD, FIXED_PITCH | FF_MODERN);

    // The 1 x 1 placeholder every new memory DC starts with; it takes no drawing.
    auto bitmap = std::make_unique<GdiObject>();
    bitmap->kind = ObjectKind::Bitmap;
    bitmap->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    bitmap->image.fill(0xFF000000);
    s->stockBitmap = AddStock(*s, std::move(bitmap));
    return s;
}

} // namespace

GdiState& State()
{
    static GdiState* s = MakeState();
    return *s;
}

QImage* TargetImage(Dc& dc, PendingFill** pending)
{
    *pending = nullptr;
    if (dc.surface) {
        if (dc.detached)
            return nullptr;
        QImage* image = dc.surface->surfaceImage();
        return image && !image->isNull() ? image : nullptr;
    }
    if (!dc.bitmapObj || dc.bitmapObj->stock)
        return nullptr;
    *pending = &dc.bitmapObj->pending;
    return &dc.bitmapObj->image;
}

QImage* TargetImage(Dc& dc)
{
    PendingFill* pending;
    QImage* image = TargetImage(dc, &pending);
    if (image && pending)
        pending->realise(*image);
    return image;
}

QRect TargetClip(Dc& dc)
{
    PendingFill* pending;
    QImage* image = TargetImage(dc, &pending);
    return image ? TargetClip(dc, *image) : QRect();
}

QRect TargetClip(const Dc& dc, const QImage& image)
{
    // Every text run and fill asks: at ratio 1 the size needs no division and rounding.
    const qreal ratio = image.devicePixelRatio();
    const QRect bounds(QPoint(0, 0), ratio == 1 ? image.size() : image.deviceIndependentSize().toSize());
    return dc.surface ? dc.surfaceClip & bounds : bounds;
}

void EndPainter(Dc& dc)
{
    if (dc.painter) {
        dc.painter->end();
        dc.painter.reset();
    }
    dc.painterPenSet = false;
}

void NotifySurface(Dc& dc, const QRect& target)
{
    if (dc.surface && !dc.detached && !target.isEmpty())
        dc.surface->surfaceChanged(target);
}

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

QImage* DcPainter::directImage()
{
    if (m_direct && m_pending)
        m_pending->realise(*m_direct);
    return m_direct;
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
