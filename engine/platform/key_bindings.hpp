#pragma once
// Keyboard shortcuts bound to named actions ("start", "back", "pose_next", "focus_next", ...).
// Keys are named as SDL names them ("Space", "Return", "Escape", "Left", "Tab", "E", "F11");
// names match without regard to case. "Shift+" before a name binds the key pressed with either
// Shift held ("Shift+Tab"), which then wins over the key's own binding.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyBindings {
public:
    struct Binding {
        std::string key;
        std::string action;
    };

    // The game's table: Space, Return, Keypad Enter -> start; Escape -> back; Left -> pose_prev,
    // Right -> pose_next; Tab, Down -> focus_next; Shift+Tab, Up -> focus_prev; E -> eject;
    // F11 -> fullscreen. Gamepad buttons (gamepad_button_name in input.hpp): Pad A -> start,
    // Pad B -> back, Pad X -> eject, Pad Start -> pause, Pad Left / Pad Right -> pose_prev /
    // pose_next, Pad Up / Pad Down -> focus_prev / focus_next.
    static KeyBindings defaults();

    // Binds `key` to `action`, replacing what the key did before. An action may have many keys.
    void bind(std::string_view key, std::string_view action);
    void unbind(std::string_view key);
    void clear() { bindings_.clear(); }

    // The action of the key, or empty when the key is not bound.
    std::string action_for(std::string_view key) const;
    std::vector<std::string> keys_for(std::string_view action) const;
    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
};

}  // namespace engine
