#include "engine/platform/internal/desktop_fullscreen.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine::platform_internal {

#ifdef SDL_VIDEO_DRIVER_X11
namespace {

// A stale window id (a window manager that has quit) must not end the game through Xlib's
// default handler, which exits on any error.
int ignore_x_error(::Display*, XErrorEvent*) { return 0; }

// The window a running window manager names in _NET_SUPPORTING_WM_CHECK on `owner`, or None.
Window check_window(::Display* display, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        named = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return named;
}

bool root_lists(::Display* display, Window root, Atom list, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, list, 0, 4096, False, XA_ATOM, &type, &format, &count, &left, &data) ==
            Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

// The window manager rules (freedesktop's window manager hints): a running manager names a
// window of its own on the root, that window names itself, and the root lists what it supports.
bool window_manager_supports_fullscreen(::Display* display, Window root) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    XSync(display, False);
    auto* previous = XSetErrorHandler(ignore_x_error);
    const Window manager = check_window(display, root, check);
    const bool alive = manager != None && check_window(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive && root_lists(display, root, supported, fullscreen);
}

}  // namespace
#endif

bool desktop_makes_fullscreen(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return true;
        return window_manager_supports_fullscreen(info.info.x11.display, attributes.root);
    }
#endif
    (void)window;
    return true;
}

}  // namespace engine::platform_internal
