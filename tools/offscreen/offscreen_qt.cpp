#include "tools/offscreen/offscreen_qt.h"

#include "win32/qt_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace offscreen {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// Every window shown under the offscreen platform says that it cannot be raised.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support raise()")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The offscreen platform's configuration: the screens in device pixels, with names that a
// per-screen scale factor can refer to.
std::string ScreensJson(const std::vector<Screen>& screens)
{
    std::string json = R"({"windowFrameMargins":false,"screens":[)";
    int x = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        json += (i ? "," : "");
        json += "{\"name\":\"screen" + std::to_string(i) + "\",\"x\":" + std::to_string(x) +
                ",\"y\":0,\"width\":" + std::to_string(s.width * s.ratio) +
                ",\"height\":" + std::to_string(s.height * s.ratio) + ",\"logicalDpi\":96}";
        x += s.width * s.ratio;
    }
    return json + "]}";
}

// Qt 6.4's offscreen screens have no ratio of their own; a per-screen scale factor gives one.
std::string ScreenScaleFactors(const std::vector<Screen>& screens)
{
    std::string factors;
    bool bAnyOther = false;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        factors += (i ? ";" : "") + std::string("screen") + std::to_string(i) + "=" +
                   std::to_string(screens[i].ratio);
        bAnyOther = bAnyOther || screens[i].ratio != 1;
    }
    return bAnyOther ? factors : std::string();
}

void UsePrivateFolder(const QTemporaryDir& scratch, const char* variable, const char* name, bool bAlways)
{
    const char* current = std::getenv(variable);
    if (!bAlways && current && QDir(QString::fromLocal8Bit(current)).exists())
        return;
    if (!scratch.isValid())
        return;
    const QString dir = scratch.filePath(QLatin1String(name));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv(variable, dir.toLocal8Bit().constData(), 1);
}

} // namespace

QtStart::QtStart(char* argv0, const QtOptions& options) : m_argv{argv0, nullptr}
{
    // A caller's QT_QPA_PLATFORM=xcb (or a configured offscreen one) is kept, for runs that want a
    // real display.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!platform || std::strcmp(platform, "offscreen") == 0) && m_scratch.isValid()) {
        QFile config(m_scratch.filePath(QStringLiteral("screens.json")));
        const std::string json = ScreensJson(options.screens);
        if (config.open(QIODevice::WriteOnly) && config.write(json.c_str()) == qint64(json.size())) {
            config.close();
            const QByteArray value = "offscreen:configfile=" + QFile::encodeName(config.fileName());
            setenv("QT_QPA_PLATFORM", value.constData(), 1);
            const std::string factors = ScreenScaleFactors(options.screens);
            if (!factors.empty())
                setenv("QT_SCREEN_SCALE_FACTORS", factors.c_str(), 1);
        }
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!options.callersScale) {
        unsetenv("QT_FONT_DPI");
        if (options.scaleFactor)
            setenv("QT_SCALE_FACTOR", options.scaleFactor, 1);
        else
            unsetenv("QT_SCALE_FACTOR");
    }
    // Qt complains on standard error without a private runtime folder.
    UsePrivateFolder(m_scratch, "XDG_RUNTIME_DIR", "runtime", false);
    if (options.privateSettings)
        UsePrivateFolder(m_scratch, "XDG_CONFIG_HOME", "config", true);
    g_previousHandler = qInstallMessageHandler(FilterQtMessages);
    // A platform that cannot start (QT_QPA_PLATFORM=xcb without a display) ends the process with
    // one line and status 1.
    const win32::qt_start::FatalStartGuard guard(QFileInfo(QString::fromLocal8Bit(argv0)).fileName().toStdString(),
                                                 m_argc, m_argv, [this] { m_scratch.remove(); });
    m_app = std::make_unique<QApplication>(m_argc, m_argv);
}

QtStart::~QtStart() = default;

} // namespace offscreen
