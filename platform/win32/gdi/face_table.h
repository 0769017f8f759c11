#pragma once

// The faces glyph masks are made in, each under a number that stands for it and is never given to
// another face. Every face held keeps its Qt font engine (and the glyphs Qt caches in it) alive,
// so the table is bounded and drops the least recently used: a dropped face lets Qt expire its
// engine. Masks, verdicts and layouts that still name a dropped face never meet another face under
// its id; a face asked for again after it was dropped gets a new id, and its masks are made and
// checked against Qt anew.

#include <QRawFont>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace win32::gdi {

class FaceTable
{
public:
    explicit FaceTable(std::size_t maxFaces) : m_maxFaces(maxFaces < 1 ? 1 : maxFaces) {}

    // The id of `font`, added when it is new; -1 when the ids have run out (the caller then leaves
    // the text to Qt).
    int idOf(const QRawFont& font);
    // The face of `id`; nullptr when it was dropped or never given.
    const QRawFont* find(int id) const;

    std::size_t size() const { return m_faces.size(); }
    std::size_t maxFaces() const { return m_maxFaces; }
    // Drops faces down to `maxFaces` (and holds no more from here on).
    void setMaxFaces(std::size_t maxFaces);
    // Drops every face; ids given before are never given again.
    void clear();

private:
    struct Face
    {
        QRawFont font;
        int id;
        std::uint64_t lastUse;
    };
    struct FontHash
    {
        std::size_t operator()(const QRawFont& font) const noexcept { return qHash(font); }
    };
    void dropOldest();

    std::size_t m_maxFaces;
    std::vector<Face> m_faces;
    // Faces are looked up by font at every shaping and by id whenever a line's masks are made:
    // both through an index, since comparing a few hundred faces one by one added up.
    std::unordered_map<QRawFont, std::size_t, FontHash> m_byFont; // slot in m_faces
    std::unordered_map<int, std::size_t> m_byId;
    std::uint64_t m_clock = 0;
};

} // namespace win32::gdi
