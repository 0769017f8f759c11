#pragma once

// Resource and control identifiers of the program, and the window messages of its app commands.

#include "win32/user.h"

// Dialog templates, strings, accelerators and the icon.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDS_ABOUTBOX = 101;
constexpr UINT IDD_ORVANETEST_DIALOG = 102;
constexpr UINT IDS_MAILTO = 103;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_ACCELERATOR = 129;
constexpr UINT IDD_SAMPLE_TEXT = 130;

// The system-menu item of the About dialog.
constexpr UINT IDM_ABOUTBOX = 0x0010;

// Controls of the main dialog.
constexpr int IDC_TEXT = 1001;
constexpr int IDC_BOLD = 1002;
constexpr int IDC_ITALIC = 1003;
constexpr int IDC_UNDERLINE = 1004;
constexpr int IDC_STRIKEOUT = 1005;
constexpr int IDC_ELLIPSIS = 1006;
constexpr int IDC_OUTPUT1 = 1007;
constexpr int IDC_OUTPUT2 = 1008;
constexpr int IDC_OUTPUT3 = 1009;
constexpr int IDC_TEXT_COLOR = 1010;
constexpr int IDC_BACK_COLOR = 1011;
constexpr int IDC_RESET_COLORS = 1012;
constexpr int IDC_FONT_PLUS = 1013;
constexpr int IDC_FONT_MINUS = 1014;
constexpr int IDC_RESET_ALL = 1015;
constexpr int IDC_REDRAW_NOW = 1016;
constexpr int IDC_WEB_LINK = 1017;
constexpr int IDC_APP_LINK1 = 1018;
constexpr int IDC_APP_LINK2 = 1019;
// Commands with no control: F6, and the one that only another program sends.
constexpr int ID_TOGGLE_ITALIC = 1020;
constexpr int ID_TOGGLE_TRANSPARENT = 1021;
constexpr int IDC_VIEW_TEXT = 1023;

// The messages that the program's app links send.
constexpr UINT WM_APP_COMMAND1 = WM_APP + 100;
constexpr UINT WM_APP_COMMAND2 = WM_APP + 101;
