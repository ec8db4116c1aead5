#pragma once
// The keyboard's actions of one frame. The game's go to the buttons bound to them (Space holds
// the start button, E ejects). F11 toggles fullscreen. Escape is "back": a button bound to it
// takes it first (a pause panel will); while none does, it leaves fullscreen, as desktop games do.

namespace engine {
class Display;
class Input;
class UiInput;
}  // namespace engine

namespace app {

void forward_keys(const engine::Input& input, engine::Display& display, engine::UiInput* ui);

}  // namespace app
