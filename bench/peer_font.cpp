#include "peer_font.h"

#include "bench_texts.h"
#include "win32/gdi.h"
#include "win32/gdi_font.h"

#include <QFontInfo>

#include <cstring>
#include <map>

namespace bench {

const PeerFont& PeerFontFor(int lfHeight)
{
    static std::map<int, PeerFont> fonts;
    auto it = fonts.find(lfHeight);
    if (it == fonts.end()) {
        // The face and size Draw's run font resolves to: the base face has a stand-in, drawn at a
        // size of the platform's choosing.
        LOGFONTA lf{};
        lf.lfHeight = lfHeight;
        lf.lfWeight = FW_NORMAL;
        std::strncpy(lf.lfFaceName, kBaseFace, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectA(&lf);
        const QFontInfo info(win32::QtFontOf(font));
        if (font)
            DeleteObject(font);
        it = fonts.emplace(lfHeight, PeerFont{info.family().toStdString(), info.pixelSize()}).first;
    }
    return it->second;
}

} // namespace bench
