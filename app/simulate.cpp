/*
 * Plays each run in a world of its own by ticking fixed frames, and turns what happened into one
 * JSON line. simulate_run loads the scene, starts the choice, charges the force bar, releases it,
 * then ticks until the tally is done or time runs out. The facts of the run are copied once, at
 * the end panel, while the coins are read after the tally. run_simulations repeats this with
 * rising seeds and stops at the first run that does not start.
 */
#include "app/simulate.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/game_setup.hpp"
#include "app/run_view.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/vehicle/vehicle.hpp"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMostGameSeconds = 60;
// At 60 frames a second this is 10 s of holding; after that the button is let go at whatever fill
// the bar has.
constexpr int kMostChargeFrames = 600;
// After the end panel shows, the tally counts up for a few real seconds before it pays.
constexpr int kMostTallyFrames = 60 * 10;

const char* score_name(game::ScoreEnum type) {
    switch (type) {
        case game::ScoreEnum::Regular: return "Regular";
        case game::ScoreEnum::BoneBreak: return "BoneBreak";
        case game::ScoreEnum::Dismembered: return "Dismembered";
        case game::ScoreEnum::VehicleBreak: return "VehicleBreak";
        case game::ScoreEnum::Air: return "Air";
        case game::ScoreEnum::Flip: return "Flip";
    }
    // The switch has no default, so a value without a case lands here.
    return "?";
}

// Bodies of the run (stickman, vehicle, map) whose position is not a number.
int nan_bodies(const game::GamePlayCTL& run) {
    const engine::GameObject* root = run._ParentInstantiate.get();
    if (!root) return 0;
    int bad = 0;
    for (const engine::Rigidbody* body : root->get_components_in_children<engine::Rigidbody>()) {
        const engine::Vec3 at = body->game_object().transform().position();
        // Infinities count as well as NaN; z is not looked at, and a body with both x and y bad
        // counts once.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) ++bad;
    }
    return bad;
}

// For a run that never came to rest: the stickman's part moving fastest at the end, and where
// it is (what keeps the countdown from starting).
nlohmann::ordered_json restless_part(const game::GamePlayCTL& run) {
    // Stays JSON null when there is no stickman or none of its parts has a body.
    nlohmann::ordered_json fastest;
    const game::StickMan* stickman = run._StickManCurrent.get();
    if (!stickman) return fastest;
    // Below any real speed, so a part lying still at speed 0 is reported too; on a tie the first
    // part stays.
    float top = -1;
    for (const auto& [name, part] : stickman->_AllStickPart) {
        const engine::Rigidbody* body = part ? part->_rigi.get() : nullptr;
        if (!body) continue;
        const float speed = body->velocity().length();
        if (speed <= top) continue;
        top = speed;
        const engine::Vec3 at = body->position();
        fastest = {{"part", name}, {"speed", speed}, {"x", at.x}, {"y", at.y}};
    }
    return fastest;
}

// What the run did, read when the end panel shows (the tally later rounds a short flight to 0).
struct RunFacts {
    int bone_breaks = 0;
    std::vector<std::string> torn;
    float air_time = 0;
    int vehicle_parts = 0;
};

// A missing stickman or vehicle leaves its fields at their zero or empty defaults. The torn names
// are copied, so they stay as they were at this moment.
RunFacts facts_of(const game::GamePlayCTL& run) {
    RunFacts facts;
    if (const game::StickMan* stickman = run._StickManCurrent.get()) {
        facts.bone_breaks = stickman->_TotalBoneBreak;
        facts.torn = stickman->TearedParts;
        facts.air_time = stickman->_AirTime;
    }
    if (const game::Vehicle* vehicle = run._CurrentVehicle.get()) facts.vehicle_parts = vehicle->_TotalBreak;
    return facts;
}

}  // namespace

