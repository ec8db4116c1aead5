#pragma once
// The contact hazards' test world: the hazard world plus a stand-in body part whose registered
// hits are written down, and short sound clips made in code.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "tests/game/hazards/hazard_world.hpp"

namespace game::testing {

class ContactWorld : public HazardWorld {
public:
    // Raw damage below this is not a registered hit: the part's own impact damage
    // (1.5 per m/s) stays under it for the speeds these tests throw parts at.
    static constexpr int kMinDmg = 20;

    // A 1 m box body part of a one-part stickman, on the body-part layer; every registered hit
    // it takes goes into `hits` (its part weight is 1, so a hit reads its raw damage).
    StickManPart& body_part(const std::string& name, engine::Vec3 position, float mass = 1.0f, bool gravity = false) {
        engine::GameObject& owner = world.create(name + " body");
        engine::GameObject& object = box(name, position, mass, gravity, 9, &owner).game_object();
        StickManPart& part = object.add_component<StickManPart>();
        StickMan& stickman = owner.add_component<StickMan>();  // takes the part in as it wakes
        stickman.MinDmg = kMinDmg;
        part._Hit.add([this](StickManPart&, int damage) { hits.push_back(damage); });
        return part;
    }

    // A clip of `seconds` of quiet noise under `name`, so tests need no generated sounds.
    void add_clip(const std::string& name, double seconds = 1.0) {
        const auto frames = static_cast<std::size_t>(seconds * 1000);
        audio().clips().add(std::make_shared<engine::AudioClip>(name, 1000, 1, std::vector<std::int16_t>(frames, 500)));
    }
    engine::AudioSystem& audio() { return *world.system<engine::AudioSystem>(); }

    // One physics step with whatever time scale is set, even 0 (a frame at scale 0 runs none):
    // the contact reports of that step go out as in a frame.
    void physics_step_only() { engine::PhysicsWorld::of(world).fixed_step(); }

    std::vector<int> hits;
};

}  // namespace game::testing
