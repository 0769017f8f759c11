/*
 * Checks how freedesktop desktop entries appear through registry calls: an Exec line becomes a
 * command line with "%1", and the default text/html handler becomes the value of ".htm". The first
 * tests call the translator and parser on plain strings. The fixture tests write entry files and
 * mimeapps.list files under a temporary directory, point the XDG variables there and read keys
 * through the installed registry backend. The backend and the environment are process-wide, so
 * each test has to put back what it changed before the next one runs.
 */
#include "desktop_entry.h"
#include "desktop_registry.h"
#include "mime_defaults.h"
#include "win32/registry.h"
#include "win32/shell.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using win32::shell::ExecToCommandLine;

// A field code standing alone becomes a quoted "%1", while one inside a longer argument is
// replaced bare: "--url=%u" gives "--url=%1". "%%" is kept doubled here, because the later cut at
// the placeholder is what turns it into a single percent sign.
TEST(ExecToCommandLine, TranslatesQuotingAndFieldCodes)
{
    const struct
    {
        const char* exec;
        // nullopt means that no command line can be made: the Exec line is empty or blank, or its
        // program name holds a quote.
        std::optional<std::string> line;
    } cases[] = {
        {"firefox %u", "firefox \"%1\""},
        {"/usr/bin/browser --new-window %U", "/usr/bin/browser --new-window \"%1\""},
        {"viewer %f", "viewer \"%1\""},
        {"viewer %F --x", "viewer \"%1\" --x"},
        {"browser", "browser"},
        {"app --url=%u", "app --url=%1"},
        {"app %i %c %k %u", "app \"%1\""},          // the other codes drop out with their arguments
        {"app --name=%c %u", "app --name= \"%1\""}, // ... but an argument with more in it stays
        {"app %d %D %n %N %v %m %u", "app \"%1\""}, // deprecated codes drop out too
        {"app 100%% %u", "app 100%% \"%1\""},
        {"\"/opt/my app/run\" %u", "\"/opt/my app/run\" \"%1\""},
        {"app \"two words\" %u", "app \"two words\" \"%1\""},
        {"app \"say \\\"hi\\\"\" %u", "app \"say \\\"hi\\\"\" \"%1\""},
        {"app \"\\$HOME \\`x\\` \\\\\"", "app \"$HOME `x` \\\\\""},
        {"app ; rm -rf ~", "app ; rm -rf ~"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\"a\\\"b\" %u", std::nullopt}, // a program name holding a quote cannot be written
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExecToCommandLine(c.exec), c.line) << c.exec;
}

// An opener's Exec line, through the registry's command line and the fallback's cut, gives the
// arguments a desktop would give it for one target.
TEST(ExecToCommandLine, OpenerGetsTheTargetWhereTheDesktopWouldPutIt)
{
    const std::string T = "http://example.org/?q=1";
    const struct
    {
        const char* exec;
        std::optional<std::vector<std::string>> argv; // nullopt: nothing is run
    } cases[] = {
        {"web %u", std::vector<std::string>{"web", T}},
        {"web 100%% %u", std::vector<std::string>{"web", "100%", T}},
        {"web %%u %u", std::vector<std::string>{"web", "%u", T}},
        {"web --url=%u", std::vector<std::string>{"web", "--url=" + T}},
        {"web \"two words\" %u --after", std::vector<std::string>{"web", "two words", T}},
        {"web \"see %u\"", std::nullopt}, // a field code inside a quoted argument is undefined
    };
    // Take "web 100%% %u": it is registered as web 100%% "%1", and after the cut and the append it
    // splits into "web", "100%" and the target. In the "--after" case the argument behind the
    // placeholder is not among those expected.
    for (const auto& c : cases) {
        const std::optional<std::string> registered = ExecToCommandLine(c.exec);
        // Translation succeeds even for the case with nothing to run; that one is turned down only
        // by AppendDocumentArgument below.
        ASSERT_TRUE(registered) << c.exec;
        // The registered line of a new case has to fit here with its terminator, so 519 characters
        // at most.
        char buffer[520] = {};
        std::strcpy(buffer, registered->c_str());
        const win32::PlaceholderCut cut = win32::CutAtPlaceholder(buffer);
        std::string line;
        const bool appended = win32::AppendDocumentArgument(buffer, T.c_str(), cut, line);
        EXPECT_EQ(appended, c.argv.has_value()) << c.exec << " -> " << *registered;
        if (appended && c.argv) {
            // Splitting the line again compares arguments, not spelling, so the quoting may differ
            // as long as the program receives the same argv.
            EXPECT_EQ(win32::SplitCommandLine(line.c_str()), *c.argv) << c.exec << " -> " << *registered;
        }
    }
}

