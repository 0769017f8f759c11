#pragma once

// The colour dialog: Qt's colour dialog with its 16 custom colours. At this interface the custom
// colours are in the Windows order (two rows of eight, row by row).

#include "win32/user.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ANYCOLOR = 0x00000100;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;

struct CHOOSECOLORA
{
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors; // 16 colours, read before and written after the dialog
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
using CHOOSECOLOR = CHOOSECOLORA;

// TRUE when the user chose a colour (rgbResult and the custom colours are then written back).
BOOL ChooseColorA(CHOOSECOLORA* cc);
#define ChooseColor ChooseColorA
