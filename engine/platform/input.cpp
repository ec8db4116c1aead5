/*
 * Turns SDL events, or direct calls to the feeding methods, into state the game reads once per
 * frame. begin_frame() drops what belonged to the last frame, while held keys, the mouse button,
 * finger numbers, the pause flags and a quit request last until an event or call changes them.
 * Keys and gamepad buttons share one path: key_down() looks the action up in the bindings and
 * remembers it per key, and key_up() releases it from that memory. Mouse and fingers meet likewise
 * in the pointer methods, which take positions already in frame pixels.
 */
#include "engine/platform/input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which the bytes of a non-ASCII key name can
    // be where char is signed, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view gamepad_button_name(int sdl_button) {
    switch (sdl_button) {
        case SDL_CONTROLLER_BUTTON_A: return "Pad A";
        case SDL_CONTROLLER_BUTTON_B: return "Pad B";
        case SDL_CONTROLLER_BUTTON_X: return "Pad X";
        case SDL_CONTROLLER_BUTTON_Y: return "Pad Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Pad Back";
        case SDL_CONTROLLER_BUTTON_START: return "Pad Start";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Pad LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Pad RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Pad Right";
        default: return {};
    }
}

void Input::begin_frame() {
    // An ended touch stays in the list until here, so the frame in which it lifted can still read
    // its last position and delta.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
        t.began_this_frame = false;
    }
    pointer_events_.clear();
    pressed_actions_.clear();
    released_actions_.clear();
    pause_changed_.reset();
    resized_ = false;
    mouse_moved_ = false;
}

bool Input::action_pressed(std::string_view action) const { return pressed_actions_.count(std::string(action)) > 0; }
bool Input::action_released(std::string_view action) const {
    return released_actions_.count(std::string(action)) > 0;
}

bool Input::action_held(std::string_view action) const {
    for (const auto& [key, pressed] : key_actions_)
        if (pressed == action) return true;
    return false;
}

bool Input::shift_held() const { return held_keys_.count("left shift") || held_keys_.count("right shift"); }

std::string Input::action_of_key(const std::string& lower_key) const {
    // The chord is tried first and the plain key is the fallback: with Shift held and the default
    // table, "tab" gives focus_prev through "shift+tab", while "e" has no chord and still gives
    // eject. The lower-case text matches because bindings ignore case.
    if (shift_held())
        if (std::string chord = bindings_.action_for("shift+" + lower_key); !chord.empty()) return chord;
    return bindings_.action_for(lower_key);
}

const Touch* Input::touch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

