// Counts shown with a word: which form of the word a number takes in each language.

#include <cmath>
#include <string>

#include "game/i18n/game_language.hpp"

namespace game {

GameLanguage::PluralForm GameLanguage::plural_form(const std::string& language, double n) {
    const double size = std::fabs(n);
    if (size != std::floor(size)) return PluralForm::other;
    if (language == "Russian") {
        const long long whole = static_cast<long long>(size);
        const long long last = whole % 10, last_two = whole % 100;
        if (last == 1 && last_two != 11) return PluralForm::one;
        if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) return PluralForm::few;
        return PluralForm::many;
    }
    return size == 1 ? PluralForm::one : PluralForm::other;
}

const char* GameLanguage::plural_suffix(PluralForm form) {
    switch (form) {
        case PluralForm::one: return "one";
        case PluralForm::few: return "few";
        case PluralForm::many: return "many";
        case PluralForm::other: break;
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
