// ChooseColor on Qt's colour dialog. Qt keeps 16 custom colours for the process in a column-major
// grid (two rows); Windows numbers them row by row, so index i is Qt's (i % 8) * 2 + i / 8.

#include "modal_scope.h"
#include "window_record.h"

#include "win32/commdlg.h"

#include <QColorDialog>
#include <QPointer>
#include <QSettings>

namespace win32::user {

namespace {

int QtIndex(int windowsIndex)
{
    return (windowsIndex % 8) * 2 + windowsIndex / 8;
}

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
COLORREF ToColorRef(const QColor& c)
{
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

// Qt writes the custom colours to the user's settings when the process ends; this program writes no
// files, so Qt's user settings go to a place that can never be created.
void KeepSettingsUnwritten()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null/orvanetest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null/orvanetest"));
}

} // namespace

} // namespace win32::user

using namespace win32::user;

BOOL ChooseColorA(CHOOSECOLORA* cc)
{
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLORA))
        return FALSE;
    KeepSettingsUnwritten();
    if (cc->lpCustColors)
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(QtIndex(i), ToQColor(cc->lpCustColors[i]));
    QWidget* parent = nullptr;
    HWND owner = GetAncestorTopLevel(cc->hwndOwner);
    if (Window* w = Find(owner))
        parent = w->widget;
    // The owner's widget owns the dialog, so destroying the owner while it runs takes the dialog
    // with it (as Win32 destroys owned windows): it lives on the heap and is watched, never on the
    // stack where it would be deleted a second time.
    QPointer<QColorDialog> dialog = new QColorDialog(parent);
    dialog->setObjectName(QStringLiteral("win32_color_dialog"));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setCurrentColor((cc->Flags & CC_RGBINIT) ? ToQColor(cc->rgbResult) : QColor(Qt::black));
    bool ok = false;
    {
        ModalScope modal(dialog, parent ? owner : nullptr);
        RunQtDialog(dialog);
        ok = dialog && dialog->result() == QDialog::Accepted;
    }
    if (ok)
        cc->rgbResult = ToColorRef(dialog->selectedColor());
    delete dialog.data();
    // The user may edit custom colours and then cancel: Windows keeps those edits too.
    if (cc->lpCustColors)
        for (int i = 0; i < 16; ++i)
            cc->lpCustColors[i] = ToColorRef(QColorDialog::customColor(QtIndex(i)));
    return ok ? TRUE : FALSE;
}
