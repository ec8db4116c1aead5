/*
 * Converts between preference-store entries and plain C++ values. Reading a wrapper goes through
 * its conversion operator, which asks the store for the key with a fallback, and assigning to it
 * writes the key at once. Lists are stored as one text: split cuts it on reading, and the
 * assignments join the items with "-" again.
 */
#include "game/state/saved_values.hpp"

#include <charconv>
#include <set>

#include "engine/base/log.hpp"
#include "engine/prefs/preferences_service.hpp"

namespace game {

using engine::preferences;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // A separator at the very end still yields a last empty piece: "a-" gives "a", then start is
    // 2, the text's length, where substr is valid and returns "".
    for (;;) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

SavedFloat::operator float() const { return preferences().get_float(key_, fallback_); }
SavedFloat& SavedFloat::operator=(float value) {
    preferences().set_float(key_, value);
    return *this;
}

SavedInt::operator std::int32_t() const { return preferences().get_int(key_, fallback_); }
SavedInt& SavedInt::operator=(std::int32_t value) {
    preferences().set_int(key_, value);
    return *this;
}

SavedText::operator std::string() const { return preferences().get_string(key_, fallback_); }
SavedText& SavedText::operator=(const std::string& value) {
    preferences().set_string(key_, value);
    return *this;
}

// Exact float comparison works here because the assignment below stores exactly 1 or -1.
SavedFlag::operator bool() const { return preferences().get_float(key_, -1.0f) == 1.0f; }
SavedFlag& SavedFlag::operator=(bool value) {
    preferences().set_float(key_, value ? 1.0f : -1.0f);
    return *this;
}

SavedIdList::operator std::vector<int>() const {
    std::vector<int> ids;
    std::vector<std::string> damaged;
    const std::string text = preferences().get_string(key_, fallback_);
    for (const std::string& piece : split(text, '-')) {
        int id = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops at the first character it can't use, so "12x" would pass as 12 without
        // the check on end. "2-x-5" therefore reads as 2 and 5.
        if (error != std::errc() || end != piece.data() + piece.size() || piece.empty()) {
            damaged.push_back(piece);
            continue;
        }
        ids.push_back(id);
    }
    // The lists are read at every button and every shop opening: a damaged one is told once.
    static std::set<std::string> told;
    // The set remembers key and text together, so the same damage stays quiet while a differently
    // damaged text is reported again.
    if (!damaged.empty() && told.insert(std::string(key_) + "=" + text).second)
        for (const std::string& piece : damaged)
            engine::log::warn("saved list \"", key_, "\" holds \"", piece, "\", which is not an ID; skipped");
    return ids;
}

SavedIdList& SavedIdList::operator=(const std::vector<int>& ids) {
    // front() below needs at least one element.
    if (ids.empty()) {
        engine::log::error("refused to save an empty list under \"", key_, "\"; the saved list stays");
        return *this;
    }
    std::string text = std::to_string(ids.front());
    // The separator is also the minus sign, so this format is for non-negative IDs only.
    for (std::size_t i = 1; i < ids.size(); ++i) text += "-" + std::to_string(ids[i]);
    preferences().set_string(key_, text);
    return *this;
}

SavedWordList::operator std::vector<std::string>() const { return split(preferences().get_string(key_, ""), '-'); }

// An empty list and a list of one empty word both store "". A word containing "-" comes back as
// several words.
SavedWordList& SavedWordList::operator=(const std::vector<std::string>& words) {
    std::string text = words.empty() ? std::string() : words.front();
    for (std::size_t i = 1; i < words.size(); ++i) text += "-" + words[i];
    preferences().set_string(key_, text);
    return *this;
}

}  // namespace game
