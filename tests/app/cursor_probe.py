#!/usr/bin/python3
"""Which cursor the X server shows at points of the screen, as a user would see it.

Usage: cursor_probe.py X Y [X Y ...]
Moves the pointer to each point in turn (as a real move: the window under it gets the motion) and
prints, per point, "X Y SHAPE", SHAPE being a digest of the cursor image shown there once it has
settled. Equal digests are the same shape. Needs only the X libraries (through ctypes).
"""

import ctypes
import hashlib
import sys
import time


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


xlib = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
    [ctypes.c_uint] * 2 + [ctypes.c_int] * 2
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]


def shape(display):
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        return "none"
    c = image.contents
    digest = hashlib.sha1(f"{c.width}x{c.height}@{c.xhot},{c.yhot}".encode())
    for i in range(c.width * c.height):
        digest.update((c.pixels[i] & 0xFFFFFFFF).to_bytes(4, "little"))
    xlib.XFree(image)
    return digest.hexdigest()[:12]


def main():
    points = [int(v) for v in sys.argv[1:]]
    if not points or len(points) % 2:
        sys.exit(__doc__)
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cursor_probe: no display")
    event, error, major, minor = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(5), ctypes.c_int(0)
    if not xfixes.XFixesQueryExtension(display, ctypes.byref(event), ctypes.byref(error)):
        sys.exit("cursor_probe: no XFIXES")
    xfixes.XFixesQueryVersion(display, ctypes.byref(major), ctypes.byref(minor))
    root = xlib.XDefaultRootWindow(display)
    for x, y in zip(points[0::2], points[1::2]):
        xlib.XWarpPointer(display, 0, root, 0, 0, 0, 0, x, y)
        xlib.XSync(display, 0)
        # The program answers the move with its cursor: wait until the shape holds still.
        last, same = None, 0
        for _ in range(40):
            time.sleep(0.015)
            now = shape(display)
            same = same + 1 if now == last else 0
            last = now
            if same >= 3:
                break
        print(x, y, last, flush=True)


if __name__ == "__main__":
    main()
