#pragma once
// What the explosives' tests share: the hazard world with a saved-state holder (for the Sound
// switch), a bomb built in code with the rule's defaults, a flat ground, and the shipped
// stickman standing still (kinematic, so a blast hurts its parts without moving them) or let go.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hazards/bomb.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/state/func.hpp"
#include "tests/game/hazards/hazard_world.hpp"

namespace game::testing {

// The pieces of a bomb built by ExplosivesWorld::bomb.
struct BombParts {
    Bomb* bomb = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CircleCollider* solid = nullptr;   // on _BombChild
    engine::SpriteRenderer* sprite = nullptr;  // on _BombChild
    engine::ParticleSystem* blast = nullptr;   // _blowParticles
    engine::ParticleSystem* ring = nullptr;    // the blast's first child: the extra effect
    engine::GameObject* fins = nullptr;        // the only _RocketChild
    engine::AudioSource* sound = nullptr;
};

class ExplosivesWorld : public HazardWorld {
public:
    explicit ExplosivesWorld(std::uint32_t seed = 1) : HazardWorld(seed) {
        func = &world.create("Func").add_component<Func>();
    }

    // A bomb with the rule's defaults (fuse 0, force 100, radius 15, 0.1 s) at `at`, 2 kg, no
    // gravity unless asked: a root with the body, the sound and the Bomb, a child with the
    // picture and the solid disc (0.45 m), the explosion effect with its extra effect child
    // (inactive, as templates keep it), and fins.
    BombParts bomb(engine::Vec3 at, bool gravity = false, const std::string& name = "Bomb") {
        BombParts parts;
        world.begin_construction();
        engine::GameObject& root = world.create(name);
        root.transform().set_position(at);
        parts.body = &root.add_component<engine::Rigidbody>();
        parts.body->mass = 2;
        parts.body->use_gravity = gravity;
        parts.sound = &root.add_component<engine::AudioSource>();
        parts.sound->set_clip(world.system<engine::AudioSystem>()->clip("explosion"));
        engine::GameObject& child = world.create("BombChild", &root);
        parts.solid = &child.add_component<engine::CircleCollider>();
        parts.solid->radius = 0.45f;
        parts.sprite = &child.add_component<engine::SpriteRenderer>();
        engine::GameObject& effect = world.create("Blast", &root);
        parts.blast = &quiet_effect(effect);
        engine::GameObject& ring = world.create("Ring", &effect);
        ring.set_active(false);
        parts.ring = &quiet_effect(ring);
        parts.fins = &world.create("Fins", &root);
        parts.bomb = &root.add_component<Bomb>();
        parts.bomb->_BombChild = &child;
        parts.bomb->_blowParticles = parts.blast;
        parts.bomb->_RocketChild = {parts.fins};
        world.end_construction(root);
        return parts;
    }

    // A static slab whose top is at y = `top`, carrying Ground.
    engine::GameObject& ground(float top = 0) {
        engine::GameObject& slab = wall("Ground", {0, top - 0.5f, 0}, {400, 1, 1});
        slab.add_component<Ground>();
        return slab;
    }

    // The shipped stickman with its hips at `hips`, standing still before launch.
    StickMan& stickman(engine::Vec3 hips) {
        std::shared_ptr<const engine::Template> loaded = templates().load("StickMan/Stickman");
        return *loaded->instantiate_at(world, hips, 0)->get_component<StickMan>();
    }
    // Let go where it stands: dynamic, no push.
    static void let_go(StickMan& stick) {
        stick._ArrowEnd->set_active(false);
        stick._AddArowForce(0);
    }
    // Every part's velocity set to `velocity`.
    static void throw_at(StickMan& stick, engine::Vec3 velocity) {
        for (auto& [name, part] : stick._AllStickPart) part->_rigi->set_velocity(velocity);
    }

    // The raw damage of every registered hit on `part` (its weight must be 1).
    std::vector<int>& record_hits(StickManPart& part) {
        std::vector<int>& hits = *recorded.emplace_back(std::make_unique<std::vector<int>>());
        part._Hit.add([&hits](StickManPart&, int weighted) { hits.push_back(weighted); });
        return hits;
    }

    Func* func = nullptr;
    std::vector<std::unique_ptr<std::vector<int>>> recorded;

private:
    static engine::ParticleSystem& quiet_effect(engine::GameObject& object) {
        auto& particles = object.add_component<engine::ParticleSystem>();
        particles.settings().play_on_awake = false;
        particles.settings().looping = false;
        particles.settings().rate_over_time = 0;
        particles.settings().bursts = {{0, 5}};
        return particles;
    }
};

}  // namespace game::testing
