#include "game/hazards/bouncy.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "game/hazards/fading_push.hpp"

namespace game {
namespace {

constexpr float kPadTopCosine = 0.5f;  // a contact within 60 degrees of straight down onto the pad
constexpr double kAgainSeconds = 3;  // a landing this soon after the last one is "in a row"
constexpr int kMostKicksInARow = 3;

}  // namespace

void Bouncy::AddForce(engine::Vec3 force, engine::Ref<engine::Rigidbody> rigi, int frames) {
    start_fading_push(*this, rigi, force, frames, _ForceMode);
}

void Bouncy::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contacts.empty()) return;
    // Only what comes down on the pad's top is kicked (normals point from the body into the pad).
    if (engine::dot(collision.contacts.front().normal, transform().up()) > -kPadTopCosine) return;
    engine::Vec3 force = (collision.contacts.front().point - transform().position()) * _BounceForce;
    force.z = 0;
    if (collision.rigidbody && kick_again(*collision.rigidbody))
        AddForce(force, collision.rigidbody, _BounceFrames);
}

bool Bouncy::kick_again(engine::Rigidbody& body) {
    const double now = time().time();
    std::erase_if(landings_, [&](const Landing& landing) {
        return !landing.body || now - landing.at > kAgainSeconds;
    });
    auto found = std::find_if(landings_.begin(), landings_.end(),
                              [&](const Landing& landing) { return landing.body.get() == &body; });
    if (found == landings_.end())
        found = landings_.insert(landings_.end(), Landing{engine::Ref<engine::Rigidbody>(&body), now, 0});
    found->at = now;
    return ++found->kicks <= kMostKicksInARow;
}

// A disabled pad's sequences would go on by themselves: its kicks end with it.
void Bouncy::OnDisable() { stop_all_sequences(); }

}  // namespace game
