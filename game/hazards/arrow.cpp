#include "game/hazards/arrow.hpp"

#include <cmath>
#include <optional>

#include "engine/assets/assets.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/random_audio.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/stick_man_part.hpp"

namespace game {

void Arrow::find_parts() {
    if (!_collider) _collider = get_component<engine::Collider>();
    if (!_Rigi) _Rigi = get_component<engine::Rigidbody>();
}

void Arrow::Awake() {
    find_parts();
    if (!_isFlying) put_unshot();
}

void Arrow::Start() { find_parts(); }

void Arrow::put_unshot() {
    find_parts();
    _isFlying = false;
    if (engine::Collider* collider = _collider.get()) collider->set_enabled(false);
    // Disabled first: a joint destroyed this frame would otherwise be rebuilt if the pool hands
    // the arrow out again before the frame ends.
    for (engine::FixedJoint* joint : game_object().get_components<engine::FixedJoint>()) {
        joint->set_enabled(false);
        world().destroy(*joint);
    }
    if (engine::Rigidbody* body = _Rigi.get()) {
        if (!body->is_kinematic) {
            body->set_velocity({});
            body->set_angular_velocity(0);
        }
        body->is_kinematic = true;
        body->apply();
    }
    if (engine::ParticleSystem* burst = spark_effect.get()) burst->clear();
}

void Arrow::RecycleArrow() {
    put_unshot();
    engine::Assets::of(world()).pool().recycle(game_object());
}

void Arrow::Shot() {
    find_parts();
    _isFlying = true;
    if (engine::Collider* collider = _collider.get()) {
        collider->is_trigger = false;
        collider->set_enabled(true);
    }
    _ShotPosition = transform().position().xy();
    if (engine::Rigidbody* body = _Rigi.get()) {
        body->is_kinematic = false;
        body->apply();
    }
    if (RandomAudio* sound = sound_player.get()) sound->Play(audio_shot, 1.0f);
}

void Arrow::Update() {
    if (!_isFlying) return;
    const float distance = _speed * static_cast<float>(world().time().delta_time());
    if (!(distance > 0)) return;
    const engine::Vec3 tip = transform().position();
    const engine::Vec3 direction = transform().transform_direction({-1, 0, 0});
    float reached = 0;
    if (engine::Collider* struck = first_in_the_way(tip, direction, distance, reached)) {
        // 12 cm in, so it reads as stuck; the shaft's collider starts further back than that.
        constexpr float kStickDepth = 0.12f;
        transform().set_position(tip + direction * (reached + kStickDepth));
        Hit(*struck);
        return;
    }
    transform().set_position(tip + direction * distance);
}

engine::Collider* Arrow::first_in_the_way(engine::Vec3 tip, engine::Vec3 direction, float distance,
                                          float& hit_distance) const {
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world());
    const int layer = game_object().layer();
    // What the arrow's layer collides with, less its own layer (arrows pass each other).
    const engine::LayerMask layers = physics.collision_mask(layer) & ~engine::layer_bit(layer);
    const std::optional<engine::RaycastHit> hit =
        physics.raycast(tip, direction, distance, layers, engine::QueryTriggers::Ignore, _Rigi.get());
    if (!hit || !hit->collider) return nullptr;
    hit_distance = hit->distance;
    return hit->collider;
}

void Arrow::OnTriggerEnter(engine::Collider& other) { Hit(other); }

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* own = _collider.get();
    if (own && own->is_trigger) return;
    if (collision.collider) Hit(*collision.collider);
}

void Arrow::Hit(engine::Collider& other) {
    if (other.is_trigger || !_isFlying) return;
    engine::GameObject& struck = other.game_object();
    if (struck.layer() == game_object().layer()) return;
    _isFlying = false;

    engine::Rigidbody* body = other.attached_rigidbody();
    if (StickManPart* part = struck.get_component<StickManPart>()) {
        const int damage = static_cast<int>(std::trunc(_speed * _damage));
        const std::vector<engine::Vec3> where{part->transform().position()};
        part->_TakeDamage(damage, where, 1);
        stick_to(body);
        // Stuck in a body part, it touches nothing any more (a trigger weighs nothing; the mass
        // stays): its shaft, sticking out of a limb lying on the ground, was pressed into the
        // ground by the weld every step, and the body shook for ever. Stuck in anything else it
        // stays solid.
        if (engine::Collider* collider = _collider.get()) collider->is_trigger = true;
    } else if (struck.get_component<Ground>() || body) {
        stick_to(body);
        sparks();
    } else {
        sparks();
    }
    if (body) {
        const engine::Vec2 along = transform().position().xy() - _ShotPosition;
        const engine::Vec3 push = engine::Vec3{along.x, along.y, 0}.normalized() * (100.0f * _Force * _speed);
        body->add_force(push, engine::ForceMode::Force);
    }
    if (RandomAudio* sound = sound_player.get()) sound->Play(audio_hit, 1.0f);
}

// Welds the arrow where it is now to `body`, or to the world when there is none.
void Arrow::stick_to(engine::Rigidbody* body) {
    if (!_Rigi) return;  // nothing to weld: the arrow just stops
    engine::FixedJoint& joint = game_object().add_component<engine::FixedJoint>();
    joint.connected_body = body;
}

void Arrow::sparks() {
    if (engine::ParticleSystem* burst = spark_effect.get()) burst->emit(spark_count);
}

}  // namespace game
