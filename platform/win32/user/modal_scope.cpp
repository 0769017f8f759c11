#include "modal_scope.h"

#include "window_record.h"

#include <QDialog>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace win32::user {

namespace {

std::vector<QPointer<QWidget>>& Modals()
{
    static std::vector<QPointer<QWidget>> modals;
    return modals;
}

} // namespace

ModalScope::ModalScope(QWidget* modal, HWND owner) : m_owner(owner)
{
    Modals().push_back(modal);
    std::vector<HWND> chain;
    for (Window* o = Find(owner); o && chain.size() < 64; o = Find(o->owner))
        chain.push_back(o->hwnd);
    // The top first: disabling it re-enables the owned windows Qt disabled with it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (IsWindowEnabled(*it)) {
            EnableWindow(*it, FALSE);
            m_disabled.push_back(*it);
        }
    // A Qt dialog is a child of its owner's widget, and Qt disables children with their parent.
    if (modal)
        modal->setEnabled(true);
}

ModalScope::~ModalScope()
{
    Modals().pop_back();
    for (auto it = m_disabled.rbegin(); it != m_disabled.rend(); ++it)
        EnableWindow(*it, TRUE);
    ReturnActivationTo(m_owner);
}

void RunQtDialog(QDialog* dialog)
{
    QPointer<QDialog> d = dialog;
    // The disabled owner is what the dialog blocks (a message box makes itself modal to Qt).
    dialog->setWindowModality(Qt::NonModal);
    QObject::connect(dialog, &QDialog::finished, dialog, [] { win32::WakeModalLoops(); });
    QObject::connect(dialog, &QObject::destroyed, [] { win32::WakeModalLoops(); });
    dialog->show();
    // Shown, a modal window is the active one, also where no window manager hands it the keyboard.
    dialog->activateWindow();
    win32::RunModalLoop([d] { return !d || !d->isVisible(); });
}

} // namespace win32::user

void* win32::InnermostModalWidget()
{
    auto& modals = win32::user::Modals();
    auto it = std::find_if(modals.rbegin(), modals.rend(), [](const QPointer<QWidget>& w) { return !w.isNull(); });
    return it == modals.rend() ? nullptr : it->data();
}
