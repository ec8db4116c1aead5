// The cost of one frame of the runtime's dispatch against the least any engine could do: a bare
// loop of virtual Update calls over the same components. Read Dispatch/Baseline as the ratio.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.hpp"

namespace {

constexpr int kComponents = 2000;
constexpr int kSequences = 300;
constexpr double kFrame = 1.0 / 60.0;

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

// Waits a frame at a time, as most of the game's sequences do most of the time.
struct Pulser : engine::Component {
    int beats = 0;
    virtual void beat() { ++beats; }  // what the baseline calls in place of a resume
    engine::Sequence pulse() {
        for (;;) {
            co_await engine::next_frame();
            ++beats;
        }
    }
};

struct Scene {
    engine::World world;
    std::vector<Spinner*> spinners;
    std::vector<Pulser*> pulsers;
    Scene() {
        world.time().set_fixed_delta(kFrame);
        for (int i = 0; i < kComponents; ++i)
            spinners.push_back(&world.create("spinner").add_component<Spinner>());
        for (int i = 0; i < kSequences; ++i) {
            Pulser& pulser = world.create("pulser").add_component<Pulser>();
            pulser.start_sequence(pulser.pulse());
            pulsers.push_back(&pulser);
        }
        world.tick(kFrame);  // Start calls out of the way
    }
};

// 2,000 Update calls and 300 calls standing in for the 300 sequence resumes.
void Baseline_VirtualUpdateLoop(benchmark::State& state) {
    Scene scene;
    std::vector<engine::Component*> components(scene.spinners.begin(), scene.spinners.end());
    for (auto _ : state) {
        for (engine::Component* component : components) component->Update();
        for (Pulser* pulser : scene.pulsers) pulser->beat();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(Baseline_VirtualUpdateLoop);

void Dispatch_FrameWithoutSequences(benchmark::State& state) {
    engine::World world;
    world.time().set_fixed_delta(kFrame);
    for (int i = 0; i < kComponents; ++i) world.create("spinner").add_component<Spinner>();
    world.tick(kFrame);
    for (auto _ : state) world.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(Dispatch_FrameWithoutSequences);

void Dispatch_FrameWith300Sequences(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.world.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(Dispatch_FrameWith300Sequences);

}  // namespace

BENCHMARK_MAIN();
