#pragma once

// A memory bitmap's colour that is not written yet. A bitmap filled whole keeps only the colour,
// and the pixels written since; so a Draw's background is written once, into the target, wherever
// no text lies on it. Boxes filled with a colour of their own, and boxes of pixels kept elsewhere
// (a line blended before) on such a colour, stand in the bitmap the same way: a copy out of the
// bitmap reads them where they are kept, so they too are written once, into the target.
//
// The invariant. While the fill is active, every pixel of the bitmap is exactly one of
//   - own: inside its row's span (each row has one span, [begin, end), maybe empty); the image
//     holds it;
//   - a block's: inside the box of one block (blocks meet neither each other nor any span); the
//     block holds it (its colour, or its kept pixels);
//   - pending: neither; it is the pending colour, not written.
// Everything keeps it. prepare() makes a box own: the spans of its rows grow to hold it, and every
// pixel they take in becomes own, a pending one by getting the colour, a block's by its block
// being settled: written whole and made own, which grows the spans of its rows in turn. The blocks
// to settle are all found first, then the box and they are made own, without recursion. Readers
// (at(), copyRow()) read the image inside spans, a block's pixels inside it, and the colour
// elsewhere. realise() writes the colour and the blocks and ends the fill.

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

namespace win32::gdi {

// Writes `n` pixels of `pixel` from `row` on.
void FillPixels(quint32* row, int n, quint32 pixel);

class PendingFill
{
public:
    // False when every pixel of the image is its own (also for a bitmap never filled).
    bool active() const { return m_active; }
    quint32 pixel() const { return m_pixel; }

    // Every pixel of `image` is `pixel` (opaque) from here on; nothing is written.
    void reset(const QImage& image, quint32 pixel);
    // Makes the device-pixel `box` own (see above). With `overwrite` the caller writes every pixel
    // of the box itself next, so only a gap between the box and a row's span takes the colour,
    // and a block wholly inside the box is dropped unwritten.
    void prepare(QImage& image, QRect box, bool overwrite);
    // Whether every pixel of the device-pixel `box` (inside the image) has one colour not written
    // yet, `*pixel`: the pending colour, where nothing has written since the fill, or that of a
    // box given by fill().
    bool uniform(const QRect& box, quint32* pixel) const;
    // Gives the uniform `box` the opaque colour `pixel` without writing it.
    void fill(const QRect& box, quint32 pixel);
    // Lets the uniform `box` show `pixels` (rows `pixelStride` pixels apart), which `keep` holds
    // alive, without writing them yet.
    void defer(const QRect& box, std::shared_ptr<const void> keep, const quint32* pixels, int pixelStride);
    // Writes the colour wherever it is pending; every pixel is the image's own afterwards.
    void realise(QImage& image);

    // The pixel at device (x, y), inside the image.
    quint32 at(const QImage& image, int x, int y) const;
    // Writes the pixels [x0, x1) of row `y` to `out`, with alpha forced opaque when `opaque`.
    void copyRow(const QImage& image, int y, int x0, int x1, quint32* out, bool opaque) const;

private:
    struct Span
    {
        int begin = 0, end = 0; // the row's own pixels, [begin, end)
    };
    struct Block
    {
        QRect box;
        const quint32* pixels; // of the box's top left; nullptr: all of it is `color`
        int stride;
        std::shared_ptr<const void> keep;
        quint32 color;
    };
    // Puts `block` into its uniform box; of a box of one colour it lies in, the parts around it
    // stay as they are.
    void place(Block&& block);
    void insert(Block&& block); // by left edge
    // Takes out of the list every block that making `box` own settles: those the grown spans of
    // its rows reach, and those that settling them reaches, and so on.
    std::vector<Block> takeReached(const QRect& box);
    // Grows the spans of the box's rows to hold it, the colour into what they take in (with
    // `overwrite`, not into the box itself); no block may lie there.
    void own(QImage& image, const QRect& box, bool overwrite);
    // Writes the block's pixels or colour over its box.
    static void writeBlock(QImage& image, const Block& block);
    // How copyRow writes a row with the colour, its span and the blocks.
    struct Row;

    bool m_active = false;
    quint32 m_pixel = 0;
    std::vector<Span> m_rows;
    QRect m_drawn; // holds every row's span
    // Apart from each other and from the rows' spans, by left edge.
    std::vector<Block> m_blocks;
};

} // namespace win32::gdi
