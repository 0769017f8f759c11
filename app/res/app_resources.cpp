// The program's resources, registered under their ids as Win32 finds them in the module.

#include "app_resources.h"

#include "about_template.h"
#include "main_dialog_template.h"
#include "sample_text_template.h"

#include "app/res/resource.h"

#include <iterator>

namespace {

const ACCEL kAccelerators[] = {
    {FVIRTKEY | FNOINVERT, VK_F6, ID_TOGGLE_ITALIC},
    {FVIRTKEY | FNOINVERT, VK_F7, IDC_REDRAW_NOW},
};

} // namespace

void RegisterAppResources()
{
    RegisterDialogResource(IDD_ABOUTBOX, &g_aboutDialogTemplate);
    RegisterDialogResource(IDD_ORVANETEST_DIALOG, &g_mainDialogTemplate);
    RegisterDialogResource(IDD_SAMPLE_TEXT, &g_sampleTextDialogTemplate);
    RegisterStringResource(IDS_ABOUTBOX, "&About OrvaneTest...");
    RegisterStringResource(IDS_MAILTO, "mailto:orvanetest@example.org?subject=Orvane");
    RegisterAcceleratorResource(IDR_ACCELERATOR, kAccelerators, int(std::size(kAccelerators)));
    // The 32-pixel image is the icon size the dialog draws when minimised; no scaling blurs it.
    RegisterIconResource(IDR_MAINFRAME, ":/orvanetest/icons/orvanetest-256.png");
}
