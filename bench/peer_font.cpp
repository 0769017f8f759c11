#include "peer_font.h"

#include "bench_texts.h"
#include "win32/gdi.h"
#include "win32/gdi_font.h"

#include <QFontInfo>

#include <cstring>
#include <map>
#include <utility>

namespace bench {

const PeerFont& PeerFontFor(int lfHeight)
{
    return PeerFontFor(lfHeight, kBaseFace);
}

const PeerFont& PeerFontFor(int lfHeight, const std::string& face)
{
    static std::map<std::pair<int, std::string>, PeerFont> fonts;
    auto it = fonts.find({lfHeight, face});
    if (it == fonts.end()) {
        // The face and size Draw's run font resolves to: a Windows face has a stand-in, drawn at
        // a size of the platform's choosing.
        LOGFONTA lf{};
        lf.lfHeight = lfHeight;
        lf.lfWeight = FW_NORMAL;
        std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectA(&lf);
        const QFontInfo info(win32::QtFontOf(font));
        if (font)
            DeleteObject(font);
        it = fonts.emplace(std::pair(lfHeight, face), PeerFont{info.family().toStdString(), info.pixelSize()}).first;
    }
    return it->second;
}

} // namespace bench
