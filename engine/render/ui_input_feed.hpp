#pragma once
// Hands the UI input what the pointers did this frame, as the window reported it (Input, filled
// by Display::poll_events): the frame's new size first, so a click that comes with a resize (a
// fullscreen switch) is hit-tested against the widgets as laid out for the window it landed in,
// then every pointer change in the order it happened. A mouse that moved at all (hovering too)
// takes the keyboard's focus away from the buttons.
//
//   input.begin_frame(); display.poll_events(input); engine::feed_ui_pointers(input, ui);

namespace engine {

class Input;
class UiInput;

void feed_ui_pointers(const Input& input, UiInput& ui);

}  // namespace engine
