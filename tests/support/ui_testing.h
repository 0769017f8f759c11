#pragma once

// Helpers for tests that drive real windows under Qt's offscreen platform: input goes through the
// QWindow (as the platform delivers it, honouring mouse transparency and modality), the virtual
// cursor moves with QCursor::setPos, and message boxes and the colour dialog, which run their own
// modal loops, are answered from a timer. Tests link Qt6::Test.

#include "win32/user.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

namespace orvane::testing {

inline QWidget* Widget(HWND hwnd)
{
    return static_cast<QWidget*>(win32::WidgetOfWindow(hwnd));
}

inline QWindow* WindowOf(HWND hwnd)
{
    QWidget* w = Widget(hwnd);
    return w && w->window() ? w->window()->windowHandle() : nullptr;
}

// A point of `hwnd`'s client area in its top-level window's coordinates.
inline QPoint InTopLevel(HWND hwnd, QPoint client)
{
    QWidget* w = Widget(hwnd);
    if (!w)
        return client;
    // Through the screen, so a child's non-client border counts.
    POINT pt{client.x(), client.y()};
    ClientToScreen(hwnd, &pt);
    return w->window()->mapFromGlobal(QPoint(pt.x, pt.y));
}

inline QPoint CenterOf(HWND hwnd)
{
    QWidget* w = Widget(hwnd);
    return w ? w->rect().center() : QPoint();
}

// Clicks the control with this id in the dialog, at its centre.
inline void ClickControl(HWND dialog, int id, Qt::MouseButton button = Qt::LeftButton)
{
    HWND ctl = GetDlgItem(dialog, id);
    if (QWindow* win = WindowOf(ctl))
        QTest::mouseClick(win, button, Qt::NoModifier, InTopLevel(ctl, CenterOf(ctl)));
}

inline void Click(HWND hwnd, QPoint client, Qt::MouseButton button = Qt::LeftButton)
{
    if (QWindow* win = WindowOf(hwnd))
        QTest::mouseClick(win, button, Qt::NoModifier, InTopLevel(hwnd, client));
}

inline void Press(HWND hwnd, QPoint client, Qt::MouseButton button = Qt::LeftButton)
{
    if (QWindow* win = WindowOf(hwnd))
        QTest::mousePress(win, button, Qt::NoModifier, InTopLevel(hwnd, client));
}

inline void Release(HWND hwnd, QPoint client, Qt::MouseButton button = Qt::LeftButton)
{
    if (QWindow* win = WindowOf(hwnd))
        QTest::mouseRelease(win, button, Qt::NoModifier, InTopLevel(hwnd, client));
}

// A mouse move delivered to the top-level window of `hwnd` at a point of `hwnd`'s client area; the
// point may lie outside every window (what a capturing window receives).
inline void MoveInWindow(HWND hwnd, QPoint client)
{
    if (QWindow* win = WindowOf(hwnd))
        QTest::mouseMove(win, InTopLevel(hwnd, client));
}

// Moves the virtual cursor to a point of `hwnd`'s client area (with the enter event Qt sends).
inline void MoveCursorTo(HWND hwnd, QPoint client)
{
    if (QWidget* w = Widget(hwnd))
        QCursor::setPos(w->mapToGlobal(client));
}

// A key press and release to the focus widget of the window of `hwnd`.
inline void SendKey(HWND hwnd, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWindow* win = WindowOf(hwnd))
        QTest::keyClick(win, key, mods);
}

// A key press and release as X11 and Wayland deliver them from a keyboard layout: the Qt key and
// text of the character the layout makes, and the key's place (the native scan code, an evdev code
// + 8), to the focus widget of the window of `hwnd`.
inline void SendNativeKey(HWND hwnd, int key, Qt::KeyboardModifiers mods, quint32 scanCode, const QString& text)
{
    QWindow* win = WindowOf(hwnd);
    if (!win)
        return;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, mods, scanCode, 0, 0, text);
        QCoreApplication::sendEvent(win, &e);
    }
}

inline void TypeText(HWND hwnd, const QString& text)
{
    if (QWindow* win = WindowOf(hwnd))
        for (QChar c : text)
            QTest::keyClick(win, c.toLatin1());
}

// The visible message box of the layer (MessageBoxA, AfxMessageBox), or nullptr.
inline QMessageBox* OpenMessageBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Keeps looking for a message box from a timer (the box runs its own modal loop), then records its
// caption and text and presses `button`. Answers the record, filled once the box was closed.
struct MessageBoxSeen
{
    bool seen = false;
    QString caption;
    QString text;
};
inline std::shared_ptr<MessageBoxSeen>
CloseNextMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [seen, timer, button] {
        QMessageBox* box = OpenMessageBox();
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        seen->seen = true;
        seen->caption = box->windowTitle();
        seen->text = box->text();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
    timer->start();
    return seen;
}

// The same for the colour dialog: chooses `color` and accepts (or cancels when `color` is invalid).
inline std::shared_ptr<bool> AnswerNextColorDialog(QColor color,
                                                   std::function<void(QColorDialog*)> inspect = {})
{
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [seen, timer, color, inspect] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<QColorDialog*>(w);
            if (!dlg || !dlg->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            *seen = true;
            if (inspect)
                inspect(dlg);
            if (color.isValid()) {
                dlg->setCurrentColor(color);
                dlg->accept();
            } else {
                dlg->reject();
            }
            return;
        }
    });
    timer->start();
    return seen;
}

// The visible system menu of a dialog (opened with Alt+Space or a right click), or nullptr.
inline QMenu* OpenSystemMenu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible() && m->objectName() == "win32_system_menu")
            return m;
    return nullptr;
}

// Runs `step` from the event loop as soon as it is entered (for code that is inside a modal loop).
inline void Soon(std::function<void()> step, int ms = 0)
{
    QTimer::singleShot(ms, qApp, std::move(step));
}

// Runs the event loop until `done` answers true or `timeoutMs` have passed; answers `done()`.
// (Qt's QTRY_ macros report to QTest, not to GoogleTest: use this in GoogleTest tests.)
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// Deletes what windows left to delete later (tests check for leaks after this).
inline void FlushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace orvane::testing
