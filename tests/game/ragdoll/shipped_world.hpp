#pragma once
// A world that runs the shipped stickmen as the game does: every engine and game component
// registered, the game's own assets (templates, effects, sprites, sounds), real physics at 60
// steps a second, silent audio, an in-memory save store, and a stand-in run controller that
// writes down every score. A flat ground carrying a Ground and, when asked, a wall.
// Used by the feel tests and the stickman screenshot program.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/template.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/seams/run_control.hpp"
#include "tests/support/shipped_content_world.hpp"

namespace game::testing {

using tw_test_support::ScoreRecorder;

class ShippedWorld : public tw_test_support::ShippedContentWorld {
public:
    static constexpr float kGroundTop = 0;
    // Hips above the soles when the body stands as laid out, metres.
    static constexpr float kHipsOverSoles = 0.95f;
    // Soles above the ground at the start: a body launched with its feet on the ground drags
    // them across it, and that contact alone cracks the shins (docs/content.md).
    static constexpr float kStartGap = 0.05f;

    explicit ShippedWorld(std::uint32_t seed) : ShippedContentWorld(seed) {
        world.install_instance<RunControl>(run);
        add_ground();
    }

    // 400 m of flat ground with its top at kGroundTop (made with the world; again after a scene load).
    engine::GameObject& add_ground() {
        engine::GameObject& slab = world.create("Ground");
        slab.transform().set_position({0, kGroundTop - 0.5f, 0});
        slab.add_component<engine::BoxCollider>().size = {400, 1, 1};
        slab.add_component<Ground>();
        return slab;
    }

    // A copy of the stickman template at `path` with its hips at `hips` (world), or null when
    // the template does not load.
    StickMan* spawn(const std::string& path, engine::Vec3 hips) {
        std::shared_ptr<const engine::Template> loaded = templates().load(path);
        engine::GameObject* copy = loaded ? loaded->instantiate_at(world, hips, 0) : nullptr;
        return copy ? copy->get_component<StickMan>() : nullptr;
    }
    // Standing over the ground with its soles `lift` metres above it.
    StickMan* spawn_standing(const std::string& path, float x, float lift = kStartGap) {
        return spawn(path, {x, kGroundTop + kHipsOverSoles + lift, 0});
    }

    // A tall static wall whose face is at `face_x`, the ground's kind of solid but not ground.
    engine::GameObject& wall(float face_x) {
        engine::GameObject& made = world.create("Wall");
        made.transform().set_position({face_x + 0.5f, 10, 0});
        made.add_component<engine::BoxCollider>().size = {1, 20, 1};
        return made;
    }

    ScoreRecorder run;
};

}  // namespace game::testing
