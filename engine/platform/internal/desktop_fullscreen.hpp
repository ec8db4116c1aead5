#pragma once
// Whether the desktop makes a window fullscreen when SDL asks. On X11 that is the window
// manager's job: on a bare X server (Xvfb, a kiosk with no window manager) the request goes
// unanswered, yet SDL takes the window for desktop-sized and draws a desktop-sized frame into
// the unchanged window, which shows it enlarged and cropped. The display then covers the
// desktop with the window itself.

struct SDL_Window;

namespace engine::platform_internal {

// False only where we know nobody will answer: an X11 window with no window manager that
// supports fullscreen windows. Other drivers (Wayland, dummy, offscreen) do it themselves.
bool desktop_makes_fullscreen(SDL_Window* window);

}  // namespace engine::platform_internal
