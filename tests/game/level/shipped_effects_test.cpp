// The effects the game ships: the game scene, loaded with every engine and game component
// registered, carries each effect under its manager, where the game finds it by name and a
// burst at strength 1 puts particles in the air that then fall and die away.

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "app/register_components.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kEffects[] = {"Blood", "dust", "wheeldust", "Crash", "TearBlood"};

struct ShippedEffects : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    engine::World world{11};

    ShippedEffects() {
        engine::install_preferences(&store);
        world.time().set_fixed_delta(kFrame);
        engine::register_engine_components(registry);
        register_game_components(registry);
        engine::Assets::install(world, engine::Resources::built_in_root(), registry);
    }
    ~ShippedEffects() override { engine::install_preferences(nullptr); }

    void SetUp() override {
        engine::TemplateLibrary& library = engine::Assets::of(world).templates();
        ASSERT_TRUE(engine::Assets::of(world).scenes().load_scene("Scenes/Game"))
            << ::testing::PrintToString(library.last_errors());
        // The menu's showcase crashes behind the menu and would emit these effects itself.
        if (engine::GameObject* showcase = world.find("Showcase")) showcase->set_active(false);
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) world.tick(kFrame);
    }
};

TEST_F(ShippedEffects, EachIsFoundByItsObjectNameAndWaitsToBeEmitted) {
    ASSERT_NE(ParticlesManager::_instance, nullptr);
    EXPECT_EQ(ParticlesManager::_instance->_elements.size(), std::size(kEffects));
    run(0.5);
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        ParticleElement* effect = ParticlesManager::Get(world, name);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->game_object().name(), name);
        EXPECT_EQ(effect->game_object().parent(), &ParticlesManager::_instance->game_object());
        ASSERT_NE(effect->particle(), nullptr);
        EXPECT_FALSE(effect->particle()->playing());
        EXPECT_EQ(effect->particle()->particle_count(), 0u);  // nothing until the game asks
        EXPECT_GT(effect->EmissionCount(), 0);
        EXPECT_GE(effect->_maxStrength, 1);
    }
}

float mean_upward_speed(const std::vector<engine::Particle>& particles) {
    float sum = 0;
    for (const engine::Particle& p : particles) sum += p.velocity.y;
    return particles.empty() ? 0 : sum / static_cast<float>(particles.size());
}

TEST_F(ShippedEffects, ABurstAtStrengthOneFliesThenDiesAway) {
    struct Case {
        const char* name;
        bool falls;  // droplets, sparks and debris come down; dust hangs in the air
    };
    const Case cases[] = {{"Blood", true}, {"dust", false}, {"wheeldust", true}, {"Crash", true}, {"TearBlood", true}};
    for (const auto& [name, falls] : cases) {
        SCOPED_TRACE(name);
        ParticleElement& effect = *ParticlesManager::Get(world, name);
        engine::ParticleSystem& particles = *effect.particle();
        effect.Emit({2, 1, 0}, 0, 1);
        EXPECT_EQ(particles.particle_count(), static_cast<std::size_t>(effect.EmissionCount()));
        std::vector<engine::Particle> born = particles.particles();
        for (const engine::Particle& p : born) {
            EXPECT_NEAR(p.position.x, 2, 0.5f);  // at the place it was emitted
            EXPECT_NEAR(p.position.y, 1, 0.5f);
            EXPECT_GT(p.velocity.y, 0);  // up the emitter, which is upright at angle 0
            EXPECT_GT(p.colour.a, 0.5f);
            EXPECT_GT(p.size, 0.02f);
        }
        run(0.2);
        ASSERT_EQ(particles.particle_count(), born.size());  // none lives less than 0.2 s
        float travelled = 0;
        for (std::size_t i = 0; i < born.size(); ++i) travelled += (particles.particles()[i].position - born[i].position).length();
        EXPECT_GT(travelled / static_cast<float>(born.size()), 0.05f);
        const float slowed = mean_upward_speed(born) - mean_upward_speed(particles.particles());
        if (falls) EXPECT_GT(slowed, 0.4f);
        else EXPECT_LT(std::abs(slowed), 0.2f);
        run(2.0);
        EXPECT_EQ(particles.particle_count(), 0u) << "a burst is over within a couple of seconds";
    }
}

TEST_F(ShippedEffects, TheTearBloodTemplateSpurtsWhilePlaying) {
    engine::GameObject* limb_blood = engine::Assets::of(world).templates().instantiate("Effects/TearBlood", world);
    ASSERT_NE(limb_blood, nullptr);
    engine::ParticleSystem& particles = *limb_blood->get_component<engine::ParticleSystem>();
    run(0.2);
    EXPECT_EQ(particles.particle_count(), 0u);
    particles.play();
    run(1.0);
    EXPECT_GT(particles.particle_count(), 10u);
    run(1.5);  // past its two seconds: it loops on its own
    EXPECT_TRUE(particles.playing());
    EXPECT_GT(particles.particle_count(), 10u);
}

}  // namespace
}  // namespace game
