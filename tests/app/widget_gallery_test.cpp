// The widget gallery drawn headless: the whole toolkit in one frame, each widget drawn where it
// is laid out, its buttons answering taps through the UI input, its corners kept on a resize.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/gallery/widget_gallery.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "tests/render/ui_scene.hpp"

namespace {

using engine::Rect;
using engine::Vec2;

// Every test gets a fresh scene with the gallery built in its world, at 1280 by 720, the size at
// which the layout's units are pixels. Handlers, resizes and a changed time scale therefore do not
// carry over from one test to the next.
class WidgetGalleryTest : public ::testing::Test {
protected:
    WidgetGalleryTest() : scene(1280, 720), gallery(app::build_widget_gallery(*scene.world)) {}

    // Takes a path below "Widget Gallery/". A wrong path throws, which GoogleTest reports as a
    // failure with the path in it, instead of a crash on a null object.
    engine::GameObject& object(const std::string& path) const {
        engine::GameObject* found = scene.world->find("Widget Gallery/" + path);
        if (!found) throw std::runtime_error("no object at " + path);
        return *found;
    }
    // The object has to carry a widget: only the path is checked here.
    engine::Widget& widget(const std::string& path) const { return *object(path).get_component<engine::Widget>(); }

    // Has to stay declared before the gallery, because members are built in this order and the
    // gallery is built into the scene's world.
    render_test::HeadlessScene scene;
    app::WidgetGallery gallery;
};

std::size_t pixels_changed(const engine::FrameImage& a, const engine::FrameImage& b, const Rect& region) {
    std::size_t changed = 0;
    for (int y = std::max(0, int(region.min.y)); y < std::min(a.height, int(std::ceil(region.max.y))); ++y)
        for (int x = std::max(0, int(region.min.x)); x < std::min(a.width, int(std::ceil(region.max.x))); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return changed;
}

Rect grown(const Rect& r, float by) { return {r.min - Vec2{by, by}, r.max + Vec2{by, by}}; }

TEST_F(WidgetGalleryTest, OneFrameShowsTheWholeToolkitInManyColours) {
    const engine::FrameImage frame = scene.frame();
    EXPECT_GT(frame.distinct_colours(), 2000u);
    // Four bytes make a pixel, so size / 4 is the number of pixels, and equality means that not
    // one is left in the empty colour.
    EXPECT_EQ(frame.count_different_from(render_test::rgb(render_test::kEmpty)), frame.rgba.size() / 4)
        << "the sky is cleared behind everything";
    EXPECT_GT(gallery.widgets, 80u);
    EXPECT_EQ(gallery.tweens, 5u);
    // These are the counts of the frame drawn above, so they have to be read after it.
    const auto& drawn = scene.world->system<engine::UiDrawer>()->last_frame();
    EXPECT_EQ(drawn.canvases, 1u);
    EXPECT_GT(drawn.labels, 35u);
    EXPECT_GT(drawn.sprites, 50u);
    // The render gallery behind: three emitters full of particles, its own overlay gone.
    const auto emitters = scene.world->find_objects_of_type<engine::ParticleSystem>();
    ASSERT_EQ(emitters.size(), 3u);
    for (const auto* particles : emitters) EXPECT_GT(particles->particle_count(), 20u);
    EXPECT_EQ(gallery.backdrop.ui_pass, 0);
}

// Each widget is found by its absence: one frame with it, one without, and the pixels that differ
// are its own. Whatever else changes between the two frames would count as well, and tweens move
// on with each frame, so a new case needs still surroundings.
TEST_F(WidgetGalleryTest, EachWidgetDrawsInsideItsLaidOutRectangle) {
    struct Case {
        const char* path;
        float min_share;  // of its rectangle's pixels that change when it is hidden
        Rect blank;       // share of the rectangle (from its top-left, y down) it leaves alone
    };
    // The shares leave slack for soft edges. Bar 0 is filled to 0.30 and has to be blank only from
    // 0.32 on; Bar 1, filled 65% from the right, starts at 0.35 and has to be blank up to 0.33.
    // The least shares are also well under the filled ones, such as 0.2 for the 0.30 of Bar 0.
    const Case cases[] = {
        {"Labels/Cyrillic", 0.08f, {}},
        {"Labels/Paragraph", 0.08f, {}},
        {"Labels/AlignRight/Label", 0.03f, {{0, 0}, {0.6f, 1}}},  // right-aligned text
        {"Fills/Bar 0/Fill", 0.2f, {{0.32f, 0}, {1, 1}}},          // 30% from the left
        {"Fills/Bar 1/Fill", 0.4f, {{0, 0}, {0.33f, 1}}},          // 65% from the right
        {"Fills/Clock 0", 0.15f, {{0, 0}, {0.48f, 1}}},            // a quarter from twelve (its caption stays)
        {"Art/SlicePanel", 0.8f, {}},
        {"Art/Picture", 0.8f, {}},
        {"Clip/Window/Item 1", 0.4f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::FrameImage shown = scene.frame();
        engine::Widget& w = widget(c.path);
        // Copied after a frame has laid the widget out and before it is switched off.
        const Rect r = w.layout().screen_rect;
        w.set_enabled(false);  // the widget alone: what is below it still draws
        const engine::FrameImage hidden = scene.frame();
        // Back on before the next case, which draws its own first frame.
        w.set_enabled(true);
        const float area = r.width() * r.height();
        EXPECT_GT(static_cast<float>(pixels_changed(shown, hidden, r)), c.min_share * area);
        // Nothing of it outside its rectangle (the ring round it) or in the part it leaves blank.
        const std::size_t around = pixels_changed(shown, hidden, grown(r, 8)) - pixels_changed(shown, hidden, grown(r, 3));
        // The smaller area lies inside the larger, so the difference is the ring from 3 to 8
        // pixels outside the rectangle. The nearest 3 pixels are left out, as an edge may blur
        // into them.
        EXPECT_EQ(around, 0u);
        // An empty rectangle means that the widget has no part to leave blank.
        if (c.blank.empty()) continue;
        // Turns the shares into pixels: for a rectangle 200 wide that starts at x 100, shares 0 to
        // 0.6 give x 100 to 220.
        const Rect blank{r.min + Vec2{c.blank.min.x * r.width(), c.blank.min.y * r.height()},
                         r.min + Vec2{c.blank.max.x * r.width(), c.blank.max.y * r.height()}};
        EXPECT_EQ(pixels_changed(shown, hidden, blank), 0u);
    }
}

TEST_F(WidgetGalleryTest, EveryWidgetHasItsOwnPathUnderTheCanvas) {
    // Lays the gallery out; the checks on visibility, sizes and positions below read the result.
    scene.frame();
    const auto widgets = gallery.root->get_components_in_children<engine::Widget>(true);
    ASSERT_GT(widgets.size(), 80u);
    for (const engine::Widget* w : widgets) {
        // The path is put together from the widget up to the root and then looked up again. Two
        // siblings with the same name would share one path, and the lookup could return only one
        // of them.
        std::string path = w->game_object().name();
        for (const engine::GameObject* up = w->game_object().parent(); up; up = up->parent()) path = up->name() + "/" + path;
        EXPECT_EQ(scene.world->find(path), &w->game_object()) << path;
        EXPECT_TRUE(w->layout().visible) << path;
    }
    // What the layout components did: the picture took the crate's size, the grid made two rows
    // of four, the scroll view rests on the third card.
    EXPECT_EQ(widget("Art/Picture").size(), Vec2(96, 96));
    std::vector<float> xs, ys;
    for (int i = 0; i < 8; ++i) {
        const Vec2 c = widget("Grid/Buttons/Btn " + std::to_string(i)).layout().screen_rect.center();
        xs.push_back(c.x);
        ys.push_back(c.y);
    }
    // Buttons i and i + 4 share a column. Columns and rows are both 64 pixels apart, with y
    // growing downwards.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(xs[i + 4], xs[i], 0.5f);
        EXPECT_NEAR(ys[i + 4] - ys[i], 64, 0.5f);
        if (i > 0) {
            EXPECT_NEAR(xs[i] - xs[i - 1], 64, 0.5f);
        }
    }
    auto* scroll = object("Scroll/View").get_component<engine::UiScrollView>();
    EXPECT_NEAR(scroll->offset_from_center(object("Scroll/View/Content/Card 3")).length(), 0, 0.5f);
}

TEST_F(WidgetGalleryTest, TapsOnItsButtonsGoThroughTheUiInputToWhatIsDrawn) {
    engine::UiDriver ui(*scene.world, *scene.world->system<engine::UiInput>());
    // The handlers hold references to these counts, so nothing may tap once the test body has
    // ended.
    int plays = 0, locked = 0;
    object("Buttons/BtnPlay").get_component<engine::UiButton>()->on_click.add([&](engine::UiButton&) { ++plays; });
    object("Buttons/BtnLocked").get_component<engine::UiButton>()->on_click.add([&](engine::UiButton&) { ++locked; });
    // One tap on each button at each size, so Play ends with two clicks and the locked button with
    // none.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(size.x);
        scene.display->resize(int(size.x), int(size.y));
        // The frame after the resize lays the buttons out anew, before the tap point is asked for.
        const engine::FrameImage frame = scene.frame();
        // The button is drawn where the tap lands: sun yellow round its caption.
        const Vec2 at = ui.screen_point("Widget Gallery/Buttons/BtnPlay");
        // The checked area grows with the screen: 60 by 20 to each side of the tap at 720 high, 90
        // by 30 at 1080. Less than half of it has to be yellow, because the caption covers some.
        const Vec2 reach = Vec2{60, 20} * (size.y / 720);
        const Rect round_tap{at - reach, at + reach};
        EXPECT_GT(static_cast<float>(render_test::count_colour(frame, round_tap, 0xFFD23F, 40)),
                  0.4f * round_tap.width() * round_tap.height());
        ui.tap("Widget Gallery/Buttons/BtnPlay");
        ui.tap("Widget Gallery/Buttons/BtnLocked");
    }
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(locked, 0);
    // The gallery's own handler writes this caption, so it still runs beside the one added above.
    EXPECT_EQ(object("Buttons/PlayCaption").get_component<engine::UiLabel>()->text(), "normal\n2 taps");

    ui.tap("Widget Gallery/Buttons/BtnSend");
    // No handler is added for Send: the count comes from the mailbox on the parent object, which
    // the gallery connected itself.
    EXPECT_EQ(object("Buttons").get_component<app::GalleryMailbox>()->sent(), 1);
    EXPECT_EQ(object("Buttons/SendCaption").get_component<engine::UiLabel>()->text(), "message button\nSend() × 1");
    int grid = 0;
    object("Grid/Buttons/Btn 5").get_component<engine::UiButton>()->on_click.add([&](engine::UiButton&) { ++grid; });
    ui.tap("Widget Gallery/Grid/Buttons/Btn 5");
    EXPECT_EQ(grid, 1);
}

TEST_F(WidgetGalleryTest, AMouseClickFromSdlEventsReachesTheButtonDrawnUnderIt) {
    // The window's way in: SDL events into the platform input, its pointer events into the UI
    // input, as the app's frame loop hands them on.
    int plays = 0;
    object("Buttons/BtnPlay").get_component<engine::UiButton>()->on_click.add([&](engine::UiButton&) { ++plays; });
    // Without a drawn frame there would be no layout to take the button's centre from.
    scene.frame();
    const Vec2 centre = widget("Buttons/BtnPlay").layout().screen_rect.center();
    engine::Input input;
    auto& ui = *scene.world->system<engine::UiInput>();
    // Press and release come in separate frames, each followed by a drawn one, and together make
    // one click.
    for (Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
        input.begin_frame();
        // The braces zero the event, so the fields not set below hold no leftover values.
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        // SDL takes whole pixels; dropping the fraction moves the point by less than one.
        event.button.x = static_cast<int>(centre.x);
        event.button.y = static_cast<int>(centre.y);
        input.handle_event(event);
        for (const engine::PointerEvent& p : input.pointer_events()) {
            // Only presses and releases are handed on; a pointer event of another kind is passed
            // over.
            if (p.kind == engine::PointerEvent::Kind::Down) ui.pointer_down(p.id, p.position);
            if (p.kind == engine::PointerEvent::Kind::Up) ui.pointer_up(p.id, p.position);
        }
        scene.frame();
    }
    EXPECT_EQ(plays, 1);
}

TEST_F(WidgetGalleryTest, AResizeKeepsTheTopRightButtonsInTheTopRightCorner) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1280, 720}, Case{1600, 720}, Case{1920, 1080}, Case{960, 720}, Case{2400, 1000}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        scene.display->resize(c.width, c.height);
        const engine::FrameImage frame = scene.frame();
        ASSERT_EQ(frame.width, c.width);
        EXPECT_EQ(scene.world->system<engine::UiInput>()->screen_size(), Vec2(float(c.width), float(c.height)));
        // The smaller of the two ratios, so the layout fits both ways. 1600 by 720 gives min(1.25,
        // 1) = 1 and a right edge at 1576; 960 by 720 gives 0.75, a right edge at 942 and a button
        // 48 wide.
        const float scale = std::min(c.width / 1280.0f, c.height / 720.0f);
        const Rect r = widget("BtnPause").layout().screen_rect;
        EXPECT_NEAR(r.max.x, c.width - 24 * scale, 1);
        // y grows downwards, so min.y is the distance from the top of the screen.
        EXPECT_NEAR(r.min.y, 14 * scale, 1);
        EXPECT_NEAR(r.width(), 64 * scale, 1);
        // Drawn there: the round button's teal face and lip, ink outline and paper glyph fill
        // most of the disc (78% of its square).
        const std::size_t button = render_test::count_in(frame, r, [](std::uint32_t p) {
            // A pixel counts once, at the first of the four colours it is near.
            for (std::uint32_t colour : {0x2EC4B6u, 0x1E9488u, 0x2A2238u, 0xFFF8ECu})
                if (render_test::near_colour(p, colour, 30)) return true;
            return false;
        });
        // Asks for 60% where the disc fills 78%, which leaves room for blended edge pixels.
        EXPECT_GT(static_cast<float>(button), 0.6f * r.width() * r.height());
    }
}

