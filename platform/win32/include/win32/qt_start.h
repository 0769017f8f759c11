#pragma once

// Qt started from whatever environment the user has. Some settings Qt reads while it starts make
// it fail badly instead of saying so: a scale factor or font DPI far out of range asks for windows
// of many thousands of pixels (gigabytes of surfaces) or of none at all, a style sheet that is not
// a file (/dev/zero, a pipe) is read without end, and a platform that cannot start (no display, an
// unknown plugin) ends the process with Qt's fatal message and an abort. The checks here refuse
// the first two kinds before Qt starts; the guard turns the last into one line and exit status 1.

#include <functional>
#include <string>

namespace win32::qt_start {

// The device-pixel ratios a setting may ask for, alone or with the others.
constexpr double kMinRatio = 0.25;
constexpr double kMaxRatio = 8;
constexpr long long kMaxStyleSheetBytes = 1 << 20;

// A one-line error naming the first of QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI that
// is not a number giving a ratio from kMinRatio to kMaxRatio (also when only together they leave that
// range); empty when they are all usable or unset.
std::string CheckScaleSettings();

// A one-line error for Qt's own command-line options in argv: -stylesheet FILE (also --stylesheet,
// and =FILE) must name a regular file of at most kMaxStyleSheetBytes. Empty when they are usable.
std::string CheckArguments(int argc, char** argv);

// While it lives (around the making of the QApplication), Qt's messages are held back. If Qt ends
// the process with a fatal message, one line goes to standard error instead ("PROGRAM: cannot start
// the display platform (SETTINGS): REASON", the settings being the platform and display ones that
// chose it), then `cleanup` runs and the process exits with status 1. At its end the held messages
// are passed on as Qt would have shown them. One at a time; from the thread that starts Qt.
class FatalStartGuard
{
public:
    FatalStartGuard(std::string program, int argc, char** argv, std::function<void()> cleanup = {});
    ~FatalStartGuard();
    FatalStartGuard(const FatalStartGuard&) = delete;
    FatalStartGuard& operator=(const FatalStartGuard&) = delete;
};

} // namespace win32::qt_start
