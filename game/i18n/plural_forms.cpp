// Counts shown with a word: which form of the word a number takes in each language.

#include <cmath>
#include <string>

#include "game/i18n/game_language.hpp"

namespace game {

GameLanguage::PluralForm GameLanguage::plural_form(const std::string& language, double n) {
    const double size = std::fabs(n);
    if (size != std::floor(size)) return PluralForm::Other;
    if (language == "Russian") {
        // By the last digits, so counts of any size (and no cast of a huge one) need no care.
        const double last = std::fmod(size, 10), last_two = std::fmod(size, 100);
        if (last == 1 && last_two != 11) return PluralForm::One;
        if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) return PluralForm::Few;
        return PluralForm::Many;
    }
    return size == 1 ? PluralForm::One : PluralForm::Other;
}

const char* GameLanguage::plural_suffix(PluralForm form) {
    switch (form) {
        case PluralForm::One: return "one";
        case PluralForm::Few: return "few";
        case PluralForm::Many: return "many";
        case PluralForm::Other: break;
    }
    return "other";
}

std::string GameLanguage::count_word(double n, const std::string& key) {
    const std::string variant = key + "." + plural_suffix(plural_form(saved_language(), n));
    const GameTexts& table = gameTexts();
    return table.getText(table.contains(variant) ? variant : key);
}

std::string GameLanguage::count_text(long long n, const std::string& key) {
    return std::to_string(n) + " " + count_word(static_cast<double>(n), key);
}

}  // namespace game
