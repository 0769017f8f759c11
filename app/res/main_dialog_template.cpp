// Dialog template 102: the main dialog, in dialog units, controls in tab order.

#include "main_dialog_template.h"

#include "app/res/resource.h"

#include <iterator>

namespace {

// The \r\n splits the note into two lines, which the 17-unit height of its static just holds at 8
// units a line. That static lacks SS_NOPREFIX, so an ampersand added here would turn into a
// mnemonic underline.
constexpr char kTagsNote[] =
    "HTML tags may be used:  <a>, <b>, <big>, <font>, <i>, <s>, <small>, <sub>, <sup>, "
    "<u>.\r\nThese <font> attributes may be used:  bgcolor, color, face, size.";

using K = DialogItemKind;

// WS_GROUP bounds the arrow keys: the group opened by "Web link" ends at "View Text", which has
// the style too, so the arrows move among the three radio buttons only. Moving an entry therefore
// changes both tab order and grouping. The three output boxes are 25 units high and start 30
// apart, at 168, 198 and 228; the last ends at 253, inside the "Output" box, which ends at 261.
const DialogItem kMainItems[] = {
    {K::GroupBox, "Draw Options", IDC_STATIC, 5, 8, 315, 145},
    {K::PushButton, "Redraw Now", IDC_REDRAW_NOW, 210, 6, 50, 12, WS_TABSTOP},
    {K::PushButton, "Reset All", IDC_RESET_ALL, 265, 6, 50, 12, WS_TABSTOP},
    {K::GroupBox, "Text", IDC_STATIC, 10, 20, 305, 54, WS_GROUP},
    {K::RadioButton, "Web link", IDC_WEB_LINK, 17, 30, 45, 10, WS_GROUP | WS_TABSTOP},
    {K::RadioButton, "App link 1", IDC_APP_LINK1, 65, 30, 49, 10, WS_TABSTOP},
    {K::RadioButton, "App link 2", IDC_APP_LINK2, 117, 30, 49, 10, WS_TABSTOP},
    {K::PushButton, "View Text", IDC_VIEW_TEXT, 265, 26, 45, 13, WS_GROUP | WS_TABSTOP},
    {K::Edit, nullptr, IDC_TEXT, 15, 40, 295, 12, WS_GROUP | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {K::Static, kTagsNote, IDC_STATIC, 21, 54, 289, 17, WS_GROUP},
    {K::GroupBox, "Attributes", IDC_STATIC, 10, 79, 305, 32, WS_GROUP},
    {K::CheckBox, "Bold", IDC_BOLD, 22, 93, 31, 10, WS_TABSTOP},
    {K::CheckBox, "Italic", IDC_ITALIC, 54, 93, 32, 10, WS_TABSTOP},
    {K::CheckBox, "Underline", IDC_UNDERLINE, 87, 93, 47, 10, WS_TABSTOP},
    {K::CheckBox, "Strike Through", IDC_STRIKEOUT, 135, 93, 64, 10, WS_TABSTOP},
    {K::CheckBox, "Ellipsis", IDC_ELLIPSIS, 200, 93, 38, 10, WS_TABSTOP},
    {K::Static, "Font size:", IDC_STATIC, 243, 93, 31, 8, WS_GROUP},
    {K::PushButton, "+", IDC_FONT_PLUS, 275, 91, 12, 12, WS_TABSTOP},
    {K::PushButton, "-", IDC_FONT_MINUS, 288, 91, 12, 12, WS_TABSTOP},
    {K::GroupBox, "Colors", IDC_STATIC, 10, 116, 305, 32, WS_GROUP},
    {K::Static, "Text Color:", IDC_STATIC, 23, 130, 36, 8, WS_GROUP},
    {K::PushButton, nullptr, IDC_TEXT_COLOR, 60, 127, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::Static, "Background Color:", IDC_STATIC, 119, 130, 61, 8, WS_GROUP},
    {K::PushButton, nullptr, IDC_BACK_COLOR, 181, 127, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::PushButton, "Reset Colors", IDC_RESET_COLORS, 247, 127, 54, 14, WS_TABSTOP},
    {K::GroupBox, "Output", IDC_STATIC, 5, 158, 315, 103},
    {K::GroupBox, nullptr, IDC_OUTPUT1, 30, 168, 265, 25},
    {K::GroupBox, nullptr, IDC_OUTPUT2, 30, 198, 265, 25},
    {K::GroupBox, nullptr, IDC_OUTPUT3, 30, 228, 265, 25},
};

} // namespace

// The size must cover the items: the outer group boxes end at x 320 and y 261, within 325 by 263.
// DS_SETFONT makes the font size and face below take effect, and dialog units scale with that
// font, so changing it resizes the whole layout.
const DialogTemplate g_mainDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT,
    WS_EX_APPWINDOW,
    0,
    0,
    325,
    263,
    "OrvaneTest",
    8,
    "MS Sans Serif",
    kMainItems,
    int(std::size(kMainItems)),
};
