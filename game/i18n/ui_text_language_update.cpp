/*
 * Looks up the label on enabling and fills it by key when the saved language differs from the one
 * last shown. ChangeLanguage and SetStringThem rewrite it at once, with the added piece.
 */
#include "game/i18n/ui_text_language_update.hpp"

#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"

namespace game {

void UITextLanguageUpdate::OnEnable() {
    _Text = get_component<engine::UiLabel>();
    if (!_Text) {
        engine::log::warn("UITextLanguageUpdate on ", game_object().name(), ": no label on this object");
        return;
    }
    const std::string language = GameLanguage::saved_language();
    // Enabling again in the same language leaves the label's present text alone, added piece
    // included.
    if (languageID == language) return;
    // A new language: the text alone; whoever added a piece sets it again with SetStringThem.
    _Text->set_text(GameLanguage::getText(textID));
    languageID = language;
}

void UITextLanguageUpdate::ChangeLanguage() {
    engine::UiLabel* label = _Text.get();
    // Before OnEnable has found a label, SetStringThem only stores its piece.
    if (!label) return;
    const std::string text = GameLanguage::getText(textID);
    label->set_text(Truoc ? _Them + text : text + _Them);
}

void UITextLanguageUpdate::SetStringThem(std::string stringthem, bool truoc) {
    _Them = std::move(stringthem);
    Truoc = truoc;
    ChangeLanguage();
}

}  // namespace game
