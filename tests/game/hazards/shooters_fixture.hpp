#pragma once
// Builders for the shooters' tests: a bare arrow made in code (the C++ defaults, so the rules'
// own numbers show), arrows, turrets and zones from the shipped templates, and the shipped
// stickman, all in a HazardWorld.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/hazards/arrow.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "hazard_world.hpp"

namespace game::testing {

class ShootersWorld : public HazardWorld {
public:
    static constexpr int kArrowLayer = 12;

    explicit ShootersWorld(std::uint32_t seed = 1) : HazardWorld(seed) {}

    engine::TemplateRef ref(const std::string& path) { return engine::TemplateRef(path, templates()); }

    // An unshot arrow with the C++ defaults: tip at `tip`, turned `degrees` (0 flies toward -x).
    Arrow& code_arrow(engine::Vec3 tip, float degrees = 0) {
        engine::GameObject& object = world.create("Arrow");
        object.set_layer(kArrowLayer);
        object.transform().set_position(tip);
        object.transform().set_rotation(degrees);
        engine::Rigidbody& body = object.add_component<engine::Rigidbody>();
        body.mass = 0.08f;
        body.is_kinematic = true;
        engine::BoxCollider& shaft = object.add_component<engine::BoxCollider>();
        shaft.size = {0.6f, 0.08f, 1};
        shaft.center = {0.46f, 0, 0};
        return object.add_component<Arrow>();
    }

    // A copy of a shipped template at `position`, turned `degrees`; null when it does not load.
    engine::GameObject* copy(const std::string& path, engine::Vec3 position, float degrees = 0,
                             engine::GameObject* parent = nullptr) {
        std::shared_ptr<const engine::Template> loaded = templates().load(path);
        return loaded ? loaded->instantiate_at(world, position, degrees, parent) : nullptr;
    }

    // The shipped stickman, hips at `hips`, parts still kinematic (as it waits for the launch).
    StickMan* stickman(engine::Vec3 hips) {
        engine::GameObject* made = copy("StickMan/Stickman", hips);
        return made ? made->get_component<StickMan>() : nullptr;
    }
};

inline std::vector<engine::FixedJoint*> joints_of(const Arrow& arrow) {
    return arrow.game_object().get_components<engine::FixedJoint>();
}

inline bool collider_on(const Arrow& arrow) {
    const engine::Collider* collider = arrow._collider.get();
    return collider && collider->enabled();
}

// Not flying, collider off, kinematic, tied to nothing.
inline bool unshot(const Arrow& arrow) {
    const engine::Rigidbody* body = arrow._Rigi.get();
    return !arrow._isFlying && !collider_on(arrow) && body && body->is_kinematic && joints_of(arrow).empty();
}

}  // namespace game::testing
