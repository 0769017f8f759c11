// The main of every test executable: a QApplication on Qt's offscreen platform with a fixed
// 1024 x 768 screen at 96 DPI and no fake window frames, then GoogleTest.

#include "tools/offscreen/offscreen_qt.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    offscreen::QtOptions options;
    // Qt's settings (the colour dialog's custom colours) go to a private folder, never the user's.
    options.privateSettings = true;
    // A device-pixel ratio is asked for by name, so that a developer's own setting never leaks in.
    options.scaleFactor = std::getenv("ORVANE_TEST_SCALE_FACTOR");
    offscreen::QtStart qt(argv[0], options);
    return RUN_ALL_TESTS();
}
