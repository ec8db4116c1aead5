/*
 * Turns a high enough hit on the lever into a swing, a sound and a fading push on the body that
 * struck it. OnCollisionEnter sets _Ishit, which blocks further hits, and schedules
 * rearm_when_clear after _TimeDelay. That check reads last_touch_, kept current by
 * OnCollisionStay, and reschedules itself until the lever has been left alone long enough for
 * acacacac to clear the flag.
 */
#include "game/hazards/lever.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "game/effects/random_audio.hpp"
#include "game/hazards/fading_push.hpp"

namespace game {
namespace {

constexpr const char* kRearmKey = "acacacac";
constexpr const char* kClearKey = "clear";
constexpr double kClearSeconds = 0.5;  // untouched this long, a lever past its delay re-arms

}  // namespace

void Lever::Start() {
    if (!tweenRotation) tweenRotation = get_component<engine::TweenRotation>();
}

bool Lever::swing_playing() const {
    const engine::TweenRotation* swing = tweenRotation.get();
    return swing && swing->enabled();
}

// Works in the x-y plane: contact (1, 2) and other (0, 1) give (1, 2) - (0, 4) = (1, -2), or (-1,
// -2) when mirrored, before normalising.
engine::Vec3 Lever::fling_direction(engine::Vec3 contact, engine::Vec3 other, bool mirrored) {
    const engine::Vec3 p{contact.x, contact.y, 0};
    const engine::Vec3 o{other.x, other.y, 0};
    engine::Vec3 r = p - o * (2.0f * engine::dot(o, p));
    if (mirrored) r.x = -r.x;
    return r.normalized();
}

void Lever::OnCollisionStay(const engine::Collision&) { last_touch_ = time().time(); }

void Lever::OnCollisionEnter(const engine::Collision& collision) {
    if (swing_playing() || _Ishit) return;
    if (collision.contacts.empty() || !collision.game_object) return;
    const engine::GameObject* marker = _1.get();
    if (!marker) return;  // without its marker the lever cannot be triggered

    const engine::Vec3 p = collision.contacts.front().point;
    const float lever_y = transform().position().y;
    const float height = p.y - lever_y;
    const float least = marker->transform().position().y - lever_y;
    // With the lever at y 1 and the marker at y 3, a contact must lie above y 3; one exactly level
    // with the marker is ignored.
    if (height <= least) return;  // too low on the lever

    _Ishit = true;
    if (engine::TweenRotation* swing = tweenRotation.get()) {
        swing->reset_to_beginning();
        swing->play_forward();
    }
    if (RandomAudio* clack = get_component<RandomAudio>()) clack->Play(1.0f);  // silent while sound is off
    const engine::Vec3 direction = fling_direction(p, collision.game_object->transform().position(), _IsLeft);
    AddForce(direction * _Force, engine::Ref<engine::Rigidbody>(collision.rigidbody), _BounceFrames);
    invoke(kRearmKey, _TimeDelay, [this] { rearm_when_clear(); });
}

void Lever::rearm_when_clear() {
    const double quiet = time().time() - last_touch_;
    // Last touched 0.2 s ago, the lever is checked again in 0.3 s.
    if (quiet >= kClearSeconds)
        acacacac();
    else
        invoke(kClearKey, kClearSeconds - quiet, [this] { rearm_when_clear(); });
}

void Lever::AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames) {
    if (!rigi) return;
    start_fading_push(*this, rigi, force, frames, _ForceMode);
}

void Lever::acacacac() { _Ishit = false; }

}  // namespace game
