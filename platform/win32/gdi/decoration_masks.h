#pragma once

// Underlines, strike-outs and overlines of a laid-out line as one coverage mask which, blended
// after the glyphs' masks, gives the pixels Qt's drawText gives. They are found by drawing the
// line with and without them, which costs two of Qt's drawings, or predicted for a run new to the
// renderer: per face, scale and vertical sub-pixel position their rows are always the same.

#include "coverage_mask.h"
#include "text_layout.h"

#include <QGlyphRun>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <utility>
#include <vector>

namespace win32::gdi {

// Where a line is drawn to find what its masks must hold.
struct LineScratch
{
    QRect box;      // device pixels from the origin's whole pixel
    QPoint offset;  // where box.topLeft() is in the scratch
    QPointF origin; // the pen origin in the scratch, logical
    QSize size;
};

// The runs with their decorations taken off.
QList<QGlyphRun> Undecorated(const QList<QGlyphRun>& runs);

// What the decorations of one face's runs are at one scale and vertical sub-pixel position: Qt
// draws each as a line from the floor of the run's start to the floor of its end (logical
// pixels), so their rows are the same for every run, and only their ends move with the run. The
// rows are learned from runs whose decorations were found by drawing them, and trusted once what
// they predict gave Qt's pixels for a few such runs; a trusted prediction is checked again now and
// then, and one that fails leaves that face to drawing for good. Kept by the text engine, by face,
// scale, sub-pixel position and decorations.
struct DecorationRows
{
    enum class State : std::uint8_t
    {
        Learning,
        Trusted,
        Wrong,
    };
    State state = State::Learning;
    int tries = 0; // drawings made to learn from
    int held = 0;  // predictions that gave Qt's pixels
    int uses = 0;
    std::vector<std::pair<int, quint8>> rows; // device rows from the origin's whole pixel, and coverage
};

// How the decorations of a decorated layout, new at its origin, are to be made. Making one decides
// and counts: a prediction is checked against Qt's drawing now and then.
class DecorationMaker
{
public:
    // For `layout` with its pen origin at `ox64, oy64` (64ths of a logical pixel) at the quarter
    // scale.
    DecorationMaker(const TextLayout& layout, std::int64_t ox64, std::int64_t oy64, int quarterScale);

    // Whether make() may be called for a line drawn for the first time: its decorations are
    // predicted, or drawn to learn from. Otherwise drawing them is worth it only for a line drawn
    // again.
    bool now() const { return m_predicted || m_drawNow; }

    // Makes them, relative to the origin's whole pixel: the prediction, or as found by drawing the
    // line into `scratch`. False when the drawn pixels do not follow from horizontal bands of one
    // coverage a row (a mask of their own could not give Qt's pixels).
    bool make(const LineScratch& scratch, CoverageMask* out);

private:
    const TextLayout& m_layout;
    std::int64_t m_ox64;
    int m_qs;
    DecorationRows* m_rows = nullptr;
    CoverageMask m_prediction;
    bool m_predicted = false, m_drawNow = false;
};

} // namespace win32::gdi
