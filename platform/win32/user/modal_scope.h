#pragma once

// A modal window as Win32 runs one: while it is open its owner is disabled, with the owner's own
// owners up to the top of the chain (as the class layer disables the top window for a box opened
// from a popup), and only those (the owner's other owned windows stay usable, unlike under Qt's
// modality, which would block every window below the owner too); when it ends, they are enabled
// again and the owner gets the activation back. Used by the modal dialog, the message box and the colour dialog, which run their own loop.

#include "win32/user.h"

#include <vector>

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
    std::vector<HWND> m_disabled; // from the top of the chain down to the owner

};

} // namespace win32::user
