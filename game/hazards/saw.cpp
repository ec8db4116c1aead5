#include "game/hazards/saw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "game/level/contact_sides.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {
namespace {

constexpr float kFlatDamage = 25;   // every cut, whatever the speed
constexpr float kBloodAmount = 3;   // a saw sprays three times the blood of a plain hit
constexpr double kJamSeconds = 3;   // touched this long in a row, the blade jams
constexpr double kTouchGap = 0.5;   // a shorter break still counts as touching

float sign_of(float value) { return value >= 0 ? 1.0f : -1.0f; }  // zero counts as positive

// `most` (N or N·m), or less: what brings `speed` up to `limit` within one step of `step`
// seconds for a body whose inertia (kg, or kg·m²) is `inertia`. Nothing once it is there.
float up_to(float most, float speed, float limit, float inertia, float step) {
    if (!std::isfinite(limit)) return most;
    return std::clamp((limit - speed) * inertia / step, 0.0f, most);
}

}  // namespace

void Saw::Start() {
    if (!_audioSource) _audioSource = get_component<engine::AudioSource>();
}

void Saw::OnEnable() {
    jammed_ = false;
    last_touched_ = -1e9;
}

void Saw::Update() {
    const engine::Time& clock = world().time();
    const float dt = static_cast<float>(clock.delta_time());
    engine::Transform& turned = transform();
    if (!jammed_) turned.set_local_rotation(std::remainder(turned.local_rotation() + _rotateSpeed * dt, 360.0f));

    if (engine::AudioSource* source = _audioSource.get(); source && !run_hooks::sound_off(world())) {
        const float pitch = _Pitch * clock.time_scale();
        if (source->pitch() != pitch) source->set_pitch(pitch);
    }
    if (time > 0) {
        time = std::max(0.0f, time - dt);
        if (time == 0 && touching() == 0) PlayIdle();
    }
}

void Saw::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.rigidbody) return;
    // A collider destroyed while touching sends no exit: its entry reads none and is dropped.
    std::erase_if(touching_, [](const engine::Ref<engine::Collider>& entry) { return !entry; });
    touching_.emplace_back(collision.collider);
    Hit(collision);
    PlayActive();
}

void Saw::OnCollisionStay(const engine::Collision& collision) {
    if (world().time().time_scale() > 0) Hit(collision);
}

void Saw::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.rigidbody) return;
    auto same = std::find_if(touching_.begin(), touching_.end(), [&](const engine::Ref<engine::Collider>& entry) {
        return entry.get() == collision.collider;
    });
    if (same != touching_.end()) touching_.erase(same);
    PlayIdle();
}

void Saw::Hit(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    if (!body || collision.contacts.empty() || jammed_) return;
    const double now = world().time().time();
    if (now - last_touched_ > kTouchGap) touched_since_ = now;
    last_touched_ = now;
    if (now - touched_since_ >= kJamSeconds) {
        jammed_ = true;
        return;
    }
    const engine::ContactPoint& first = collision.contacts.front();
    const engine::Vec3 edge = engine::Vec3{first.normal.y, -first.normal.x, 0}.normalized();
    const float step = static_cast<float>(world().time().fixed_delta());
    const engine::Vec3 push = edge * sign_of(_rotateSpeed);
    const float drag = up_to(_force, engine::dot(body->velocity(), push), max_drag_speed, body->simulated_mass(), step);
    body->add_force(push * drag, engine::ForceMode::Force);
    const float twist = sign_of(-_rotateSpeed);
    const float turn = up_to(_force, body->angular_velocity() * twist, max_twist_speed, body->inertia(), step);
    body->add_torque(engine::Vec3{0, 0, twist * turn}, engine::ForceMode::Force);
    if (StickManPart* part = on_other_side<StickManPart>(collision)) {
        const int damage = static_cast<int>(collision.relative_velocity.length() * _Damage + kFlatDamage);
        part->_TakeDamage(damage, {first.point}, kBloodAmount);
        if (static_cast<float>(damage) >= cut_through_damage) cut_through(*part);
    }
}

// The cut goes through the part's joint: the joint goes, as it does when the physics breaks it,
// and the body tears the part off at its next step.
void Saw::cut_through(StickManPart& part) {
    engine::HingeJoint* joint = part._hingleJoint.get();
    if (!joint || part._IsTeared || joint->destroy_pending()) return;
    world().destroy(*joint);
}

void Saw::PlayActive() {
    if (run_hooks::sound_off(world()) || time > 0) return;
    time = ActiveSoundTime;
    switch_clip(ActiveAudio);
}

void Saw::PlayIdle() {
    if (run_hooks::sound_off(world()) || time > 0) return;
    switch_clip(_IdleAudio);
}

void Saw::switch_clip(const engine::ClipRef& clip) {
    engine::AudioSource* source = _audioSource.get();
    engine::AudioSystem* sound = world().system<engine::AudioSystem>();
    if (!source || !sound) return;
    source->set_clip(clip.empty() ? nullptr : sound->clip(clip.name()));
    source->play();
}

int Saw::touching() const {
    return static_cast<int>(std::count_if(touching_.begin(), touching_.end(),
                                          [](const engine::Ref<engine::Collider>& entry) { return entry.get(); }));
}

}  // namespace game
