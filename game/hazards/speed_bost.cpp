/*
 * Pushes a vehicle when one of its unbroken parts enters the trigger, and keeps the strip moving
 * along its waypoints. Awake hangs LoopMove on the tween's finish event and Start plays the first
 * leg; after that each finished leg starts the next through the listener. The listener has to be
 * in place before the first leg ends, or the chain stops there. OnDestroy takes it off again.
 */
#include "game/hazards/speed_bost.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/hazards/fading_push.hpp"
#include "game/vehicle/vehicle.hpp"
#include "game/vehicle/vehicle_part.hpp"

namespace game {
namespace {

// The vehicle part of an entering collider: on its object, else on the object's parent (the
// rider-side shapes sit on children of the part).
VehiclePart* part_of(engine::Collider& collider) {
    engine::GameObject& object = collider.game_object();
    if (VehiclePart* part = object.get_component<VehiclePart>()) return part;
    engine::GameObject* parent = object.parent();
    return parent ? parent->get_component<VehiclePart>() : nullptr;
}

}  // namespace

engine::SequenceHandle SpeedBost::_PushForce(engine::Ref<engine::Rigidbody> rigidbody, engine::Vec3 force, int frames) {
    return start_fading_push(*this, rigidbody, force, frames, engine::ForceMode::Force);
}

void SpeedBost::OnTriggerEnter(engine::Collider& other) {
    VehiclePart* part = part_of(other);
    if (!part || part->_IsBroken) return;
    Vehicle* vehicle = part->_vehicle.get();
    if (!vehicle || !vehicle->_pushBody) return;
    _PushForce(vehicle->_pushBody, {_force, 0, 0}, kPushFrames);
}

void SpeedBost::Awake() {
    engine::TweenPosition* tween = _TransMove.get();
    if (!tween) return;
    // Remembers which tween got the listener, since _TransMove is public and may hold another one
    // by the time OnDestroy runs.
    bound_tween_ = tween;
    // Captured as a handle rather than a bare this, so the listener can test it before calling
    // LoopMove.
    engine::Ref<SpeedBost> self(this);
    finished_listener_ = tween->on_finished.add([self](engine::Tween&) {
        if (SpeedBost* booster = self.get()) booster->LoopMove();
    });
}

void SpeedBost::Start() {
    if (transforms.size() >= 2) LoopMove();
}

void SpeedBost::OnDestroy() {
    if (engine::TweenPosition* tween = bound_tween_.get()) tween->on_finished.remove(finished_listener_);
}

engine::GameObject& SpeedBost::moved_object() const {
    engine::TweenPosition* tween = _TransMove.get();
    return tween ? tween->game_object() : game_object();
}

void SpeedBost::LoopMove() {
    const int count = static_cast<int>(transforms.size());
    if (count == 0) return;
    engine::Transform& moved = moved_object().transform();
    // With three waypoints i goes 1, 2, then 3, which is past the end: the strip snaps to waypoint
    // 0 and i becomes 1.
    ++i;
    if (i >= count) {
        i = 1;
        if (engine::GameObject* first = transforms[0].get()) moved.set_local_position(first->transform().local_position());
    }
    if (count < 2) return;  // one waypoint: stand on it
    engine::TweenPosition* tween = _TransMove.get();
    engine::GameObject* next = transforms[static_cast<std::size_t>(i)].get();
    // No leg is played in this case, so no finish event from it calls LoopMove again.
    if (!tween || !next) return;
    tween->set_from(moved.local_position());
    tween->set_to(next->transform().local_position());
    tween->reset_to_beginning();
    tween->play_forward();
}

}  // namespace game
