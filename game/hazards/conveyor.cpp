#include "game/hazards/conveyor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"

namespace game {
namespace {

constexpr float kHeldShare = 0.5f;          // a body kept under half the belt's speed is held
constexpr std::int64_t kForgetSteps = 300;  // off the belt this long (5 s), a held body is carried again
constexpr float kHeldPull = 20;             // m/s² along the belt on a body it let go of
constexpr float kBeltTopCosine = 0.7f;          // a contact within 45 degrees of the belt's up is on its top

// `v` without its part along the contact normal: what moves along the belt's surface.
engine::Vec3 along_surface(engine::Vec3 v, const engine::Collision& collision) {
    if (collision.contacts.empty()) return v;
    const engine::Vec3 n = collision.contacts.front().normal;
    return v - n * engine::dot(v, n);
}

// The step after the belt set `belt`, did something else than the belt's own friction take more
// than half of it away along the surface? The speed is what the body really covered in the step,
// from `from`: one put back where it was by other code keeps the belt's velocity but goes
// nowhere. (The belt's friction takes at most the pair's friction times the normal impulse over
// the mass: a belt pressing down into itself slows what it carries.)
bool held_back(const engine::Rigidbody& body, engine::Vec3 from, float step, engine::Vec3 belt,
               const engine::Collision& collision) {
    const engine::Vec3 wanted = along_surface(belt, collision);
    const float wanted_speed = wanted.length();
    if (wanted_speed < 1e-3f) return false;  // a belt that only presses into its surface
    float by_belt = 0;
    if (const float mass = body.simulated_mass(); mass > 0 && collision.collider && collision.this_collider)
        by_belt = std::sqrt(collision.collider->friction * collision.this_collider->friction) *
                  collision.impulse.length() / mass;
    const engine::Vec3 covered = (body.position() - from) * (1 / step);
    const float kept = engine::dot(along_surface(covered, collision), wanted) / wanted_speed;
    return kept + by_belt < kHeldShare * wanted_speed;
}

}  // namespace

Conveyor::Touch& Conveyor::touch_of(engine::Rigidbody& body, std::int64_t step) {
    std::erase_if(touches_, [&](const Touch& touch) { return !touch.body || step - touch.seen > kForgetSteps; });
    auto found = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& touch) { return touch.body.get() == &body; });
    if (found != touches_.end()) return *found;
    Touch& fresh = touches_.emplace_back();
    fresh.body = engine::Ref<engine::Rigidbody>(&body);
    return fresh;
}

void Conveyor::OnCollisionStay(const engine::Collision& collision) {
    engine::Rigidbody* body = collision.rigidbody;
    if (!body) return;
    const std::int64_t step = time().fixed_step_count();
    const float dt = static_cast<float>(time().fixed_delta());
    const engine::Vec3 belt = _Dir * (_Force * dt);
    // Touching an end or a corner of the belt, not its top: the belt would press the body into
    // itself. (The normals point from the body into the belt.)
    if (!collision.contacts.empty() &&
        engine::dot(collision.contacts.front().normal, transform().up()) > -kBeltTopCosine)
        return;
    Touch& touch = touch_of(*body, step);
    touch.seen = step;
    // Reported once per pair of colliders: a body touching with several is judged on the first.
    if (!touch.held && touch.carried == step - 1 && held_back(*body, touch.from, dt, belt, collision))
        touch.held = true;
    if (touch.held) {
        // Still pulled along as a real belt pulls what slips on it, by its friction: the step
        // then shows how the body really moves.
        const float run = belt.length();
        if (run > 0 && engine::dot(body->velocity(), belt) < run * run)  // never past the belt's speed
            body->add_force(belt * (kHeldPull / run), engine::ForceMode::Acceleration);
        return;
    }
    body->set_velocity(belt);
    if (touch.carried != step) touch.from = body->position();
    touch.carried = step;
}

}  // namespace game
