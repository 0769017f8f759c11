#pragma once

// Dialog templates as C++ data, in dialog units, in the shape of a Win32 DLGTEMPLATE: the dialog's
// styles, size, caption and font, then its controls in tab order. A control's kind gives its class
// and type style (and WS_CHILD | WS_VISIBLE); `style` adds the rest (WS_TABSTOP, WS_GROUP, ...).

#include "win32/types.h"

enum class DialogItemKind
{
    PushButton,      // BUTTON, BS_PUSHBUTTON
    DefPushButton,   // BUTTON, BS_DEFPUSHBUTTON
    OwnerDrawButton, // BUTTON, BS_OWNERDRAW
    CheckBox,        // BUTTON, BS_AUTOCHECKBOX
    RadioButton,     // BUTTON, BS_AUTORADIOBUTTON
    GroupBox,        // BUTTON, BS_GROUPBOX
    Edit,            // EDIT, ES_LEFT
    Static,          // STATIC, SS_LEFT
    Icon,            // STATIC, SS_ICON; the caption "#<id>" names the icon resource
    Custom,          // the class named by `className`
};

struct DialogItem
{
    DialogItemKind kind;
    const char* caption; // nullptr for none
    int id;              // IDC_STATIC (-1) for none
    short x, y, cx, cy;
    DWORD style = 0;
    DWORD exStyle = 0;
    const char* className = nullptr;
};

struct DialogTemplate
{
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    const char* caption;
    int pointSize;    // with DS_SETFONT
    const char* face; // with DS_SETFONT
    const DialogItem* items;
    int count;
};

// Templates are registered by resource id, so the class layer finds them as Win32 finds resources.
void RegisterDialogResource(unsigned id, const DialogTemplate* tmpl);
const DialogTemplate* FindDialogResource(unsigned id);
