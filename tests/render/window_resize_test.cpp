// The window changing size (a resize, fullscreen on and off) as the game sees it: SDL's window
// events through Display::poll_events into Input, then into the UI input the way the frame loop
// hands them on. After every change the 1280 × 720 canvas must be scaled to the new window, the
// buttons drawn where the anchors put them, and a tap on a button's drawn place must click it,
// also when the tap arrives in the same frame as the size change.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/input.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/render/ui_input_feed.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "headless_scene.hpp"

namespace {

using engine::Vec2;

// A coloured button anchored to a corner or edge of the canvas, like the run screen's.
struct Placed {
    engine::HAnchor horizontal;
    engine::VAnchor vertical;
    Vec2 offset;  // canvas pixels from the anchor, y up
    engine::Color colour;
    engine::UiButton* button = nullptr;
    int clicks = 0;

    // Where it must be on a screen of this size: the canvas fits 1280 × 720 in and grows along
    // the other axis, and the margin belongs to the anchors.
    Vec2 expected_centre(Vec2 screen) const {
        const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
        const float x = horizontal == engine::HAnchor::Left    ? offset.x * scale
                        : horizontal == engine::HAnchor::Right ? screen.x + offset.x * scale
                                                               : screen.x / 2 + offset.x * scale;
        const float y = vertical == engine::VAnchor::Top      ? -offset.y * scale
                        : vertical == engine::VAnchor::Bottom ? screen.y - offset.y * scale
                                                              : screen.y / 2 - offset.y * scale;
        return {x, y};
    }
};

class WindowResize : public ::testing::Test, public render_test::HeadlessScene {
public:
    WindowResize() : HeadlessScene(1280, 720), ui(world->add_system<engine::UiInput>(*world)) {
        // Shown as the game's window is: SDL leaves a hidden window's fullscreen for later.
        SDL_ShowWindow(display->sdl_window());
        engine::UiDrawer::install(*world, *render);
        engine::GameObject& root = world->create("Canvas");
        canvas = &root.add_component<engine::UiCanvas>();
        for (Placed& placed : buttons) {
            engine::GameObject& object = world->create("Button", &root);
            auto& sprite = object.add_component<engine::UiSprite>();
            sprite.set_size({200, 80});
            sprite.set_anchor(placed.horizontal, placed.vertical);
            sprite.set_color(placed.colour);
            object.transform().set_local_position({placed.offset.x, placed.offset.y, 0});
            placed.button = &object.add_component<engine::UiButton>();
            placed.button->set_feedback(engine::ButtonFeedback::None);  // keeps its colour when pressed
            placed.button->on_click.add([&placed](engine::UiButton&) { ++placed.clicks; });
        }
    }

    // One frame as the app runs it.
    void run_frame() {
        input.begin_frame();
        display->poll_events(input);
        engine::feed_ui_pointers(input, ui);
        world->tick(1.0 / 60.0);
    }

    // A left click queued in SDL's event queue, in window points (pixels on this display).
    static void push_tap(Vec2 at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(at.x);
            event.button.y = static_cast<int>(at.y);
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }

    engine::UiInput& ui;
    engine::UiCanvas* canvas = nullptr;
    engine::Input input;
    Placed buttons[3] = {
        {engine::HAnchor::Center, engine::VAnchor::Bottom, {0, 100}, {1, 0.8f, 0, 1}},    // the start button
        {engine::HAnchor::Right, engine::VAnchor::Top, {-150, -60}, {0, 0.7f, 0.2f, 1}},  // the coin counter
        {engine::HAnchor::Left, engine::VAnchor::Bottom, {150, 80}, {0.9f, 0, 0.6f, 1}},  // the pose arrows
    };
};

TEST_F(WindowResize, TheCanvasAndItsHitsFollowEveryNewWindowSize) {
    SDL_Rect desktop{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(display->sdl_window()), &desktop), 0) << SDL_GetError();
    const Vec2 desktop_size{static_cast<float>(desktop.w), static_cast<float>(desktop.h)};
    struct Step {
        const char* name;
        std::function<void(engine::Display&)> change;
        Vec2 size;  // the frame afterwards
    };
    const Step steps[] = {
        {"as opened", [](engine::Display&) {}, {1280, 720}},
        {"larger, the same shape", [](engine::Display& d) { d.resize(1600, 900); }, {1600, 900}},
        {"wider", [](engine::Display& d) { d.resize(1600, 720); }, {1600, 720}},
        {"narrower and taller", [](engine::Display& d) { d.resize(960, 720); }, {960, 720}},
        {"back to the first size", [](engine::Display& d) { d.resize(1280, 720); }, {1280, 720}},
        {"fullscreen", [](engine::Display& d) { d.set_fullscreen(true); }, desktop_size},
        {"windowed again", [](engine::Display& d) { d.set_fullscreen(false); }, {1280, 720}},
        {"fullscreen a second time", [](engine::Display& d) { d.set_fullscreen(true); }, desktop_size},
        {"and back once more", [](engine::Display& d) { d.set_fullscreen(false); }, {1280, 720}},
    };
    run_frame();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*display);
        // The taps wait in the queue behind the size change: one frame brings both.
        for (const Placed& placed : buttons) push_tap(placed.expected_centre(step.size));
        std::vector<int> clicks_before;
        for (const Placed& placed : buttons) clicks_before.push_back(placed.clicks);
        run_frame();

        EXPECT_EQ(display->pixel_size(), step.size);
        EXPECT_EQ(input.frame_size(), step.size);
        EXPECT_EQ(ui.screen_size(), step.size);
        EXPECT_FLOAT_EQ(canvas->scale(), std::min(step.size.x / 1280, step.size.y / 720));
        const engine::FrameImage frame = engine::read_frame(*display);
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            const Placed& placed = buttons[i];
            const Vec2 centre = placed.expected_centre(step.size);
            EXPECT_TRUE(render_test::near_colour(frame.pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)),
                                                 render_test::rgb(placed.colour)))
                << "button " << i << " is not drawn at " << centre.x << "," << centre.y;
            EXPECT_EQ(placed.clicks, clicks_before[i] + 1) << "a tap on button " << i << " missed it";
        }
    }
}

}  // namespace
