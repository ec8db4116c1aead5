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
//
// It also routes the keyboard's actions to buttons (UiKeyShortcut, the focus) by the same hit
// testing, so a key works only a button the player could click: one a panel covers stays quiet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine {

class UiButton;
class UiCanvas;
class UiFallthrough;
class UiKeyShortcut;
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
    // How many times any pointer has gone down or, once down, come up or been cancelled. A
    // reader that keeps the last count it saw learns of touches without a callback held here
    // (the ad facade restarts its idle count so).
    std::uint64_t press_edges() const { return press_edges_; }

    // --- Keyboard ------------------------------------------------------------------------
    // The action Space and Enter send. Buttons marked with a "confirm" shortcut answer it as
    // "start" ones do (a dialog's yes, where nothing starts).
    static constexpr std::string_view kConfirmAction = "start";
    static constexpr std::string_view kConfirmAlias = "confirm";

    // A keyboard action went down / came up. The confirm action presses the focused button when
    // there is one; otherwise only a button the player could reach answers (see reaches()) whose
    // shortcut is bound to the action, the topmost in draw order when several could. Coming up
    // releases and clicks the button the action pressed, as a pointer would (so a held start
    // button charges). True when a button took it; a held action does not press again.
    bool action_down(std::string_view action);
    bool action_up(std::string_view action);
    void add_shortcut(UiKeyShortcut& shortcut);
    void remove_shortcut(UiKeyShortcut& shortcut);

    // Keyboard focus: steps through the buttons on screen that a tap at their centre reaches, in
    // reading order (rows top to bottom, each row left to right), wrapping round; with nothing
    // focused, next takes the first and previous the last. False when no button can take it.
    bool focus_next();
    bool focus_previous();
    // The focused button, or none. A focus whose button was hidden, disabled, covered or
    // destroyed is dropped here. A pointer going down or moving drops it too.
    UiButton* focused();
    // Focuses the button when it could take focus (see focus_order()); false otherwise.
    bool set_focus(UiButton& button);
    void clear_focus() { focus_.reset(); }
    // The buttons that can take focus now, in reading order.
    std::vector<UiButton*> focus_order();

    // Whether a tap at the centre of the target's widget (of the part of it on screen) would go
    // to it: nothing covers it there but its own children. Lays every canvas out first.
    bool reaches(const UiPointerTarget& target);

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

    // A keyboard action holding a button down until it comes up: through the button's
    // shortcut, or on the focused button directly.
    struct KeyPress {
        std::string action;
        Ref<UiKeyShortcut> shortcut;
        Ref<UiButton> button;
    };

    void lay_out();
    Hit find_hit(Vec2 screen_point) const;
    bool reaches_as_laid_out(const UiPointerTarget& target) const;
    bool can_focus_as_laid_out(const UiButton& button) const;
    bool can_scroll_to_as_laid_out(const UiButton& button) const;
    UiKeyShortcut* topmost_shortcut_for(std::string_view action);
    bool step_focus(int step);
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
    std::vector<KeyPress> key_presses_;
    Ref<UiButton> focus_;
    Vec2 screen_size_{};
    std::uint64_t press_edges_ = 0;
    bool has_screen_size_ = false;
    float drag_threshold_ = 8;
    bool transparent_blocks_ = true;
};

// The nearest enabled pointer target from this object up to its canvas; with `for_drag`, the
// nearest that accepts drags.
UiPointerTarget* pointer_target_above(const GameObject* object, bool for_drag);

// Where a tap at a widget lands, screen pixels: the centre of the part of it on screen and not
// clipped, as last laid out. None when nothing of it is shown.
std::optional<Vec2> tap_point(const Widget& widget);

}  // namespace engine
