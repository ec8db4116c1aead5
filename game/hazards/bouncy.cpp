#include "game/hazards/bouncy.hpp"

#include "engine/core/transform.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/hazards/fading_push.hpp"

namespace game {
namespace {

constexpr float kTopCosine = 0.5f;  // a contact within 60 degrees of straight down onto the pad

}  // namespace

void Bouncy::AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames) {
    start_fading_push(*this, rigi, force, frames, _ForceMode);
}

void Bouncy::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    // Only what comes down on the pad's top is kicked (normals point from the body into the pad).
    if (engine::dot(collision.contacts.front().normal, transform().up()) > -kTopCosine) return;
    engine::Vec3 force = (collision.contacts.front().point - transform().position()) * _BounceForce;
    force.z = 0;
    if (collision.rigidbody) AddForce(force, collision.rigidbody, _BounceFrames);
}

// A disabled pad's sequences would go on by themselves: its kicks end with it.
void Bouncy::OnDisable() { stop_all_sequences(); }

}  // namespace game
