#pragma once

// The window layer's side of accessibility: the factory that gives every window its accessible
// object, and the points where a window's object must be made again.

#include "win32/types.h"

#include <QAccessibleInterface>
#include <QWidget>

namespace win32::user {

struct Window;

// Installs the factory once; the first window's creation calls it.
void InstallAccessibleFactory();

// Drops the object Qt holds for the widget (or the application), if any, so the next question
// reaches the factory.
// Called when a widget is bound to its window and when the window is subclassed.
void ForgetAccessible(QObject* widget);

// The window has answered WM_CREATE: from now on it is asked for its own object (WM_GETOBJECT);
// what Qt made for it before is dropped.
void WindowCreated(Window& w);

// The application's object: the top-level windows, the shown popup menus among them.
QAccessibleInterface* NewApplicationAccessible();

// The single-line edit's object (nullptr when the widget is not the layer's line edit).
QAccessibleInterface* NewLineEditAccessible(QWidget* widget, HWND hwnd);

// Names an edit control after its label (or its window's caption), as a screen reader expects;
// called once the new window has its place among its siblings. Nothing for other kinds.
void NameFromLabel(Window& w);

} // namespace win32::user
