#include "peer_font.h"

#include "bench_texts.h"

#include <map>

namespace bench {

const PeerFont& PeerFontFor(int lfHeight)
{
    static std::map<int, PeerFont> fonts;
    auto it = fonts.find(lfHeight);
    if (it == fonts.end()) {
        // The base face's stand-in at the height's em in pixels, as the platform maps it.
        // FIXME: ask the platform for the font a handle resolves to once it says, so that a
        // change of the mapping moves the peers along.
        it = fonts.emplace(lfHeight, PeerFont{kPeerFace, lfHeight < 0 ? -lfHeight : lfHeight}).first;
    }
    return it->second;
}

} // namespace bench
