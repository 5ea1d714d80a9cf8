#!/usr/bin/env python3
"""Tells an X window that it now stands at a given place and size, as a window
manager does with a synthetic ConfigureNotify (ICCCM 4.1.5), through the X
library itself (ctypes, no module to install):

    configure_notify.py WINDOW X Y WIDTH HEIGHT

Under Wine this is the late news of an old size that a window manager can
send just after a switch to full screen: Wine takes any such news newer than
its own last request as the window's size.
"""
import ctypes
import ctypes.util
import sys

CONFIGURE_NOTIFY = 22
STRUCTURE_NOTIFY_MASK = 1 << 17


class XConfigureEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("above", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    # Xlib's XEvent is 24 longs whatever the kind of event.
    _fields_ = [("xconfigure", XConfigureEvent), ("pad", ctypes.c_long * 24)]


def main(argv):
    if len(argv) != 6:
        print("usage: configure_notify.py WINDOW X Y WIDTH HEIGHT", file=sys.stderr)
        return 2
    window = int(argv[1], 0)
    x, y, width, height = (int(value) for value in argv[2:])
    name = ctypes.util.find_library("X11") or "libX11.so.6"
    xlib = ctypes.CDLL(name)
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(XEvent)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        print("configure_notify.py: cannot open the display", file=sys.stderr)
        return 1
    event = XEvent()
    event.xconfigure.type = CONFIGURE_NOTIFY
    event.xconfigure.event = window
    event.xconfigure.window = window
    event.xconfigure.x, event.xconfigure.y = x, y
    event.xconfigure.width, event.xconfigure.height = width, height
    sent = xlib.XSendEvent(display, window, 0, STRUCTURE_NOTIFY_MASK, ctypes.byref(event))
    xlib.XCloseDisplay(display)  # flushes the request
    return 0 if sent else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
