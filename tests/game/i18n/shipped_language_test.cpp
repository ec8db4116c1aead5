// The three shipped text tables: every line an entry, a comment or blank; the same words in
// every language; count words with every form their language uses; every key the game's code
// and screens ask for; short texts; and each loading through the game's own resources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/utf8.hpp"
#include "game/i18n/game_language.hpp"
#include "game/state/func.hpp"
#include "table_keys.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"English", "Spanish", "Russian"};

// Keys the game reaches through names held in variables, or that screens still being built and
// the missions and daily gift will ask for; the rest are found in the code and the screens.
const char* const kKeysNamedElsewhere[] = {
    // force bar, save notice, language button
    "Start", "Reset", "SaveNotSaved", "SaveCannotWrite", "SaveDamaged", "SaveMovedAside", "SaveNewStarted",
    "SaveKeptAside", "SaveCopyKeptAt", "English", "Spanish", "Russian",
    // missions: verbs, nouns, body-part groups and the one-run ending
    "Get", "Points", "Break", "bones", "Do", "flips", "Hold", "seconds", "vehicleparts", "pointswithoutvehicle",
    "Reach", "velocity", "atonce", "Leg", "Arm", "Spine", "Head",
    // daily gift
    "Coin", "Day", "Random",
    // main menu, level select, shops, pause, settings, rate, props
    "Play", "Settings", "Quit", "QuitConfirm", "Yes", "No", "SelectMap", "Locked", "TryOnce", "PlayNow", "Later",
    "SuggestTitle", "Vehicles", "Stickmen", "Props", "Buy", "Watch", "Owned", "NotEnoughCoins", "Paused", "Resume",
    "BackToMenu", "Sound", "Slow", "On", "Off", "Language", "RateTitle", "RateReward", "LikeUs", "RateNow",
    "PlaceProps", "Done"};

// Button captions on a 1280 × 720 screen; the longest texts are the notices.
constexpr std::size_t kMostCharacters = 30;

std::string shipped_file(const std::string& language) {
    std::string lower;
    for (char c : language) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::optional<std::string> text = engine::Resources(engine::Resources::built_in_root()).load_text("Language/" + lower);
    return text.value_or("");
}

std::map<std::string, GameLanguage::GameTexts> shipped_tables() {
    std::map<std::string, GameLanguage::GameTexts> tables;
    for (const char* language : kLanguages) tables[language] = GameLanguage::parse(shipped_file(language));
    return tables;
}

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every key written literally where the game's code looks texts up, and every key a screen's
// label is filled by (UITextLanguageUpdate's textID), each with the file it came from.
std::map<std::string, std::string> keys_the_game_uses() {
    std::map<std::string, std::string> keys;
    // A key written as the last argument: getText("Key"), count_word(n, "Key"), bracket(f, n, "Key").
    const std::regex in_code(R"re((?:getText|count_word|count_text|show_caption|bracket)\((?:[^;"{}]*?,\s*)?"([^"]+)"\))re");
    const std::regex in_screens(R"re("textID"\s*:\s*"([^"]+)")re");
    const auto scan = [&](const fs::path& folder, const std::regex& pattern, std::set<std::string> extensions) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string())) continue;
            const std::string text = file_text(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
                keys.emplace((*it)[1].str(), fs::relative(entry.path(), TW_SOURCE_DIR).string());
        }
    };
    scan(fs::path(TW_SOURCE_DIR) / "game", in_code, {".cpp", ".hpp"});
    scan(fs::path(TW_SOURCE_DIR) / "app", in_code, {".cpp", ".hpp"});
    scan(engine::Resources::built_in_root(), in_screens, {".json"});
    for (const char* key : kKeysNamedElsewhere) keys.emplace(key, "the list above");
    return keys;
}

TEST(ShippedTextTables, EveryLineIsAnEntryACommentOrBlankWithAShortText) {
    tw_test_support::LogCapture log;
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const std::string file = shipped_file(language);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.find('\r'), std::string::npos);
        const GameLanguage::GameTexts table = GameLanguage::parse(file, language);
        for (const GameLanguage::GameText& entry : table.values) {
            EXPECT_NE(entry.text.front(), ' ') << entry.name;
            EXPECT_LE(engine::utf8::length(entry.text), kMostCharacters) << entry.name << ": " << entry.text;
        }
    }
    // Nothing lost to a missing bar, an empty text or a key written twice.
    EXPECT_EQ(log.text(), "");
}

