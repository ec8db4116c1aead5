#pragma once
// LanguageCTL: the settings' language button. Each press moves the game to the next language
// (English, Spanish, Russian, then English again), saves it, shows its name on the button and
// rewrites every text on screen in it at once.
//
// It lives with the menu rather than with the text tables: the press clicks with the main
// menu's click sound, and the text tables' room sits below the menu's.

#include <string>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class UiLabel;
}

namespace game {

enum class SystemLanguage { English, Spanish, Russian };

// "English", "Spanish", "Russian": a language's saved name, and its key in the text tables
// (whose text is the language's own name for itself).
const char* language_name(SystemLanguage language);

class LanguageCTL : public engine::Component {
public:
    std::vector<SystemLanguage> systemLanguages{SystemLanguage::English, SystemLanguage::Spanish,
                                                SystemLanguage::Russian};
    engine::Ref<engine::UiLabel> _TxtLanguageChange;  // the button's caption: the language's name

    void Start() override;

    // The button: the next language, saved and shown everywhere. A saved language that is not in
    // the list moves to the second one (Spanish).
    void ChangeLanguage();

private:
    void show_name();
};

}  // namespace game