TEST(ParseDesktopEntry, ReadsTheDesktopEntryGroupWithEscapes)
{
    // The spaces around "=" are dropped, "\s" becomes a space, the doubled backslash becomes one
    // and the carriage return goes. Name[de] must not replace Name, and the Exec and Hidden of the
    // action group must not reach the entry.
    win32::shell::DesktopEntry entry = win32::shell::ParseDesktopEntry("# comment\n"
                                                                       "[Desktop Entry]\n"
                                                                       "Name = Web\\sBrowser\n"
                                                                       "Name[de]=Netz\n"
                                                                       "Exec=browser \\\\x %u\r\n"
                                                                       "[Desktop Action new]\n"
                                                                       "Exec=other\n"
                                                                       "Hidden=true\n");
    EXPECT_EQ(entry.name, "Web Browser");
    EXPECT_EQ(entry.exec, "browser \\x %u");
    EXPECT_FALSE(entry.hidden);
    EXPECT_TRUE(win32::shell::ParseDesktopEntry("[Desktop Entry]\nHidden=true\n").hidden);
}

// A desktop of our own: data and config folders under a temporary directory.
class DesktopRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Saved before the first qputenv, or TearDown would restore the test's own paths.
        m_saved = {Save("XDG_DATA_HOME"), Save("XDG_DATA_DIRS"), Save("XDG_CONFIG_HOME"),
                   Save("XDG_CONFIG_DIRS"), Save("XDG_CURRENT_DESKTOP")};
        qputenv("XDG_DATA_HOME", Path("home").toUtf8());
        qputenv("XDG_DATA_DIRS", Path("system").toUtf8());
        qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
        qputenv("XDG_CONFIG_DIRS", Path("xdg").toUtf8());
        // Unset so that the desktop running the tests cannot bring in settings of its own.
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The MIME database is found through the data folders too.
        QDir().mkpath(Path("system"));
        QFile::link("/usr/share/mime", Path("system/mime"));
        win32::SetRegistryBackend(&m_registry);
    }
    void TearDown() override
    {
        // The backend goes first, since m_registry is destroyed with the fixture and must not stay
        // installed.
        win32::SetRegistryBackend(nullptr);
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
        // Every key opened during the test must be closed by now, which is why Read closes its key
        // before it returns.
        EXPECT_EQ(win32::LiveKeyCount(), 0);
    }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    // Creates the missing parent folders first, as opening a file for writing does not. The
    // assertion leaves only this helper; the calling test goes on, marked as failed.
    void Write(const QString& relative, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Keeps an unset variable (nullopt) apart from one set to an empty string, so that TearDown
    // can restore either.
    std::pair<const char*, std::optional<QByteArray>> Save(const char* name)
    {
        return {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt};
    }

    // Gives the key's default value. nullopt means the key did not open or its value could not be
    // read; an empty string means the key exists with an empty value, as "web.desktop\shell" does.
    std::optional<std::string> Read(const char* path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return std::nullopt;
        char value[260] = {};
        LONG size = sizeof value;
        LONG rc = RegQueryValueA(key, nullptr, value, &size);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? std::optional<std::string>(value) : std::nullopt;
    }

    QTemporaryDir m_dir;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
    win32::shell::DesktopRegistry m_registry{false};
};

TEST_F(DesktopRegistryTest, HtmClassIsTheDefaultHtmlHandlerAndItsCommandItsExecLine)
{
    // The expected answer for ".htm" is found in steps: the config list names gone.desktop, which
    // has no file, then web.desktop, which has one. The mail.desktop entries, an added association
    // and the system list's default, must not win.
    Write("system/applications/web.desktop", "[Desktop Entry]\nName=Web\nExec=/usr/bin/web --new %U\n");
    Write("home/applications/mail.desktop", "[Desktop Entry]\nName=Mail\nExec=mail %u\n");
    // The user's list comes first; an entry that is not installed is passed over.
    Write("config/mimeapps.list", "[Added Associations]\ntext/html=mail.desktop\n"
                                  "[Default Applications]\ntext/html=gone.desktop;web.desktop;\n");
    Write("system/applications/mimeapps.list", "[Default Applications]\ntext/html=mail.desktop\n");

    EXPECT_EQ(Read(".htm"), "web.desktop");
    EXPECT_EQ(Read(".HTML"), "web.desktop");
    EXPECT_EQ(Read("web.desktop"), "Web");
    EXPECT_EQ(Read("web.desktop\\shell"), "");
    EXPECT_EQ(Read("web.desktop\\shell\\open\\command"), "/usr/bin/web --new \"%1\"");
    EXPECT_EQ(Read("WEB.desktop\\Shell\\Open\\Command"), std::nullopt) << "entry ids are file names";
    // The verbs below the entry id ignore case, unlike the id itself.
    EXPECT_EQ(Read("web.desktop\\SHELL\\open\\COMMAND"), "/usr/bin/web --new \"%1\"");
    EXPECT_EQ(Read("web.desktop\\shell\\edit\\command"), std::nullopt);
    EXPECT_EQ(Read("web.desktop\\shell\\open\\command\\more"), std::nullopt);
    EXPECT_EQ(Read("gone.desktop\\shell\\open\\command"), std::nullopt);
    EXPECT_EQ(Read("../web.desktop"), std::nullopt);
    EXPECT_EQ(Read(".nosuchextension"), std::nullopt);
}

