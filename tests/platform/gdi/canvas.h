/*
 * Gives drawing tests a surface to draw on through its DC and then read back, either pixel by
 * pixel or as the bounds of what was drawn. It owns its GDI handles, so copying is deleted.
 */
#pragma once

// A memory DC with a bitmap of its own, filled white, released on destruction.

#include "win32/gdi.h"

#include <QImage>

class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(m_dc, width, height);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, width, height};
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        // The bitmap must be out of the DC before it is deleted, since GDI does not delete a
        // selected bitmap.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF pixel(int x, int y) const { return GetPixel(m_dc, x, y); }

    // The smallest rectangle holding every pixel that is not `background`; empty when none.
    RECT inked(COLORREF background = RGB(255, 255, 255)) const
    {
        // Starts inside out so that the first inked pixel sets all four sides. Right and bottom
        // are exclusive: a lone pixel at (3, 2) gives {3, 2, 4, 3}.
        RECT r{m_width, m_height, 0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (pixel(x, y) != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.right <= r.left)
            return RECT{0, 0, 0, 0};
        return r;
    }

private:
    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};
