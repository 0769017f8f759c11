/*
 * Checks the settings that shape Qt's start and turns a fatal message during that start into one
 * line on stderr and exit status 1. The two check functions return an error text, empty when they
 * find nothing to object to, and leave reporting it to the caller. FatalStartGuard installs
 * HoldMessage, which queues ordinary messages in the state behind g_pGuard and searches that queue
 * for the reason when a fatal one arrives. Destroying the guard puts the previous handler back and
 * passes it the queued messages in order.
 */
#include "win32/qt_start.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <vector>

namespace win32::qt_start {

namespace {

bool InRange(double ratio)
{
    // Qt's number parser also accepts "inf" and "nan", which are refused here. Both bounds belong
    // to the range.
    return std::isfinite(ratio) && ratio >= kMinRatio && ratio <= kMaxRatio;
}

std::string Range()
{
    return QString("from %1 to %2").arg(kMinRatio).arg(kMaxRatio).toStdString();
}

std::optional<double> ParseNumber(const QByteArray& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The value of Qt's option -NAME in argv: "-NAME VALUE", "--NAME VALUE" or either with "=VALUE".
// `where` is set to how the user wrote it, for messages.
std::optional<std::string> OptionValue(int argc, char** argv, const char* name, std::string* where = nullptr)
{
    // The program name is skipped and the first match wins. An option that ends the list without a
    // value does not count.
    for (int i = 1; i < argc && argv[i]; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0)
            arg.erase(0, 1);
        const std::string option = std::string("-") + name;
        std::optional<std::string> value;
        if (arg == option && i + 1 < argc && argv[i + 1])
            value = argv[i + 1];
        else if (arg.rfind(option + "=", 0) == 0)
            value = arg.substr(option.size() + 1);
        if (value) {
            if (where)
                *where = option + " " + *value;
            return value;
        }
    }
    return std::nullopt;
}

std::string Variable(const char* name)
{
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing, so the message can tell "DISPLAY not set" from "DISPLAY=".
    const QByteArray value = qgetenv(name);
    return value.isNull() ? std::string(name) + " not set" : std::string(name) + "=" + value.toStdString();
}

struct HeldMessage
{
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

// The guard's state; there is one guard at a time.
struct GuardState
{
    std::string program;
    // A copy: QApplication takes its own options out of argv before it starts the platform.
    std::vector<std::string> arguments;
    // Points into the strings of `arguments` and ends with a null entry, so `arguments` must not
    // change once this is filled.
    std::vector<char*> argv;
    std::function<void()> cleanup;
    QtMessageHandler previous = nullptr;
    std::mutex mutex;
    std::vector<HeldMessage> held;
};
// HoldMessage uses this without a null check: it has to be set before the handler is installed and
// cleared only after the handler is removed.
GuardState* g_pGuard = nullptr;

// The platform and display settings that chose what Qt tried to start.
std::string StartSettings(int argc, char** argv)
{
    std::string where;
    std::string settings;
    std::string platform;
    if (auto value = OptionValue(argc, argv, "platform", &where)) {
        settings = where;
        platform = *value;
    } else if (!qgetenv("QT_QPA_PLATFORM").isNull()) {
        settings = Variable("QT_QPA_PLATFORM");
        platform = qgetenv("QT_QPA_PLATFORM").toStdString();
    } else {
        settings = "the default platform";
    }
    // With no platform named, both the X and the Wayland display are listed. "-platform xcb" with
    // DISPLAY=:0 gives "-platform xcb, DISPLAY=:0" and leaves Wayland out.
    if (platform.empty() || platform.find("xcb") != std::string::npos) {
        if (OptionValue(argc, argv, "display", &where))
            settings += ", " + where;
        else
            settings += ", " + Variable("DISPLAY");
    }
    if (platform.empty() || platform.find("wayland") != std::string::npos)
        settings += ", " + Variable("WAYLAND_DISPLAY");
    return settings;
}

std::string FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    GuardState& guard = *g_pGuard;
    if (type != QtFatalMsg) {
        std::lock_guard lock(guard.mutex);
        // The context's strings are copied, as its pointers need not outlive this call. The lock
        // is there because Qt may call a handler from several threads.
        guard.held.push_back({type, context.category, context.file, context.function, context.line, text});
        return;
    }
    // The platform's own last word is the reason ("could not connect to display :999"); the fatal
    // message only says that no platform could start, and suggests reinstalling.
    std::string reason;
    {
        // The lock ends with this block. The cleanup below may itself log a message, which would
        // come back into this handler and wait for the mutex forever.
        std::lock_guard lock(guard.mutex);
        // Searched from the newest message back. The "even though it was found" text is left for
        // the second pass, so a more specific message wins whatever their order.
        for (auto it = guard.held.rbegin(); it != guard.held.rend() && reason.empty(); ++it)
            if (it->category.startsWith("qt.qpa") && !it->text.contains(QLatin1String("even though it was found")))
                reason = FirstLine(it->text);
        for (auto it = guard.held.rbegin(); it != guard.held.rend() && reason.empty(); ++it)
            if (it->text.contains(QLatin1String("even though it was found")))
                reason = "its plugin was found but could not start";
    }
    if (reason.empty())
        reason = FirstLine(text);
    // The count leaves out the closing null entry of argv.
    std::fprintf(stderr, "%s: cannot start the display platform (%s): %s\n", guard.program.c_str(),
                 StartSettings(int(guard.argv.size()) - 1, guard.argv.data()).c_str(), reason.c_str());
    std::fflush(stderr);
    if (guard.cleanup)
        guard.cleanup();
    // Ends the process without running destructors or exit handlers, so whatever must still happen
    // belongs in the cleanup called above.
    _exit(1);
}

} // namespace

std::string CheckScaleSettings()
{
    // The lowest and highest ratio a screen can end up with; the settings multiply.
    // QT_SCALE_FACTOR=2, screen factors "1;1.5" and QT_FONT_DPI=144 give 2 * 1 * 1.5 = 3 and 2 *
    // 1.5 * 1.5 = 4.5.
    double low = 1, high = 1;
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    if (!factor.isEmpty()) {
        const std::optional<double> value = ParseNumber(factor);
        if (!value || !InRange(*value))
            return "QT_SCALE_FACTOR=" + factor.toStdString() + ": not a scale factor " + Range();
        low *= *value;
        high *= *value;
    }
    // "2;1" or "name=2;other=1", a factor for each screen.
    const QByteArray screens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    if (!screens.isEmpty()) {
        double screenLow = kMaxRatio, screenHigh = kMinRatio;
        for (const QByteArray& entry : screens.split(';')) {
            if (entry.trimmed().isEmpty())
                continue;
            // Without a "=" lastIndexOf returns -1, so the text is taken from position 0, the
            // whole entry.
            const std::optional<double> value = ParseNumber(entry.mid(entry.lastIndexOf('=') + 1));
            if (!value || !InRange(*value))
                return "QT_SCREEN_SCALE_FACTORS=" + screens.toStdString() + ": not a list of scale factors " +
                       Range();
            screenLow = std::min(screenLow, *value);
            screenHigh = std::max(screenHigh, *value);
        }
        low *= std::min(screenLow, screenHigh);
        high *= std::max(screenLow, screenHigh);
    }
    // Qt takes the font DPI for the screen's, and 96 DPI for a ratio of 1.
    const QByteArray dpi = qgetenv("QT_FONT_DPI");
    if (!dpi.isEmpty()) {
        bool ok = false;
        const int value = dpi.trimmed().toInt(&ok);
        if (!ok || !InRange(value / 96.0))
            return "QT_FONT_DPI=" + dpi.toStdString() + ": not a font DPI from " +
                   std::to_string(int(kMinRatio * 96)) + " to " + std::to_string(int(kMaxRatio * 96));
        low *= value / 96.0;
        high *= value / 96.0;
    }
    // Settings that each pass alone can still multiply to a ratio outside the range.
    if (!InRange(low) || !InRange(high)) {
        std::string settings;
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
            if (!qgetenv(name).isEmpty())
                settings += (settings.empty() ? "" : ", ") + Variable(name);
        // Names the end that broke the limit: the high one, or the low one if the high one is in
        // range.
        return settings + ": together a device-pixel ratio of " + QString::number(InRange(high) ? low : high).toStdString() +
               ", not " + Range();
    }
    return {};
}

std::string CheckArguments(int argc, char** argv)
{
    std::string where;
    if (auto file = OptionValue(argc, argv, "stylesheet", &where)) {
        // Qt reads the whole file at start-up; a missing one it passes over.
        struct stat st{};
        // When stat fails the file is left to Qt. A directory, pipe or device is refused whatever
        // its size.
        if (stat(file->c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > kMaxStyleSheetBytes))
            return where + ": not a style sheet file of at most " + std::to_string(kMaxStyleSheetBytes >> 10) +
                   " KiB";
    }
    return {};
}

FatalStartGuard::FatalStartGuard(std::string program, int argc, char** argv, std::function<void()> cleanup)
{
    g_pGuard = new GuardState;
    g_pGuard->program = std::move(program);
    for (int i = 0; i < argc && argv[i]; ++i)
        g_pGuard->arguments.emplace_back(argv[i]);
    // A loop of its own, because adding to `arguments` can move its strings and leave earlier
    // pointers dangling.
    for (std::string& argument : g_pGuard->arguments)
        g_pGuard->argv.push_back(argument.data());
    g_pGuard->argv.push_back(nullptr);
    g_pGuard->cleanup = std::move(cleanup);
    // Installed last, since a message may arrive at once and needs the complete state.
    g_pGuard->previous = qInstallMessageHandler(HoldMessage);
}

FatalStartGuard::~FatalStartGuard()
{
    GuardState* pGuard = g_pGuard;
    // The previous handler is back before the queue is taken, so new messages go straight to it
    // and the replay misses none of those already held.
    qInstallMessageHandler(pGuard->previous);
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(pGuard->mutex);
        held.swap(pGuard->held);
    }
    for (const HeldMessage& m : held) {
        // The context only borrows its strings from m, which outlives the call.
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(), m.category.constData());
        if (pGuard->previous)
            pGuard->previous(m.type, context, m.text);
    }
    g_pGuard = nullptr;
    delete pGuard;
}

} // namespace win32::qt_start
