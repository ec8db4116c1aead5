/*
 * Owns the game's window and renderer, and passes SDL events on to Input. open starts video, then
 * makes the window and the renderer, and makes the display the current one; the destructor undoes
 * this in reverse. poll_events and wait_events measure the output as they feed Input, and present
 * saves queued captures before showing the picture. Fullscreen goes through SDL where the desktop
 * supports it, and otherwise through a borderless window over the desktop; windowed_ keeps the
 * place to return to.
 */
#include "engine/platform/display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/gamepads.hpp"
#include "engine/platform/internal/desktop_fullscreen.hpp"
#include "engine/platform/screen_capture.hpp"

namespace engine {
namespace {

// The display opened last; each one remembers its predecessor, which becomes current again if the
// display is still current when destroyed.
Display* g_current = nullptr;

// Index of the render driver with this name, or -1 (SDL's choice) when there is none.
int render_driver_index(const std::string& name) {
    if (name.empty()) return -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    log::warn("no render driver named '", name, "'; letting SDL choose");
    return -1;
}

// Events after which the window may have another size: SDL sends SIZE_CHANGED for every change
// and RESIZED for those the desktop made; either way the frame is measured again.
bool changes_size(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT &&
           (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED);
}

bool start_video(bool headless) {
    // If video already runs, a headless display joins it with whatever driver it has, since the
    // hint is read when video starts.
    if (headless && !SDL_WasInit(SDL_INIT_VIDEO)) {
        // The dummy driver draws into memory only; nothing needs a display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Reset so that a later start of video in this process can choose a real driver.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return started;
    }
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::unique_ptr<Display> Display::open(const DisplayOptions& options) {
    std::unique_ptr<Display> display(new Display());
    // On failure the half-built display is destroyed here, and its destructor releases just the
    // parts that were made; g_current is untouched.
    if (!display->create(options)) return nullptr;
    display->previous_current_ = g_current;
    g_current = display.get();
    return display;
}

Display* Display::current() { return g_current; }

bool Display::create(const DisplayOptions& options) {
    headless_ = options.headless;
    if (!start_video(headless_)) {
        log::error("cannot start the video system: ", SDL_GetError());
        return false;
    }
    video_started_ = true;
    Uint32 window_flags = SDL_WINDOW_RESIZABLE;
    if (options.high_dpi) window_flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless_) window_flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, window_flags);
    if (!window_) {
        log::error("cannot open the game window: ", SDL_GetError());
        return false;
    }
    if (!options.icon.empty()) set_icon(options.icon);
    if (headless_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        const int driver = render_driver_index(options.render_driver);
        // SDL turns batching off when a driver is named; our draws keep the render state
        // consistent, so it is safe to keep on.
        if (driver >= 0) SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        const Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, driver, flags);
        if (!renderer_) {
            log::warn("no accelerated renderer (", SDL_GetError(), "); drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!renderer_) {
        log::error("cannot create a renderer: ", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!headless_) gamepads_ = std::make_unique<Gamepads>();
    // Opened as a window first, so leaving fullscreen has a windowed size to go back to.
    if (options.fullscreen) set_fullscreen(true);
    log::info("display: ", renderer_name(), " renderer, ", static_cast<int>(pixel_size().x), "x",
              static_cast<int>(pixel_size().y), " pixels", headless_ ? " (headless)" : "");
    return true;
}

Display::~Display() {
    // The renderer draws into the window and both need video, hence this order.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (g_current == this) g_current = previous_current_;
}

std::string Display::renderer_name() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
    return "no";
}

Vec2 Display::pixel_size() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Display::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Display::pixel_scale() const {
    const Vec2 points = window_size();
    // A window 1280 points wide with 2560 pixels of output gives 2; a zero width gives 1 in place
    // of a division by zero.
    return points.x > 0 ? pixel_size().x / points.x : 1.0f;
}

bool Display::set_icon(const std::filesystem::path& png) {
    SDL_Surface* picture = IMG_Load(png.string().c_str());
    if (!picture) {
        log::warn("display: no window icon from ", png.string(), " (", IMG_GetError(), ")");
        return false;
    }
    SDL_SetWindowIcon(window_, picture);
    // SDL keeps its own copy of the icon.
    SDL_FreeSurface(picture);
    return true;
}

void Display::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    settle_size();
}

void Display::settle_size() {
    // Pumping lets SDL take in the size change now, leaving the events queued for poll_events; the
    // null viewport then covers the whole output again.
    SDL_PumpEvents();
    SDL_RenderSetViewport(renderer_, nullptr);
}

Display::WindowPlace Display::window_place() const {
    WindowPlace place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    return place;
}

bool Display::fullscreen() const {
    // SDL's flags know nothing of a borderless window laid over the desktop, so that case has its
    // own flag.
    return covering_desktop_ ||
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Display::set_fullscreen(bool on) {
    // Also protects windowed_: a second switch to fullscreen would record the desktop's size as
    // the size to return to.
    if (on == fullscreen()) return;
    if (!on) {
        leave_fullscreen();
    } else {
        windowed_ = window_place();
        if (!platform_internal::desktop_makes_fullscreen(window_)) {
            cover_desktop();
        } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log::warn("cannot switch fullscreen: ", SDL_GetError());
        }
    }
    settle_size();
}

void Display::cover_desktop() {
    SDL_Rect desktop;
    const int index = SDL_GetWindowDisplayIndex(window_);
    // Returning here leaves covering_desktop_ false, so fullscreen() still reports a window.
    if (index < 0 || SDL_GetDisplayBounds(index, &desktop) != 0) {
        log::warn("cannot find the desktop to cover: ", SDL_GetError());
        return;
    }
    log::info("display: no window manager makes windows fullscreen here; the window covers the desktop itself");
    SDL_SetWindowBordered(window_, SDL_FALSE);
    // The bounds are in coordinates shared by all displays: a second one may begin at x 1920, and
    // the window must move there.
    SDL_SetWindowPosition(window_, desktop.x, desktop.y);
    SDL_SetWindowSize(window_, desktop.w, desktop.h);
    SDL_RaiseWindow(window_);
    covering_desktop_ = true;
}

void Display::leave_fullscreen() {
    if (covering_desktop_) {
        covering_desktop_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    if (SDL_SetWindowFullscreen(window_, 0) != 0) log::warn("cannot leave fullscreen: ", SDL_GetError());
    // A window manager puts the window back; where nobody does (SDL's dummy and offscreen
    // drivers), SDL would leave it at the desktop's size.
    const WindowPlace now = window_place();
    // The width test skips an empty remembered place. A 1280x720 window left at 1920x1080 is set
    // back to 1280x720, and one already restored is not touched.
    if (windowed_.width > 0 && (now.width != windowed_.width || now.height != windowed_.height))
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
}

void Display::handle(const SDL_Event& event, Input& input) {
    if (changes_size(event)) {
        // Before the events that follow, so their positions are read at the new size.
        input.set_pixel_scale(pixel_scale());
        input.set_frame_size(pixel_size(), true);
    }
    if (gamepads_) gamepads_->handle_event(event);
    input.handle_event(event);
}

void Display::poll_events(Input& input) {
    SDL_Event event;
    // The scale must be current before events are read; the frame is measured again after the
    // loop, even when no event reported a change.
    input.set_pixel_scale(pixel_scale());
    while (SDL_PollEvent(&event)) handle(event, input);
    input.set_frame_size(pixel_size(), true);
}

bool Display::wait_events(Input& input, int timeout_ms) {
    SDL_Event event;
    input.set_pixel_scale(pixel_scale());
    // Takes the first event off the queue, so it is handled here before poll_events drains the
    // rest. A timeout gives false but still refreshes the sizes.
    const bool came = SDL_WaitEventTimeout(&event, timeout_ms) != 0;
    if (came) handle(event, input);
    poll_events(input);
    return came;
}

Vec2 Display::windowed_size() const {
    if (!fullscreen()) return window_size();
    // In fullscreen the live size is the desktop's, so the remembered one is given.
    return {static_cast<float>(windowed_.width), static_cast<float>(windowed_.height)};
}

void Display::present() {
    // Read before presenting, because the drawn frame is not guaranteed to survive
    // SDL_RenderPresent. The queue is emptied whether or not the saves succeed.
    for (const auto& path : pending_captures_) save_png(renderer_, path);
    pending_captures_.clear();
    SDL_RenderPresent(renderer_);
    ++frames_presented_;
}

// Reads what has been drawn so far, at once, so call it after drawing and before present.
bool Display::capture_png(const std::filesystem::path& path) const { return save_png(renderer_, path); }

}  // namespace engine