SimulationResult simulate_run(const SimulationRun& run, engine::PreferenceStore& store,
                              const std::filesystem::path& assets_root) {
    const auto wall_start = std::chrono::steady_clock::now();
    SimulationResult result;
    // What the run saved is written once it is over, its world gone (declared before it).
    struct CommitAtTheEnd {
        engine::PreferenceStore& store;
        // Runs on the early returns too, so a run that fails to start also commits the store.
        ~CommitAtTheEnd() { store.commit(); }
    } commit_at_the_end{store};
    engine::World world(run.seed);
    GameSetup setup{assets_root, true, nullptr};
    setup.commit_every_frame = false;
    install_game_systems(world, store, setup);
    if (!engine::Assets::of(world).scenes().load_scene(kGameSceneIndex)) {
        result.error = "the game scene does not load (see the log)";
        result.exit_code = 1;
        return result;
    }
    world.tick(kFrame);
    if (auto problem = start_run(world, run.choice)) {
        result.error = problem->message;
        result.exit_code = exit_code(*problem);
        return result;
    }
    world.tick(kFrame);
    // Looked up after start_run and one more frame; the bar belongs to the controller, so without
    // a controller it is null, and the check below covers all three.
    game::GamePlayCTL* controller = world.instance<game::GamePlayCTL>();
    engine::UiInput* input = world.system<engine::UiInput>();
    game::ForceBar* bar = controller ? controller->_forceBar.get() : nullptr;
    if (!controller || !input || !bar) {
        result.error = "the game scene has no run screen to play";
        result.exit_code = 1;
        return result;
    }
    // The loop below tests this handle, because a tick can destroy the controller and a raw
    // pointer would not show it.
    engine::Ref<game::GamePlayCTL> alive(controller);

    // Hold the start button until the bar is within half a step of the asked fill.
    input->action_down("start");
    // The fill is tested before each tick, so a bar already there launches without charging. If
    // kStep were 0.02, an asked fill of 0.5 would stop at the first value of 0.49 or more.
    for (int frame = 0; frame < kMostChargeFrames && bar->Value() + game::ForceBar::kStep / 2 < run.force; ++frame)
        world.tick(kFrame);
    // Read before the release, so the JSON reports the fill really reached and not the one asked
    // for.
    const float fill = bar->Value();
    input->action_up("start");
    // Both the 60 s cut-off and the reported times count from here, leaving out loading and
    // charging.
    const double launched_at = world.time().time();
    const std::int64_t steps_at = world.time().fixed_step_count();

    // Counts sightings, not different bodies: looks come every 15 frames, so one body that stays
    // bad for 60 frames adds 4, and the look after the loop adds 1 more.
    int nan = 0;
    bool completed = false;
    double ended_at = 0;
    std::int64_t steps_to_end = 0;
    RunFacts facts;
    int tally_frames = 0;
    ViewTally view;
    while (alive && world.time().time() - launched_at < kMostGameSeconds) {
        world.tick(kFrame);
        // Tested again because the tick above may have destroyed the controller, and the rest of
        // the pass dereferences it.
        if (!alive) break;
        // A body that went NaN stays NaN, so a look every quarter second finds it.
        if (world.time().frame_count() % 15 == 0) nan += nan_bodies(*alive);
        // Flight ends where the countdown starts: its digit sits over the body at rest.
        if (!completed && !alive->_IsComplete && !alive->_CoroCountDown.running()) view.watch(*alive);
        // Taken once, on the first frame that shows completion; the loop goes on so that the tally
        // can pay its coins.
        if (alive->_IsComplete && !completed) {
            completed = true;
            facts = facts_of(*alive);
            ended_at = world.time().time();
            steps_to_end = world.time().fixed_step_count();
        }
        // Short-circuiting keeps tally_frames at 0 until the end panel and then counts only frames
        // with the tally unfinished, so the 601st breaks. The 60 s limit still holds: a run
        // completing at 58 s has about 2 s left for its tally.
        if (completed && (alive->tally_done() || ++tally_frames > kMostTallyFrames)) break;
    }
    if (!alive) {
        result.error = "the run controller went away during the run";
        return result;
    }
    nan += nan_bodies(*alive);
    // The time ran out before the end panel, so the facts and end time are those of the cut-off.
    if (!completed) {
        facts = facts_of(*alive);
        ended_at = world.time().time();
        steps_to_end = world.time().fixed_step_count();
    }

    nlohmann::ordered_json line;
    line["map"] = run.choice.map;
    line["stickman"] = alive->_StickManCurrent ? alive->_StickManCurrent->ID : 0;
    line["vehicle"] = run.choice.vehicle;
    line["props"] = run.choice.props;
    line["force"] = fill;
    line["seed"] = run.seed;
    line["score"] = alive->Score;
    // Made an object up front, so a run without scores prints {} and not null.
    nlohmann::ordered_json scores = nlohmann::ordered_json::object();
    for (const auto& [type, points] : alive->AllScores) scores[score_name(type)] = points;
    line["scores"] = scores;
    line["coins"] = completed ? alive->coins_earned() : 0;
    line["bone_breaks"] = facts.bone_breaks;
    line["torn_parts"] = facts.torn;
    line["air_time"] = facts.air_time;
    // A run without a flip has no entry here, which reads as 0.
    auto flips = alive->score_events.find(game::ScoreEnum::Flip);
    line["flips"] = flips == alive->score_events.end() ? 0 : flips->second;
    line["vehicle_parts"] = facts.vehicle_parts;
    line["completed"] = completed;
    line["game_seconds"] = ended_at - launched_at;  // from the release to the end panel
    line["steps"] = steps_to_end - steps_at;
    line["nan_positions"] = nan;
    line["view"] = view.to_json();  // what the camera shows; no part of the play
    if (!completed) line["restless"] = restless_part(*alive);
    // Covers loading and charging as well, but not the world's destruction or the commit, which
    // come after the return.
    line["wall_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    result.started = true;
    // Runs on through the tally, unlike game_seconds in the JSON. With the end panel at 12 s and a
    // 3 s tally, the JSON says 12 and this says 15.
    result.game_seconds = world.time().time() - launched_at;
    result.world_seconds = world.time().time();
    result.fixed_step_seconds = world.fixed_step_seconds();
    result.solver_seconds = engine::PhysicsWorld::of(world).solver_seconds();
    result.json = line.dump();
    return result;
}

int run_simulations(const Options& options, engine::PreferenceStore& store, const std::filesystem::path& assets_root) {
    // Seed 7 with 3 runs plays seeds 7, 8 and 9, so one run can be repeated alone by giving its
    // own seed.
    const std::uint32_t first_seed = options.seed.value_or(1);
    for (int k = 0; k < options.runs; ++k) {
        SimulationRun run;
        run.choice = RunChoice{options.map, options.stickman, options.vehicle, options.props};
        run.force = options.force;
        run.seed = first_seed + static_cast<std::uint32_t>(k);
        // Every run gets the same store, so what one run saves is there for the next.
        SimulationResult result = simulate_run(run, store, assets_root);
        if (!result.started) {
            std::fprintf(stderr, "tumblewreck: cannot simulate: %s\n", result.error.c_str());
            return result.exit_code;
        }
        std::printf("%s\n", result.json.c_str());
        // Flushed per run, so a reader on a pipe gets each line as its run ends, and a later crash
        // does not lose it.
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace app
