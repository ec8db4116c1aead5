#pragma once
// Plays a UI script (app/ui_script.hpp) on the world as it is: taps through the same hit testing
// as the mouse (engine::UiDriver), keys through the same routing as the window (forward_keys).
// Every frame is 1/60 s of game time, so with the same seed a script plays the same way each
// time; in a window the frames are also paced to the clock, for people watching.

#include <cstdint>
#include <optional>
#include <string>

#include "app/start_up.hpp"
#include "app/ui_script.hpp"
#include "engine/platform/input.hpp"

namespace engine {
class Display;
class World;
}  // namespace engine

namespace app {

struct ScriptEnd {
    int exit_code = 0;  // 0: played to the end or quit; 1: an action found nothing, an expectation failed
    std::optional<ScriptProblem> problem;
    int actions_played = 0;
    bool game_quit = false;  // the game (or the window's close box) ended it early
};

class UiScriptRunner {
public:
    UiScriptRunner(engine::World& world, engine::Display& display) : world_(world), display_(display) {}

    ScriptEnd run(const UiScript& script);
    // Plays frames until the loading screen has handed over to the game scene (at once when the
    // game scene is already in place); see app/start_up.hpp.
    StartUp wait_for_game_scene();
    // The game asked to quit or the window was closed.
    bool ended() const;

private:
    // What went wrong with the action, or none.
    std::optional<std::string> play(const ScriptAction& action);
    std::optional<std::string> tap(const std::string& path);
    std::optional<std::string> tap_text(const std::string& text);
    std::optional<std::string> expect_text(const std::string& text);
    std::optional<std::string> expect_coins(long coins);
    std::optional<std::string> expect_object(const std::string& path);
    std::optional<std::string> shot(const std::string& file);
    void key(const std::string& name, bool down);
    void frame();
    void frames_for(double seconds);

    engine::World& world_;
    engine::Display& display_;
    engine::Input keys_;    // the script's own keys, apart from anything the window reports
    engine::Input window_;  // the window's events, pumped so it stays alive; only its close counts
    std::uint64_t last_frame_ms_ = 0;
};

// The app's script mode (`--ui-script FILE`, `--ui-tree`): the loading screen's frames until the
// game scene is in place (its time counts in the script's game time), one frame for the scene
// to settle (a second of frames when only the tree is asked for), the script if there is one,
// then the tree on stdout. A failed action is told on stderr, file, line and all. The exit code:
// 0, or 1 when an action failed or the game scene never came.
int play_ui_script(engine::World& world, engine::Display& display, const UiScript* script, bool print_tree);

}  // namespace app
