#pragma once
// Keyboard shortcuts bound to named actions ("start", "eject", "back", "fullscreen"). Keys are
// named as SDL names them ("Space", "E", "Escape", "F11"); names match without regard to case.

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

    // The game's table: Space -> start, E -> eject, Escape -> back, F11 -> fullscreen.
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
