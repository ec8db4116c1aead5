/*
 * Plays a parsed script against a live world, one action after another, and turns the first one
 * that cannot be carried out into a problem with its place in the script. The entry point at the
 * end gets past the loading screen, lets the scene settle, runs the script and prints the UI tree
 * if asked. Within the runner a dispatcher hands each action to a handler, which answers with an
 * error text, or with nothing when it worked. The handlers share one frame step for moving game
 * time on, and one check for a quit, which cuts waits short and ends the script.
 */
#include "app/ui_script_runner.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/frame_loop.hpp"
#include "app/ui_tree.hpp"
#include "app/window_keys.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/state/func.hpp"

namespace app {
namespace {

constexpr std::size_t kTextsListed = 12;  // of the texts on screen, in a failed expectation

// Reads the layout as last computed, so the callers here update the canvases first. A label can be
// hidden by the alpha it gets from the widgets above it or by its own colour, hence the two alpha
// tests.
bool label_shown(const engine::UiLabel& label) {
    const engine::WidgetLayout& at = label.layout();
    return at.visible && !at.fully_clipped() && at.world_alpha > 0 && label.color().a > 0 && !label.text().empty();
}

// Every label a player can read now, back to front.
std::vector<const engine::UiLabel*> labels_on_screen(engine::World& world) {
    std::vector<const engine::UiLabel*> shown;
    for (engine::UiCanvas* canvas : engine::UiCanvas::canvases_in_draw_order(world)) {
        canvas->update_layout();
        for (const engine::Widget* widget : canvas->draw_list())
            if (auto* label = dynamic_cast<const engine::UiLabel*>(widget); label && label_shown(*label)) shown.push_back(label);
    }
    // The labels belong to the world's objects, so use the list before another frame runs, which
    // may destroy them.
    return shown;
}

// The whole text has to match, letter case included: "Start" does not match a label reading "Start
// game".
bool shows_text(const engine::GameObject& object, const std::string& text) {
    for (const engine::UiLabel* label : object.get_components_in_children<engine::UiLabel>())
        if (label_shown(*label) && label->text() == text) return true;
    return false;
}

std::string quoted_list(const std::vector<const engine::UiLabel*>& labels) {
    std::vector<std::string> texts;
    // A text shown by several labels is listed once, at its first place in the drawing order.
    for (const engine::UiLabel* label : labels)
        if (std::find(texts.begin(), texts.end(), label->text()) == texts.end()) texts.push_back(label->text());
    if (texts.empty()) return "no text at all";
    std::string list;
    for (std::size_t i = 0; i < texts.size() && i < kTextsListed; ++i) list += (i ? ", \"" : "\"") + texts[i] + "\"";
    // With 15 different texts the first 12 are quoted and the line ends in " and 3 more".
    if (texts.size() > kTextsListed) list += " and " + std::to_string(texts.size() - kTextsListed) + " more";
    return list;
}

}  // namespace

// Stops at the first failure, so actions_played counts the actions that worked before it. A Quit
// step leaves the loop before it is logged or counted, and the result stays exit code 0 with
// game_quit false.
ScriptEnd UiScriptRunner::run(const UiScript& script) {
    ScriptEnd end;
    for (const ScriptAction& action : script.actions) {
        if (action.step == ScriptStep::Quit) break;
        engine::log::info("ui script ", script.file, ":", action.line, ": ", action.source);
        if (std::optional<std::string> failed = play(action)) {
            end.exit_code = 1;
            end.problem = ScriptProblem{script.file, action.line, action.source, *failed};
            return end;
        }
        ++end.actions_played;
        // Checked after the count, so the action that made the game quit is included. A failure
        // has already returned above, so it is reported even if the game quit during the same
        // action.
        if (ended()) {
            end.game_quit = true;
            break;
        }
    }
    return end;
}

// Headless, window_ is never fed any events, so there the world's own request is what ends a
// script.
bool UiScriptRunner::ended() const { return world_.quit_requested() || window_.quit_requested(); }

std::optional<std::string> UiScriptRunner::play(const ScriptAction& action) {
    switch (action.step) {
        case ScriptStep::Tap: return tap(action.argument);
        case ScriptStep::TapText: return tap_text(action.argument);
        case ScriptStep::Hold:
            // The press is forwarded before the frames, so the first of them already runs with the
            // key down. The release follows even when a quit cuts the hold short.
            key(action.argument, true);
            frames_for(action.seconds);
            key(action.argument, false);
            return std::nullopt;
        case ScriptStep::Press:
            key(action.argument, true);
            // One frame between press and release lets the world run once with the key down. No
            // frame follows the release; its effects are drawn by whichever action plays the next
            // one.
            frame();
            key(action.argument, false);
            return std::nullopt;
        case ScriptStep::Wait: frames_for(action.seconds); return std::nullopt;
        case ScriptStep::Shot: return shot(action.argument);
        case ScriptStep::ExpectText: return expect_text(action.argument);
        case ScriptStep::ExpectCoins: return expect_coins(action.coins);
        case ScriptStep::ExpectObject: return expect_object(action.argument);
        // run() stops at Quit before it gets here; the case keeps the switch complete.
        case ScriptStep::Quit: return std::nullopt;
    }
    return std::nullopt;
}

void UiScriptRunner::frame() {
    if (!display_.headless()) {
        window_.begin_frame();
        display_.poll_events(window_);  // keeps the window answering; the player's own input is left out
        // At 1/60 s a frame lasts 16.67 ms, which rounds to 17, so a watched run goes slightly
        // slower than game time.
        const std::uint64_t due = last_frame_ms_ + static_cast<std::uint64_t>(std::lround(kHeadlessFrame * 1000));
        const std::uint64_t now = SDL_GetTicks64();
        // Zero means no frame has been paced yet, so the first one does not wait. A late frame
        // does not wait either, and as the clock is read again below, lost time is not made up by
        // rushing the frames after it.
        if (last_frame_ms_ && now < due) SDL_Delay(static_cast<Uint32>(due - now));
        last_frame_ms_ = SDL_GetTicks64();
    }
    // The step is the same however long the frame really took; this keeps a run repeatable.
    world_.tick(kHeadlessFrame);
}

void UiScriptRunner::frames_for(double seconds) {
    // Rounded to whole frames, but at least one: 0.5 s gives 30 frames, and 0.001 s rounds to 0
    // and still plays 1.
    const long frames = std::max(1L, std::lround(seconds / kHeadlessFrame));
    for (long i = 0; i < frames && !ended(); ++i) frame();
}

void UiScriptRunner::key(const std::string& name, bool down) {
    // "Shift+Tab" becomes Left Shift and "Tab"; 6 is the length of the prefix. The modifier goes
    // down before the key and comes up after it, as on a real keyboard, so the key is never seen
    // without it.
    const bool shifted = name.rfind("Shift+", 0) == 0;
    const std::string bare = shifted ? name.substr(6) : name;
    // Each call is an input frame of its own, forwarded at once, so keys_ counts its frames apart
    // from the world's ticks: one for the press, one for the release.
    keys_.begin_frame();
    if (down) {
        if (shifted) keys_.key_down("Left Shift");
        keys_.key_down(bare);
    } else {
        keys_.key_up(bare);
        if (shifted) keys_.key_up("Left Shift");
    }
    forward_keys(keys_, display_, world_.system<engine::UiInput>());
}

std::optional<std::string> UiScriptRunner::tap(const std::string& path) {
    engine::UiInput* input = world_.system<engine::UiInput>();
    if (!input) return "this screen takes no taps (there is no UI input)";
    // A button covered by a panel would take no tap; the tap would land on the panel instead.
    if (engine::GameObject* object = world_.find(path)) {
        auto* button = object->get_component<engine::UiButton>();
        auto* widget = object->get_component<engine::Widget>();
        if (button && widget && button->is_active_and_enabled() && !input->reaches(*button)) {
            std::optional<engine::Vec2> at = engine::tap_point(*widget);
            // Without a tap point, or with nothing hit there, no cover can be named, and the tap
            // goes on to the checks below.
            engine::Widget* cover = at ? input->hit_test(*at).widget : nullptr;
            if (cover) return "'" + path + "' is covered: a tap at its centre lands on '" + object_path(cover->game_object()) + "'";
        }
        if (button && button->is_active_and_enabled() && !button->is_enabled()) return "'" + path + "' is disabled";
    }
    try {
        // A missing object or one without a button gets this far without a message; the driver
        // reports what it cannot tap by throwing, and the error's text becomes the answer.
        engine::UiDriver(world_, *input).tap(path);
    } catch (const engine::UiDriverError& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

// Several buttons may show the same text, so the one drawn last, on top, is tapped. Those that are
// disabled or that a tap cannot reach are passed over.
std::optional<std::string> UiScriptRunner::tap_text(const std::string& text) {
    engine::UiInput* input = world_.system<engine::UiInput>();
    if (!input) return "this screen takes no taps (there is no UI input)";
    const std::vector<engine::UiCanvas*> canvases = engine::UiCanvas::canvases_in_draw_order(world_);
    for (engine::UiCanvas* canvas : canvases) canvas->update_layout();  // what the labels show now
    engine::UiButton* best = nullptr;
    std::pair<long, int> best_rank{-1, -1};
    for (engine::UiButton* button : world_.find_objects_of_type<engine::UiButton>()) {
        const engine::Widget* widget = button->game_object().get_component<engine::Widget>();
        if (!widget || !button->is_enabled() || !shows_text(button->game_object(), text) || !input->reaches(*button)) continue;
        const auto canvas = std::find(canvases.begin(), canvases.end(), widget->layout().canvas);
        // Pairs compare by canvas first and by drawing order within it second: canvas 1, order 3
        // beats canvas 0, order 40.
        const std::pair<long, int> rank{canvas - canvases.begin(), widget->layout().draw_order};
        if (!best || rank > best_rank) {
            best = button;
            best_rank = rank;
        }
    }
    if (!best) {
        const std::vector<const engine::UiLabel*> shown = labels_on_screen(world_);
        // Tells a text that is on screen but cannot be tapped from one that is not there; for the
        // latter the message lists what is shown.
        const bool somewhere = std::any_of(shown.begin(), shown.end(), [&](auto* label) { return label->text() == text; });
        return "no button a tap can reach shows \"" + text + "\"" +
               (somewhere ? " (a label shows it, but not on a button a tap reaches)" : "; on screen: " + quoted_list(shown));
    }
    // The point is taken once, so press and release land on the same spot even if the button moves
    // in the frame between. best is not used after that frame, which may destroy the button.
    const engine::Vec2 at = *engine::tap_point(*best->game_object().get_component<engine::Widget>());
    engine::UiDriver driver(world_, *input);
    driver.press_at(at);
    frame();
    driver.release_at(at);
    return std::nullopt;
}

// Looks at the screen as it is now and does not wait; a text that comes up later needs a wait step
// before this one.
std::optional<std::string> UiScriptRunner::expect_text(const std::string& text) {
    const std::vector<const engine::UiLabel*> shown = labels_on_screen(world_);
    for (const engine::UiLabel* label : shown)
        if (label->text() == text) return std::nullopt;
    return "no label on screen shows \"" + text + "\"; on screen: " + quoted_list(shown);
}

std::optional<std::string> UiScriptRunner::expect_coins(long coins) {
    const game::Func* saved = world_.instance<game::Func>();
    if (!saved) return std::string("this scene keeps no saved coins to read");
    // Rounded to the nearest whole coin before comparing, so a stored 99.6 counts as 100.
    const long balance = std::lround(static_cast<float>(saved->Coin));
    if (balance == coins) return std::nullopt;
    return "the saved coin balance is " + std::to_string(balance) + ", not " + std::to_string(coins);
}

std::optional<std::string> UiScriptRunner::expect_object(const std::string& path) {
    const engine::GameObject* object = world_.find(path);
    if (!object) return "no object at " + path;
    // An inactive parent is enough to fail this. Being visible is not asked for: an active object
    // outside the screen passes.
    if (!object->active_in_hierarchy()) return path + " is there but not active";
    return std::nullopt;
}

std::optional<std::string> UiScriptRunner::shot(const std::string& file) {
    const std::filesystem::path path(file);
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // A picture left by an earlier run has to go first, or the exists() check below would take it
    // for the new one. Errors from these calls are not read; a folder that could not be made shows
    // up as a picture not written.
    std::filesystem::remove(path, error);
    bool written = false;
    if (display_.headless()) {
        frame();  // draws the screen as the actions before left it
        written = display_.capture_png(path);
    } else {
        display_.request_capture(path);  // a window's frame is written as it is shown
        frame();
        written = std::filesystem::exists(path, error);
    }
    if (!written) return "could not write the picture to " + file + " (see the log)";
    engine::log::info("ui script shot written to ", file);
    return std::nullopt;
}

StartUp UiScriptRunner::wait_for_game_scene() {
    return pass_loading_screen(world_, [this] {
        frame();
        // False once the game or window has quit, so that the wait does not go on.
        return !ended();
    });
}

int play_ui_script(engine::World& world, engine::Display& display, const UiScript* script, bool print_tree) {
    UiScriptRunner runner(world, display);
    switch (runner.wait_for_game_scene()) {
        case StartUp::Passed: break;
        case StartUp::Failed:
            std::fprintf(stderr, "tumblewreck: the game scene did not load, so the script cannot play (see the log)\n");
            return 1;
        case StartUp::Loading:
            // Loading is the answer both when the player closed the window and when patience ran
            // out; ended() tells them apart. Closing is no failure, but neither script nor tree
            // follows.
            if (runner.ended()) return 0;  // closed on the loading screen
            std::fprintf(stderr, "tumblewreck: the loading screen did not hand over to the game scene within %.0f s\n",
                         kLoadingScreenPatience);
            return 1;
    }
    const int settle = script ? 1 : 60;
    // Ticks the world directly, so even in a window these frames are neither paced nor polled for
    // events.
    for (int i = 0; i < settle; ++i) world.tick(kHeadlessFrame);
    ScriptEnd end;
    if (script) {
        end = runner.run(*script);
        if (end.problem) {
            std::fprintf(stderr, "tumblewreck: %s\n", end.problem->describe().c_str());
        } else {
            std::printf("tumblewreck: ui script %s %s after %d actions (%.2f s of game time)\n", script->file.c_str(),
                        end.game_quit ? "ended as the game quit" : "played to the end", end.actions_played,
                        world.time().time());
        }
    }
    // Printed after a failed script too, showing the screen the failure left. Without a script,
    // end keeps its defaults and the exit code is 0.
    if (print_tree) std::fputs(describe_ui_tree(world).c_str(), stdout);
    std::fflush(stdout);
    return end.exit_code;
}

}  // namespace app
