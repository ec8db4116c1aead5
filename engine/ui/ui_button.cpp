/*
 * Pointer events keep two lists of pointer ids, pressing and hovering, and refresh_state() derives
 * one state from them and the enabled flag. A change of state starts a blend from the looks of
 * that moment, which Update() carries on until blend_ reaches 1. The normal colour and scale are
 * read only when leaving rest, so a half-blended look is never taken for the normal one. A pointer
 * click counts only after on_pointer_up() over the button with the same pointer id.
 */
#include "engine/ui/ui_button.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widget.hpp"

namespace engine {
namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
bool tints(ButtonFeedback f) { return f == ButtonFeedback::Tint || f == ButtonFeedback::TintAndScale; }
bool scales(ButtonFeedback f) { return f == ButtonFeedback::Scale || f == ButtonFeedback::TintAndScale; }
}  // namespace

void UiButton::set_is_enabled(bool enabled) {
    if (is_enabled_ == enabled) return;
    is_enabled_ = enabled;
    if (!enabled) {
        // Held presses are forgotten, so letting go later fires neither release nor click. The
        // hovering ids stay, so a button enabled again under the pointer shows its hover look.
        pressing_.clear();
        releasable_click_ = -1;
    }
    refresh_state();
}

Widget* UiButton::tint_target() const {
    if (Widget* chosen = tint_target_.get()) return chosen;
    if (Widget* own = game_object().get_component<Widget>()) return own;
    return game_object().get_component_in_children<Widget>(true);
}

void UiButton::set_tint_target(Widget* widget) { tint_target_ = widget; }
void UiButton::set_scale_target(GameObject* object) { scale_target_ = object; }

GameObject& UiButton::scale_target() const {
    GameObject* chosen = scale_target_.get();
    return chosen ? *chosen : game_object();
}

void UiButton::set_tints(Color hover, Color pressed, Color disabled) {
    hover_tint_ = hover;
    pressed_tint_ = pressed;
    disabled_tint_ = disabled;
}

void UiButton::set_scales(float hover, float pressed) {
    hover_scale_ = hover;
    pressed_scale_ = pressed;
}

void UiButton::click() {
    if (!is_enabled_ || !is_active_and_enabled()) return;
    // A click listener may destroy the button, and clicked() must not run on it then.
    Ref<UiButton> self(this);
    on_click.invoke(*this);
    if (self) clicked();
}

void UiButton::on_pointer_down(const UiPointerEvent& event) {
    if (!is_enabled_ || holds(pressing_, event.pointer_id)) return;
    pressing_.push_back(event.pointer_id);
    // Refreshed before the listeners run, so they already read the state as Pressed.
    refresh_state();
    on_press.invoke(*this);
}

void UiButton::on_pointer_up(const UiPointerEvent& event, bool over_self) {
    auto it = std::find(pressing_.begin(), pressing_.end(), event.pointer_id);
    if (it == pressing_.end()) return;  // pressed while disabled, or let go when disabled
    pressing_.erase(it);
    releasable_click_ = over_self ? event.pointer_id : -1;
    refresh_state();
    on_release.invoke(*this);
}

void UiButton::on_pointer_click(const UiPointerEvent& event) {
    if (releasable_click_ != event.pointer_id) return;
    // Used up before click(), so one release gives at most one click.
    releasable_click_ = -1;
    click();
}

void UiButton::on_pointer_enter(const UiPointerEvent& event) {
    if (!holds(hovering_, event.pointer_id)) hovering_.push_back(event.pointer_id);
    refresh_state();
}

void UiButton::on_pointer_exit(const UiPointerEvent& event) {
    std::erase(hovering_, event.pointer_id);
    refresh_state();
}

void UiButton::OnDisable() {
    pressing_.clear();
    hovering_.clear();
    releasable_click_ = -1;
    refresh_state();
    if (blend_ < 1) apply_feedback(1);  // no Update will finish the blend
}

void UiButton::Update() {
    if (blend_ >= 1) return;
    // With a transition of 0.1 and a frame of 0.025 seconds the step is 0.25, about four frames in
    // all.
    float step = transition_seconds_ > 0 ? static_cast<float>(time().real_delta_time()) / transition_seconds_ : 1;
    apply_feedback(std::min(1.0f, blend_ + step));
}

void UiButton::refresh_state() {
    // The order is the priority: a pointer that slides off while held still shows Pressed, because
    // leaving only removes it from hovering_.
    State next = !is_enabled_ ? State::Disabled
                 : !pressing_.empty() ? State::Pressed
                 : !hovering_.empty() ? State::Hover
                                      : State::Normal;
    if (next == state_) return;
    Widget* target = tint_target();
    Transform& scaled = scale_target().transform();
    if (at_rest_) {
        normal_color_ = target ? target->color() : Color{};
        normal_scale_ = scaled.local_scale();
    }
    state_ = next;
    at_rest_ = false;
    // Starting from what is on screen now keeps a reversal halfway through a blend from jumping.
    start_color_ = target ? target->color() : normal_color_;
    start_scale_ = scaled.local_scale();
    blend_ = 0;
    if (transition_seconds_ <= 0 || !is_active_and_enabled()) apply_feedback(1);
}

Color UiButton::state_tint() const {
    switch (state_) {
        case State::Hover: return hover_tint_;
        case State::Pressed: return pressed_tint_;
        case State::Disabled: return disabled_tint_;
        case State::Normal: break;
    }
    return Color{};
}

// Disabled keeps the normal scale.
float UiButton::state_scale() const {
    return state_ == State::Pressed ? pressed_scale_ : state_ == State::Hover ? hover_scale_ : 1.0f;
}

void UiButton::apply_feedback(float blend) {
    blend_ = blend;
    if (Widget* target = tint_target(); target && tints(feedback_))
        target->set_color(lerp(start_color_, times(normal_color_, state_tint()), blend));
    // A normal scale of 2 with a pressed scale of 0.95 heads for 1.9; from 2, a blend of 0.5 gives
    // 1.95.
    if (scales(feedback_))
        scale_target().transform().set_local_scale(lerp(start_scale_, normal_scale_ * state_scale(), blend));
    // From here on, a colour or scale set from outside becomes the new normal at the next state
    // change.
    if (blend >= 1 && state_ == State::Normal) at_rest_ = true;
}

}  // namespace engine
