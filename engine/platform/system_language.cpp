/*
 * Turns the process's locale variables into an English language name. system_language takes the
 * first variable that names a real locale and passes it to the table lookup, or answers English
 * when there is none.
 */
#include "engine/platform/system_language.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

std::string language_name_of_locale(std::string_view locale) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNames{{
        {"en", "English"}, {"es", "Spanish"}, {"ru", "Russian"}, {"fr", "French"},   {"de", "German"},
        {"it", "Italian"}, {"pt", "Portuguese"}, {"uk", "Ukrainian"}, {"pl", "Polish"}, {"tr", "Turkish"},
        {"ja", "Japanese"}, {"ko", "Korean"}, {"zh", "Chinese"}, {"vi", "Vietnamese"}, {"nl", "Dutch"},
        {"ar", "Arabic"},
    }};
    std::string code;
    for (char c : locale) {
        // Only the leading letters count: "pt_BR.UTF-8" gives "pt", hence Portuguese. The whole
        // code must match, so "fil" is Unknown.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [prefix, name] : kNames)
        if (code == prefix) return std::string(name);
    return "Unknown";
}

std::string system_language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view locale(value);
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) continue;
        // The first usable variable decides, even when its language comes out as "Unknown".
        return language_name_of_locale(locale);
    }
    return "English";
}

}  // namespace engine
