// The player's progress through a start of the game, on the real save file: a value saved with
// another type than the game reads it with keeps its worth, and the next payment adds to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "game/run/services.hpp"
#include "game/state/func.hpp"
#include "tests/app/game_on_save.hpp"
#include "tests/prefs/test_files.hpp"
#include "tests/support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using app_test::GameOnSave;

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
        ASSERT_FALSE(game.error) << *game.error;
        EXPECT_EQ(static_cast<float>(game::Func::_instance->Coin), 777.0f);
        game::run_services::set_coin(game.world, -50, 0);  // the end panel pays 50 coins
        game.real_seconds(1);
    }
    EXPECT_EQ(engine::SqlitePreferenceStore::open(file)->get_float("Coin"), 827.0f);
    EXPECT_EQ(log.count("\"Coin\" holds the integer 777; read as the float 777"), 1) << log.text();
}

}  // namespace
