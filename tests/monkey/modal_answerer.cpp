// The monkey's answers to modal loops.

#include "modal_answerer.h"

#include "support/ui_testing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

namespace t = orvane::testing;

namespace monkey {

namespace {

// A modal older than this many ticks is closed by force; twice as old, ended by its handle.
constexpr int kForceTicks = 150;
// A drag is let go of after this many ticks, and again each time as many pass.
constexpr int kDragTicks = 5;

// Escape and Return are missing because they close a dialog; PlayInDialog sends them when it is
// time to close. Space can still press the button that has the focus.
const Qt::Key kDialogKeys[] = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Left,
                               Qt::Key_Right, Qt::Key_Up,      Qt::Key_Down,  Qt::Key_Home,
                               Qt::Key_F6,    Qt::Key_F7,      Qt::Key_A,     Qt::Key_F1};

// Does nothing for a widget without a window of its own, since the key is sent to a QWindow.
void KeyTo(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (w && w->windowHandle())
        QTest::keyClick(w->windowHandle(), key, mods);
}

// The window in the layer's innermost modal loop: a dialog, a message box or the colour dialog.
// They disable their owner only, so Qt does not know them as modal.
QWidget* LayerModal()
{
    return static_cast<QWidget*>(win32::InnermostModalWidget());
}

// Qt's drag object lives, as a child of the widget the drag started from, while its loop runs.
QDrag* DragInProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* drag = w->findChild<QDrag*>())
            return drag;
    return nullptr;
}

} // namespace

// The seed is mixed with a constant, so the stream differs from that of a generator given the
// plain seed. Ticks begin as soon as an event loop runs, a modal one included.
ModalAnswerer::ModalAnswerer(ActionLog& log, std::uint64_t seed)
    : m_log(log), m_rng(seed ^ 0x9E3779B97F4A7C15ull)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    // At 10 ms a tick, 150 ticks are about 1.5 seconds.
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::Tick()
{
    if (AnswerDrag())
        return;
    QWidget* modal = QApplication::activePopupWidget();
    if (!qobject_cast<QMenu*>(modal))
        modal = QApplication::activeModalWidget();
    if (!modal)
        modal = LayerModal();
    if (!modal || !modal->isVisible()) {
        m_current = nullptr;
        return;
    }
    if (modal != m_current) {
        m_current = modal;
        m_nAge = 0;
        m_nPatience = Uniform(m_rng, 1, 40);
    }
    ++m_nAge;
    // One step at a time, from a fresh single-shot timer: a step may open a modal loop of its own.
    QPointer<QWidget> target = modal;
    QTimer::singleShot(0, qApp, [this, target] {
        if (target && target->isVisible())
            Answer(target);
    });
}

// Tests age before type: up to 150 ticks the modal gets its ordinary answer, from 151 to 300 it is
// asked to cancel, and from 301 it is ended. Menus, message boxes and colour dialogs come before
// the general dialog case.
void ModalAnswerer::Answer(QWidget* modal)
{
    if (m_nAge > 2 * kForceTicks) {
        m_log.Record("modal-force-end", modal->metaObject()->className());
        // EndDialog ends the dialog without asking its procedure, which may have ignored the
        // IDCANCEL of the stage before.
        if (HWND h = win32::WindowOfWidget(modal))
            ::EndDialog(h, IDCANCEL);
        else
            modal->close();
        m_log.Progress();
        return;
    }
    if (m_nAge > kForceTicks) {
        m_log.Record("modal-force-close", modal->metaObject()->className());
        // Posted rather than sent, so the command runs from the dialog's own loop after this
        // function has returned.
        if (HWND h = win32::WindowOfWidget(modal))
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        else
            modal->close();
        m_log.Progress();
        return;
    }
    if (qobject_cast<QMenu*>(modal)) {
        AnswerMenu(modal);
        return;
    }
    const bool bClose = m_nAge >= m_nPatience;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (!bClose)
            return;
        const QList<QAbstractButton*> buttons = box->buttons();
        // Logged before the click, so that the entry exists even if the click does not return.
        m_log.Record("messagebox-close", box->text().left(40).simplified().toStdString());
        if (!buttons.isEmpty())
            buttons[Uniform(m_rng, 0, int(buttons.size()) - 1)]->click();
        else
            box->reject();
        m_log.Progress();
        return;
    }
    if (auto* colors = qobject_cast<QColorDialog*>(modal)) {
        if (!bClose)
            return;
        // The custom colours belong to QColorDialog as a whole, so this change remains even if the
        // dialog is then cancelled.
        if (Chance(m_rng, 0.3))
            QColorDialog::setCustomColor(Uniform(m_rng, 0, 15), QColor::fromRgb(Uniform(m_rng, 0, 0xFFFFFF)));
        if (Chance(m_rng, 0.6)) {
            // Black and white now and then, so that equal text and background colours come up.
            const QColor color = Chance(m_rng, 0.3) ? QColor(Chance(m_rng, 0.5) ? Qt::black : Qt::white)
                                                    : QColor::fromRgb(Uniform(m_rng, 0, 0xFFFFFF));
            m_log.Record("colordialog-accept", color.name().toStdString());
            colors->setCurrentColor(color);
            colors->accept();
        } else {
            m_log.Record("colordialog-cancel", "");
            colors->reject();
        }
        m_log.Progress();
        return;
    }
    if (win32::WindowOfWidget(modal)) {
        PlayInDialog(modal, bClose);
        return;
    }
    if (bClose) {
        m_log.Record("modal-close-other", modal->metaObject()->className());
        modal->close();
        m_log.Progress();
    }
}

