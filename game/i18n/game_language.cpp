/*
 * Finds, reads and parses the text table of the saved language and answers look-ups from it. A
 * look-up goes through gameTexts(), which on first use asks saved_language() for the name, lets
 * loadLanguage() read the file or the English one, and keeps what parse() builds. That one table
 * is shared by all callers, so a language change shows only after unload(). Problems with a file
 * or a line are logged and leave the table smaller or empty.
 */
#include "game/i18n/game_language.hpp"

#include <optional>
#include <unordered_set>

#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// Empty means not loaded yet, which differs from a loaded table without entries: that one is kept
// too, so a failed load is not repeated at every look-up.
std::optional<GameLanguage::GameTexts> g_loaded;
const engine::Resources* g_resources = nullptr;

// Keys and language names are ASCII; other bytes pass through unchanged.
std::string lower_case(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A backslash followed by 'n' is how the tables write a line break.
std::string with_line_breaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a backslash at the very end of the text be copied as it is. A
        // backslash before any other letter is copied too.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The key and the text of one table line, when it has both.
std::optional<std::pair<std::string, std::string>> read_entry(const std::string& line) {
    const std::size_t first_bar = line.find('|');
    if (first_bar == std::string::npos) return std::nullopt;
    const std::size_t second_bar = line.find('|', first_bar + 1);
    std::string key = line.substr(0, first_bar);
    // In "Start|Go|note" the bars are at 5 and 8, so the text is 8 - 5 - 1 = 2 characters, "Go".
    // Without a second bar it runs to the end of the line.
    std::string text = line.substr(first_bar + 1, second_bar == std::string::npos ? std::string::npos
                                                                                  : second_bar - first_bar - 1);
    if (key.empty() || text.empty()) return std::nullopt;
    return std::make_pair(std::move(key), with_line_breaks(text));
}

// Why a line the table cannot use is wrong; none for a blank line or a "#" comment line (the
// tables keep their sections apart with them).
const char* unusable(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return nullptr;
    // Only lines that read_entry refused get here, so once a bar with a key before it is found,
    // the text must be what is empty.
    const std::size_t first_bar = line.find('|');
    if (first_bar == std::string::npos) return "no \"|\" between a key and its text";
    if (first_bar == 0) return "no key before the \"|\"";
    return "no text after the \"|\"";
}

}  // namespace

// Scans in file order and lowers both sides at each comparison. The pointer goes into values, so
// it holds only while that vector is unchanged.
const GameLanguage::GameText* GameLanguage::GameTexts::find(const std::string& name) const {
    const std::string wanted = lower_case(name);
    for (const GameText& entry : values)
        if (lower_case(entry.name) == wanted) return &entry;
    return nullptr;
}

std::string GameLanguage::GameTexts::getText(const std::string& name) const {
    if (name.empty()) return {};
    if (const GameText* entry = find(name)) return entry->text;
    engine::log::error("Error text at nameID=", name);
    return {};
}

bool GameLanguage::GameTexts::contains(const std::string& name) const { return !name.empty() && find(name); }

std::string GameLanguage::GameTexts::getFont(const std::string& name) const {
    if (name.empty()) return {};
    if (const GameText* entry = find(name)) return entry->font.empty() ? defaultFont : entry->font;
    engine::log::error("Error FONT at nameID=", name);
    return {};
}

GameLanguage::GameTexts GameLanguage::parse(const std::string& text, const std::string& file) {
    GameTexts table;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    // A text ending in '\n' yields one more, empty line, which is skipped quietly. The loop ends
    // because start becomes size() + 1 after the last line.
    for (int number = 1; start <= text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        auto entry = read_entry(line);
        if (!entry) {
            if (const char* why = unusable(line)) engine::log::warn(file, ":", number, ": ", why, "; the line is skipped");
            continue;
        }
        // The set holds lowered keys, so "Start" and "START" count as one, while the entry keeps
        // its key as written. The key is lowered before it is moved into the table.
        if (seen.insert(lower_case(entry->first)).second)
            table.values.push_back(GameText{std::move(entry->first), std::move(entry->second), {}});
        else
            engine::log::warn(file, ":", number, ": the key \"", entry->first,
                              "\" appears again; the first one is used");
    }
    return table;
}

const engine::Resources* GameLanguage::resources() {
    if (g_resources) return g_resources;
    if (engine::World* world = engine::World::current())
        if (engine::Assets* assets = engine::Assets::find(*world)) return &assets->resources();
    return nullptr;
}

GameLanguage::TableFile GameLanguage::read_table(const std::string& language) {
    const engine::Resources* found = resources();
    if (!found) {
        engine::log::error("GameLanguage: no resources to read the ", language, " text table from");
        return {};
    }
    // The lowered name goes first, so "English" tries "english" before "English".
    for (const std::string& name : {lower_case(language), language}) {
        const std::string path = languageFolder + name;
        if (!found->exists(path)) continue;
        std::optional<engine::Resources::Text> read = found->read(path);
        // A table that exists but cannot be read ends the search with an empty result; the second
        // spelling is not tried.
        return read ? TableFile{std::move(read->text), std::move(read->file)} : TableFile{};
    }
    engine::log::warn("GameLanguage: no text table ", languageFolder, lower_case(language), " in ",
                      found->root().string());
    return {};
}

std::string GameLanguage::loadLanguageFile(const std::string& language) { return read_table(language).text; }

GameLanguage::GameTexts GameLanguage::loadLanguage(const std::string& language) {
    TableFile table = read_table(language);
    // Decided by the raw text, so an empty file falls back to English as a missing one does, but a
    // file whose lines are all unusable does not. English itself is not read twice.
    if (table.text.empty() && language != "English") table = read_table("English");
    return parse(table.text, table.file);
}

std::string GameLanguage::saved_language() {
    // The text tables are class-wide: they follow the current world's saved language.
    if (const Func* holder = Func::_instance) {
        std::string saved = holder->Language;
        return saved.empty() ? "English" : saved;
    }
    // Before the game scene (the loading screen): what Func will read, and on a first launch
    // the device's language, which Func's first-launch reset will save when the game speaks it.
    if (std::string saved = engine::preferences().get_string("Language", ""); !saved.empty()) return saved;
    const std::string device = engine::system_language();
    // Any device language other than these two gives English.
    return device == "Spanish" || device == "Russian" ? device : "English";
}

const GameLanguage::GameTexts& GameLanguage::gameTexts() {
    // The reference handed out points into g_loaded, so it must not be kept across unload() or a
    // change of resources.
    if (!g_loaded) g_loaded = loadLanguage(saved_language());
    return *g_loaded;
}

std::string GameLanguage::getText(const std::string& nameID) { return gameTexts().getText(nameID); }

void GameLanguage::unload() { g_loaded.reset(); }

void GameLanguage::use_resources(const engine::Resources* resources) {
    // Handing in the same pointer again keeps the loaded table.
    if (resources != g_resources) unload();
    g_resources = resources;
}

}  // namespace game
