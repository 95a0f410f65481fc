#pragma once
// The lock-key indicators as the X server knows them. Kept apart from Qt code: the X11 headers
// define macros (KeyPress, None, Bool) that clash with Qt's names.

// display: the X11 Display* of the application. Returns false when the states could not be read.
bool queryX11LockKeys(void* display, bool& caps, bool& num, bool& scroll);