// The report a translator gets: which table lacks which words.
TEST(ShippedTextTables, AWordInOneTableOnlyIsReportedForTheOthers) {
    std::map<std::string, GameLanguage::GameTexts> tables = {
        {"English", GameLanguage::parse("Play|Play\nQuit|Quit\nTimes.one|time\nTimes.other|times")},
        {"Spanish", GameLanguage::parse("Play|Jugar\nTimes|veces")},
        {"Russian", GameLanguage::parse("play|Играть\nQuit|Выход\nTimes.few|раза\nExtra|лишнее")}};
    EXPECT_EQ(testing::missing_words(tables),
              "English lacks: Extra\n"
              "Spanish lacks: Extra, Quit\n");
    EXPECT_EQ(testing::missing_words(shipped_tables()), "");
}

TEST(ShippedTextTables, HoldEveryKeyTheGamesCodeAndScreensAskFor) {
    const std::map<std::string, std::string> used = keys_the_game_uses();
    ASSERT_GT(used.size(), std::size(kKeysNamedElsewhere)) << "the scan of the code and screens found nothing";
    EXPECT_TRUE(used.count("TapAndHold")) << "a key of the run screen";
    EXPECT_TRUE(used.count("NoAd")) << "a key of the code";
    EXPECT_TRUE(used.count("Parts")) << "a count word of the tally";
    for (const auto& [language, table] : shipped_tables()) {
        std::string lacking;
        for (const auto& [key, where] : used)
            if (!table.contains(key)) lacking += "  " + key + " (" + where + ")\n";
        EXPECT_EQ(lacking, "") << language << " lacks keys the game uses";
    }
}

// A word with forms lists every form its language's rule picks, and only those, so no count
// falls back to the plain word by accident.
TEST(ShippedTextTables, CountWordsHaveEveryFormTheirLanguageUses) {
    const std::map<std::string, std::set<std::string>> forms_of = {
        {"English", {"one", "other"}}, {"Spanish", {"one", "other"}}, {"Russian", {"one", "few", "many", "other"}}};
    for (const auto& [language, table] : shipped_tables()) {
        SCOPED_TRACE(language);
        std::map<std::string, std::set<std::string>> found;
        for (const GameLanguage::GameText& entry : table.values) {
            const std::string word = testing::word_of(entry.name);
            if (word == entry.name) continue;
            found[word].insert(entry.name.substr(word.size() + 1));
            EXPECT_TRUE(table.contains(word)) << entry.name << " without the plain word for code that asks for it";
        }
        for (const auto& [word, forms] : found) EXPECT_EQ(forms, forms_of.at(language)) << word;
    }
}

TEST(ShippedTextTables, SaveNoticeTextsKeepTheirPathPlaces) {
    // The save notice puts the paths where its texts write {file} and {aside}: a translation that
    // loses or misspells one would tell the player nothing of where their save is.
    struct Place {
        const char* key;
        const char* place;
    };
    const Place places[] = {{"SaveCannotWrite", "{file}"}, {"SaveMovedAside", "{aside}"}, {"SaveCopyKeptAt", "{aside}"}};
    for (const auto& [language, table] : shipped_tables()) {
        SCOPED_TRACE(language);
        for (const auto& [key, place] : places) {
            const std::string text = table.getText(key);
            EXPECT_NE(text.find(place), std::string::npos) << key << ": " << text;
        }
    }
}

struct ShippedLanguage : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::World world;
    Func* func = nullptr;

    ShippedLanguage() {
        engine::install_preferences(&store);
        GameLanguage::unload();
        engine::Assets::install(world, engine::Resources::built_in_root());
        func = &world.create("Func").add_component<Func>();
    }
    ~ShippedLanguage() override {
        GameLanguage::unload();
        engine::install_preferences(nullptr);
    }
};

TEST_F(ShippedLanguage, EachSavedLanguageLoadsThroughTheGamesResources) {
    struct Case {
        const char* language;
        const char* tap_and_hold;
        const char* three_times;
    };
    const Case cases[] = {{"English", "Hold, then let go to launch", "3 times"},
                          {"Spanish", "Mantén y suelta para lanzar", "3 veces"},
                          {"Russian", "Держи и отпусти для броска", "3 раза"},
                          {"French", "Hold, then let go to launch", "3 times"}};
    tw_test_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        func->Language = c.language;
        GameLanguage::unload();
        EXPECT_EQ(GameLanguage::getText("TapAndHold"), c.tap_and_hold);
        EXPECT_EQ(GameLanguage::count_text(3, "Times"), c.three_times);
        for (const char* key : kKeysNamedElsewhere) EXPECT_FALSE(GameLanguage::getText(key).empty()) << key;
    }
    EXPECT_EQ(log.count("Error text"), 0) << log.text();
}

}  // namespace
}  // namespace game
