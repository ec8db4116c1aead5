/*
 * Fills and times a panel that reports a save which did not open normally. Start reads the
 * StoreOpening from the world and hands it to the show sequence, which writes the texts, shows the
 * panel, waits and fades it. dismiss and language_changed can cut in while that sequence waits, so
 * it checks the panel again after a wait.
 */
#include "game/menu/save_notice.hpp"

#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/store_opening.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"

namespace game {
namespace {

// The text of `key` with the paths put in; a table without the line shows the key.
std::string text_for(const char* key, const engine::StoreOpening& opening) {
    std::string text = GameLanguage::getText(key);
    if (text.empty()) text = key;
    const std::pair<std::string_view, std::string> places[] = {{"{file}", opening.file.string()},
                                                               {"{aside}", opening.moved_aside_to.string()}};
    for (const auto& [place, path] : places) {
        // The search resumes after the inserted path, so a path that itself contains the
        // placeholder is not filled in again: with {file} at 9 and a 20-character path it goes on
        // from 29.
        for (auto at = text.find(place); at != std::string::npos; at = text.find(place, at + path.size()))
            text.replace(at, place.size(), path);
    }
    return text;
}

std::string lines_for(const std::vector<const char*>& keys, const engine::StoreOpening& opening) {
    std::string lines;
    for (const char* key : keys) {
        if (!lines.empty()) lines += '\n';
        lines += text_for(key, opening);
    }
    return lines;
}

void set_text(const engine::Ref<engine::UiLabel>& label, std::string text) {
    if (engine::UiLabel* target = label.get()) target->set_text(std::move(text));
}

}  // namespace

void SaveNotice::Start() {
    const engine::StoreOpening* opening = world().instance<engine::StoreOpening>();
    if (!opening || opening->outcome == engine::StoreOpenOutcome::Opened) return;
    showing_ = start_sequence(show(*opening));
}

void SaveNotice::dismiss() {
    // Stopped first, or the waiting sequence would wake later and play the fade on a panel already
    // hidden.
    showing_.stop();
    if (engine::GameObject* shown = panel.get()) shown->set_active(false);
}

void SaveNotice::language_changed() {
    const engine::GameObject* shown = panel.get();
    const engine::StoreOpening* opening = world().instance<engine::StoreOpening>();
    // A hidden panel is skipped, because show writes the texts itself before it activates the
    // panel.
    if (shown && shown->active_self() && opening) write_texts(*opening);
}

void SaveNotice::write_texts(const engine::StoreOpening& opening) {
    if (opening.outcome == engine::StoreOpenOutcome::MovedAside) {
        set_text(title, text_for("SaveDamaged", opening));
        set_text(body, lines_for({"SaveMovedAside", "SaveNewStarted"}, opening));
    } else if (opening.outcome == engine::StoreOpenOutcome::KeptAside) {
        set_text(title, text_for("SaveKeptAside", opening));
        set_text(body, lines_for({"SaveCopyKeptAt", "SaveNewStarted"}, opening));
    } else if (opening.moved_aside_to.empty()) {
        set_text(title, text_for("SaveNotSaved", opening));
        set_text(body, text_for("SaveCannotWrite", opening));
    } else {
        // Moved aside, and the fresh file could not be made either: not saving comes first.
        set_text(title, text_for("SaveNotSaved", opening));
        set_text(body, lines_for({"SaveCannotWrite", "SaveDamaged", "SaveMovedAside"}, opening));
    }
}

// Takes the opening by value: the coroutine keeps its own copy across the waits, whatever becomes
// of the world's instance.
engine::Sequence SaveNotice::show(engine::StoreOpening opening) {
    if (!panel) co_return;
    write_texts(opening);
    panel->set_active(true);
    co_await engine::wait_real(kShownSeconds);
    // The panel may have gone during the wait. Without a TweenAlpha there is no fade, and the
    // panel is switched off straight away.
    auto* fade = panel ? panel->get_component<engine::TweenAlpha>() : nullptr;
    if (fade) {
        fade->play_reverse();
        // Waits out the tween, since switching the panel off sooner would cut the fade.
        co_await engine::wait_real(fade->duration());
    }
    if (panel) panel->set_active(false);
}

}  // namespace game
