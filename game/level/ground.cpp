/*
 * Answers contacts with a ground surface. A first touch is reduced to one impact number that
 * decides whether dust appears and how strong it is; a lasting touch becomes a push request to the
 * other object. Neither handler stores anything, so each contact is judged afresh from the
 * collision and the fields bound at registration.
 */
#include "game/level/ground.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/assets/component_registry.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/level/contact_sides.hpp"
#include "game/level/dust_damping.hpp"
#include "game/level/speed_up_receiver.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {
namespace {

constexpr std::size_t kDustPoints = 3;  // bursts per impact at most, one per contact point


}  // namespace

void Ground::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    const float closing = collision.relative_velocity.length();
    const float moving = body->velocity().length();
    ParticleElement* dust = ParticlesManager::Get(world(), _particleName);
    if (!dust) return;
    const int impact = static_cast<int>(closing + moving);
    // The cast has already dropped the fraction, and equality passes: 20.5 + 6.4 = 26.9 becomes
    // 26, enough for the default 26, while 25.9 becomes 25 and raises nothing.
    if (_minForceToParticle > static_cast<float>(impact)) return;
    // With mass 2 and impact 40 this gives 2.5 × 40 / 200 = 0.5, before any damping.
    float strength = (body->mass * 0.75f + 1.0f) * static_cast<float>(impact) / 200.0f;
    if (const DustDamping* damping = on_other_side<DustDamping>(collision)) strength *= damping->dust_factor();
    const std::size_t points = std::min(collision.contacts.size(), kDustPoints);
    for (std::size_t i = 0; i < points; ++i) dust->Emit(collision.contacts[i].point, 0, strength);
}

void Ground::OnCollisionStay(const engine::Collision& collision) {
    if (!_UseSpeedUp) return;
    SpeedUpReceiver* receiver = on_other_side<SpeedUpReceiver>(collision);
    if (!receiver || receiver->speed_up_blocked() || !run_hooks::is_start_game(world())) return;
    // Asked again on each step of the contact; the ground keeps no record of pushes and leaves it
    // to the receiver to ignore repeats.
    receiver->speed_up_push(_force, frame, time);
}

void register_ground_component(engine::ComponentRegistry& registry) {
    registry.add<Ground>("Ground")
        .field("_particleName", &Ground::_particleName)
        .field("_minForceToParticle", &Ground::_minForceToParticle)
        .field("_UseSpeedUp", &Ground::_UseSpeedUp)
        .field("_force", &Ground::_force)
        .field("frame", &Ground::frame)
        .field("time", &Ground::time);
}

}  // namespace game
