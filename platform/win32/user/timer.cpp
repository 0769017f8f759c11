// Timers: one precise QTimer per (window, id), delivering WM_TIMER or calling the timer procedure.

#include "dispatch_scope.h"
#include "window_record.h"

#include <QCursor>
#include <QDateTime>
#include <QTimer>

#include <map>

namespace win32::user {

namespace {

struct TimerKey
{
    HWND hwnd;
    UINT_PTR id;
    bool operator<(const TimerKey& o) const { return hwnd != o.hwnd ? hwnd < o.hwnd : id < o.id; }
};

std::map<TimerKey, QTimer*>& Timers()
{
    static std::map<TimerKey, QTimer*> timers;
    return timers;
}

void Stop(QTimer* t)
{
    // The timer may be running its own callback right now: never delete it here.
    t->stop();
    t->disconnect();
    t->deleteLater();
}

} // namespace

void KillTimersOf(HWND hwnd)
{
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->first.hwnd == hwnd) {
            Stop(it->second);
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

int LiveTimers()
{
    return int(Timers().size());
}

} // namespace win32::user

using namespace win32::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (hwnd && !Find(hwnd))
        return 0;
    static UINT_PTR nextFree = 1;
    if (!hwnd) {
        // A thread timer gets an id of its own choosing.
        while (Timers().count(TimerKey{nullptr, nextFree}))
            ++nextFree;
        id = nextFree++;
    }
    TimerKey key{hwnd, id};
    auto& timers = Timers();
    if (auto it = timers.find(key); it != timers.end()) {
        Stop(it->second);
        timers.erase(it);
    }
    auto* t = new QTimer;
    t->setTimerType(Qt::PreciseTimer);
    t->setInterval(int(std::max<UINT>(elapse, 10)));
    QObject::connect(t, &QTimer::timeout, [key, proc] {
        DispatchScope scope;
        if (key.hwnd && !Find(key.hwnd))
            return;
        DWORD now = DWORD(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF);
        // A timer message carries the cursor position of its moment, as posted messages do, so a
        // poll that asks GetMessagePos sees the cursor even after it has left every window.
        QPoint cursor = QCursor::pos();
        SetMessagePos(cursor);
        if (proc) {
            proc(key.hwnd, WM_TIMER, key.id, now);
            return;
        }
        MSG m{key.hwnd, WM_TIMER, key.id, 0, now, {LONG(cursor.x()), LONG(cursor.y())}};
        if (!win32::OfferMessage(&m))
            SendMessageA(key.hwnd, WM_TIMER, key.id, 0);
    });
    timers[key] = t;
    t->start();
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& timers = Timers();
    auto it = timers.find(TimerKey{hwnd, id});
    if (it == timers.end())
        return FALSE;
    Stop(it->second);
    timers.erase(it);
    return TRUE;
}
