#pragma once

// Answers what runs a modal loop of its own while the monkey's action waits for it: message boxes,
// the colour dialog, the layer's modal dialogs (the About box) and the system menu. Each tick it
// looks at the topmost one; for a while it plays with it (keys, clicks, moves on its controls),
// then closes it the way a user would; one that stays open too long is closed by force. A drag of
// selected text runs Qt's drag-and-drop loop, which only the button going up (or Esc) ends: the
// answerer lets go after a moment, as a user would. Its work
// runs from single-shot timers, never inside its own tick: a modal loop that work opens keeps
// receiving ticks.

#include "monkey.h"

#include <QDrag>
#include <QPointer>
#include <QTimer>

namespace monkey {

class ModalAnswerer
{
public:
    ModalAnswerer(ActionLog& log, std::uint64_t seed);
    ~ModalAnswerer();

private:
    void Tick();
    void Answer(QWidget* modal);
    void PlayInDialog(QWidget* dialog, bool bClose);
    void AnswerMenu(QWidget* menu);
    bool AnswerDrag();

    ActionLog& m_log;
    std::mt19937_64 m_rng;
    QTimer m_timer;
    QPointer<QWidget> m_current; // the modal being answered
    int m_nAge = 0;              // ticks it has been open
    int m_nPatience = 0;         // ticks before it is closed the ordinary way
    QPointer<QDrag> m_drag;      // the drag in progress
    int m_nDragAge = 0;
};

} // namespace monkey
