#include "sample_text_template.h"

#include <iterator>

namespace {

const DialogItem kItems[] = {
    {DialogItemKind::Edit, nullptr, IDC_SAMPLE_FOCUS, 79, 13, 55, 24,
     WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    // No border, no scroll bars, not read-only: long text wraps at word boundaries.
    {DialogItemKind::Edit, nullptr, IDC_SAMPLE_TEXT, 0, 0, 200, 80, WS_TABSTOP | ES_MULTILINE},
};

} // namespace

const DialogTemplate g_sampleTextDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    WS_EX_TOOLWINDOW,
    0,
    0,
    200,
    80,
    "OrvaneTest - Sample Text",
    8,
    "MS Sans Serif",
    kItems,
    int(std::size(kItems)),
};
