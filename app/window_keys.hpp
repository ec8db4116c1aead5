#pragma once
// The keyboard's actions of one frame, handed on the same way from the window and from a UI
// script (`press Escape` in a script does what the key does):
//
// - "fullscreen" (F11) switches fullscreen;
// - "focus_next" / "focus_prev" (Tab, Down / Shift+Tab, Up) move the keyboard's focus;
// - every other action goes to the UI input, which works the focused button (Space, Enter) or the
//   reachable button whose shortcut is bound to it (engine::UiInput::action_down / action_up);
// - "back" (Escape) that no button takes leaves fullscreen, as desktop games do.

namespace engine {
class Display;
class Input;
class UiInput;
}  // namespace engine

namespace app {

void forward_keys(const engine::Input& input, engine::Display& display, engine::UiInput* ui);

}  // namespace app
