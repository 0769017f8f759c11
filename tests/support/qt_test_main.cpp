// The main of every test executable: a QApplication on Qt's offscreen platform with a fixed
// 1024 x 768 screen at 96 DPI and no fake window frames, then GoogleTest.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // The platform is fixed before the application exists; a caller's QT_QPA_PLATFORM=xcb is kept
    // for runs that want a real display.
    static QTemporaryDir scratch;
    std::string platform = std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen";
    if (platform == "offscreen") {
        QString config = scratch.filePath("screen.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"windowFrameMargins":false,"screens":[{"name":"test","x":0,"y":0,)"
                       R"("width":1024,"height":768,"logicalDpi":96}]})");
            file.close();
        }
        platform = "offscreen:configfile=" + config.toStdString();
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
    unsetenv("QT_FONT_DPI");
    // A device-pixel ratio is asked for by name, so that a developer's own setting never leaks in.
    if (const char* ratio = std::getenv("ORVANE_TEST_SCALE_FACTOR"))
        setenv("QT_SCALE_FACTOR", ratio, 1);
    else
        unsetenv("QT_SCALE_FACTOR");
    // Keep Qt from writing the user's settings (the colour dialog's custom colours) and quiet it.
    setenv("XDG_CONFIG_HOME", scratch.filePath("config").toLocal8Bit().constData(), 1);
    if (!std::getenv("XDG_RUNTIME_DIR") || !QDir(std::getenv("XDG_RUNTIME_DIR")).exists()) {
        QDir().mkpath(scratch.filePath("runtime"));
        QFile::setPermissions(scratch.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", scratch.filePath("runtime").toLocal8Bit().constData(), 1);
    }

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
