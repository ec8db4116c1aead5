/*
 * Turns object paths into screen points and feeds them to the input as pointer events, ticking the
 * world in between. The gestures share one route: screen_point() finds where to press or throws,
 * the input gets the event, and frame() lets the world react. The pointer's last position stays in
 * at_ between calls, so a press comes before the release or move that continues it.
 */
#include "engine/ui/ui_driver.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_fallthrough.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

GameObject& UiDriver::object(std::string_view path) const {
    GameObject* found = world_.find(path);
    if (!found) throw UiDriverError("no object at '" + std::string(path) + "'");
    return *found;
}

Widget& UiDriver::widget(std::string_view path) const {
    Widget* found = object(path).get_component<Widget>();
    if (!found) throw UiDriverError("'" + std::string(path) + "' has no widget");
    return *found;
}

Vec2 UiDriver::screen_point(std::string_view path) const {
    GameObject& found = object(path);
    if (!found.get_component<Widget>()) {
        // Not a widget: something in the world the player may tap.
        UiFallthrough* world_side = input_.fallthrough();
        if (!world_side) throw UiDriverError("'" + std::string(path) + "' has no widget");
        if (!found.active_in_hierarchy()) throw UiDriverError("'" + std::string(path) + "' is not shown (inactive)");
        std::optional<Vec2> at = world_side->screen_point_of(found);
        if (!at) throw UiDriverError("'" + std::string(path) + "' has no widget and nothing tappable on screen");
        return *at;
    }
    Widget& target = widget(path);
    // Changes made since the last frame have not reached the rectangles yet, so they are laid out
    // before being read.
    for (UiCanvas* canvas : UiCanvas::canvases_in_draw_order(world_)) canvas->update_layout();
    const WidgetLayout& at = target.layout();
    if (!at.visible) throw UiDriverError("'" + std::string(path) + "' is not shown (inactive, disabled or off the canvas)");
    Vec2 screen = at.canvas->screen_size();
    // A widget spanning x 1200 to 1400 in a window 1280 wide is pressed at x 1240, the middle of
    // what shows.
    Rect on_screen = at.screen_visible_rect.intersect({{0, 0}, screen});
    if (on_screen.empty()) throw UiDriverError("nothing of '" + std::string(path) + "' is on screen");
    return on_screen.center();
}

Vec2 UiDriver::canvas_to_screen_vector(Vec2 canvas_delta) const {
    std::vector<UiCanvas*> canvases = UiCanvas::canvases_in_draw_order(world_);
    // The topmost canvas gives the scale, or 1 when there is none. At scale 1.5, (100, 40) becomes
    // (150, -60).
    float scale = canvases.empty() ? 1.0f : canvases.back()->scale();
    return {canvas_delta.x * scale, -canvas_delta.y * scale};
}

int UiDriver::frames_in(double seconds) const {
    // Rounds to the nearest frame: at 1/60 s, 0.25 s gives 15 frames, while 0.001 s rounds to 0
    // and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(seconds / frame_seconds_)));
}

void UiDriver::frame() { world_.tick(frame_seconds_); }

void UiDriver::wait(double seconds) {
    for (int i = frames_in(seconds); i > 0; --i) frame();
}

void UiDriver::press_at(Vec2 screen_point) {
    at_ = screen_point;
    input_.pointer_down(pointer_, screen_point);
}

void UiDriver::press(std::string_view path) { press_at(screen_point(path)); }

void UiDriver::release_at(Vec2 screen_point) {
    // The input sees the pointer arrive before it lifts.
    if (screen_point != at_) move_to(screen_point);
    input_.pointer_up(pointer_, screen_point);
}

void UiDriver::release(std::string_view path) { release_at(screen_point(path)); }

void UiDriver::move_to(Vec2 screen_point) {
    at_ = screen_point;
    input_.pointer_move(pointer_, screen_point);
}

void UiDriver::tap(std::string_view path) {
    press(path);
    frame();
    // Lifts where it pressed instead of looking the path up again: the frame may have hidden or
    // removed the widget, and screen_point() would throw.
    input_.pointer_up(pointer_, at_);
}

void UiDriver::hold(std::string_view path, double seconds) {
    press(path);
    wait(seconds);
    input_.pointer_up(pointer_, at_);
}

void UiDriver::drag(std::string_view path, Vec2 canvas_delta, double seconds) {
    Vec2 start = screen_point(path);
    Vec2 delta = canvas_to_screen_vector(canvas_delta);
    press_at(start);
    const int frames = frames_in(seconds);
    for (int i = 1; i <= frames; ++i) {
        // Each step is measured from the start, so rounding does not pile up and the last one
        // covers the whole delta. Over 6 frames a delta of 120 moves 20 per frame.
        move_to(start + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        frame();
    }
    input_.pointer_up(pointer_, at_);
}

}  // namespace engine
