#pragma once

// A memory bitmap's colour that is not written yet. A bitmap filled whole keeps only the colour;
// each row then holds its own pixels in one span, where something drew, and the colour elsewhere.
// The colour goes into a box just before something writes there, and whoever reads the bitmap
// reads the colour outside the spans. So a Draw's background is written once, into the target,
// wherever no text lies on it. Boxes filled with a colour of their own, and boxes of pixels kept
// elsewhere (a line blended before) on such a colour, may stand in the bitmap the same way: a copy
// out of the bitmap reads them where they are kept, so they too are written once, into the target.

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
    // Writes the colour into the device-pixel `box` where it is still pending. With `overwrite`
    // the caller writes every pixel of the box itself next, so only a gap between the box and
    // a row's span takes the colour.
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
    // Writes the blocks that reach into `reach`, the rows' spans once they hold `box`; with
    // `overwrite` a block wholly inside `box` is dropped, as the caller writes over it.
    void settle(QImage& image, const QRect& box, const QRect& reach, bool overwrite);
    void write(QImage& image, const Block& block);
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
