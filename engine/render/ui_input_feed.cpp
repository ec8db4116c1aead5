/*
 * Replays one frame's window input into the UI's input state: a size change, then the loss of
 * keyboard focus, then the pointer events one by one, with ids and positions passed on unchanged.
 */
#include "engine/render/ui_input_feed.hpp"

#include "engine/platform/input.hpp"
#include "engine/ui/ui_input.hpp"

namespace engine {

void feed_ui_pointers(const Input& input, UiInput& ui) {
    if (input.resized()) ui.screen_resized(input.frame_size());
    if (input.mouse_moved()) ui.clear_focus();  // the player took the mouse: the keyboard's ring goes
    for (const PointerEvent& event : input.pointer_events()) {
        switch (event.kind) {
            case PointerEvent::Kind::Down: ui.pointer_down(event.id, event.position); break;
            case PointerEvent::Kind::Move: ui.pointer_move(event.id, event.position); break;
            case PointerEvent::Kind::Up: ui.pointer_up(event.id, event.position); break;
        }
    }
}

}  // namespace engine
