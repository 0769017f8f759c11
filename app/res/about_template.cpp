/*
 * Lays out the About dialog as constant data: a table of controls, and a template that points to
 * it and takes its length from the array, so a control is added in one place. RegisterAppResources
 * registers the template's address under IDD_ABOUTBOX.
 */
#include "about_template.h"

#include <iterator>

namespace {

// Coordinates, not the order of entries, place the controls: the permission notice stands last yet
// fills y 41 to 65, above the warranty text at 71. "#128" names the icon by number and must match
// IDR_MAINFRAME.
const DialogItem kItems[] = {
    {DialogItemKind::Icon, "#128", IDC_STATIC, 11, 14, 20, 20, SS_CENTERIMAGE | WS_BORDER},
    {DialogItemKind::Static, "OrvaneTest Version 1.2", IDC_STATIC, 40, 13, 119, 8, WS_GROUP | SS_NOPREFIX},
    {DialogItemKind::Static, "Copyright (C) 2026 the OrvaneTest developers", IDC_STATIC, 40, 27, 165, 8,
     WS_GROUP},
    {DialogItemKind::Static,
     "This program comes without any warranty, to the extent permitted by law. The OrvaneTest "
     "developers accept no liability for any damage that comes from its use.",
     IDC_STATIC, 40, 71, 165, 32, WS_GROUP},
    {DialogItemKind::Static, "Send email to OrvaneTest", IDC_MAIL_LINK, 90, 113, 90, 8,
     WS_GROUP | SS_CENTERIMAGE},
    {DialogItemKind::DefPushButton, "OK", IDOK, 209, 9, 50, 14, WS_GROUP | WS_TABSTOP},
    {DialogItemKind::Static,
     "You may use, copy, change and pass on this program and its source code, provided that this "
     "notice is kept with them.",
     IDC_STATIC, 40, 41, 165, 24, WS_GROUP},
};

} // namespace

// Not WS_VISIBLE: the modal loop shows it.
const DialogTemplate g_aboutDialogTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    0,
    270,
    131,
    "About OrvaneTest",
    8,
    "MS Sans Serif",
    kItems,
    int(std::size(kItems)),
};
