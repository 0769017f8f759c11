#pragma once

// LOGFONT values resolved to Qt fonts: every font handle with the same LOGFONT shares one resolved
// font, so creating a font per text run costs a table look-up. The fonts of recent handles are
// kept for new ones; older ones go, so that Qt can let their font engines go too.

#include "bounded_memo.h"
#include "lru_cache.h"

#include "win32/types.h"

#include <QFont>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace win32::gdi {

struct ResolvedFont
{
    std::uint64_t serial = 0; // unique per resolved font, never reused; keys the text layout cache
    QFont font;
    TEXTMETRICA metrics{};
    bool trueType = false;
};

// Never null. Heights of any value (0, 1, huge, negative) resolve to a usable font. A LOGFONT
// resolved again after its font left the cache gets a new serial. (The process's font cache.)
std::shared_ptr<const ResolvedFont> ResolveFont(const LOGFONTA& lf);

class FontCache
{
public:
    // Resolved fonts kept, and faces at sizes remembered.
    FontCache(std::size_t maxFonts, std::size_t maxFaceSizes);

    std::shared_ptr<const ResolvedFont> resolve(const LOGFONTA& lf);

    std::size_t size() const { return m_fonts.size(); }
    std::size_t maxFonts() const { return m_fonts.maxCount(); }
    void setBounds(std::size_t maxFonts, std::size_t maxFaceSizes);
    // Drops every font and what is known of faces; serials given before are never given again.
    void clear();

    // The LOGFONT as a key: the bytes after the face's NUL do not count, so they are zeroed.
    using Key = std::array<char, sizeof(LOGFONTA)>;
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const noexcept;
    };

    // What is known of a face at one pixel size, kept for later fonts: finding the em of a cell
    // height tries several sizes, and a size Qt has not loaded costs a font engine and a
    // fontconfig match, far more than the rest of resolving a font. Underline and strike-out
    // change neither.
    struct FaceAtSize
    {
        int lineHeight = -1; // Qt's, -1: not yet asked
        // The rest of what a resolved font takes from Qt, known once `measured`.
        bool measured = false;
        int descent = 0, leading = 0, averageWidth = 0, maxWidth = 0;
        bool fixedPitch = false, outlines = false;
    };
    struct FaceKey
    {
        QString family;
        int weight;
        bool italic;
        int pixelSize;
        bool operator==(const FaceKey&) const = default;
    };
    struct FaceKeyHash
    {
        std::size_t operator()(const FaceKey& k) const noexcept;
    };

private:
    std::shared_ptr<const ResolvedFont> make(const LOGFONTA& lf);
    FaceAtSize& faceAt(const QFont& font);
    int cellHeight(QFont& font, int em, int glyphScale, int cellScale);
    int emForCell(QFont font, int cell, int glyphScale, int cellScale);
    const FaceAtSize& measured(const QFont& font);

    LruCache<Key, std::shared_ptr<const ResolvedFont>, KeyHash> m_fonts;
    // A Draw creates a font for every run from a handful of LOGFONTs: the few resolved last are
    // compared before the table is hashed.
    struct Recent
    {
        Key key;
        std::shared_ptr<const ResolvedFont> font;
    };
    std::array<Recent, 4> m_recent{};
    std::size_t m_nextRecent = 0;
    BoundedMemo<FaceKey, FaceAtSize, FaceKeyHash> m_faceSizes;
};

} // namespace win32::gdi
