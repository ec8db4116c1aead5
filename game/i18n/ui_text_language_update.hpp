#pragma once
// Fills the label on its own object with a text of the player's language, by key, whenever it
// is enabled in a language it has not shown yet. A fixed piece (_Them: a number, a price) can be
// put before or after the text.

#include <string>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class UiLabel;
}

namespace game {

class UITextLanguageUpdate : public engine::Component {
public:
    std::string textID;                // the key in the text table
    engine::Ref<engine::UiLabel> _Text;  // the label on this object, found when enabled
    std::string _Them = "";            // the piece added to the text
    bool Truoc = false;                // true: _Them goes before the text, else after
    std::string languageID;            // the language the label was last filled in

    void OnEnable() override;

    // Shows the text with _Them (before it when Truoc). Leaves languageID as it is.
    void ChangeLanguage();
    void SetStringThem(std::string stringthem, bool truoc);
};

}  // namespace game
