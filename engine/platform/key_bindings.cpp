#include "engine/platform/key_bindings.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

KeyBindings KeyBindings::defaults() {
    KeyBindings table;
    // Space, Enter and the keypad's Enter press the focused button, else the screen's main one.
    table.bind("Space", "start");
    table.bind("Return", "start");
    table.bind("Keypad Enter", "start");
    table.bind("Escape", "back");
    table.bind("Left", "pose_prev");
    table.bind("Right", "pose_next");
    table.bind("Tab", "focus_next");
    table.bind("Shift+Tab", "focus_prev");
    table.bind("Up", "focus_prev");
    table.bind("Down", "focus_next");
    table.bind("E", "eject");
    table.bind("F11", "fullscreen");
    // A gamepad (SDL's game controller layout): A starts and confirms (held, it charges as
    // Space does), B goes back, X ejects, Start pauses and resumes a run, the d-pad poses and
    // moves the focus.
    table.bind("Pad A", "start");
    table.bind("Pad B", "back");
    table.bind("Pad X", "eject");
    table.bind("Pad Start", "pause");
    table.bind("Pad Left", "pose_prev");
    table.bind("Pad Right", "pose_next");
    table.bind("Pad Up", "focus_prev");
    table.bind("Pad Down", "focus_next");
    return table;
}

void KeyBindings::bind(std::string_view key, std::string_view action) {
    unbind(key);
    bindings_.push_back({std::string(key), std::string(action)});
}

void KeyBindings::unbind(std::string_view key) {
    std::erase_if(bindings_, [&](const Binding& b) { return same_name(b.key, key); });
}

std::string KeyBindings::action_for(std::string_view key) const {
    for (const Binding& b : bindings_)
        if (same_name(b.key, key)) return b.action;
    return {};
}

std::vector<std::string> KeyBindings::keys_for(std::string_view action) const {
    std::vector<std::string> keys;
    for (const Binding& b : bindings_)
        if (b.action == action) keys.push_back(b.key);
    return keys;
}

}  // namespace engine
