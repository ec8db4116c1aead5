#pragma once
// A button that, when clicked, calls a named operation (see UiMessages) on a target component.
//
// The target is, in this order of preference: the component set by reference; the component of
// the named type on the object set; or, with neither set, the nearest component on this object
// or above it whose type has the operation. A target that is gone or an operation nobody has is
// logged and the click does nothing else.

#include <string>
#include <string_view>

#include "engine/base/handle.hpp"
#include "engine/ui/ui_button.hpp"

namespace engine {

class Component;
class GameObject;
class UiMessages;

class UiMessageButton : public UiButton {
public:
    UiMessageButton();

    // Called on a click.
    const std::string& operation() const { return operation_; }
    void set_operation(std::string operation) { operation_ = std::move(operation); }
    // Called when the button goes down / comes up (a hold-to-charge button), on the same target.
    const std::string& press_operation() const { return press_operation_; }
    void set_press_operation(std::string operation) { press_operation_ = std::move(operation); }
    const std::string& release_operation() const { return release_operation_; }
    void set_release_operation(std::string operation) { release_operation_ = std::move(operation); }

    void set_target(Component& target);
    // The component whose type has this name (full or bare), found on `object` at click time.
    void set_target(GameObject& object, std::string type_name);
    void clear_target();
    // The component the next click would call, or nullptr.
    Component* resolve_target() const { return resolve_target(operation_); }
    Component* resolve_target(std::string_view operation) const;

    // The registry to look operations up in; the global one unless set. Not owned.
    void set_registry(const UiMessages& registry) { registry_ = &registry; }
    const UiMessages& registry() const;

protected:
    void clicked() override;

private:
    void send(const std::string& operation) const;

    enum class TargetKind { Nearest, Component, ObjectAndType };

    std::string operation_, press_operation_, release_operation_;
    TargetKind kind_ = TargetKind::Nearest;
    Ref<Component> target_;
    Ref<GameObject> target_object_;
    std::string target_type_;
    const UiMessages* registry_ = nullptr;
};

}  // namespace engine
