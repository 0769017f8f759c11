#pragma once

// LOGFONT values resolved to Qt fonts once per process: every font handle with the same LOGFONT
// shares one resolved font, so creating a font per text run costs a table look-up.

#include "win32/types.h"

#include <QFont>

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

// Never null. Heights of any value (0, 1, huge, negative) resolve to a usable font.
std::shared_ptr<const ResolvedFont> ResolveFont(const LOGFONTA& lf);

} // namespace win32::gdi
