/*
 * Turns button presses, releases and clicks into named operations on another component. All three
 * go through send(), which resolves the target anew each time, so a target that moved, went away
 * or appeared since the last event is taken into account.
 */
#include "engine/ui/ui_message_button.hpp"

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_messages.hpp"

namespace engine {

UiMessageButton::UiMessageButton() {
    // The name is read when the event fires, so set_press_operation() works at any time after
    // construction.
    on_press.add([this](UiButton&) { send(press_operation_); });
    on_release.add([this](UiButton&) { send(release_operation_); });
}

// Each setter clears what the other kinds use, so `kind_` and the stored references agree.
void UiMessageButton::set_target(Component& target) {
    kind_ = TargetKind::Component;
    target_ = &target;
    target_object_.reset();
    target_type_.clear();
}

void UiMessageButton::set_target(GameObject& object, std::string type_name) {
    kind_ = TargetKind::ObjectAndType;
    target_.reset();
    target_object_ = &object;
    target_type_ = std::move(type_name);
}

void UiMessageButton::clear_target() {
    kind_ = TargetKind::Nearest;
    target_.reset();
    target_object_.reset();
    target_type_.clear();
}

const UiMessages& UiMessageButton::registry() const { return registry_ ? *registry_ : UiMessages::global(); }

Component* UiMessageButton::resolve_target(std::string_view operation) const {
    switch (kind_) {
        case TargetKind::Component: return target_.get();
        case TargetKind::ObjectAndType: {
            GameObject* object = target_object_.get();
            if (!object) return nullptr;
            for (Component* c : object->get_components<Component>()) {
                // The first component whose full or bare type name matches wins; whether it has
                // the operation is left to the registry's send().
                std::string type = c->type_name();
                if (type == target_type_ || UiMessages::bare_name(type) == target_type_) return c;
            }
            return nullptr;
        }
        case TargetKind::Nearest:
            // Starts on the button's own object and climbs to the root, passing over components
            // that lack this operation. Press, release and click may therefore reach different
            // components.
            for (const GameObject* at = &game_object(); at; at = at->parent())
                for (Component* c : at->get_components<Component>())
                    if (c != this && registry().knows(*c, operation)) return c;
            return nullptr;
    }
    return nullptr;
}

void UiMessageButton::clicked() { send(operation_); }

void UiMessageButton::send(const std::string& operation) const {
    // An unset operation is normal, as for a button with only a click, so it is passed over
    // without a warning.
    if (operation.empty()) return;
    Component* target = resolve_target(operation);
    if (!target) {
        log::warn("button '", game_object().name(), "' has no target for '", operation, "'",
                  kind_ == TargetKind::ObjectAndType ? " (no " + target_type_ + " there)" : std::string{}, "; skipped");
        return;
    }
    registry().send(*target, operation);
}

}  // namespace engine
