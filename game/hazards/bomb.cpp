#include "game/hazards/bomb.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/seams/run_hooks.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

constexpr float kUpwardsLift = 0.25f;  // metres the push's origin is lowered, so it lifts
constexpr float kChainFuseMax = 0.2f;  // seconds: a chained bomb's fuse is drawn from [0, this]
constexpr double kRemoveAfter = 2.0;   // seconds of game time from the blast's end to removal

// The saved Sound switch reads exactly 1; a missing saved-state holder counts as sound on.
bool sound_on(const engine::World& world) {
    const Func* saved = world.instance<Func>();
    return !saved || static_cast<float>(saved->Sound) == 1.0f;
}

}  // namespace

void Bomb::Start() {
    if (engine::GameObject* child = _BombChild.get()) {
        _Spriterenderer = child->get_component<engine::SpriteRenderer>();
        _collider = child->get_component<engine::Collider>();
    }
    _rigi = game_object().get_component<engine::Rigidbody>();
    _audioSource = game_object().get_component<engine::AudioSource>();
}

void Bomb::OnCollisionEnter(const engine::Collision& collision) {
    if (_IsBum) return;
    if (collision.relative_velocity.length() < _triggerForce) return;
    _IsBum = true;
    if (run_hooks::showcase_playing(world())) run_hooks::change_slow_time(world());
    start_sequence(Blowwwww(_blowDelay));
}

void Bomb::Blow(float blowTime) { start_sequence(Blowwwww(blowTime)); }

engine::Sequence Bomb::Blowwwww(float blowTime) {
    co_await engine::wait_seconds(blowTime);
    co_await BlowSequence();
}

engine::Sequence Bomb::BlowSequence() {
    co_await engine::wait_seconds(_blowDelay);
    begin_blast();
    const float step = static_cast<float>(time().fixed_delta());
    // Summed in single precision as the blast always has been: the fourth step's time lies just
    // above half the growth, so its force falls just below half.
    for (float t = 0; t < _blowTime; t += step) {
        blast_step(t);
        co_await engine::next_fixed_step();
    }
    co_await engine::wait_seconds(kRemoveAfter);
    world().destroy(game_object());
}

void Bomb::begin_blast() {
    const bool showcase = run_hooks::showcase_playing(world());
    _IsBum = true;
    if (engine::SpriteRenderer* body = _Spriterenderer.get()) body->set_enabled(false);
    if (engine::Collider* solid = _collider.get()) solid->set_enabled(false);
    if (engine::ParticleSystem* effect = _blowParticles.get()) {
        for (engine::ParticleSystem* particles : effect->game_object().get_components_in_children<engine::ParticleSystem>(true))
            particles->play();
        if (effect->game_object().child_count() > 0) effect->game_object().child(0).set_active(!showcase);
    }
    for (const engine::Ref<engine::GameObject>& rocket : _RocketChild)
        if (engine::GameObject* part = rocket.get()) part->set_active(false);
    if (engine::AudioSource* sound = _audioSource.get(); sound && !showcase && sound_on(world())) sound->play();
    _pos = transform().position();
}

void Bomb::blast_step(float t) {
    _radius = _blowRadius * t / _blowTime;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(world());
    const std::vector<engine::Collider*> reached =
        physics.overlap_sphere(transform().position(), _radius);
    for (engine::Collider* collider : reached) {
        engine::Rigidbody* body = collider->attached_rigidbody();
        if (!body || body == _rigi.get()) continue;
        hit(*body, t);
    }
}

void Bomb::hit(engine::Rigidbody& body, float t) {
    _force = _blowForce * (1 - t / _blowTime);
    // The engine's explosion push in its plain force mode: `_force` newtons (times the fall-off)
    // acting through the coming physics step, on every step the blast reaches the body. As an
    // impulse of as many newton-seconds the same numbers would throw a 6.6 kg stickman hundreds
    // of metres, and the damage (half the force) ties the strength to what breaks bones.
    body.add_explosion_force(_force, _pos, _radius, kUpwardsLift);
    engine::GameObject& object = body.game_object();
    if (Bomb* other = object.get_component<Bomb>(); other && !other->_IsBum) {
        // Marked as soon as it is lit, so a bomb that stays inside this blast for several steps
        // (or sits in two blasts) is lit once and goes off once: one bang per bomb.
        other->_IsBum = true;
        const float fuse = run_hooks::showcase_playing(world()) ? 0.0f : world().random().range(0, kChainFuseMax);
        other->start_sequence(other->Blowwwww(fuse));
    } else if (StickManPart* part = object.get_component<StickManPart>()) {
        const std::vector<engine::Vec3> at{part->transform().position()};
        part->_TakeDamage(static_cast<int>(0.5f * _force), at, 1);
    }
}

}  // namespace game
