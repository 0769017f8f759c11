#!/usr/bin/python3
# What another X client can do to the program's windows, through libX11 itself.
#   x_probe.py grab        prints "free" when this client can grab the pointer (then lets it go at
#                          once), else "held" (another client holds a grab)
#   x_probe.py close WID   asks for the window to be closed as a window manager's close button does:
#                          through the window manager when one runs (_NET_CLOSE_WINDOW), else with
#                          WM_DELETE_WINDOW sent to the window
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint, ctypes.c_int,
                             ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                   ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_void_p)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

GRAB_MODE_ASYNC = 1
GRAB_SUCCESS = 0
CLIENT_MESSAGE = 33
CURRENT_TIME = 0
SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
root = x11.XDefaultRootWindow(display)


def atom(name):
    return x11.XInternAtom(display, name.encode(), 0)


def window_manager_runs():
    kind, fmt = ctypes.c_ulong(), ctypes.c_int()
    count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    x11.XGetWindowProperty(display, root, atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, 0, 0, ctypes.byref(kind),
                           ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
    return count.value > 0


def send(target, window, message_type, data, mask):
    e = Event()
    e.client.type = CLIENT_MESSAGE
    e.client.window = window
    e.client.message_type = message_type
    e.client.format = 32
    for i, v in enumerate(data):
        e.client.data[i] = v
    x11.XSendEvent(display, target, 0, mask, ctypes.byref(e))
    x11.XSync(display, 0)


if sys.argv[1:2] == ["grab"]:
    status = x11.XGrabPointer(display, root, 0, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC, 0, 0, CURRENT_TIME)
    if status == GRAB_SUCCESS:
        x11.XUngrabPointer(display, CURRENT_TIME)
    x11.XSync(display, 0)
    print("free" if status == GRAB_SUCCESS else "held")
elif sys.argv[1:2] == ["close"] and len(sys.argv) == 3:
    window = int(sys.argv[2], 0)
    if window_manager_runs():
        # Source 2: a pager or another tool acting for the user.
        send(root, window, atom("_NET_CLOSE_WINDOW"), [CURRENT_TIME, 2], SUBSTRUCTURE_MASKS)
    else:
        send(window, window, atom("WM_PROTOCOLS"), [atom("WM_DELETE_WINDOW"), CURRENT_TIME], 0)
else:
    sys.exit("usage: x_probe.py grab | close WINDOW")