// Unlike touch(), this skips ended touches, so an id that lifts and goes down again within one
// frame leads to the new touch. The pointer is good only until touches_ next changes.
Touch* Input::find_touch(int id) {
    for (Touch& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::key_down(std::string_view key_name, bool repeat) {
    const std::string key = lower(key_name);
    // Recorded even for repeats and unbound keys, since Shift itself has no action in the default
    // table yet must be known to shift_held().
    held_keys_.insert(key);
    if (repeat) return;
    std::string action = action_of_key(key);
    if (action.empty()) return;
    bool held_already = false;  // by another key (Space while Enter is down): no second press
    for (const auto& [other, held] : key_actions_)
        if (other != key && held == action) held_already = true;
    // Storing the action, not just the key, means key_up() releases what was really pressed even
    // if the bindings changed in between.
    key_actions_[key] = action;
    if (!held_already) pressed_actions_.insert(action);
}

void Input::key_up(std::string_view key_name) {
    const std::string key = lower(key_name);
    held_keys_.erase(key);
    auto pressed = key_actions_.find(key);
    if (pressed == key_actions_.end()) return;
    const std::string action = pressed->second;
    key_actions_.erase(pressed);
    // Two keys may hold one action (Space and Enter): it comes up with the last of them.
    for (const auto& [other, held] : key_actions_)
        if (held == action) return;
    // begin_frame() alone clears both sets, so a key tapped within one frame leaves its action in
    // pressed and released alike and the tap is not lost.
    released_actions_.insert(action);
}

void Input::release_gamepad_buttons() {
    // The names are copied first because key_up() erases from held_keys_, which would invalidate
    // the loop's iterator. The space in "pad " matters little for "keypad enter", which starts
    // differently anyway.
    std::vector<std::string> held;
    for (const std::string& key : held_keys_)
        if (key.starts_with("pad ")) held.push_back(key);
    for (const std::string& key : held) key_up(key);
}

void Input::pointer_down(int id, Vec2 position) {
    if (Touch* stale = find_touch(id)) stale->phase = TouchPhase::Ended;  // a lost "up": end it first
    Touch touch;
    touch.id = id;
    touch.position = touch.start_position = position;
    touch.phase = TouchPhase::Began;
    touch.began_this_frame = true;
    touches_.push_back(touch);
    pointer_events_.push_back({PointerEvent::Kind::Down, id, position});
}

void Input::pointer_move(int id, Vec2 position) {
    Touch* touch = find_touch(id);
    if (!touch) return;  // a hovering mouse is no touch
    // Several moves in one frame add up: from x 10 to 14 and then to 20 gives 4 + 6 = 10.
    touch->delta += position - touch->position;
    touch->position = position;
    // A touch that began this frame keeps that phase even when it moves, so a reader looking once
    // per frame still sees the start.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    pointer_events_.push_back({PointerEvent::Kind::Move, id, position});
}

void Input::pointer_up(int id, Vec2 position) {
    Touch* touch = find_touch(id);
    if (!touch) return;
    touch->delta += position - touch->position;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    pointer_events_.push_back({PointerEvent::Kind::Up, id, position});
}

void Input::update_pause(bool was_paused) {
    // Compares the combined state, not the single flag: minimising a window that has already lost
    // focus goes from paused to paused and reports nothing.
    if (app_paused() != was_paused) pause_changed_ = app_paused();
}

void Input::focus_changed(bool focused) {
    const bool was = app_paused();
    focused_ = focused;
    update_pause(was);
}

void Input::minimised_changed(bool minimised) {
    const bool was = app_paused();
    minimised_ = minimised;
    update_pause(was);
}

void Input::set_frame_size(Vec2 pixels, bool report_resize) {
    // Setting the same size again is no resize, and without report_resize the size changes
    // silently.
    if (report_resize && !(pixels == frame_size_)) resized_ = true;
    frame_size_ = pixels;
}

int Input::finger_slot(std::int64_t finger_id, bool create) {
    if (auto it = finger_ids_.find(finger_id); it != finger_ids_.end()) return it->second;
    // Only a finger going down may claim a number. A move or lift of an unknown finger gets -1,
    // and handle_event() drops it.
    if (!create) return -1;
    int id = 1;  // the lowest free finger number, so a second finger is 2 again after the first lifts
    while (std::any_of(finger_ids_.begin(), finger_ids_.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    finger_ids_[finger_id] = id;
    return id;
}

void Input::handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: request_quit(); break;
        // The name comes from the keycode, which follows the keyboard layout, so a binding to "E"
        // means the key that types E, wherever it sits.
        case SDL_KEYDOWN: key_down(SDL_GetKeyName(event.key.keysym.sym), event.key.repeat != 0); break;
        case SDL_KEYUP: key_up(SDL_GetKeyName(event.key.keysym.sym)); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::string_view name = gamepad_button_name(event.cbutton.button);
            if (name.empty()) break;
            // One name per button whichever pad it is on: two pads act as one.
            if (event.type == SDL_CONTROLLERBUTTONDOWN) key_down(name); else key_up(name);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: release_gamepad_buttons(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // Mouse events come in window points: at a scale of 2, the point (100, 50) becomes the
            // pixel (200, 100).
            const Vec2 at{event.button.x * pixel_scale_, event.button.y * pixel_scale_};
            mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
            if (mouse_down_) pointer_down(0, at); else pointer_up(0, at);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Set before the button check, so hovering counts as mouse movement though it moves no
            // pointer.
            mouse_moved_ = true;
            if (!mouse_down_) break;
            pointer_move(0, {event.motion.x * pixel_scale_, event.motion.y * pixel_scale_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Fingers come as fractions of the window, so 0.5 across a 1280 pixel frame is 640.
            // This needs frame_size_ to be current before the event is handled.
            const Vec2 at{event.tfinger.x * frame_size_.x, event.tfinger.y * frame_size_.y};
            const int id = finger_slot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (event.type == SDL_FINGERDOWN) pointer_down(id, at);
            else if (event.type == SDL_FINGERMOTION) pointer_move(id, at);
            else {
                pointer_up(id, at);
                // Frees the number for the next finger to go down, while the ended touch keeps it
                // until begin_frame().
                finger_ids_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focus_changed(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focus_changed(true); break;
                case SDL_WINDOWEVENT_MINIMIZED: minimised_changed(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                // Maximising also brings a window back, so it clears the minimised flag as
                // restoring does.
                case SDL_WINDOWEVENT_MAXIMIZED: minimised_changed(false); break;
                case SDL_WINDOWEVENT_CLOSE: request_quit(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace engine
