// The three shipped text tables: the same keys, every line an entry, short texts, and each
// loading through the game's own resources for its saved language.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/utf8.hpp"
#include "game/i18n/game_language.hpp"
#include "game/state/func.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// The names as saved in Func::Language; shipped_file lowers them to get the file name.
const char* const kLanguages[] = {"English", "Spanish", "Russian"};

// The keys the game's code and screens ask for.
const char* const kKeysTheGameUses[] = {
    "Start", "Reset", "TapAndHold", "Eject", "Score", "Best", "Seconds", "Flips", "Times", "Parts",
    "Coin", "Break", "bones", "Day", "Random", "Damage", "AirTime", "BoneBreaks", "VehicleParts", "Total",
    "Coins", "Replay", "Menu", "NoAd", "Vehicle", "Pose", "Props", "Done", "Stickman", "Loading",
    "Play", "Settings", "Sound", "Slow", "On", "Off", "Language", "Pause", "Resume", "Rate",
    "Later", "Share", "Missions", "Reward", "Watch", "Free", "Locked", "Owned", "Buy", "Select",
    "SaveNotSaved", "SaveCannotWrite", "SaveDamaged", "SaveMovedAside", "SaveNewStarted", "SaveKeptAside",
    "SaveCopyKeptAt", "SelectMap", "TryOnce", "NotEnoughCoins", "TimesOne", "TimesFew", "TimesMany", "SuggestTitle",
    "PlayNow"};

// Button captions on a 1280 × 720 screen; the longest texts are the notices.
constexpr std::size_t kMostCharacters = 30;

// Returns the raw text of a shipped table, or "" if it can't be loaded; the key checks then fail
// instead of the test crashing.
std::string shipped_file(const std::string& language) {
    std::string lower;
    // Lowers ASCII letters only, without regard to the locale: 'S' - 'A' + 'a' is 's'.
    for (char c : language) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::optional<std::string> text = engine::Resources(engine::Resources::built_in_root()).load_text("Language/" + lower);
    return text.value_or("");
}

// A set, so that tables compare equal whatever the order of their lines. It compares keys exactly,
// so their spelling must agree in case as well, although look-ups ignore case.
std::set<std::string> keys_of(const GameLanguage::GameTexts& table) {
    std::set<std::string> keys;
    for (const GameLanguage::GameText& entry : table.values) keys.insert(entry.name);
    return keys;
}

TEST(ShippedTextTables, HoldTheSameKeysEachWithAShortText) {
    tw_test_support::LogCapture log;
    const GameLanguage::GameTexts english = GameLanguage::parse(shipped_file("English"));
    // Checking English is enough here, because the loop below requires the other tables to have
    // exactly the same keys.
    for (const char* key : kKeysTheGameUses) EXPECT_TRUE(keys_of(english).count(key)) << key;
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const std::string file = shipped_file(language);
        const GameLanguage::GameTexts table = GameLanguage::parse(file);
        EXPECT_EQ(keys_of(table), keys_of(english));
        // Every line but the "#" comments heading each block is an entry: no line lost to a
        // missing bar, an empty text or a repeated key.
        std::size_t comments = 0;
        // Steps from one line start to the next, counting the lines that begin with "#".
        for (std::size_t at = 0; at < file.size(); at = file.find('\n', at) + 1) {
            if (file[at] == '#') ++comments;
            // Leaves before the step when no line end follows: find would return npos, and npos +
            // 1 wraps to 0, which would start the walk over for ever.
            if (file.find('\n', at) == std::string::npos) break;
        }
        // Three line ends with one comment among them must give two entries. The sum holds only if
        // the last line also ends in '\n' and there are no blank lines.
        EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')) - comments, table.values.size());
        // The parser ends lines at '\n' alone, so a '\r' would become part of the text shown.
        EXPECT_EQ(file.find('\r'), std::string::npos);
        for (const GameLanguage::GameText& entry : table.values) {
            EXPECT_FALSE(entry.text.empty()) << entry.name;
            // Texts are not trimmed on loading, so a leading space would reach the screen.
            EXPECT_NE(entry.text.front(), ' ') << entry.name;
            // Counts characters, not bytes: the Russian "TapAndHold" text has 26 characters but
            // takes 48 bytes in UTF-8.
            EXPECT_LE(engine::utf8::length(entry.text), kMostCharacters) << entry.name << ": " << entry.text;
        }
    }
    EXPECT_EQ(log.count("appears again"), 0) << log.text();
}

// The save notice puts the paths where its texts write {file} and {aside}: a translation that
// loses or misspells one would tell the player nothing of where their save is.
TEST(ShippedTextTables, SaveNoticeTextsKeepTheirPathPlaces) {
    struct Place {
        const char* key;
        const char* place;
    };
    // Pairs each notice with the placeholder its text must contain, braces included.
    const Place places[] = {{"SaveCannotWrite", "{file}"}, {"SaveMovedAside", "{aside}"}, {"SaveCopyKeptAt", "{aside}"}};
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const GameLanguage::GameTexts table = GameLanguage::parse(shipped_file(language));
        for (const auto& [key, place] : places) {
            // A missing key gives "", which fails the check below as well.
            const std::string text = table.getText(key);
            EXPECT_NE(text.find(place), std::string::npos) << key << ": " << text;
        }
    }
}

struct ShippedLanguage : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::World world;
    Func* func = nullptr;

    // The store goes in before the Func is made, because the Func's Awake runs the first-launch
    // reset. No resources are handed to GameLanguage, so tables come through the assets installed
    // in this world, as in the game.
    ShippedLanguage() {
        engine::install_preferences(&store);
        GameLanguage::unload();
        engine::Assets::install(world, engine::Resources::built_in_root());
        func = &world.create("Func").add_component<Func>();
    }
    // The body runs before the members are destroyed, so the store is uninstalled while it still
    // exists.
    ~ShippedLanguage() override {
        GameLanguage::unload();
        engine::install_preferences(nullptr);
    }
};

TEST_F(ShippedLanguage, EachSavedLanguageLoadsThroughTheGamesResources) {
    struct Case {
        const char* language;
        const char* tap_and_hold;
    };
    // French ships no table, so its row expects the English text.
    const Case cases[] = {{"English", "Hold, then let go to launch"},
                          {"Spanish", "Mantén y suelta para lanzar"},
                          {"Russian", "Держи и отпусти для броска"},
                          {"French", "Hold, then let go to launch"}};
    tw_test_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        func->Language = c.language;
        // The table of the previous row would otherwise stay in use despite the new language.
        GameLanguage::unload();
        EXPECT_EQ(GameLanguage::getText("TapAndHold"), c.tap_and_hold);
        for (const char* key : kKeysTheGameUses) EXPECT_FALSE(GameLanguage::getText(key).empty()) << key;
    }
    // Reads in English because the last row, French, has fallen back to that table.
    EXPECT_EQ(GameLanguage::getText("NoAd"), "No video available right now");
    EXPECT_EQ(log.count("Error text"), 0) << log.text();
}

}  // namespace
}  // namespace game
