#pragma once

// Dialog data exchange for colour buttons. The control must have been subclassed as a CTintabel
// earlier in the same exchange (DDX_Control). Neither reports an error or fails the exchange.

#include "afx/afxwin.h"

// Saving: value = the button's colour. Loading: the button takes value and redraws.
void DDX_ColorButton(CDataExchange* pDX, int nIDC, COLORREF& value);
// Saving: value = the custom colours as text. Loading: the button reads them from value.
void DDX_CustomColors(CDataExchange* pDX, int nIDC, CString& value);
