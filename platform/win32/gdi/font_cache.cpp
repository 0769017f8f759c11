#include "font_cache.h"

#include "text_engine.h"

#include "win32/gdi.h"
#include "win32/text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace win32::gdi {

namespace {

// Cell height of the stock SYSTEM_FONT, used for a LOGFONT height of 0.
constexpr int kDefaultCellHeight = 16;
// A bound on pixel sizes: larger fonts are of no use on a screen and make glyph caches huge.
constexpr int kMaxPixelSize = 2048;
// Serials are unique in the process, across caches and engines: handles keep their fonts, and a
// layout cached under a serial must never be found for another font.
std::uint64_t g_nextFontSerial = 0;

// "MS Sans Serif" (and "MS Shell Dlg", which is it) is a bitmap face: at 8 points its em is 11
// pixels in a 13-pixel cell, with glyphs about a tenth narrower than Arial's. Dialogs were laid out
// with those 6 x 13 base units, so its stand-in is drawn a tenth smaller, in a cell as tall as the
// bitmap face's (the extra rows are internal leading above the glyphs).
struct Scale
{
    int glyphs; // pixel size per 11 pixels of em
    int cell;   // cell height per 11 pixels of em; 0: the stand-in's own
};
constexpr Scale kOutlineScale{11, 0};
constexpr Scale kBitmapSansScale{10, 13};

Scale ScaleOf(const QString& face)
{
    for (const char* bitmap : {"MS Sans Serif", "MS Shell Dlg"})
        if (face.compare(QLatin1String(bitmap), Qt::CaseInsensitive) == 0)
            return kBitmapSansScale;
    return kOutlineScale;
}

// Stand-ins for the Windows faces, given to each font as its next family rather than as Qt's
// process-wide substitutions, so that a program drawing through this layer keeps its own fonts.
QString StandInOf(const QString& face)
{
    static const std::pair<const char*, const char*> kStandIns[] = {
        {"MS Sans Serif", "Liberation Sans"},  {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"}, {"Arial", "Liberation Sans"},
        {"System", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},    {"Comic Sans MS", "Comic Neue"},
    };
    for (const auto& [windows, standIn] : kStandIns)
        if (face.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn);
    return QString();
}

QString FaceOf(const LOGFONTA& lf)
{
    int n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    if (n > 0)
        return DecodeAnsi(lf.lfFaceName, n);
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || (lf.lfPitchAndFamily & 0xF0) == FF_MODERN)
        return QStringLiteral("Courier New");
    if ((lf.lfPitchAndFamily & 0xF0) == FF_ROMAN)
        return QStringLiteral("Times New Roman");
    return QStringLiteral("Arial");
}

int PixelSizeOf(int em, Scale scale)
{
    int px = (em * scale.glyphs + 5) / 11;
    return px < 1 ? 1 : px;
}

} // namespace

std::size_t FontCache::KeyHash::operator()(const Key& key) const noexcept
{
    return std::hash<std::string_view>()(std::string_view(key.data(), key.size()));
}

std::size_t FontCache::FaceKeyHash::operator()(const FaceKey& k) const noexcept
{
    return qHash(k.family) ^ (std::size_t(k.weight) << 1) ^ (std::size_t(k.italic) << 12) ^
           (std::size_t(k.pixelSize) << 13);
}

FontCache::FontCache(std::size_t maxFonts, std::size_t maxFaceSizes)
    : m_fonts(std::numeric_limits<std::size_t>::max(), maxFonts), m_faceSizes(maxFaceSizes)
{
}

void FontCache::setBounds(std::size_t maxFonts, std::size_t maxFaceSizes)
{
    m_fonts.setBounds(std::numeric_limits<std::size_t>::max(), maxFonts);
    m_faceSizes.setMaxEntries(maxFaceSizes);
    m_recent = {};
}

void FontCache::clear()
{
    m_fonts.clear();
    m_recent = {};
    m_faceSizes.clear();
}

FontCache::FaceAtSize& FontCache::faceAt(const QFont& font)
{
    return m_faceSizes[FaceKey{font.family(), font.weight(), font.italic(), font.pixelSize()}];
}

int FontCache::cellHeight(QFont& font, int em, int glyphScale, int cellScale)
{
    const Scale scale{glyphScale, cellScale};
    font.setPixelSize(PixelSizeOf(em, scale));
    FaceAtSize& known = faceAt(font);
    if (known.lineHeight < 0)
        known.lineHeight = QFontMetrics(font).height();
    int own = known.lineHeight;
    int wanted = scale.cell ? (em * scale.cell + 5) / 11 : 0;
    return own > wanted ? own : wanted;
}

// The largest em whose cell is not taller than `cell`; 1 when even that is taller. Cell heights
// grow with the em, nearly in proportion, and every size asked about costs Qt a font engine of its
// own: the em is guessed from the proportion at one size near the answer and then stepped to,
// which asks about two or three sizes where a search from 1 asked about five to a dozen.
int FontCache::emForCell(QFont font, int cell, int glyphScale, int cellScale)
{
    const int hi = cell < kMaxPixelSize ? cell : kMaxPixelSize;
    if (hi < 1)
        return 1;
    // Most faces' cells are between a tenth and a quarter taller than their em.
    int em = std::clamp(cell * 7 / 8, 1, hi);
    const int at = cellHeight(font, em, glyphScale, cellScale);
    if (at > 0)
        em = std::clamp(int(std::int64_t(cell) * em / at), 1, hi);
    while (em > 1 && cellHeight(font, em, glyphScale, cellScale) > cell)
        --em;
    while (em < hi && cellHeight(font, em + 1, glyphScale, cellScale) <= cell)
        ++em;
    return em;
}

