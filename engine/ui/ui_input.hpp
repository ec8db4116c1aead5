#pragma once
// Pointer input of the user interface: the app feeds it pointer events in screen pixels; it hits
// the topmost raycast-target widget in draw order and routes presses, drags, releases and clicks.
//
//   auto& input = world.add_system<engine::UiInput>(world);
//   input.screen_resized({1920, 1080});
//   input.pointer_down(0, {640, 360}); input.pointer_up(0, {640, 360});   // a click
//
// A hit needs an active object, an enabled widget that is a raycast target, the point inside
// its (rotated, scaled) rectangle and inside every clip panel above it. A press that moves more
// than `drag_threshold` canvas pixels becomes a drag: it never clicks, and the nearest drag
// target above the press (a scroll view) follows it.
//
// A press that hits no widget goes on to the world behind the interface: the world's
// UiFallthrough instance (engine/render's WorldClicks installs itself) gets it from down to up.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine {

class UiFallthrough;
class UiKeyShortcut;

class UiCanvas;
class Widget;

class UiInput : public WorldSystem {
public:
    explicit UiInput(World& world) : world_(world) {}

    void pointer_down(int pointer_id, Vec2 screen_point);
    void pointer_move(int pointer_id, Vec2 screen_point);
    void pointer_up(int pointer_id, Vec2 screen_point);
    // The pointer went away (the window lost it, a touch was taken by the system): no click.
    void pointer_cancel(int pointer_id);
    bool pointer_is_down(int pointer_id) const;

    // A keyboard action went down / came up: every enabled shortcut bound to it works its
    // button (see UiKeyShortcut). True when some button took it.
    bool action_down(std::string_view action);
    bool action_up(std::string_view action);
    void add_shortcut(UiKeyShortcut& shortcut);
    void remove_shortcut(UiKeyShortcut& shortcut);

    // The window changed size: every canvas lays itself out again; new canvases take it too.
    void screen_resized(Vec2 screen_pixels);
    bool has_screen_size() const { return has_screen_size_; }
    Vec2 screen_size() const { return screen_size_; }

    struct Hit {
        Widget* widget = nullptr;
        UiCanvas* canvas = nullptr;
    };
    // Lays every canvas out and finds the topmost widget a pointer at this point would hit.
    Hit hit_test(Vec2 screen_point);
    // Where the latest pointer event of any pointer happened, screen pixels; none before the
    // first.
    std::optional<Vec2> pointer_position() const { return pointer_position_; }
    // What presses on no widget go to: the world's UiFallthrough instance, if one is installed.
    UiFallthrough* fallthrough() const;

    // Canvas pixels a press may wander before it counts as a drag.
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float canvas_pixels) { drag_threshold_ = canvas_pixels; }
    // Whether widgets faded to alpha 0 stop hits (they do by default: an invisible blocker).
    bool transparent_blocks() const { return transparent_blocks_; }
    void set_transparent_blocks(bool blocks) { transparent_blocks_ = blocks; }

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        bool beyond_threshold = false;
        bool dragging = false;
        bool to_world = false;  // went down on no widget: the fallthrough has it
        Vec2 press_screen, last_screen;
        Ref<UiCanvas> canvas;
        Ref<UiPointerTarget> press_target, drag_target, hover_target;
    };

    Hit find_hit(Vec2 screen_point) const;
    Pointer& pointer(int id);
    Pointer* find_pointer(int id);
    void forget(int id);
    UiPointerEvent event_for(const Pointer& p, Vec2 screen_point, Widget* hit) const;
    void set_hover(Pointer& p, UiPointerTarget* target, const UiPointerEvent& event);
    void begin_drag(Pointer& p, UiPointerEvent event);
    void finish(Pointer& p, Vec2 screen_point, bool cancelled);
    UiCanvas* top_canvas() const;

    World& world_;
    std::vector<Pointer> pointers_;
    std::vector<Ref<UiKeyShortcut>> shortcuts_;
    std::optional<Vec2> pointer_position_;
    Vec2 screen_size_{};
    bool has_screen_size_ = false;
    float drag_threshold_ = 8;
    bool transparent_blocks_ = true;
};

// The nearest enabled pointer target from this object up to its canvas; with `for_drag`, the
// nearest that accepts drags.
UiPointerTarget* pointer_target_above(const GameObject* object, bool for_drag);

}  // namespace engine
