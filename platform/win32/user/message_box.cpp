// Message boxes and beeps.

#include "message_box_icon.h"
#include "modal_scope.h"
#include "window_record.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Centred on its owner's window rectangle (on the screen without one) and kept inside the work
// area, as Win32 places a message box. Qt sizes the box only as it is shown, so the place is
// taken then, before the window is mapped.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    // The icon, drawn for the device pixels of the screen the box shows on once it shows.
    void SetIcon(QMessageBox::Icon icon)
    {
        setIcon(icon);
        m_drawnIcon = icon;
    }

protected:
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);
        if (m_drawnIcon != NoIcon)
            if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                label->setPixmap(win32::user::MessageBoxIcon(*this, m_drawnIcon));
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        QRect area = owner && owner->isVisible() ? owner->frameGeometry() : work;
        // Our own frame is taken to be as thick as the owner's: ours is not known before mapping.
        QMargins frame;
        if (owner)
            frame = QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                             owner->geometry().top() - owner->frameGeometry().top(),
                             owner->frameGeometry().right() - owner->geometry().right(),
                             owner->frameGeometry().bottom() - owner->geometry().bottom());
        QRect outer(QPoint(0, 0), size().grownBy(frame));
        outer.moveCenter(area.center());
        outer.moveLeft(std::max(work.left(), std::min(outer.left(), work.right() + 1 - outer.width())));
        outer.moveTop(std::max(work.top(), std::min(outer.top(), work.bottom() + 1 - outer.height())));
        // A window's position is its frame's.
        move(outer.topLeft());
    }

private:
    QMessageBox::Icon m_drawnIcon = NoIcon;
};

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    using namespace win32::user;
    QWidget* parent = nullptr;
    HWND top = GetAncestorTopLevel(owner);
    if (Window* w = Find(top))
        parent = w->widget;
    CentredMessageBox box(parent);
    box.setObjectName(QStringLiteral("win32_message_box"));
    box.setWindowTitle(FromAnsi(caption ? caption : "Error"));
    box.setText(FromAnsi(text ? text : ""));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.SetIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.SetIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.SetIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.SetIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice
    {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNOCANCEL:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    box.setDefaultButton(choices.front().button);
    if (choices.size() == 1 || (type & MB_TYPEMASK) != MB_YESNO)
        box.setEscapeButton(choices.back().button);
    int answer = 0;
    {
        ModalScope modal(&box, parent ? top : nullptr);
        RunQtDialog(&box);
        answer = box.result();
    }
    for (const Choice& c : choices)
        if (answer == c.button)
            return c.id;
    // Closed without a button: the cancel answer where there is one, as Esc gives.
    return choices.back().id == IDNO ? IDNO : choices.back().id;
}

namespace {
win32::BeepSink g_beepSink = nullptr;
} // namespace

win32::BeepSink win32::SetBeepSink(BeepSink sink)
{
    BeepSink previous = g_beepSink;
    g_beepSink = sink;
    return previous;
}

BOOL MessageBeep(UINT type)
{
    if (g_beepSink)
        g_beepSink(type);
    else
        QApplication::beep();
    return TRUE;
}
