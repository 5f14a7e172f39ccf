#!/usr/bin/env python3
"""The X server of $DISPLAY as a user at the keyboard meets it:
  xserver.py focus        the name of the window that holds the keyboard
                          focus (the nearest window up the tree that has a
                          name): where the keys typed next go, whatever Wine
                          thinks is active
  xserver.py type TEXT    types TEXT and then Enter, key by key, through the
                          server (XTEST), as a keyboard would
Through libX11 and libXtst; exits 3 when libXtst is not there."""
import ctypes
import ctypes.util
import sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

mode = sys.argv[1] if len(sys.argv) > 1 else ""
if mode not in ("focus", "type") or (mode == "type") != (len(sys.argv) == 3):
    sys.exit("usage: xserver.py focus | type TEXT")
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xserver: cannot open the display")

if mode == "type":
    name = ctypes.util.find_library("Xtst")
    if not name:
        sys.exit(3)
    xtst = ctypes.CDLL(name)
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    # Lower-case letters, digits and the unshifted marks of a file name, by
    # their keysym names.
    marks = {".": "period", "-": "minus", "\\": "backslash", "\n": "Return"}
    for char in sys.argv[2] + "\n":
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(marks.get(char, char).encode()))
        if not code:
            sys.exit("xserver: no key for %r" % char)
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XSync(display, 0)
    x11.XCloseDisplay(display)
    sys.exit(0)

window = ctypes.c_ulong()
revert = ctypes.c_int()
x11.XGetInputFocus(display, ctypes.byref(window), ctypes.byref(revert))
current = window.value
name = None
while current > 1:   # 0 is None, 1 PointerRoot
    text = ctypes.c_char_p()
    if x11.XFetchName(display, current, ctypes.byref(text)) and text.value is not None:
        name = text.value.decode("latin-1")
        x11.XFree(text)
        break
    root, parent, children, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p(), ctypes.c_uint()
    if not x11.XQueryTree(display, current, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        break
    if children.value:
        x11.XFree(children)
    if parent.value == root.value:
        break
    current = parent.value
x11.XCloseDisplay(display)
print(name if name is not None else "(no window: 0x%x)" % window.value)
