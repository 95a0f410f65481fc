/*
 * Reads the Caps, Num and Scroll Lock indicators through XKB by name; an indicator that cannot be
 * read leaves its argument unchanged.
 */
#include "app/X11LockKeys.h"

#include <X11/XKBlib.h>

bool queryX11LockKeys(void* display, bool& caps, bool& num, bool& scroll)
{
    auto* dpy = static_cast<Display*>(display);
    if (!dpy)
        return false;
    bool any = false;
    auto indicator = [dpy, &any](const char* name, bool& on) {
        // With True, a name the server lacks gives None rather than creating the atom.
        const Atom atom = XInternAtom(dpy, name, True);
        Bool state = False;
        if (atom != None && XkbGetNamedIndicator(dpy, atom, nullptr, &state, nullptr, nullptr)) {
            on = state;
            any = true;
        }
    };
    indicator("Caps Lock", caps);
    indicator("Num Lock", num);
    indicator("Scroll Lock", scroll);
    return any;
}
