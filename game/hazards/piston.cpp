/*
 * Contact reports only raise a flag; Update reads it once per tween cycle, counts loaded cycles in
 * a row and jams the prop on the third. Enabling the object undoes the jam from the list of tweens
 * the jam filled, and restores the scale that Awake must have stored first.
 */
#include "game/hazards/piston.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/tween.hpp"

namespace game {
namespace {

constexpr int kJamStrokes = 3;  // strokes in a row with a load before the piston jams

}  // namespace

void Piston::Awake() {
    localScaleFirt = transform().local_scale();
    stroke_ = get_component<engine::Tween>();
}

void Piston::OnEnable() {
    transform().set_local_scale(localScaleFirt);
    // Restarts just the tweens the jam stopped, so one that was already off stays off.
    for (const engine::Ref<engine::Tween>& held : held_)
        if (engine::Tween* tween = held.get()) {
            tween->reset_to_beginning();
            tween->set_enabled(true);
        }
    held_.clear();
    jammed_ = false;
    touched_ = false;
    loaded_strokes_ = 0;
    // Starting from 0 keeps the restart from reading as a wrap: an old 0.8 followed by 0.1 would
    // count as a stroke.
    last_factor_ = 0;
}

void Piston::OnCollisionEnter(const engine::Collision& collision) {
    Ground::OnCollisionEnter(collision);
    note_touch(collision);
}

void Piston::OnCollisionStay(const engine::Collision& collision) {
    Ground::OnCollisionStay(collision);
    note_touch(collision);
}

void Piston::note_touch(const engine::Collision& collision) {
    if (collision.rigidbody && !collision.rigidbody->is_kinematic) touched_ = true;
}

// A cycle ends when the tween's time wraps round; the plate is at rest on either side of it.
void Piston::Update() {
    const engine::Tween* stroke = stroke_.get();
    if (jammed_ || !stroke || !stroke->enabled()) return;
    const float factor = stroke->tween_factor();
    if (factor < last_factor_) {
        // Two loaded strokes give 2; an empty third returns it to 0, a loaded third makes 3 and
        // jams.
        loaded_strokes_ = touched_ ? loaded_strokes_ + 1 : 0;
        touched_ = false;
        if (loaded_strokes_ >= kJamStrokes) jam();
    }
    last_factor_ = factor;
}

void Piston::jam() {
    jammed_ = true;
    const engine::GameObject* prop = game_object().parent() ? game_object().parent() : &game_object();
    for (engine::Tween* tween : prop->get_components_in_children<engine::Tween>()) {
        if (!tween->enabled()) continue;
        // Sampled at 0 first, so the prop rests at its start pose and not in mid-stroke.
        tween->sample(0);
        tween->set_enabled(false);
        held_.emplace_back(tween);
    }
}

}  // namespace game
