// orvanetest-render: draws one line of markup with the renderer into an off-screen window and
// writes a PNG, the record's outputs (--json) or the painted runs (--trace).

#include "offscreen_render.h"
#include "render_options.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kProgram = "orvanetest-render";

// The renderer draws at most `maxText` bytes, so more is never read: an endless or huge input ends
// the reading there instead of filling memory. The one byte more keeps a line end after a text of
// exactly `maxText` bytes from being taken for part of it.
std::string ReadStandardInput(int maxText)
{
    const std::size_t limit = std::size_t(maxText) + 1;
    std::string text(limit, '\0');
    std::size_t length = 0;
    while (length < limit) {
        const std::size_t n = std::fread(text.data() + length, 1, limit - length, stdin);
        if (n == 0)
            break;
        length += n;
    }
    text.resize(length);
    // `echo TEXT |` adds a line end that nobody means to draw.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    return text;
}

// Qt's offscreen platform, unless the caller chose another: a screen large enough for the window,
// at 96 DPI, without the fake frame margins that would make the client area smaller than asked.
void ChoosePlatform(const RenderOptions& o, const QTemporaryDir& scratch)
{
    if (!std::getenv("QT_QPA_PLATFORM")) {
        std::string platform = "offscreen";
        QFile config(scratch.filePath("screen.json"));
        if (scratch.isValid() && config.open(QIODevice::WriteOnly)) {
            const std::string json =
                "{\"windowFrameMargins\":false,\"screens\":[{\"name\":\"render\",\"x\":0,\"y\":0,"
                "\"width\":" +
                std::to_string(std::max(1024, o.width)) +
                ",\"height\":" + std::to_string(std::max(768, o.height)) + ",\"logicalDpi\":96}]}";
            config.write(json.c_str());
            config.close();
            platform += ":configfile=" + config.fileName().toStdString();
        }
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    }
    // Qt complains on standard error without a private runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((!runtime || !QDir(QString::fromLocal8Bit(runtime)).exists()) && scratch.isValid()) {
        const QString dir = scratch.filePath("runtime");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
    }
}

// The offscreen platform warns on every top-level show that it cannot raise windows; a command-line
// tool's standard error is for its own messages.
QtMessageHandler g_previousHandler = nullptr;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    ParseResult parsed = ParseRenderOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << kProgram << ": " << parsed.error << "\n" << RenderUsage(kProgram);
        return 2;
    }
    RenderOptions& options = parsed.options;
    if (options.help) {
        std::cout << RenderHelp(kProgram);
        return 0;
    }
    const std::string text = options.textFromStdin ? ReadStandardInput(options.maxText) : options.text;

    QTemporaryDir scratch;
    g_previousHandler = qInstallMessageHandler(FilterQtMessages);
    ChoosePlatform(options, scratch);
    // Qt sees only the program name: the tool's options are not Qt's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);

    RenderOutput out = RenderMarkup(options, text);
    if (!out.error.empty()) {
        std::cerr << kProgram << ": " << out.error << "\n";
        return 1;
    }
    for (const std::string& line : out.trace)
        std::cout << line << "\n";
    if (options.json)
        std::cout << out.recordJson << "\n";
    std::cout.flush();
    if (!options.output.empty() && !out.image.save(QString::fromLocal8Bit(options.output.c_str()), "PNG")) {
        std::cerr << kProgram << ": cannot write " << options.output << "\n";
        return 1;
    }
    return 0;
}
