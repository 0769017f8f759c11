#include "face_table.h"

#include <algorithm>
#include <limits>

namespace win32::gdi {

namespace {

// Ids are unique in the process, across tables and engines.
int g_nextFaceId = 0;

} // namespace

int FaceTable::idOf(const QRawFont& font)
{
    ++m_clock;
    if (const auto found = m_byFont.find(font); found != m_byFont.end()) {
        Face& face = m_faces[found->second];
        face.lastUse = m_clock;
        return face.id;
    }
    // Two billion faces would take days of nothing else; after them text goes to Qt.
    if (g_nextFaceId == std::numeric_limits<int>::max())
        return -1;
    if (m_faces.size() >= m_maxFaces)
        dropOldest();
    const Face added{font, g_nextFaceId++, m_clock};
    const std::size_t slot = m_faces.size();
    m_faces.push_back(added);
    m_byFont.emplace(font, slot);
    m_byId.emplace(added.id, slot);
    return added.id;
}

const QRawFont* FaceTable::find(int id) const
{
    const auto found = m_byId.find(id);
    return found != m_byId.end() ? &m_faces[found->second].font : nullptr;
}

void FaceTable::dropOldest()
{
    const auto oldest = std::min_element(m_faces.begin(), m_faces.end(),
                                         [](const Face& a, const Face& b) { return a.lastUse < b.lastUse; });
    const std::size_t slot = std::size_t(oldest - m_faces.begin()), last = m_faces.size() - 1;
    m_byFont.erase(oldest->font);
    m_byId.erase(oldest->id);
    // The last face moves into the gap.
    if (slot != last) {
        m_faces[slot] = std::move(m_faces[last]);
        m_byFont[m_faces[slot].font] = slot;
        m_byId[m_faces[slot].id] = slot;
    }
    m_faces.pop_back();
}

void FaceTable::setMaxFaces(std::size_t maxFaces)
{
    m_maxFaces = maxFaces < 1 ? 1 : maxFaces;
    while (m_faces.size() > m_maxFaces)
        dropOldest();
}

void FaceTable::clear()
{
    m_faces.clear();
    m_byFont.clear();
    m_byId.clear();
}

} // namespace win32::gdi
