// effects_shot PATH [SECONDS]: loads the game scene headless, bursts each of its effects at
// strength 1 side by side over a strip of ground (the tear blood also plays as a torn limb's
// spurt), runs SECONDS of game time (default 0.3) and writes the frame to PATH as PNG. For
// looking at the effects while tuning them.

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/register_components.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kGroundTop = -1.5f;

void add_backdrop(engine::World& world) {
    engine::GameObject& eye = world.create("Main Camera");
    eye.transform().set_position({0, 0, -10});
    engine::Camera& camera = eye.add_component<engine::Camera>();
    camera.set_orthographic_size(3.6f);
    camera.set_background({0.81f, 0.94f, 1, 1});  // the sky's horizon, #CFEFFF

    engine::GameObject& ground = world.create("Ground");
    ground.transform().set_position({0, kGroundTop - 1, 1});
    engine::ShapeRenderer& grass = ground.add_component<engine::ShapeRenderer>();
    grass.set_rounded_box({14, 2}, 0);
    grass.set_fill({0.48f, 0.79f, 0.31f, 1});  // grass, #7BC950
    grass.set_outline({0.165f, 0.133f, 0.22f, 1}, 0.04f);
    grass.set_sorting_order(-10);
}

void label(engine::World& world, const std::string& text, float x) {
    engine::GameObject& object = world.create(text + " label");
    object.transform().set_position({x, kGroundTop - 0.45f, 0});
    engine::TextRenderer& renderer = object.add_component<engine::TextRenderer>();
    renderer.set_text(text);
    renderer.style().size = 0.32f;
    renderer.style().outline = 0.04f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: effects_shot PATH [SECONDS]\n";
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0.3;
    engine::DisplayOptions options;
    options.headless = true;
    auto display = engine::Display::open(options);
    if (!display) return 1;
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    engine::ComponentRegistry registry;
    engine::register_engine_components(registry);
    game::register_game_components(registry);
    bool written = false;
    {
        engine::World world(1);
        world.time().set_fixed_delta(kFrame);
        world.add_system<engine::RenderSystem>(world, *display);
        engine::Assets::install(world, engine::Resources::built_in_root(), registry);
        if (!engine::Assets::of(world).scenes().load_scene("Scenes/Game")) return 1;
        add_backdrop(world);
        const char* names[] = {"Blood", "dust", "wheeldust", "Crash", "TearBlood"};
        float x = -5;
        for (const char* name : names) {
            game::ParticleElement* effect = game::ParticlesManager::Get(world, name);
            if (!effect) {
                std::cerr << "no effect named " << name << "\n";
                return 1;
            }
            // Wheel dust is thrown back, behind a vehicle driving right.
            const float angle = std::string(name) == "wheeldust" ? 60.0f : 0.0f;
            // Dust starts on the ground; blood and sparks where a body or a vehicle is hit.
            const bool on_ground = std::string(name) == "dust" || std::string(name) == "wheeldust";
            effect->Emit({x, kGroundTop + (on_ground ? 0.0f : 1.0f), 0}, angle, 1);
            if (std::string(name) == "TearBlood") effect->particle()->play();
            label(world, name, x);
            x += 2.5f;
        }
        for (double t = 0; t < seconds; t += kFrame) world.tick(kFrame);
        written = engine::capture_png(argv[1]);
    }
    engine::install_preferences(nullptr);
    if (written) std::cout << "effects frame written to " << argv[1] << "\n";
    return written ? 0 : 1;
}
