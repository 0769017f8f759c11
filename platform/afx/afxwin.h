#pragma once

// The class layer in one include, as MFC programs include afxwin.h.

#include "afx/app.h"
#include "afx/cmd_target.h"
#include "afx/color_dialog.h"
#include "afx/controls.h"
#include "afx/cstring.h"
#include "afx/dc.h"
#include "afx/ddx.h"
#include "afx/dialog.h"
#include "afx/gdi_objects.h"
#include "afx/geometry.h"
#include "afx/message_map.h"
#include "afx/object.h"
#include "afx/tooltip.h"
#include "afx/wnd.h"

#include "win32/cursor.h"
#include "win32/dialog_template.h"
#include "win32/gdi.h"
#include "win32/user.h"
