/*
 * Reads back what a label did: the beeps it gave and the pixels it painted. Both pixel functions
 * work on the surface image of a window and treat a window without one as showing nothing.
 */
#include "label_test_support.h"

#include "win32/user.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace label_test {

std::vector<UINT>& Beeps()
{
    // The sink is set on the first call and stays set, so a beep given before that call is not
    // recorded.
    static std::vector<UINT> beeps;
    // The label's beeps land here instead of the desktop's.
    static bool sinkSet = (win32::SetBeepSink([](UINT type) { Beeps().push_back(type); }), true);
    (void)sinkSet;
    return beeps;
}

int CountPixels(HWND hwnd, COLORREF color)
{
    const QImage* image = win32::SurfaceImageOf(hwnd);
    if (!image)
        return 0;
    // The alpha byte is masked out below, so only red, green and blue are compared.
    QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    int n = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            n += (image->pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
    return n;
}

bool InkedIn(HWND hwnd, COLORREF back, COLORREF ink)
{
    const QImage* image = win32::SurfaceImageOf(hwnd);
    if (!image)
        return false;
    const int bg[3] = {GetRValue(back), GetGValue(back), GetBValue(back)};
    const int fg[3] = {GetRValue(ink), GetGValue(ink), GetBValue(ink)};
    // The channel that tells the most about the mix.
    int k = 0;
    // On grey 240,240,240 with ink 255,0,0 the differences are 15, 240 and 240, so green is
    // chosen; a tie keeps the earlier channel.
    for (int i = 1; i < 3; ++i)
        if (std::abs(fg[i] - bg[i]) > std::abs(fg[k] - bg[k]))
            k = i;
    int inked = 0;
    double strongest = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            QRgb p = image->pixel(x, y);
            const int px[3] = {qRed(p), qGreen(p), qBlue(p)};
            if (std::abs(px[0] - bg[0]) + std::abs(px[1] - bg[1]) + std::abs(px[2] - bg[2]) <= 12)
                continue;
            if (fg[k] == bg[k])
                return false;
            // The share of ink in the pixel. With the colours above, 248,120,120 gives
            // (120-240)/(0-240) = 0.5, which predicts red 247.5, well within the tolerance of 8. A
            // pixel of some third colour fails one of the channels and ends the whole check.
            double a = double(px[k] - bg[k]) / double(fg[k] - bg[k]);
            if (a < 0 || a > 1.05)
                return false;
            for (int i = 0; i < 3; ++i)
                if (std::abs(bg[i] + a * (fg[i] - bg[i]) - px[i]) > 8)
                    return false;
            ++inked;
            strongest = std::max(strongest, a);
        }
    return inked >= 10 && strongest > 0.6;
}

} // namespace label_test
