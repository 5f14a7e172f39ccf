#!/usr/bin/env python3
"""Prints the name of the X window that holds the keyboard focus on $DISPLAY
(the nearest window up the tree that has a name): the window the keys a
user types next go to, whatever Wine thinks is active. Through libX11, so
that nothing beyond what Wine itself loads is needed."""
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

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("xfocus: cannot open the display")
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
