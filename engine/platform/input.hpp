#pragma once
// What the player did this frame: pointers (the mouse and every finger, as touches), named
// actions from the keyboard and gamepads, and the window events the app reacts to (quit, pause on focus loss
// or minimise, resize).
//
// Positions are in pixels of the frame the game draws (drawable pixels on a high-DPI screen),
// origin at the top-left, y down. The mouse's left button is pointer 0; fingers are 1, 2, ...
//
// Each frame: begin_frame(), then feed events (Display::poll_events does it from SDL; tests call
// the feeding methods), then read.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/platform/key_bindings.hpp"

union SDL_Event;

namespace engine {

// A gamepad button's name in the key bindings ("Pad A", "Pad Start", "Pad Left" for the d-pad),
// from SDL's game controller button; empty for buttons the game does not use. The pad's buttons
// are keys like the others: they press the actions they are bound to, and hold them while down.
std::string_view gamepad_button_name(int sdl_button);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;              // 0: the mouse; 1 and up: fingers
    Vec2 position;           // frame pixels
    Vec2 start_position;     // where it went down
    Vec2 delta;              // moved this frame, pixels
    TouchPhase phase = TouchPhase::Began;
    bool began_this_frame = false;  // also true for a tap that began and ended within the frame
};

// One pointer change, in the order it happened (for hit testing of widgets).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;
    Vec2 position;
};

class Input {
public:
    Input() : bindings_(KeyBindings::defaults()) {}

    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }

    // Forgets this frame's events: ended touches go, moved ones become stationary.
    void begin_frame();

    // --- Reading -------------------------------------------------------------------------
    bool action_pressed(std::string_view action) const;   // went down this frame (no key repeats)
    bool action_held(std::string_view action) const;      // one of its keys is down
    bool action_released(std::string_view action) const; // came up this frame
    // Every action that went down / came up this frame, by name.
    const std::set<std::string>& actions_pressed() const { return pressed_actions_; }
    const std::set<std::string>& actions_released() const { return released_actions_; }
    // The mouse moved this frame, with or without a button down (it takes the keyboard's focus
    // away from the buttons).
    bool mouse_moved() const { return mouse_moved_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;
    const std::vector<PointerEvent>& pointer_events() const { return pointer_events_; }

    bool quit_requested() const { return quit_requested_; }
    // The app is paused while its window is unfocused or minimised.
    bool app_paused() const { return !focused_ || minimised_; }
    bool minimised() const { return minimised_; }
    // The new pause state when it changed this frame: hand it to World::set_application_paused.
    std::optional<bool> pause_changed() const { return pause_changed_; }
    // The frame was resized this frame (new size in frame_size()).
    bool resized() const { return resized_; }
    Vec2 frame_size() const { return frame_size_; }

    // --- Feeding -------------------------------------------------------------------------
    // Translates one SDL event. Mouse events made up by SDL from touches are dropped (the finger
    // already counts), and touches made up from the mouse likewise.
    void handle_event(const SDL_Event& event);

    // A key by its SDL name. With a Shift key held, a "Shift+" binding of the key wins; letting
    // the key go releases the action it pressed, whether Shift is still held or not.
    void key_down(std::string_view key_name, bool repeat = false);
    void key_up(std::string_view key_name);
    void mouse_motion() { mouse_moved_ = true; }
    void pointer_down(int id, Vec2 position);
    void pointer_move(int id, Vec2 position);
    void pointer_up(int id, Vec2 position);
    // A gamepad went away: the buttons it held come up (a held start lets go, as a key would).
    void release_gamepad_buttons();
    void focus_changed(bool focused);
    void minimised_changed(bool minimised);
    void request_quit() { quit_requested_ = true; }
    void clear_quit_request() { quit_requested_ = false; }

    // Pixels per window point, for mouse coordinates (2 on a high-DPI screen).
    void set_pixel_scale(float pixels_per_point) { pixel_scale_ = pixels_per_point; }
    // Size of the frame in pixels, for finger coordinates (which SDL gives as 0..1).
    void set_frame_size(Vec2 pixels, bool report_resize = false);

private:
    Touch* find_touch(int id);
    void update_pause(bool was_paused);
    int finger_slot(std::int64_t finger_id, bool create);

    KeyBindings bindings_;
    std::string action_of_key(const std::string& lower_key) const;
    bool shift_held() const;

    std::set<std::string> held_keys_;  // lower-case key names
    std::map<std::string, std::string> key_actions_;  // held key (lower case) -> the action it pressed
    std::set<std::string> pressed_actions_, released_actions_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointer_events_;
    std::map<std::int64_t, int> finger_ids_;  // SDL finger id -> our pointer id
    bool focused_ = true, minimised_ = false;
    std::optional<bool> pause_changed_;
    bool quit_requested_ = false;
    bool resized_ = false;
    bool mouse_down_ = false;
    bool mouse_moved_ = false;
    float pixel_scale_ = 1;
    Vec2 frame_size_{1280, 720};
};

}  // namespace engine
