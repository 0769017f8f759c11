// The monkey: the main dialog under a seeded stream of random user actions for a bounded time. It
// fails on a crash, a hang (the watchdog aborts with the seed and the last actions) and on any
// window, timer, accelerator table, GDI object, DC, cursor, registry key or module that is still
// alive once the program's windows are gone; a run of 15 minutes or more also fails when the heap
// ends more than a quarter above its size at the first five-minute report. Run longer or replay
// with --seconds=N --seed=N (or ORVANE_MONKEY_SECONDS and ORVANE_MONKEY_SEED); other options are
// refused.

#include "memory_use.h"
#include "modal_answerer.h"
#include "monkey_driver.h"

#include "app/main_dlg.h"
#include "app/res/app_resources.h"

#include "support/ui_testing.h"
#include "win32/cursor.h"
#include "win32/registry.h"
#include "win32/shell.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

namespace t = orvane::testing;

namespace monkey {

namespace {

class RecordingShell : public win32::ShellBackend
{
public:
    int Execute(const win32::ShellRequest& request) override
    {
        ++m_nCalls;
        return request.file.size() % 3 ? 42 : SE_ERR_FNF; // now and then a failure, for the fallbacks
    }
    int m_nCalls = 0;
};

class RecordingProcesses : public win32::ProcessBackend
{
public:
    bool StartDetached(const std::string&, const std::vector<std::string>&, int) override
    {
        ++m_nCalls;
        return m_nCalls % 2 == 0;
    }
    int m_nCalls = 0;
};

struct LiveCounts
{
    win32::UserCounts user;
    win32::GdiCounts gdi;
    int cursors = 0;
    int keys = 0;
    int modules = 0;

