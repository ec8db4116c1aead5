#pragma once
// What the shipped tables are checked against: the key set of each table (count-word variants
// such as "Times.few" belong to their word "Times"), and which keys one table has that another
// lacks, as a report a person can act on.

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/i18n/game_language.hpp"

namespace game::testing {

inline constexpr std::string_view kFormSuffixes[] = {"one", "few", "many", "other"};

// "Times" for "Times.few"; a key without a form suffix is its own word.
inline std::string word_of(const std::string& key) {
    const std::size_t dot = key.rfind('.');
    if (dot == std::string::npos) return key;
    const std::string_view suffix = std::string_view(key).substr(dot + 1);
    for (std::string_view form : kFormSuffixes)
        if (suffix == form) return key.substr(0, dot);
    return key;
}

inline std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The table's words, as the look-up sees them (case ignored).
inline std::set<std::string> words_of(const GameLanguage::GameTexts& table) {
    std::set<std::string> words;
    for (const GameLanguage::GameText& entry : table.values) words.insert(lower(word_of(entry.name)));
    return words;
}

// "Spanish lacks: Quit, Yes" lines for every table that lacks a word some other table has;
// empty when all hold the same words.
inline std::string missing_words(const std::map<std::string, GameLanguage::GameTexts>& tables) {
    std::map<std::string, std::string> all;  // lower case -> as first written
    for (const auto& [language, table] : tables)
        for (const GameLanguage::GameText& entry : table.values) all.emplace(lower(word_of(entry.name)), word_of(entry.name));
    std::string report;
    for (const auto& [language, table] : tables) {
        const std::set<std::string> words = words_of(table);
        std::string lacking;
        for (const auto& [key, word] : all)
            if (!words.count(key)) lacking += (lacking.empty() ? "" : ", ") + word;
        if (!lacking.empty()) report += language + " lacks: " + lacking + "\n";
    }
    return report;
}

}  // namespace game::testing