TEST_F(WidgetGalleryTest, ItsTweensRunOnRealTime) {
    scene.world->time().set_time_scale(0);  // a paused game: menus still move
    scene.frame();
    // References to the live objects, while the values below are copies taken before the tweens
    // move on.
    auto& puck = object("Tweens/Track/Coin");
    auto& star = object("Tweens/Star");
    const engine::Vec3 puck_at = puck.transform().local_position();
    const engine::Vec3 star_scale = star.transform().local_scale();
    const float saw = object("Tweens/Saw").transform().local_rotation();
    const float bomb = widget("Tweens/Bomb").alpha();
    const engine::Color swatch = widget("Tweens/Swatch").color();
    for (int i = 0; i < 20; ++i) scene.frame();
    // Only the size of each change is checked, as a tween may be running either way.
    EXPECT_GT(std::fabs(puck.transform().local_position().x - puck_at.x), 5);
    EXPECT_GT(std::fabs(star.transform().local_scale().x - star_scale.x), 0.05f);
    EXPECT_GT(std::fabs(object("Tweens/Saw").transform().local_rotation() - saw), 10);
    EXPECT_GT(std::fabs(widget("Tweens/Bomb").alpha() - bomb), 0.05f);
    EXPECT_NE(widget("Tweens/Swatch").color(), swatch);
}

}  // namespace
