/*
 * Copies a window's surface into a memory bitmap and takes an image from it, and compares two
 * images by colour alone. Both halves work on RGB32, so an image from DevicePixels can go straight
 * into Difference, which converts its inputs anyway.
 */
#include "tools/qt_drawing/device_pixels.h"

#include "win32/gdi.h"
#include "win32/user.h"

#include <cstdio>
#include <cstring>

namespace qt_drawing {

QImage DevicePixels(HWND hwnd, QSize size)
{
    HDC hdc = GetDC(hwnd);
    HDC memDC = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, size.width(), size.height());
    HGDIOBJ old = SelectObject(memDC, bitmap);
    BitBlt(memDC, 0, 0, size.width(), size.height(), hdc, 0, 0, SRCCOPY);
    QImage image = win32::DcImage(memDC)->convertToFormat(QImage::Format_RGB32);
    // The image is taken while the bitmap is still selected; only then is the old one put back,
    // since GDI does not delete a bitmap that a DC holds.
    SelectObject(memDC, old);
    DeleteObject(bitmap);
    DeleteDC(memDC);
    ReleaseDC(hwnd, hdc);
    return image;
}

namespace {

std::string Hex(QRgb rgb)
{
    // Room for '#', six digits and the terminator; the mask below keeps the number to six digits.
    char s[8];
    std::snprintf(s, sizeof s, "#%06X", rgb & 0xFFFFFFu);
    return s;
}

} // namespace

std::string Difference(const QImage& drawn, const QImage& expected)
{
    if (drawn.size() != expected.size())
        return "sizes differ";
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    const std::size_t rowBytes = std::size_t(a.width()) * 4;
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        if (std::memcmp(pa, pb, rowBytes) == 0)
            continue;
        // Rows that differ only in the unused top byte get here too, but the mask keeps them out
        // of the count. The position is stored only while the count is still 0.
        for (int x = 0; x < a.width(); ++x)
            if ((pa[x] ^ pb[x]) & 0xFFFFFFu && count++ == 0)
                first = QPoint(x, y);
    }
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels, the first at device (" + std::to_string(first.x()) + ", " +
           std::to_string(first.y()) + "): " + Hex(a.pixel(first)) + " where Qt has " + Hex(b.pixel(first));
}

} // namespace qt_drawing
