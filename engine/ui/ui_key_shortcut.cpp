/*
 * Translates a key action into the pointer calls a button understands. UiInput calls press() and
 * release() on registered shortcuts, and enabling or disabling the component adds or removes it
 * there. pressed_ ties the two halves together: a release without a taken press does nothing.
 */
#include "engine/ui/ui_key_shortcut.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_input.hpp"

namespace engine {

UiButton* UiKeyShortcut::button() const {
    UiButton* found = game_object().get_component<UiButton>();
    return found && found->is_active_and_enabled() && found->is_enabled() ? found : nullptr;
}

bool UiKeyShortcut::press() {
    UiButton* target = button();
    // A repeated press while the key is held is refused, so the button hears one down for one up.
    if (!target || pressed_) return false;
    pressed_ = true;
    UiPointerEvent event;
    event.pointer_id = kKeyPointer;
    target->on_pointer_down(event);
    return true;
}

bool UiKeyShortcut::release() {
    if (!pressed_) return false;
    pressed_ = false;
    UiButton* target = game_object().get_component<UiButton>();
    if (!target) return false;
    // on_pointer_up() may destroy the button, so the click is sent only if it still exists.
    Ref<UiButton> alive(target);
    UiPointerEvent event;
    event.pointer_id = kKeyPointer;
    target->on_pointer_up(event, true);
    if (alive) target->on_pointer_click(event);
    return true;
}

void UiKeyShortcut::OnEnable() {
    if (UiInput* input = world().system<UiInput>()) input->add_shortcut(*this);
}

void UiKeyShortcut::OnDisable() {
    // A button hidden while held is let go, so it never stays pressed.
    if (pressed_) {
        pressed_ = false;
        if (UiButton* target = game_object().get_component<UiButton>()) {
            UiPointerEvent event;
            event.pointer_id = kKeyPointer;
            // Passing false reports a release away from the button, and no click follows.
            target->on_pointer_up(event, false);
        }
    }
    if (UiInput* input = world().system<UiInput>()) input->remove_shortcut(*this);
}

}  // namespace engine
