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

ModalScope::ModalScope(QWidget* modal, HWND owner)
    : m_owner(owner), m_ownerWasEnabled(owner && IsWindowEnabled(owner))
{
    Modals().push_back(modal);
    if (m_ownerWasEnabled)
        EnableWindow(owner, FALSE);
    // A Qt dialog is a child of its owner's widget, and Qt disables children with their parent.
    if (modal)
        modal->setEnabled(true);
}

ModalScope::~ModalScope()
{
    Modals().pop_back();
    if (m_ownerWasEnabled)
        EnableWindow(m_owner, TRUE);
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
    // It takes the keyboard as it shows, as ShowWindow gives it to the layer's own windows: without
    // a window manager nothing else would, and a reader would not hear of it.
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
