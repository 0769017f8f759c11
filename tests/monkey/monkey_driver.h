#pragma once

// The monkey's hands: starts and stops the real main dialog and runs one random user action at a
// time on it, on its palette and on its other windows, from a seeded stream. Modal loops that an
// action opens are answered by a ModalAnswerer, which must exist while actions run.

#include "monkey.h"

#include "app/main_dlg.h"

#include <QPoint>

#include <memory>
#include <string>

namespace monkey {

class Monkey
{
public:
    Monkey(ActionLog& log, std::uint64_t seed) : m_log(log), m_rng(seed) {}
    ~Monkey() { Stop(); }

    bool Start();
    void Stop();
    // The dialog ended (Enter, Esc, IDOK, IDCANCEL, Close): true when it needs a restart.
    bool Ended() const;
    HWND Main() const { return m_dlg ? m_dlg->m_hWnd : nullptr; }
    int Starts() const { return m_nStarts; }

    // Every action kind once, so that what the program creates once and keeps (shared brushes,
    // fonts, window classes) exists before the counts are taken.
    void WarmUp();

    void Act();

private:
    HWND Popup() const;
    // A visible top-level window of ours other than the dialog and the palette: the sample-text
    // window, when it is open.
    HWND OtherWindow() const;
    QPoint Anywhere(HWND h);
    QPoint Link(int i);
    QPoint InFrame(int i);
    QPoint OnControl(int& nID);
    QPoint Target(std::string& where);
    static void MoveTo(HWND h, QPoint p);
    Qt::Key RandomKey();

    void MouseOnMain();
    void KeyOnMain();
    void TypeMarkup();
    void SetMarkup();
    void PasteMarkup();
    void FontBurst();
    void ChangeScheme();
    void SendCommands();
    void OnPalette(HWND hPopup);
    void OnOtherWindow(HWND hOther);
    // A key of the current keyboard layout, as X11 delivers it, to the window's focus.
    void LayoutKeyTo(HWND h);

    ActionLog& m_log;
    std::mt19937_64 m_rng;
    std::unique_ptr<CMainDlg> m_dlg;
    int m_nStarts = 0;
    int m_nLayout = 0; // into the layouts the monkey switches between
};

} // namespace monkey
