#!/usr/bin/env python3
"""The few libX11 calls the window check and the start-up benchmark need,
through ctypes, so that neither needs an X library for Python.

As a module: Display() opens $DISPLAY; see its methods. As a command:
    x11.py close WINDOW_ID   asks the window to close, as a window manager
                             would (WM_PROTOCOLS / WM_DELETE_WINDOW)
    x11.py show TITLE WIDTH  maps a plain window of that title and width,
                             100 pixels high, and keeps it until the process
                             is killed
"""

import ctypes
import sys
import time

MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XCreateSimpleWindow.restype = ctypes.c_ulong
_x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                     ctypes.c_ulong]
_x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
_x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                            ctypes.c_void_p]


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", MapEvent), ("xclient", ClientMessage),
                ("pad", ctypes.c_long * 24)]


class Display:
    def __init__(self):
        self.handle = _x11.XOpenDisplay(None)
        if not self.handle:
            raise OSError("cannot open the X display")

    def close(self):
        _x11.XCloseDisplay(self.handle)

    def connection(self):
        """The socket to wait on with select() for events."""
        return _x11.XConnectionNumber(self.handle)

    def watch_mapping(self):
        """From now on, report the mapping of every top-level window."""
        _x11.XSelectInput(self.handle, _x11.XDefaultRootWindow(self.handle),
                          SUBSTRUCTURE_NOTIFY_MASK)
        _x11.XSync(self.handle, 1)

    def mapped_windows(self):
        """The windows mapped since the last call that have been reported so far."""
        event = Event()
        while _x11.XPending(self.handle):
            _x11.XNextEvent(self.handle, ctypes.byref(event))
            if event.type == MAP_NOTIFY:
                yield event.xmap.window

    def window_name(self, window):
        name = ctypes.c_char_p()
        if _x11.XFetchName(self.handle, window, ctypes.byref(name)) and name.value is not None:
            value = name.value.decode("utf-8", "replace")
            _x11.XFree(name)
            return value
        return None

    def ask_to_close(self, window):
        """Sends WM_DELETE_WINDOW, what a window manager's close button does."""
        event = Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = _x11.XInternAtom(self.handle, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = _x11.XInternAtom(self.handle, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        if not _x11.XSendEvent(self.handle, window, 0, 0, ctypes.byref(event)):
            raise OSError("XSendEvent failed")
        _x11.XFlush(self.handle)


    def show_window(self, title, width, height):
        """Maps a plain top-level window with an ASCII title; returns its id."""
        window = _x11.XCreateSimpleWindow(self.handle, _x11.XDefaultRootWindow(self.handle),
                                          0, 0, width, height, 0, 0, 0xFFFFFF)
        _x11.XStoreName(self.handle, window, title.encode("ascii"))
        _x11.XMapWindow(self.handle, window)
        _x11.XFlush(self.handle)
        return window


def main(argv):
    if len(argv) == 3 and argv[1] == "close":
        display = Display()
        try:
            display.ask_to_close(int(argv[2], 0))
        finally:
            display.close()
    elif len(argv) == 4 and argv[1] == "show":
        display = Display()
        try:
            display.show_window(argv[2], int(argv[3]), 100)
            while True:
                time.sleep(3600)
        finally:
            display.close()
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
