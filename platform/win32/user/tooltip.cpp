// The tooltip control: a hidden window that keeps its tools and shows Qt's tooltip once the relayed
// mouse has rested on a tool.

#include "dispatch_scope.h"
#include "window_record.h"

#include "win32/commctrl.h"
#include "win32/cursor.h"
#include "win32/gdi.h"

#include <QTimer>
#include <QToolTip>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace win32::user {

namespace {

// A control's own copy of what TTM_ADDTOOLA passed in. The text is copied into a string, so the
// sender may reuse its buffer once the message returns.
struct Tool
{
    UINT flags;
    HWND hwnd;
    // Holds a window handle instead of a plain id when flags has TTF_IDISHWND.
    UINT_PTR id;
    // In client coordinates of hwnd, as HitTool compares it with the message's point unconverted.
    // Ignored for TTF_IDISHWND tools.
    RECT rect;
    std::string text;
};

struct ToolTip
{
    bool active = true;
    int initialDelay = 500;
    std::vector<Tool> tools;
    int hot = -1; // the tool under the mouse
    bool shown = false;
    QPoint lastPos;
    std::unique_ptr<QTimer> timer;
    // While a tool is hot: looks for the mouse leaving it, which no relayed message tells (the
    // tool's window gets no move once the mouse is elsewhere).
    std::unique_ptr<QTimer> leaveWatch;
    QPoint cursorAtRelay; // where the mouse was at the last relayed move
};

std::map<HWND, std::unique_ptr<ToolTip>>& Tips()
{
    static std::map<HWND, std::unique_ptr<ToolTip>> tips;
    return tips;
}

// Null before WM_CREATE and once WM_NCDESTROY has erased the entry.
ToolTip* TipOf(HWND hwnd)
{
    auto it = Tips().find(hwnd);
    return it == Tips().end() ? nullptr : it->second.get();
}

int FindTool(const ToolTip& t, HWND hwnd, UINT_PTR id)
{
    for (size_t i = 0; i < t.tools.size(); ++i)
        if (t.tools[i].hwnd == hwnd && t.tools[i].id == id)
            return int(i);
    return -1;
}

// Leaves hot alone: after TTM_POP, further moves on the same tool do not start the delay again. A
// caller that wants the tool to count as newly entered sets hot to -1 itself.
void Hide(ToolTip& t)
{
    if (t.timer)
        t.timer->stop();
    if (t.shown)
        QToolTip::hideText();
    t.shown = false;
}

void Show(ToolTip& t)
{
    // The tools or the active state may have changed while the delay ran, so everything is checked
    // again here.
    if (t.hot < 0 || t.hot >= int(t.tools.size()) || !t.active)
        return;
    const Tool& tool = t.tools[size_t(t.hot)];
    HWND owner = (tool.flags & TTF_IDISHWND) ? HWND(tool.id) : tool.hwnd;
    Window* w = Find(owner);
    if (tool.text.empty() || !w || !w->widget)
        return;
    // Set 20 pixels below the mouse: a last position of (300, 200) gives (300, 220).
    QToolTip::showText(t.lastPos + QPoint(0, 20), FromAnsi(tool.text), w->widget);
    t.shown = true;
}

// The tool the relayed mouse message is over, or -1.
int HitTool(const ToolTip& t, const MSG& m)
{
    POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
    // The first match in the order of adding wins where tools overlap.
    for (size_t i = 0; i < t.tools.size(); ++i) {
        const Tool& tool = t.tools[i];
        if (tool.flags & TTF_IDISHWND) {
            if (HWND(tool.id) == m.hwnd)
                return int(i);
        } else if (tool.hwnd == m.hwnd && PtInRect(&tool.rect, pt)) {
            // PtInRect leaves out the right and bottom edges: a rectangle from 0 to 20 is hit at
            // 19 but not at 20.
            return int(i);
        }
    }
    return -1;
}

QPoint CursorNow()
{
    POINT pt{};
    GetCursorPos(&pt);
    return QPoint(pt.x, pt.y);
}

// Whether the mouse is still over the hot tool: it is while it has not moved since the last relayed
// move over it, or when it is inside the tool's rectangle on the screen.
bool MouseOnHotTool(const ToolTip& t)
{
    if (t.hot < 0 || t.hot >= int(t.tools.size()))
        return false;
    const QPoint now = CursorNow();
    if (now == t.cursorAtRelay)
        return true;
    const Tool& tool = t.tools[size_t(t.hot)];
    RECT rc{};
    if (tool.flags & TTF_IDISHWND) {
        if (!GetWindowRect(HWND(tool.id), &rc))
            return false;
    } else {
        if (!IsWindow(tool.hwnd))
            return false;
        rc = tool.rect;
        MapWindowPoints(tool.hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    }
    return PtInRect(&rc, POINT{now.x(), now.y()});
}

void WatchForLeave(HWND hwnd, ToolTip& t)
{
    if (!t.leaveWatch) {
        t.leaveWatch = std::make_unique<QTimer>();
        t.leaveWatch->setTimerType(Qt::PreciseTimer);
        QObject::connect(t.leaveWatch.get(), &QTimer::timeout, [hwnd] {
            DispatchScope scope;
            ToolTip* tip = TipOf(hwnd);
            if (!tip || MouseOnHotTool(*tip))
                return;
            Hide(*tip);
            tip->hot = -1;
            tip->leaveWatch->stop();
        });
    }
    t.leaveWatch->start(100);
}

void Relay(HWND hwnd, ToolTip& t, const MSG& m)
{
    switch (m.message) {
    case WM_MOUSEMOVE: {
        int hit = HitTool(t, m);
        POINT pt{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
        ClientToScreen(m.hwnd, &pt);
        t.lastPos = QPoint(pt.x, pt.y);
        t.cursorAtRelay = CursorNow();
        if (hit == t.hot)
            return;
        Hide(t);
        t.hot = hit;
        if (hit < 0 || !t.active)
            return;
        WatchForLeave(hwnd, t);
        if (!t.timer) {
            t.timer = std::make_unique<QTimer>();
            t.timer->setSingleShot(true);
            t.timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(t.timer.get(), &QTimer::timeout, [hwnd] {
                DispatchScope scope;
                if (ToolTip* tip = TipOf(hwnd))
                    Show(*tip);
            });
        }
        t.timer->start(t.initialDelay);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSELEAVE:
        Hide(t);
        t.hot = -1;
        return;
    default:
        return;
    }
}

LRESULT ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        Tips()[hwnd] = std::make_unique<ToolTip>();
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        if (ToolTip* t = TipOf(hwnd))
            Hide(*t);
        auto it = Tips().find(hwnd);
        if (it != Tips().end()) {
            // The timers may be the ones calling us: let Qt delete them later.
            if (it->second->timer)
                it->second->timer.release()->deleteLater();
            if (it->second->leaveWatch)
                it->second->leaveWatch.release()->deleteLater();
            Tips().erase(it);
        }
        return 0;
    }
    ToolTip* t = TipOf(hwnd);
    if (!t)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    auto* ti = reinterpret_cast<const TOOLINFOA*>(lParam);
    switch (msg) {
    case TTM_ACTIVATE:
        t->active = wParam != 0;
        if (!t->active)
            Hide(*t);
        return 0;
    case TTM_SETDELAYTIME:
        if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
            t->initialDelay = LOWORD(lParam) == 0xFFFF ? 500 : int(std::int16_t(LOWORD(lParam)));
        return 0;
    case TTM_ADDTOOLA: {
        if (!ti)
            return FALSE;
        // Tools sharing window and id all stay: a popup may give every cell id 1 and tell them
        // apart by rectangle. Lookups by id act on the first.
        t->tools.push_back(Tool{ti->uFlags, ti->hwnd, ti->uId, ti->rect, ti->lpszText ? ti->lpszText : ""});
        return TRUE;
    }
    case TTM_DELTOOLA: {
        int i = ti ? FindTool(*t, ti->hwnd, ti->uId) : -1;
        if (i >= 0) {
            if (i == t->hot) {
                Hide(*t);
                t->hot = -1;
            } else if (i < t->hot) {
                --t->hot;
            }
            t->tools.erase(t->tools.begin() + i);
        }
        return 0;
    }
    case TTM_NEWTOOLRECTA: {
        int i = ti ? FindTool(*t, ti->hwnd, ti->uId) : -1;
        if (i >= 0)
            t->tools[size_t(i)].rect = ti->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTA: {
        int i = ti ? FindTool(*t, ti->hwnd, ti->uId) : -1;
        if (i >= 0) {
            t->tools[size_t(i)].text = ti->lpszText ? ti->lpszText : "";
            if (t->shown && i == t->hot)
                Show(*t);
        }
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return LRESULT(t->tools.size());
    case TTM_RELAYEVENT:
        if (auto* m = reinterpret_cast<const MSG*>(lParam))
            Relay(hwnd, *t, *m);
        return 0;
    case TTM_POP:
        Hide(*t);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

} // namespace win32::user

void win32::RegisterToolTipClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = user::ToolTipProc;
    wc.lpszClassName = TOOLTIPS_CLASSA;
    RegisterClassA(&wc);
}
