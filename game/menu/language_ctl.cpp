/*
 * Steps the game through its list of languages and redraws its texts. ChangeLanguage finds the
 * saved language in the list, saves the next one, then refreshes its own caption, the scene and
 * the mission texts. The save holds the language by name, so language_name links the list to it.
 */
#include "game/menu/language_ctl.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/i18n/retext_scene.hpp"
#include "game/seams/menu_services.hpp"
#include "game/seams/mission_texts.hpp"
#include "game/state/func.hpp"

namespace game {

const char* language_name(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Russian: return "Russian";
    }
    return "English";
}

void LanguageCTL::Start() { show_name(); }

void LanguageCTL::show_name() {
    engine::UiLabel* caption = _TxtLanguageChange.get();
    if (!caption) return;
    // The language's own name for itself ("Español"), from the table of that language.
    caption->set_text(GameLanguage::getText(GameLanguage::saved_language()));
}

void LanguageCTL::ChangeLanguage() {
    if (MenuServices* menu = world().instance<MenuServices>()) menu->ClickButton();
    // An empty list must stop here, or the remainder below would divide by zero.
    if (systemLanguages.empty()) return;
    const std::string saved = GameLanguage::saved_language();
    const auto current = std::find_if(systemLanguages.begin(), systemLanguages.end(),
                                      [&](SystemLanguage language) { return saved == language_name(language); });
    const std::size_t at = current == systemLanguages.end() ? 0 : static_cast<std::size_t>(current - systemLanguages.begin());
    // Wraps at the end: Russian is at 2 of 3, and (2 + 1) % 3 gives 0, English.
    const SystemLanguage next = systemLanguages[(at + 1) % systemLanguages.size()];

    // The old texts are dropped and the new name saved before anything below asks for text.
    GameLanguage::unload();
    if (Func* func = world().instance<Func>()) func->Language = language_name(next);
    show_name();
    retext_scene(world());
    if (MissionTexts* missions = world().instance<MissionTexts>()) missions->SetTextLanguagleMission();
}

}  // namespace game
