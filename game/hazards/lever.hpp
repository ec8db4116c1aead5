#pragma once
// The spring lever: a plank that swings when something lands on its upper side and flings that
// body away. The swing itself is a rotation tween set up on the lever's object; the lever only
// starts it, pushes the body that landed and re-arms itself after a while.
//
// When a contact begins (and the swing is not playing and the lever is armed), with p the first
// contact point and o the position of the other body's object (world axes, x and y only):
//   - the contact counts only if p lies higher above the lever's origin than the marker `_1`
//     does (strictly higher; a missing marker means nothing ever counts);
//   - the push direction is r = p − 2 (o · p) o, both taken as plain vectors from the world
//     origin (o is not normalised), so the direction depends on where the lever stands in the
//     world; `_IsLeft` turns its x round;
//   - the body gets the fading push normalise(r) × `_Force` over `_BounceFrames` physics steps
//     in `_ForceMode`, the swing plays from its beginning, and the lever stays unarmed
//     (`_Ishit`) for `_TimeDelay` seconds of game time, and after that until nothing has
//     touched it for half a second. A RandomAudio on the lever's object plays its clip as the
//     lever trips.
//
// A body still lying on the plank when the delay is over keeps the lever down: re-armed under
// it, a lever tripped again each time the body's limbs rocked back onto it, every second, and a
// body lying over its hinge end never came to rest.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/ui/tweens.hpp"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class Lever : public engine::Component {
public:
    // The swing; while it is enabled (playing) the lever ignores contacts. Taken from the
    // lever's own object when it starts, unless the template names one.
    engine::Ref<engine::TweenRotation> tweenRotation;
    float _Force = 1000;                                       // size of the fling (unit of _ForceMode)
    engine::ForceMode _ForceMode = engine::ForceMode::Force;  // how the fling is applied
    int _BounceFrames = 5;                                     // physics steps the fling fades over
    float _TimeDelay = 2;                                      // game seconds before it can fling again
    bool _Ishit = false;                                       // flung, not yet re-armed
    bool _IsLeft = false;                                      // mirrors the fling's x
    // Marker whose height above the lever's origin is the least contact height that counts.
    engine::Ref<engine::GameObject> _1;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // The fading push on `rigi` (none: nothing happens), in _ForceMode.
    void AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames);
    // Re-arms the lever; called _TimeDelay seconds after each fling.
    void acacacac();

    // The direction rule on its own, for the lever's fling: r = p − 2 (o · p) o in x and y, x
    // negated when `mirrored`, normalised (zero when r is zero).
    static engine::Vec3 fling_direction(engine::Vec3 contact, engine::Vec3 other, bool mirrored);

private:
    bool swing_playing() const;
    void rearm_when_clear();

    double last_touch_ = -1e9;  // game time of the last step anything lay on it
};

}  // namespace game
