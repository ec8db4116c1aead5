#pragma once
// The game's window, or a headless frame for tests and CI: SDL's dummy video driver with the
// software renderer, so frames are drawn without a display and can be read back.
//
//   auto display = engine::Display::open({.headless = true});
//   input.begin_frame(); display->poll_events(input); ... draw ...; display->present();
//
// Drawing happens in drawable pixels (pixel_size()); on a high-DPI screen those are more than
// the window's points (window_size()).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.hpp"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Gamepads;
class Input;

struct DisplayOptions {
    std::string title = "Tumblewreck";
    std::filesystem::path icon;      // the window's icon (PNG); empty: the desktop's default
    int width = 1280, height = 720;  // window points (headless: pixels)
    bool headless = false;           // dummy video driver, software renderer
    bool fullscreen = false;         // cover the desktop (see set_fullscreen)
    bool vsync = true;
    bool high_dpi = true;
    // SDL render driver to ask for ("opengl", "software", ...); empty lets SDL choose.
    std::string render_driver;
};

class Display {
public:
    // Opens the window (or the headless frame). Null, with the reason logged, when it cannot.
    static std::unique_ptr<Display> open(const DisplayOptions& options);
    // The display opened last and still open.
    static Display* current();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool headless() const { return headless_; }
    SDL_Window* sdl_window() const { return window_; }
    SDL_Renderer* sdl_renderer() const { return renderer_; }
    std::string renderer_name() const;

    // Drawable pixels: what the frame is drawn in.
    Vec2 pixel_size() const;
    // Window points (the size the desktop sees).
    Vec2 window_size() const;
    // Pixels per point: 1 on an ordinary screen, 2 on a high-DPI one.
    float pixel_scale() const;
    // New window size in points; headless, the frame's size in pixels.
    void resize(int width, int height);

    // Fullscreen covers the desktop the window is on. Where the desktop will not do it (X11
    // with no window manager) the window is moved and sized over it instead. Leaving puts the
    // window back at the size (and, when moved by hand, the place) it had before.
    bool fullscreen() const;
    void set_fullscreen(bool on);
    // The window's size in points when not fullscreen: what it goes back to on leaving it.
    Vec2 windowed_size() const;
    void toggle_fullscreen() { set_fullscreen(!fullscreen()); }

    // The window's icon in the desktop's task bar and title, from a PNG; false, logged, when
    // the picture cannot be read (the window keeps the desktop's default icon).
    bool set_icon(const std::filesystem::path& png);

    // Moves every waiting SDL event into `input` (call input.begin_frame() first). Keeps the
    // input's frame size and pixel scale current; reports resizes through it.
    void poll_events(Input& input);
    // As poll_events, but first sleeps until an event comes or `timeout_ms` passed: a minimised
    // game waits so instead of drawing frames nobody sees. True when an event came.
    bool wait_events(Input& input, int timeout_ms);

    // Shows the drawn frame. Captures asked for with request_capture() are written first, so
    // they hold this frame in a window too.
    void present();
    std::int64_t frames_presented() const { return frames_presented_; }

    // Writes the frame as drawn so far to a PNG. Headless the last frame stays readable after
    // present(); in a window call it before present(), or use request_capture().
    bool capture_png(const std::filesystem::path& path) const;
    // Writes the next presented frame to a PNG.
    void request_capture(std::filesystem::path path) { pending_captures_.push_back(std::move(path)); }

private:
    struct WindowPlace {
        int x = 0, y = 0, width = 0, height = 0;
    };

    Display() = default;
    bool create(const DisplayOptions& options);
    WindowPlace window_place() const;
    void cover_desktop();
    void leave_fullscreen();
    // Lets the renderer see a new window size at once (the software renderer takes the new
    // window surface from the size event) and draw over the whole of it.
    void settle_size();
    void handle(const SDL_Event& event, Input& input);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool headless_ = false;
    bool video_started_ = false;
    bool covering_desktop_ = false;  // fullscreen by hand: a plain window over the desktop
    WindowPlace windowed_;           // where the window was before fullscreen
    std::int64_t frames_presented_ = 0;
    std::vector<std::filesystem::path> pending_captures_;
    std::unique_ptr<Gamepads> gamepads_;  // a window's; a headless frame reads no pads
    Display* previous_current_ = nullptr;
};

}  // namespace engine
