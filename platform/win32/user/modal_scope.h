#pragma once

// A modal window as Win32 runs one: while it is open its owner is disabled, and only its owner (the
// owner's other owned windows stay usable, unlike under Qt's modality, which would block every
// window below the owner too); when it ends, the owner is enabled again and gets the activation
// back. Used by the modal dialog, the message box and the colour dialog, which run their own loop.

#include "win32/user.h"

class QDialog;
class QWidget;

namespace win32::user {

// Shows a Qt dialog (inside a ModalScope) and runs the modal loop until it has finished or is gone.
void RunQtDialog(QDialog* dialog);

class ModalScope
{
public:
    // `owner` is a top-level window or null (then nothing is disabled).
    ModalScope(QWidget* modal, HWND owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    HWND m_owner;
    bool m_ownerWasEnabled;
};

} // namespace win32::user
