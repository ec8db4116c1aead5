// Frame cost of the software renderer at 1280 x 720 (the headless and CI path, and the worst
// case on a desktop without a GPU driver) for a busy scene: 300 sprites, 2,000 particles and
// either 60 labels on panels drawn straight onto the UI pass or 60 widgets (buttons with
// captions, labels, filled and sliced sprites) laid out and drawn by the UiDrawer. Reported as
// a share of the 16.7 ms frame budget. Also the cost of loading the atlas once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

std::unique_ptr<engine::Display> open_display() {
    engine::log::set_level(engine::LogLevel::Warning);
    engine::DisplayOptions options;
    options.headless = true;
    return engine::Display::open(options);
}

enum Part { kSprites = 1, kParticles = 2, kLabels = 4, kWidgets = 8, kEverything = 7, kWithWidgets = 11 };

// 60 widgets on a canvas: 20 buttons (a sliced sprite and its caption label), 10 labels and 10
// sprites, half of them filled bars and clocks. The fill amounts move every frame, as a force
// bar and cooldowns do.
std::vector<engine::Ref<engine::UiSprite>> build_widgets(engine::World& world) {
    std::vector<engine::Ref<engine::UiSprite>> filled;
    engine::GameObject& root = world.create("Canvas");
    root.add_component<engine::UiCanvas>();
    auto place = [&](const std::string& name, engine::GameObject& parent, engine::Vec2 at) -> engine::GameObject& {
        engine::GameObject& object = world.create(name, &parent);
        object.transform().set_local_position({at.x, at.y, 0});
        return object;
    };
    for (int i = 0; i < 20; ++i) {
        const engine::Vec2 at{-560.0f + 124.0f * static_cast<float>(i % 10), 300.0f - 70.0f * static_cast<float>(i / 10)};
        auto& face = place("Button " + std::to_string(i), root, at).add_component<engine::UiSprite>();
        face.set_sprite("button_wide");
        face.set_sliced(true);
        face.set_size({116, 56});
        face.game_object().add_component<engine::UiButton>();
        auto& caption = place("Caption", face.game_object(), {}).add_component<engine::UiLabel>();
        caption.set_text("Play " + std::to_string(i));
        caption.set_font_size(20);
        caption.set_outline_width(2);
        caption.set_size({110, 50});
    }
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 at{-560.0f + 124.0f * static_cast<float>(i), 120.0f};
        auto& label = place("Label " + std::to_string(i), root, at).add_component<engine::UiLabel>();
        label.set_text(i % 2 ? "Полёт " + std::to_string(i) : "Score " + std::to_string(i * 125));
        label.set_font(i % 3 ? "bold" : "regular");
        label.set_font_size(18);
        label.set_size({120, 40});
    }
    for (int i = 0; i < 10; ++i) {
        const engine::Vec2 at{-560.0f + 124.0f * static_cast<float>(i), -60.0f};
        auto& sprite = place("Sprite " + std::to_string(i), root, at).add_component<engine::UiSprite>();
        const bool bar = i % 4 == 0, clock = i % 4 == 1;
        sprite.set_sprite(bar ? "bar_fill" : clock ? "button_round" : i % 4 == 2 ? "panel" : "coin");
        sprite.set_sliced(bar || i % 4 == 2);
        sprite.set_size(bar ? engine::Vec2{110, 28} : engine::Vec2{80, 80});
        if (!bar && !clock) continue;
        sprite.set_fill_method(bar ? engine::FillMethod::Horizontal : engine::FillMethod::Radial360);
        filled.emplace_back(sprite);
    }
    return filled;
}

// Moves the fills each frame, so the drawn geometry changes as a live HUD's does.
class FillSweep : public engine::Component {
public:
    explicit FillSweep(std::vector<engine::Ref<engine::UiSprite>> sprites) : sprites_(std::move(sprites)) {}
    void Update() override {
        phase_ = std::fmod(phase_ + 0.013f, 1.0f);
        for (const auto& sprite : sprites_)
            if (sprite) sprite->set_fill_amount(phase_);
    }

private:
    std::vector<engine::Ref<engine::UiSprite>> sprites_;
    float phase_ = 0.2f;
};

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
    if (parts & kWidgets) {
        engine::UiDrawer::install(world, *world.system<engine::RenderSystem>());
        world.create("Fill Sweep").add_component<FillSweep>(build_widgets(world));
    }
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
    if (const auto* drawer = world.system<engine::UiDrawer>())
        state.counters["ui_widgets"] = static_cast<double>(drawer->last_frame().sprites + drawer->last_frame().labels);
}
// The whole scene with labels on the raw UI pass, then with UiDrawer widgets instead, then each
// part alone (300 sprites, 2,000 particles, 60 raw labels, 60 widgets).
BENCHMARK(BM_SoftwareFrame1280x720)
    ->Arg(kEverything)
    ->Arg(kWithWidgets)
    ->Arg(kSprites)
    ->Arg(kParticles)
    ->Arg(kLabels)
    ->Arg(kWidgets)
    ->Unit(benchmark::kMillisecond);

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