TEST_F(DesktopRegistryTest, SystemListAndNestedEntryIdsAreFound)
{
    Write("system/applications/vendor/web.desktop", "[Desktop Entry]\nExec=vweb %u\n");
    // An entry in a subfolder gets its id by joining the path with dashes: vendor/web.desktop is
    // named vendor-web.desktop.
    Write("system/applications/mimeapps.list", "[Default Applications]\ntext/html=vendor-web.desktop\n");
    EXPECT_EQ(Read(".htm"), "vendor-web.desktop");
    EXPECT_EQ(Read("vendor-web.desktop\\shell\\open\\command"), "vweb \"%1\"");
}

TEST_F(DesktopRegistryTest, HiddenEntryOrMissingDefaultsGiveNoKey)
{
    EXPECT_EQ(Read(".htm"), std::nullopt);
    Write("home/applications/web.desktop", "[Desktop Entry]\nExec=web %u\nHidden=true\n");
    Write("config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    EXPECT_EQ(Read(".htm"), std::nullopt);
    EXPECT_EQ(Read("web.desktop\\shell\\open\\command"), std::nullopt);
}

// Where only xdg-mime names the ".htm" class, the answer comes from the event loop instead of a wait
// on the caller's stack, and it is the one the waiting read gives; a list's default comes at once.
TEST_F(DesktopRegistryTest, AClassOnlyXdgMimeNamesComesFromTheEventLoop)
{
    Write("home/applications/web.desktop", "[Desktop Entry]\nExec=web %u\n");
    Write("bin/xdg-mime", "#!/bin/sh\n[ \"$*\" = 'query default text/html' ] && echo web.desktop\n");
    QFile::setPermissions(Path("bin/xdg-mime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // Put in front so that the script is found before an installed xdg-mime.
    qputenv("PATH", Path("bin").toUtf8() + ':' + path);
    win32::shell::DesktopRegistry asking{true};
    win32::SetRegistryBackend(&asking);

    // The outer optional is empty until the callback runs; the inner one is empty if it ran
    // without finding a value.
    std::optional<std::optional<std::string>> answer;
    auto ask = [&answer] {
        answer.reset();
        win32::QueryDefaultValueThen(HKEY_CLASSES_ROOT, ".htm", [&answer](std::optional<std::string> value) {
            EXPECT_FALSE(answer) << "a second answer";
            answer = value;
        });
    };
    ask();
    EXPECT_FALSE(answer) << "answered before xdg-mime ran";
    // The loop ends with the answer or after five seconds, so a lost answer fails the test and
    // does not hang it.
    QDeadlineTimer deadline(5000);
    while (!answer && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(answer, std::optional<std::string>("web.desktop"));
    EXPECT_EQ(Read(".htm"), "web.desktop");

    Write("config/mimeapps.list", "[Default Applications]\ntext/html=web.desktop\n");
    // No events are processed after this call, so the answer has to arrive within it.
    ask();
    EXPECT_EQ(answer, std::optional<std::string>("web.desktop"));

    // PATH is not among the variables TearDown restores. The backend is switched back too, because
    // `asking` is destroyed at the end of this scope, before TearDown runs.
    qputenv("PATH", path);
    win32::SetRegistryBackend(&m_registry);
}

TEST_F(DesktopRegistryTest, OtherRootsAreEmpty)
{
    // The entry is installed, so the open below fails because of its root and not for want of a
    // file.
    Write("system/applications/web.desktop", "[Desktop Entry]\nExec=web %u\n");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "web.desktop", 0, KEY_QUERY_VALUE, &key),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

} // namespace
