#pragma once
// A speed strip for vehicles: an unbroken vehicle part entering its trigger pushes the whole
// vehicle forward, `_force` newtons along world +x on the vehicle's push body, fading out over
// ten physics steps. Every entering collider of a part counts, so two parts driving over it in
// one step give two pushes. Ragdoll parts and loose props are left alone.
//
// A moving strip travels between its waypoints (`transforms`, read by local position) with its
// position tween `_TransMove`: waypoint 1, 2, ..., last, then it jumps back to waypoint 0 and
// travels on to 1. The strip sets this up itself: it ties the tween's finish to LoopMove when it
// wakes, and with two or more waypoints starts the first leg when it starts, so a strip placed
// in any level just travels. Keep the tween disabled in the template; LoopMove plays it.

#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/tweens.hpp"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class SpeedBost : public engine::Component {
public:
    static constexpr int kPushFrames = 10;  // physics steps of one push, not a template value

    float _force = 1000;                                // newtons along world x
    std::vector<engine::Ref<engine::GameObject>> transforms;  // waypoints, by local position
    engine::Ref<engine::TweenPosition> _TransMove;      // moves the strip from waypoint to waypoint
    int i = 0;                                          // the waypoint being approached

    // Starts a fading push of `force` (world axes, newtons) on `rigidbody` over `frames` steps.
    engine::SequenceHandle _PushForce(engine::Ref<engine::Rigidbody> rigidbody, engine::Vec3 force, int frames);
    // Heads for the next waypoint (wrapping round to 0 → 1). One waypoint: stands on waypoint 0
    // and starts no tween; none: nothing.
    void LoopMove();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::GameObject& moved_object() const;

    engine::Ref<engine::TweenPosition> bound_tween_;
    engine::UiEvent<engine::Tween&>::Id finished_listener_ = 0;
};

}  // namespace game