// Closing is tried in one of four ways. If the one picked leaves the dialog open, its age is still
// past the patience, so a later tick tries again until force takes over.
void ModalAnswerer::PlayInDialog(QWidget* dialog, bool bClose)
{
    HWND h = win32::WindowOfWidget(dialog);
    if (bClose) {
        switch (Uniform(m_rng, 0, 3)) {
        case 0:
            m_log.Record("dialog-close", "Esc");
            KeyTo(dialog, Qt::Key_Escape);
            break;
        case 1:
            m_log.Record("dialog-close", "Enter");
            KeyTo(dialog, Qt::Key_Return);
            break;
        case 2:
            m_log.Record("dialog-close", "IDOK");
            ::SendMessageA(h, WM_COMMAND, IDOK, 0);
            break;
        default:
            m_log.Record("dialog-close", "system menu Close");
            ::SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        }
        m_log.Progress();
        return;
    }
    if (Chance(m_rng, 0.5)) // most ticks only let the dialog run
        return;
    QList<QWidget*> parts = dialog->findChildren<QWidget*>();
    // With the dialog itself in the list it cannot be empty, so the index range is valid.
    parts.prepend(dialog);
    QWidget* part = parts[Uniform(m_rng, 0, int(parts.size()) - 1)];
    QWindow* win = dialog->windowHandle();
    if (!win || !part->isVisible())
        return;
    // The offset of up to 3 pixels each way can fall outside a very small part.
    const QPoint at =
        part->mapTo(dialog, part->rect().center()) + QPoint(Uniform(m_rng, -3, 3), Uniform(m_rng, -3, 3));
    switch (Uniform(m_rng, 0, 3)) {
    case 0:
        m_log.Record("dialog-move", part->metaObject()->className());
        QCursor::setPos(dialog->mapToGlobal(at));
        QTest::mouseMove(win, at);
        break;
    case 1:
        // A click on a link or a button; the About box's mail link goes to the recording shell.
        m_log.Record("dialog-click", part->metaObject()->className());
        QCursor::setPos(dialog->mapToGlobal(at));
        QTest::mouseMove(win, at);
        QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, at);
        break;
    case 2: {
        const Qt::Key key = kDialogKeys[Uniform(m_rng, 0, int(std::size(kDialogKeys)) - 1)];
        m_log.Record("dialog-key", QKeySequence(key).toString().toStdString());
        KeyTo(dialog, key);
        break;
    }
    default:
        m_log.Record("dialog-rightclick", "");
        QTest::mouseClick(win, Qt::RightButton, Qt::NoModifier, at);
        break;
    }
    m_log.Progress();
}

bool ModalAnswerer::AnswerDrag()
{
    QDrag* drag = DragInProgress();
    if (!drag) {
        m_drag = nullptr;
        return false;
    }
    if (drag != m_drag) {
        m_drag = drag;
        m_nDragAge = 0;
    }
    if (++m_nDragAge % kDragTicks != 0)
        return true;
    // Let go where the cursor is (a drop, perhaps into the text it came from), or now and then,
    // and whenever letting go did not end it, press Esc.
    // Only the first try counts as progress: a drag that nothing ends is a hang for the watchdog.
    const bool bFirst = m_nDragAge == kDragTicks;
    const bool bCancel = !bFirst || Chance(m_rng, 0.3);
    QTimer::singleShot(0, qApp, [this, bCancel, bFirst] {
        auto* source = m_drag ? qobject_cast<QWidget*>(m_drag->source()) : nullptr;
        QWindow* win = source && source->window() ? source->window()->windowHandle() : nullptr;
        if (!win)
            return;
        m_log.Record(bCancel ? "drag-cancel" : "drag-drop", source->metaObject()->className());
        if (bCancel)
            QTest::keyClick(win, Qt::Key_Escape);
        else
            QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, win->mapFromGlobal(QCursor::pos()));
        if (bFirst)
            m_log.Progress();
    });
    return true;
}

void ModalAnswerer::AnswerMenu(QWidget* widget)
{
    auto* menu = static_cast<QMenu*>(widget);
    // A menu is not played with; it just stays open until its patience is over.
    if (m_nAge < m_nPatience)
        return;
    // Separators and disabled or hidden items cannot be chosen, so picking one would do nothing.
    QList<QAction*> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isEnabled() && a->isVisible())
            items.push_back(a);
    if (!items.isEmpty() && Chance(m_rng, 0.6)) {
        QAction* a = items[Uniform(m_rng, 0, int(items.size()) - 1)];
        m_log.Record("menu-pick", a->text().toStdString());
        // As a click on the item does: the menu closes, then the item's command runs.
        menu->setActiveAction(a);
        KeyTo(menu, Qt::Key_Return);
    } else {
        m_log.Record("menu-close", "Esc");
        KeyTo(menu, Qt::Key_Escape);
    }
    m_log.Progress();
}

} // namespace monkey
