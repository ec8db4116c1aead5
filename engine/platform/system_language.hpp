#pragma once
// The device's interface language, as the platform names it ("English", "Spanish", "Russian",
// "French", ...), read from the desktop's locale variables.

#include <string>
#include <string_view>

namespace engine {

// Reads LC_ALL, then LC_MESSAGES, then LANG, then LANGUAGE (the first set and not "C"/"POSIX").
std::string system_language();
// Maps a locale name such as "ru_RU.UTF-8" or "es" to the platform's language name; "Unknown"
// when the language is not one this table knows.
std::string language_name_of_locale(std::string_view locale);

}  // namespace engine
