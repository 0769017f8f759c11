// Message boxes and beeps.

#include "window_record.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    using namespace win32::user;
    QWidget* parent = nullptr;
    if (Window* w = Find(GetAncestorTopLevel(owner)))
        parent = w->widget;
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("win32_message_box"));
    box.setWindowTitle(FromAnsi(caption ? caption : "Error"));
    box.setText(FromAnsi(text ? text : ""));
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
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
    int answer = box.exec();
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
