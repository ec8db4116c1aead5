// The player's progress through a start of the game, on the real save file: the first-launch
// reset keeps a save that lost its "New" marker aside before it starts afresh, and a value saved
// with another type than the game reads it with keeps its worth.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "game/run/services.hpp"
#include "game/state/func.hpp"
#include "tests/app/game_on_save.hpp"
#include "tests/prefs/test_files.hpp"
#include "tests/support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using app_test::GameOnSave;
using app_test::SystemLanguage;

// The files in `folder` once the game has closed its save, aside copies by their kind.
std::vector<std::string> files_in(const prefs_test::TempFolder& folder) {
    std::vector<std::string> names;
    for (std::string name : folder.names()) {
        if (auto at = name.find(".before-reset-"); at != std::string::npos) name = name.substr(0, at) + ".before-reset-<time>";
        names.push_back(name);
    }
    return names;
}

TEST(SavedProgress, TheFirstLaunchKeepsASaveWithoutItsMarkerAsideAndTellsThePlayer) {
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&)> earlier;  // what an earlier launch left
        float coins;                                             // what the game reads after the reset
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"a truly new save", [](engine::PreferenceStore&) {}, 0, {"prefs.sqlite3"}},
        {"progress that lost its marker",
         [](engine::PreferenceStore& save) {
             save.set_float("Coin", 5000);
             save.set_string("MapUnLock", "1-2-3");
         },
         0, {"prefs.sqlite3", "prefs.sqlite3.before-reset-<time>"}},
        {"a marked save",
         [](engine::PreferenceStore& save) {
             save.set_string("New", "Choi Lan dau ne");
             save.set_float("Coin", 5000);
         },
         5000, {"prefs.sqlite3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemLanguage english("en_US.UTF-8");
        prefs_test::TempFolder folder;
        const fs::path file = folder / "prefs.sqlite3";
        c.earlier(*engine::SqlitePreferenceStore::open(file));
        fs::path aside;
        {
            auto store = engine::SqlitePreferenceStore::open(file);
            GameOnSave game(*store, store->opening());
            ASSERT_TRUE(game.loaded);
            EXPECT_EQ(static_cast<float>(game::Func::_instance->Coin), c.coins);
            aside = game.opening->moved_aside_to;
            if (c.files.size() == 1) {
                EXPECT_EQ(game.opening->outcome, engine::StoreOpenOutcome::Opened);
                EXPECT_FALSE(game.shown());
            } else {
                EXPECT_EQ(game.opening->outcome, engine::StoreOpenOutcome::KeptAside);
                EXPECT_TRUE(game.shown());
                EXPECT_EQ(game.text("Title"), "Your old save was put aside");
                EXPECT_EQ(game.text("Body"), "A copy is kept at " + aside.string() + "\nA new save has started");
            }
        }
        EXPECT_EQ(files_in(folder), c.files);
        auto live = engine::SqlitePreferenceStore::open(file);
        EXPECT_TRUE(live->has_key("New"));
        EXPECT_EQ(live->get_float("Coin"), c.coins);
        if (c.files.size() == 1) continue;
        auto kept = engine::SqlitePreferenceStore::open(aside);
        EXPECT_EQ(kept->get_float("Coin"), 5000.0f);
        EXPECT_EQ(kept->get_string("MapUnLock"), "1-2-3");
        EXPECT_FALSE(live->has_key("MapUnLock"));
    }
}

// 777 coins stored as an integer (by hand, or by another version of the game), where the game
// keeps coins as a float: they used to read as 0, and the next run's coins overwrote them.
TEST(SavedProgress, CoinsStoredAsAnIntegerAreKeptAndTheRunsCoinsAddToThem) {
    tw_test_support::LogCapture log;
    prefs_test::TempFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    {
        auto earlier = engine::SqlitePreferenceStore::open(file);
        earlier->set_string("New", "Choi Lan dau ne");
        earlier->set_int("Coin", 777);
    }
    {
        auto store = engine::SqlitePreferenceStore::open(file);
        GameOnSave game(*store, store->opening());
        ASSERT_TRUE(game.loaded);
        ASSERT_FALSE(game.error) << game.error->message;
        EXPECT_EQ(static_cast<float>(game::Func::_instance->Coin), 777.0f);
        game::run_services::set_coin(game.world, -50, 0);  // the end panel pays 50 coins
        game.real_seconds(1);
    }
    EXPECT_EQ(engine::SqlitePreferenceStore::open(file)->get_float("Coin"), 827.0f);
    EXPECT_EQ(log.count("\"Coin\" holds the integer 777; read as the float 777"), 1) << log.text();
}

}  // namespace
