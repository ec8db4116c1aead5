#pragma once
// Lets a named keyboard action work a button as a pointer would: the action going down presses
// the button, coming up releases it and clicks it. Put it on the button's object:
//
//   {"type": "UiKeyShortcut", "fields": {"action": "start"}}
//
// Only shortcuts on active objects whose button takes input answer, and of those only one the
// player could reach with a tap (nothing covers it), the topmost if several. The app hands every
// action's changes to UiInput (action_down / action_up), which routes them here.
//
// The game's screens mark their main button "start" (Space and Enter press it when nothing has
// the keyboard's focus; "confirm" does as well) and their back button "back" (Escape).

#include <string>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine {

class UiButton;

class UiKeyShortcut : public Component {
public:
    // The pointer id key presses use, apart from the mouse (0) and fingers (1 and up).
    static constexpr int kKeyPointer = -2;

    std::string action;

    // The shortcut's action went down / came up. False when the button did not take it.
    bool press();
    bool release();
    // Pressed by its action and not let go since (hiding the button lets go).
    bool held() const { return pressed_; }
    // The button it works, when that takes input now (active, enabled); else none.
    UiButton* button() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
