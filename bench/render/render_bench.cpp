// Frame cost of the software renderer at 1280 x 720 (the headless and CI path, and the worst
// case on a desktop without a GPU driver) for a busy scene: 300 sprites, 2,000 particles and 60
// UI labels on panels. Reported as a share of the 16.7 ms frame budget. Also the cost of
// loading the atlas once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

std::unique_ptr<engine::Display> open_display() {
    engine::log::set_level(engine::LogLevel::Warning);
    engine::DisplayOptions options;
    options.headless = true;
    return engine::Display::open(options);
}

enum Part { kSprites = 1, kParticles = 2, kLabels = 4, kEverything = 7 };

void build_scene(engine::World& world, const engine::Atlas& atlas, int parts) {
    engine::GameObject& eye = world.create("Main Camera");
    eye.transform().set_local_position({0, 0, -10});
    eye.add_component<engine::Camera>().set_orthographic_size(3.6f);

    const char* art[] = {"crate", "bomb", "saw_blade", "coin", "star", "cloud", "icon_play", "button_round"};
    engine::Random random(3);
    for (int i = 0; i < ((parts & kSprites) ? 300 : 0); ++i) {
        engine::GameObject& object = world.create("Sprite " + std::to_string(i));
        object.transform().set_local_position({random.range(-6, 6), random.range(-3.4f, 3.4f), random.range(-1, 1)});
        object.transform().set_local_rotation(random.range(0, 360));
        auto& sprite = object.add_component<engine::SpriteRenderer>();
        sprite.set_sprite(art[i % std::size(art)]);
        sprite.set_size(atlas.find(sprite.sprite())->native_size / 150.0f);
    }

    engine::GameObject& sparks = world.create("Sparks");
    auto& particles = sparks.add_component<engine::ParticleSystem>();
    auto& s = particles.settings();
    s.max_particles = 2000;
    s.shape = engine::EmitterShape::Circle;
    s.radius = 3;
    s.start_lifetime = 1e6f;  // a steady 2,000 every frame
    s.start_speed = {0.1f, 0.5f};
    s.start_size = {0.06f, 0.14f};
    s.rate_over_time = 0;
    particles.set_seed(5);
    if (parts & kParticles) particles.emit(2000);
    if (!(parts & kLabels)) return;

    world.system<engine::RenderSystem>()->add_ui_pass([](engine::Canvas& canvas, engine::Vec2) {
        engine::TextStyle style;
        style.size = 16;
        style.bold = true;
        style.outline = 2;
        style.anchor = {0.5f, 0.5f};
        for (int i = 0; i < 60; ++i) {
            const float x = 60.0f + 116.0f * static_cast<float>(i % 11), y = 30.0f + 60.0f * static_cast<float>(i / 11);
            canvas.rounded_rect({x - 52, y - 18, 104, 36}, 10, {{1, 0.95f, 0.84f, 0.9f}, {0.16f, 0.13f, 0.22f, 1}, 3});
            canvas.text("Label " + std::to_string(i), {x, y}, style);
        }
    });
}

void BM_SoftwareFrame1280x720(benchmark::State& state) {
    auto display = open_display();
    if (!display) {
        state.SkipWithError("no headless display");
        return;
    }
    engine::World world(1);
    auto& render = world.add_system<engine::RenderSystem>(world, *display);
    if (!render.atlas()) {
        state.SkipWithError("no atlas");
        return;
    }
    build_scene(world, *render.atlas(), static_cast<int>(state.range(0)));
    world.tick(kFrameBudget);  // text rendered and cached once, as a static label would be
    double budget_used = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.tick(kFrameBudget);
        budget_used += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrameBudget;
    }
    state.counters["budget_share"] = benchmark::Counter(budget_used, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = static_cast<double>(render.last_frame().draw_calls);
    state.counters["triangles"] = static_cast<double>(render.last_frame().triangles);
    state.counters["rect_copies"] = static_cast<double>(render.graphics().stats().rect_copies);
}
// The whole scene, then each part alone (300 sprites, 2,000 particles, 60 labels).
BENCHMARK(BM_SoftwareFrame1280x720)->Arg(kEverything)->Arg(kSprites)->Arg(kParticles)->Arg(kLabels)->Unit(benchmark::kMillisecond);

void BM_AtlasLoad(benchmark::State& state) {
    auto display = open_display();
    if (!display) {
        state.SkipWithError("no headless display");
        return;
    }
    engine::Graphics graphics(display->sdl_renderer());
    for (auto _ : state) {
        auto atlas = engine::Atlas::load(graphics);
        benchmark::DoNotOptimize(atlas.get());
    }
}
BENCHMARK(BM_AtlasLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
