#pragma once

// LOGFONT values resolved to Qt fonts: every font handle with the same LOGFONT shares one resolved
// font, so creating a font per text run costs a table look-up. The fonts of recent handles are
// kept for new ones; older ones go, so that Qt can let their font engines go too.

#include "win32/types.h"

#include <QFont>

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
// resolved again after its font left the cache gets a new serial.
std::shared_ptr<const ResolvedFont> ResolveFont(const LOGFONTA& lf);

// How many resolved fonts the cache holds; it holds a bounded number.
std::size_t CachedFontCount();

} // namespace win32::gdi