namespace {

bool HasOutlines(const QFont& font)
{
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    return !raw.fontTable("glyf").isEmpty() || !raw.fontTable("CFF ").isEmpty() ||
           !raw.fontTable("CFF2").isEmpty();
}

// Full hinting gives whole-pixel advances, as GDI's are, so that a text measures the sum of its
// parts. Between whole ratios those logical pixels fall between device pixels, and Qt puts a fully
// hinted glyph only on a whole device pixel: the gaps between letters would differ by a device
// pixel along a line. There the text is unhinted, as Qt's own is, and placed to a quarter pixel.
QFont::HintingPreference HintingForScreens()
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    return ratio == std::round(ratio) ? QFont::PreferFullHinting : QFont::PreferNoHinting;
}

} // namespace

const FontCache::FaceAtSize& FontCache::measured(const QFont& font)
{
    FaceAtSize& known = faceAt(font);
    if (!known.measured) {
        QFontMetrics fm(font);
        known.descent = fm.descent();
        known.leading = fm.leading();
        known.averageWidth = fm.averageCharWidth();
        known.maxWidth = fm.maxWidth();
        known.fixedPitch = QFontInfo(font).fixedPitch();
        known.outlines = HasOutlines(font);
        known.measured = true;
    }
    return known;
}

std::shared_ptr<const ResolvedFont> FontCache::make(const LOGFONTA& lf)
{
    auto r = std::make_shared<ResolvedFont>();
    r->serial = ++g_nextFontSerial;

    QString face = FaceOf(lf);
    Scale scale = ScaleOf(face);
    QFont font(face);
    if (const QString standIn = StandInOf(face); !standIn.isEmpty())
        font.setFamilies({face, standIn});
    LONG weight = lf.lfWeight <= 0 ? FW_NORMAL : (lf.lfWeight > 1000 ? 1000 : lf.lfWeight);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false);
    font.setHintingPreference(HintingForScreens());

    // In 64 bits: -LONG_MIN does not fit a LONG.
    std::int64_t height = lf.lfHeight;
    int em;
    if (height < 0)
        em = int(-height > kMaxPixelSize ? kMaxPixelSize : -height);
    else
        em = emForCell(font, height == 0 ? kDefaultCellHeight
                                         : int(height > kMaxPixelSize * 2 ? kMaxPixelSize * 2 : height),
                       scale.glyphs, scale.cell);
    const int cell = cellHeight(font, em, scale.glyphs, scale.cell);
    r->font = font;

    const FaceAtSize& fm = measured(font);
    TEXTMETRICA& tm = r->metrics;
    tm.tmDescent = fm.descent;
    tm.tmAscent = cell - tm.tmDescent;
    tm.tmHeight = cell;
    tm.tmInternalLeading = tm.tmHeight > em ? tm.tmHeight - em : 0;
    tm.tmExternalLeading = fm.leading > 0 ? fm.leading : 0;
    tm.tmAveCharWidth = fm.averageWidth;
    tm.tmMaxCharWidth = fm.maxWidth;
    tm.tmWeight = weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = lf.lfItalic ? 0xFF : 0;
    tm.tmUnderlined = lf.lfUnderline ? 0xFF : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
    r->trueType = fm.outlines;
    BYTE pitch = (lf.lfPitchAndFamily & 0xF0);
    if (r->trueType)
        pitch |= TMPF_TRUETYPE | TMPF_VECTOR;
    if (!fm.fixedPitch)
        pitch |= TMPF_FIXED_PITCH;
    tm.tmPitchAndFamily = pitch;
    tm.tmCharSet = lf.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : lf.lfCharSet;
    return r;
}

namespace {

FontCache::Key KeyOf(const LOGFONTA& lf)
{
    constexpr std::size_t fixed = offsetof(LOGFONTA, lfFaceName);
    FontCache::Key key{};
    std::memcpy(key.data(), &lf, fixed);
    for (std::size_t i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i)
        key[fixed + i] = lf.lfFaceName[i];
    return key;
}

} // namespace

std::shared_ptr<const ResolvedFont> FontCache::resolve(const LOGFONTA& lf)
{
    const Key key = KeyOf(lf);
    for (const Recent& recent : m_recent)
        if (recent.font && recent.key == key)
            return recent.font;
    std::shared_ptr<const ResolvedFont> resolved;
    if (auto* found = m_fonts.find(key)) {
        resolved = *found;
    } else {
        resolved = make(lf);
        m_fonts.insert(key, resolved, 1);
    }
    m_recent[m_nextRecent] = {key, resolved};
    m_nextRecent = (m_nextRecent + 1) % m_recent.size();
    return resolved;
}

std::shared_ptr<const ResolvedFont> ResolveFont(const LOGFONTA& lf)
{
    return TextEngine::get().fonts.resolve(lf);
}

} // namespace win32::gdi
