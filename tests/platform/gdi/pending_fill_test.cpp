// The pending fill against a bitmap written at once: whatever fills, kept boxes and writes come in
// whatever order, every pixel read through it is the pixel the plain bitmap has, a box prepared
// holds in the image what it holds there, and realising it leaves the image equal to the plain one.

#include "pending_fill.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using win32::gdi::PendingFill;

constexpr int kWidth = 48, kHeight = 12;

std::string FirstDifference(const PendingFill& fill, const QImage& image, const QImage& plain)
{
    std::vector<quint32> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        fill.copyRow(image, y, 0, kWidth, row.data(), false);
        for (int x = 0; x < kWidth; ++x) {
            const quint32 want = reinterpret_cast<const quint32*>(plain.constScanLine(y))[x];
            if (row[std::size_t(x)] != want || fill.at(image, x, y) != want)
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return {};
}

void Write(QImage& image, const QRect& box, quint32 pixel)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            reinterpret_cast<quint32*>(image.scanLine(y))[x] = pixel;
}

QRect RandomBox(std::mt19937& random)
{
    const int left = int(random() % kWidth), top = int(random() % kHeight);
    const int width = 1 + int(random() % 16), height = 1 + int(random() % 5);
    return QRect(left, top, width, height) & QRect(0, 0, kWidth, kHeight);
}

class PendingFillTest : public ::testing::TestWithParam<unsigned>
{
};

TEST_P(PendingFillTest, ReadsAsTheBitmapWrittenAtOnce)
{
    std::mt19937 random(GetParam());
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF000000u);
    QImage plain = image.copy();
    PendingFill fill;
    quint32 next = 0xFF000001u;
    for (int step = 0; step < 400; ++step) {
        const QRect box = RandomBox(random);
        const unsigned what = step == 0 ? 0 : random() % 6;
        quint32 under;
        if (what == 0) {
            fill.reset(image, next);
            plain.fill(next++);
        } else if (what == 1 && fill.uniform(box, &under)) {
            fill.fill(box, next);
            Write(plain, box, next++);
        } else if (what == 2 && fill.uniform(box, &under)) {
            // A kept line: its own pixels, held by the fill until it is copied out.
            auto pixels = std::make_shared<std::vector<quint32>>(std::size_t(box.width() * box.height()));
            for (int y = 0; y < box.height(); ++y)
                for (int x = 0; x < box.width(); ++x) {
                    const quint32 pixel = 0xFF000000u | quint32(random() & 0xFFFFFF);
                    (*pixels)[std::size_t(y * box.width() + x)] = pixel;
                    reinterpret_cast<quint32*>(plain.scanLine(box.top() + y))[box.left() + x] = pixel;
                }
            fill.defer(box, pixels, pixels->data(), box.width());
        } else if (what == 3 || what == 4) {
            // A blend reads the box before it writes: prepared, the image holds the plain pixels.
            fill.prepare(image, box, false);
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    ASSERT_EQ(image.pixel(x, y), plain.pixel(x, y))
                        << "step " << step << " prepared (" << x << ", " << y << ")";
            Write(image, box, next);
            Write(plain, box, next++);
        } else if (what == 5) {
            fill.prepare(image, box, true);
            Write(image, box, next);
            Write(plain, box, next++);
        }
        ASSERT_EQ(FirstDifference(fill, image, plain), "") << "step " << step << " (" << what << ")";
    }
    fill.realise(image);
    EXPECT_FALSE(fill.active());
    EXPECT_EQ(image, plain);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PendingFillTest, ::testing::Range(1u, 41u));

} // namespace