    static LiveCounts Now()
    {
        t::FlushDeferredDeletes();
        return {win32::LiveUserCounts(), win32::LiveGdiCounts(), win32::LiveCursorCount(),
                win32::LiveKeyCount(), win32::LiveModuleCount()};
    }
    bool operator==(const LiveCounts& o) const
    {
        return user.windows == o.user.windows && user.timers == o.user.timers &&
               user.accelerators == o.user.accelerators && gdi.objects == o.gdi.objects &&
               gdi.dcs == o.gdi.dcs && cursors == o.cursors && keys == o.keys && modules == o.modules;
    }
    std::string ToString() const
    {
        std::ostringstream s;
        s << "windows " << user.windows << ", timers " << user.timers << ", accelerators "
          << user.accelerators << ", GDI objects " << gdi.objects << ", DCs " << gdi.dcs << ", cursors "
          << cursors << ", keys " << keys << ", modules " << modules;
        return s.str();
    }
};

// The offscreen platform's notes about what it cannot do, and QTest's about points outside a
// window (which the monkey sends on purpose), would drown the log; everything else is kept.
QtMessageHandler g_previousHandler = nullptr;
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith("This plugin does not support") ||
                                 message.contains("occurs outside target window")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

TEST(Monkey, RandomUserActionsLeaveNothingBroken)
{
    const RunOptions options = ReadRunOptions();
    ASSERT_TRUE(options.error.empty()) << "monkey: " << options.error;
    const std::uint64_t seed = options.seed;
    const int seconds = options.seconds;
    std::printf("monkey: seed %llu, %d s (replay: --seed=%llu --seconds=%d)\n",
                static_cast<unsigned long long>(seed), seconds, static_cast<unsigned long long>(seed),
                seconds);
    std::fflush(stdout);

    g_previousHandler = qInstallMessageHandler(QuietOffscreenNotes);
    RegisterAppResources();
    AfxWinInit();
    RecordingShell shell;
    RecordingProcesses processes;
    win32::SetShellBackend(&shell);
    win32::SetProcessBackend(&processes);

    ActionLog log(seed);
    log.Progress();
    Watchdog watchdog(log, 20000);
    ModalAnswerer answerer(log, seed);
    Monkey monkey(log, seed);

    const QPalette scheme = QApplication::palette();
    ASSERT_TRUE(monkey.Start()) << log.Dump();
    monkey.WarmUp();
    monkey.Stop();
    const LiveCounts before = LiveCounts::Now();
    LiveCounts expected = before;
    std::printf("monkey: at the start, %s\n", MemoryUse::Now().ToString().c_str());
    std::fflush(stdout);
    ASSERT_TRUE(monkey.Start()) << log.Dump();

    constexpr qint64 kReportEveryMs = 300000;
    qint64 nextReportMs = kReportEveryMs;
    // The heap at the first report: the caches have filled by then, and a long run that grows
    // well beyond it retains something without bound.
    std::optional<MemoryUse> warm;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        monkey.Act();
        log.Progress();
        if (clock.elapsed() >= nextReportMs) {
            const MemoryUse use = MemoryUse::Now();
            if (!warm)
                warm = use;
            std::printf("monkey: after %lld s, %s\n", static_cast<long long>(nextReportMs / 1000),
                        use.ToString().c_str());
            std::fflush(stdout);
            nextReportMs += kReportEveryMs;
        }
        if (monkey.Ended()) {
            log.Record("restart", "");
            monkey.Stop();
            // Each new leak is told once, with the actions just before it.
            const LiveCounts now = LiveCounts::Now();
            EXPECT_TRUE(now == expected) << "left alive after the dialog ended: " << now.ToString()
                                         << "; before: " << expected.ToString() << "\n"
                                         << log.Dump();
            expected = now;
            ASSERT_TRUE(monkey.Start()) << log.Dump();
        }
    }
    monkey.Stop();
    QApplication::setPalette(scheme);
    const LiveCounts after = LiveCounts::Now();
    const MemoryUse end = MemoryUse::Now();
    std::printf("monkey: at the end, %s\n", end.ToString().c_str());
    // Only a long run tells growth from caches filling; the bound leaves room for their churn.
    constexpr int kLongRunSeconds = 900;
    if (warm && seconds >= kLongRunSeconds) {
        EXPECT_LE(end.heapInUse, warm->heapInUse + warm->heapInUse / 4)
            << "the heap grew from " << warm->ToString() << " after the first " << kReportEveryMs / 1000
            << " s to " << end.ToString() << " at the end";
    }
    EXPECT_TRUE(after == before) << "left alive after the last dialog: " << after.ToString()
                                 << "; before: " << before.ToString() << "\n"
                                 << log.Dump();

    std::printf("monkey: seed %llu, %d starts of the dialog, %d shell and %d process requests; actions:\n",
                static_cast<unsigned long long>(seed), monkey.Starts(), shell.m_nCalls, processes.m_nCalls);
    for (const auto& [kind, count] : log.Counts())
        std::printf("  %-20s %d\n", kind.c_str(), count);
    std::fflush(stdout);
    win32::SetShellBackend(nullptr);
    win32::SetProcessBackend(nullptr);
    qInstallMessageHandler(g_previousHandler);
}

// Regression: on a desktop with a window manager a drag of selected text started Qt's
// drag-and-drop loop, which waits for the real button to go up; nothing ended it and the monkey
// hung. The answerer lets go of it.
TEST(Monkey, ADragOfSelectedTextIsLetGo)
{
    ActionLog log(1);
    Watchdog watchdog(log, 20000);
    ModalAnswerer answerer(log, 1);
    QPlainTextEdit edit;
    edit.setPlainText("some selected text to drag somewhere else");
    edit.selectAll();
    edit.resize(400, 100);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QWindow* win = edit.windowHandle();
    const QPoint from = edit.viewport()->mapTo(&edit, edit.cursorRect(edit.textCursor()).center() - QPoint(40, 0));
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, from);
    for (int dx = 5; dx <= 60; dx += 5) {
        log.Progress();
        QTest::mouseMove(win, from + QPoint(dx, 30));
    }
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 30));
    const auto counts = log.Counts();
    if (!counts.count("drag-drop") && !counts.count("drag-cancel"))
        std::printf("monkey: no drag started on this platform\n");
}

} // namespace monkey
