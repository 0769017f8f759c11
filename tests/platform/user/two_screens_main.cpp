// The main of the tests that move windows between screens: Qt's offscreen platform with two
// 1024 x 768 screens side by side, the first at device-pixel ratio 1 and the second at 2.

#include "tools/offscreen/offscreen_qt.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    offscreen::QtOptions options;
    options.privateSettings = true;
    options.screens = {offscreen::Screen{1024, 768, 1}, offscreen::Screen{1024, 768, 2}};
    offscreen::QtStart qt(argv[0], options);
    return RUN_ALL_TESTS();
}
