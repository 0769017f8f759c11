/*
 * Serves a repeated drawing from stored pixels instead of having it composed again.
 * ShowKeptDrawing looks the key up and, on a hit, copies the pixels out and returns the note; on a
 * miss the caller draws, then offers its memory DC to KeepDrawing under the same key. The two are
 * linked by the last miss recorded in find(), so KeepDrawing has to come before another key
 * misses. With room in both caches, a first draw only notes the key's hash, a second is kept, and
 * a third is a copy.
 */
#include "kept_drawings.h"

#include "state.h"
#include "text_engine.h"
#include "win32/gdi.h"

#include <cstring>

namespace win32::gdi {

// Each miss costs 1, so the cost bound and the count bound of m_missed are the same number.
KeptDrawings::KeptDrawings(std::size_t maxBytes, std::size_t maxCount, std::size_t maxMisses)
    : m_kept(maxBytes, maxCount), m_missed(maxMisses, maxMisses)
{
}

void KeptDrawings::setBounds(std::size_t maxBytes, std::size_t maxCount, std::size_t maxMisses)
{
    m_kept.setBounds(maxBytes, maxCount);
    m_missed.setBounds(maxMisses, maxMisses);
}

void KeptDrawings::clear()
{
    m_kept.clear();
    m_missed.clear();
    m_lastMissRepeated = false;
}

const KeptDrawings::Drawing* KeptDrawings::find(std::string_view key)
{
    if (const Drawing* drawing = m_kept.find(key))
        return drawing;
    m_lastMiss = KeyHash()(key);
    m_lastMissRepeated = m_missed.find(m_lastMiss) != nullptr;
    if (!m_lastMissRepeated)
        m_missed.insert(m_lastMiss, true, 1);
    return nullptr;
}

// A hit in find() leaves the last miss as it was, so the flag alone may speak of an older key;
// comparing hashes ties it to this one.
bool KeptDrawings::worthKeeping(std::string_view key) const
{
    return m_lastMissRepeated && m_lastMiss == KeyHash()(key);
}

void KeptDrawings::keep(std::string_view key, QImage pixels, std::string_view note)
{
    const std::size_t cost = std::size_t(pixels.sizeInBytes()) + HeapBlockBytes(key.size()) +
                             HeapBlockBytes(note.size()) + decltype(m_kept)::kEntryBytes;
    if (cost > m_kept.maxCost() || m_kept.find(key))
        return;
    m_kept.insert(key, Drawing{std::move(pixels), std::string(note)}, cost);
}

} // namespace win32::gdi

namespace {

using namespace win32::gdi;

// The caller's key and what the layer adds: the compatible bitmap's format and ratio.
std::string& FullKey(std::string_view key, qreal dpr, QImage::Format format)
{
    // One shared string, overwritten by the next call: use the result before then. The appended
    // tail has a fixed size, so different caller keys stay different.
    std::string& full = TextEngine::get().drawingKey;
    full.assign(key);
    const std::int32_t f = std::int32_t(format);
    full.append(reinterpret_cast<const char*>(&dpr), sizeof dpr);
    full.append(reinterpret_cast<const char*>(&f), sizeof f);
    return full;
}

} // namespace

namespace win32 {

bool ShowKeptDrawing(HDC hdc, int x, int y, int cx, int cy, std::string_view key, std::string* note)
{
    Dc* dc = FindDc(hdc);
    // A recorder hears every call of a drawing.
    if (!dc || gdi::g_recorder)
        return false;
    qreal dpr;
    QImage::Format format;
    CompatibleFormat(hdc, &dpr, &format);
    const KeptDrawings::Drawing* drawing = TextEngine::get().drawings.find(FullKey(key, dpr, format));
    if (!drawing)
        return false;
    // The copy a memory DC holding these pixels would make; the image is only read.
    QImage& pixels = const_cast<QImage&>(drawing->pixels);
    // An empty area copies nothing but still counts as shown, and its note is returned.
    if (cx > 0 && cy > 0)
        CopyImage(dc, x, y, cx, cy, &pixels, nullptr, QPoint(0, 0), 0, 0);
    note->assign(drawing->note);
    return true;
}

void KeepDrawing(HDC memoryDc, std::string_view key, std::string_view note)
{
    Dc* dc = FindDc(memoryDc);
    if (!dc || dc->surface || gdi::g_recorder)
        return;
    PendingFill* pending;
    const QImage* image = TargetImage(*dc, &pending);
    if (!image)
        return;
    KeptDrawings& drawings = TextEngine::get().drawings;
    if (!drawings.lastMissRepeated())
        return;
    const std::string& full = FullKey(key, image->devicePixelRatio(), image->format());
    if (!drawings.worthKeeping(full))
        return;
    QImage pixels(image->size(), image->format());
    if (pixels.isNull())
        return;
    pixels.setDevicePixelRatio(image->devicePixelRatio());
    // Rows are copied into an image of their own, with pending pixels resolved on the way, so
    // later drawing on the bitmap cannot change what is kept. Both branches write 4 bytes per
    // pixel.
    for (int y = 0; y < image->height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(pixels.scanLine(y));
        if (pending && pending->active())
            pending->copyRow(*image, y, 0, image->width(), row, false);
        else
            std::memcpy(row, image->constScanLine(y), std::size_t(image->width()) * 4);
    }
    drawings.keep(full, std::move(pixels), note);
}

} // namespace win32
