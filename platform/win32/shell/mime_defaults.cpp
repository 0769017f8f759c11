/*
 * Finds which installed desktop entry opens a MIME type, and which type an extension stands for.
 * The mimeapps.list files are searched in order of precedence, and the first id that
 * FindDesktopEntry accepts wins. Only when they give none may xdg-mime be run, either waited for
 * or followed through Qt signals. Both ways share the start, the time limit and the reading of the
 * answer, so they accept the same ids.
 */
#include "mime_defaults.h"

#include "desktop_entry.h"
#include "process_spawn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTimer>

#include <memory>

namespace win32::shell {
namespace {

constexpr int kXdgMimeTimeoutMs = 2000;

// A variable that is set but empty counts as unset, and empty items between colons are dropped.
QStringList EnvList(const char* name, const QString& fallback)
{
    QString value = qEnvironmentVariable(name);
    return (value.isEmpty() ? fallback : value).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QStringList MimeAppsLists()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");

    // With XDG_CURRENT_DESKTOP "X:Y" the names tried are x-mimeapps.list, y-mimeapps.list and
    // mimeapps.list, in that order.
    QStringList desktops;
    for (const QString& desktop : EnvList("XDG_CURRENT_DESKTOP", QString()))
        desktops << desktop.toLower() + QStringLiteral("-mimeapps.list");
    desktops << QStringLiteral("mimeapps.list");

    QStringList configDirs = QStringList{configHome} + EnvList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    QStringList dataDirs =
        QStringList{dataHome} + EnvList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    QStringList lists;
    // Directories are the outer loop, so a plain mimeapps.list in the user's directory still comes
    // before a desktop-specific one in a system directory.
    for (const QString& dir : configDirs)
        for (const QString& name : desktops)
            lists << dir + QLatin1Char('/') + name;
    for (const QString& dir : dataDirs)
        for (const QString& name : desktops)
            lists << dir + QStringLiteral("/applications/") + name;
    return lists;
}

// The ids a mimeapps.list file gives as defaults for `mimeType`, in order.
QStringList DefaultsInList(const QString& path, const QString& mimeType)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QStringLiteral("[Default Applications]");
            continue;
        }
        int eq = line.indexOf(QLatin1Char('='));
        // The first matching line ends the search of this file, even when its value is empty.
        // "text/html=a.desktop;b.desktop;" gives two ids, as the empty piece after the last
        // semicolon is skipped.
        if (inGroup && eq > 0 && line.left(eq).trimmed() == mimeType)
            return line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

void StartXdgMime(QProcess& process, const std::string& mimeType)
{
    // xdg-mime asks D-Bus about the desktop, as the opener does: it must not start a bus either.
    QStringList environment;
    for (const std::string& e : ProgramEnvironment())
        environment << QString::fromLocal8Bit(e.c_str());
    process.setEnvironment(environment);
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(mimeType)});
}

// What an ended xdg-mime answered: an installed entry's id, or nothing.
std::optional<std::string> AnswerOf(QProcess& process)
{
    // A killed process does not count as a normal exit, so output it wrote before the time limit
    // is ignored.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    std::string id = QString::fromUtf8(process.readAllStandardOutput()).trimmed().toStdString();
    if (id.empty() || !FindDesktopEntry(id))
        return std::nullopt;
    return id;
}

std::optional<std::string> AskXdgMime(const std::string& mimeType)
{
    QProcess process;
    StartXdgMime(process, mimeType);
    // False also when the program could not be started; the kill then has nothing to do. After a
    // real timeout the second wait collects the killed process before the QProcess is destroyed.
    if (!process.waitForFinished(kXdgMimeTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return AnswerOf(process);
}

} // namespace

std::optional<std::string> DefaultApplication(const std::string& mimeType, bool askXdgMime)
{
    QString mime = QString::fromStdString(mimeType);
    // An id whose entry is missing or hidden is passed over, so the next id, or a later list, can
    // still answer.
    for (const QString& list : MimeAppsLists())
        for (const QString& id : DefaultsInList(list, mime))
            if (FindDesktopEntry(id.trimmed().toStdString()))
                return id.trimmed().toStdString();
    if (askXdgMime)
        return AskXdgMime(mimeType);
    return std::nullopt;
}

void AskXdgMimeThen(const std::string& mimeType, std::function<void(std::optional<std::string>)> done)
{
    if (!QCoreApplication::instance()) {
        done(AskXdgMime(mimeType));
        return;
    }
    // The application's child: one still running when the application ends goes with it, and
    // answers nothing.
    auto* process = new QProcess(QCoreApplication::instance());
    // Both signal handlers hold copies of settle, so the callback sits behind a shared pointer:
    // whichever settles first empties it for the other.
    auto pending = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    auto settle = [process, pending](std::optional<std::string> id) {
        if (!*pending)
            return;
        // Taken out and cleared before the call, so done cannot run twice even if it re-enters the
        // event loop.
        auto answer = std::move(*pending);
        *pending = nullptr;
        process->deleteLater();
        answer(std::move(id));
    };
    // A program that fails to start never emits finished, hence the second connection. Other
    // errors are left alone there, because a crash or kill is followed by finished.
    QObject::connect(process, &QProcess::finished, process,
                     [process, settle] { settle(AnswerOf(*process)); });
    QObject::connect(process, &QProcess::errorOccurred, process, [settle](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            settle(std::nullopt);
    });
    // As long as AskXdgMime waits; killed, it answers nothing.
    QTimer::singleShot(kXdgMimeTimeoutMs, process, [process] { process->kill(); });
    // Started only after the handlers are connected, since a failed start can be signalled from
    // within start itself.
    StartXdgMime(*process, mimeType);
}

std::optional<std::string> MimeTypeOfExtension(const std::string& extension)
{
    // Only the name is matched, so no such file need exist: ".htm" is looked up as "file.htm".
    QMimeDatabase db;
    QMimeType type = db.mimeTypeForFile(QStringLiteral("file") + QString::fromStdString(extension),
                                        QMimeDatabase::MatchExtension);
    // For an unknown extension Qt returns its default type, application/octet-stream, which must
    // not pass for a real association.
    if (!type.isValid() || type.isDefault())
        return std::nullopt;
    return type.name().toStdString();
}

} // namespace win32::shell
