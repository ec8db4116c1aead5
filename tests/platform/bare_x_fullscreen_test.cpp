// Fullscreen on an X server with no window manager (Xvfb started here, as a kiosk or a bare
// desktop would be): nobody answers SDL's fullscreen request there, so the window must cover the
// desktop itself, and every size the game reads (SDL's, the renderer's, the input's) must be the
// window's real size on the server, going in and coming back, more than once.
//
// Skipped where Xvfb is not installed (scripts/setup installs it).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// SDL's X11 backend leaves allocations of libdbus and of the X libraries it loads and unloads
// by itself after it quits; they are not ours to find. The sanitizer pass skips what this
// thread allocates while the window is open.
class SystemLibraryAllocationsUnchecked {
public:
#if defined(__SANITIZE_ADDRESS__)
    SystemLibraryAllocationsUnchecked() { __lsan_disable(); }
    ~SystemLibraryAllocationsUnchecked() { __lsan_enable(); }
#endif
};

// An Xvfb of its own on a free display number, 1600 × 900; gone with the object.
class BareXServer {
public:
    static std::unique_ptr<BareXServer> start() {
        int ready[2];
        if (pipe(ready) != 0) return nullptr;
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        if (pid < 0) {
            close(ready[0]);
            return nullptr;
        }
        // Xvfb writes its display number once it takes clients; nothing when it could not start.
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        std::unique_ptr<BareXServer> server(new BareXServer(pid));
        if (number.empty()) return nullptr;
        server->name_ = ":" + number;
        return server;
    }
    ~BareXServer() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return name_; }

private:
    explicit BareXServer(pid_t pid) : pid_(pid) {}
    pid_t pid_;
    std::string name_;
};

struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << p.width << "x" << p.height << " at " << p.x << "," << p.y;
}

// Where the X server has the window: the truth, whatever SDL believes.
Place server_place(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    ::Display* x = info.info.x11.display;
    XSync(x, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(x, info.info.x11.window, &attributes);
    Place place{0, 0, attributes.width, attributes.height};
    Window child;
    XTranslateCoordinates(x, info.info.x11.window, attributes.root, 0, 0, &place.x, &place.y, &child);
    return place;
}

class BareXFullscreen : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = BareXServer::start();
        if (!server_) GTEST_SKIP() << "no Xvfb to start";
        remember("DISPLAY", display_before_);
        remember("SDL_VIDEODRIVER", driver_before_);
        setenv("DISPLAY", server_->name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);  // the suite runs with the dummy driver
        unchecked_.emplace();
        engine::DisplayOptions options;
        options.render_driver = "software";
        options.vsync = false;
        display_ = engine::Display::open(options);
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        display_.reset();
        unchecked_.reset();
        if (!server_) return;
        server_.reset();
        restore("DISPLAY", display_before_);
        restore("SDL_VIDEODRIVER", driver_before_);
    }

    static void remember(const char* name, std::optional<std::string>& into) {
        if (const char* value = std::getenv(name)) into = value;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }

    std::unique_ptr<BareXServer> server_;
    std::optional<SystemLibraryAllocationsUnchecked> unchecked_;
    std::unique_ptr<engine::Display> display_;
    std::optional<std::string> display_before_, driver_before_;
};

TEST_F(BareXFullscreen, TheWindowCoversTheDesktopAndComesBackEachTime) {
    engine::Input input;
    input.begin_frame();
    display_->poll_events(input);
    const Place windowed = server_place(display_->sdl_window());
    ASSERT_EQ(windowed.width, 1280);
    ASSERT_EQ(windowed.height, 720);
    const Place desktop{0, 0, 1600, 900};

    struct Step {
        bool fullscreen;
        Place expected;
    };
    const Step steps[] = {{true, desktop}, {false, windowed}, {true, desktop}, {false, windowed}};
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("switch " + std::to_string(++number) + (step.fullscreen ? ": fullscreen" : ": windowed"));
        display_->set_fullscreen(step.fullscreen);
        input.begin_frame();
        display_->poll_events(input);
        EXPECT_EQ(display_->fullscreen(), step.fullscreen);
        const Place real = server_place(display_->sdl_window());
        EXPECT_EQ(real, step.expected);
        const engine::Vec2 size{static_cast<float>(real.width), static_cast<float>(real.height)};
        EXPECT_EQ(display_->window_size(), size) << "SDL believes in another window than the server shows";
        EXPECT_EQ(display_->pixel_size(), size) << "the frame is drawn for another window than the one shown";
        EXPECT_EQ(input.frame_size(), size);
        EXPECT_TRUE(input.resized());
    }
}

}  // namespace
