/*
 * Registers the language label component by name and binds its key, added piece and placement;
 * languageID and _Text are not bound, being filled in by OnEnable().
 */
#include "game/i18n/register_i18n_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "game/i18n/ui_text_language_update.hpp"

namespace game {

void register_i18n_components(engine::ComponentRegistry& registry) {
    registry.add<UITextLanguageUpdate>("UITextLanguageUpdate")
        .field("textID", &UITextLanguageUpdate::textID)
        .field("_Them", &UITextLanguageUpdate::_Them)
        .field("Truoc", &UITextLanguageUpdate::Truoc);
}

}  // namespace game
