#pragma once
// An arrow: it waits unshot (not flying, collider off, body kinematic, tied to nothing) on a bow
// or in an arrow zone until Shot(); then it flies straight along its own -x, sticks into the
// first thing it hits, hurts a body part it hits and pushes a body it hits along its flight.
//
// The object's origin is the arrow's tip, the shaft runs back along +x. The flight is a direct
// move of the object each rendered frame (not a velocity), so before each move the arrow looks
// along the stretch it is about to cover and strikes the first solid thing on it there: at 80 m/s
// it covers more than a metre a frame, and would otherwise jump over a limb. The body, dynamic
// from the shot, also falls under gravity.

#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class RandomAudio;

class Arrow : public engine::Component {
public:
    bool _isFlying = false;     // from the shot until the first hit
    float _speed = 200;         // m/s along the arrow's own -x; also scales damage and push
    float _damage = 1;          // damage per m/s of speed (truncated toward zero)
    float _Force = 1;           // push factor: the push is 100 × _Force × _speed newtons
    engine::Vec2 _ShotPosition{};  // world x, y where the arrow was shot
    // Found on the arrow's own object when it wakes.
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _Rigi;

    // Looks and sound, all optional.
    engine::Ref<engine::ParticleSystem> spark_effect;  // a burst where it strikes something hard
    int spark_count = 12;                         // particles of that burst
    engine::Ref<RandomAudio> sound_player;              // plays the two clip lists below
    std::vector<engine::ClipRef> audio_shot;      // on the shot
    std::vector<engine::ClipRef> audio_hit;       // on a hit

    // Fires the arrow from where it stands, its collider solid. Stuck in a body part, the
    // collider turns into a trigger and touches nothing any more.
    void Shot();
    // Puts the arrow back to its unshot state and hands it back to the object pool (under the
    // pool's root). An arrow not made from a template is destroyed instead.
    void RecycleArrow();
    // The unshot state: not flying, collider off, body kinematic and still, no joint left from
    // an earlier hit, no sparks left in the air.
    void put_unshot();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void find_parts();
    // The first collider the arrow would strike on the next `distance` metres of its flight, and
    // how far along it is; nullptr when the way is clear.
    engine::Collider* first_in_the_way(engine::Vec3 tip, engine::Vec3 direction, float distance,
                                       float& hit_distance) const;
    void Hit(engine::Collider& other);
    void stick_to(engine::Rigidbody* body);
    void sparks();
};

}  // namespace game
