// A simulated run leaves on disk what it saved, though it writes the save only when it is over.

#include <gtest/gtest.h>

#include <memory>

#include "app/simulate.hpp"
#include "engine/assets/resources.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

TEST(SimulatedSave, WhatARunSavedIsOnDiskWhenTheRunReturns) {
    tw_test_support::TempFolder folder("simulated-save");
    std::unique_ptr<engine::SqlitePreferenceStore> store = engine::SqlitePreferenceStore::open(folder / "prefs.sqlite3");
    engine::install_preferences(store.get());
    app::SimulationRun run;
    run.choice.map = 1;
    const app::SimulationResult result = app::simulate_run(run, *store, engine::Resources::built_in_root());
    ASSERT_TRUE(result.started) << result.error;

    // Another connection to the file sees only what was committed.
    std::unique_ptr<engine::SqlitePreferenceStore> reread = engine::SqlitePreferenceStore::open(folder / "prefs.sqlite3");
    EXPECT_GT(store->get_float("Coin"), 0.0f);  // the tally paid the run's coins
    EXPECT_FLOAT_EQ(reread->get_float("Coin"), store->get_float("Coin"));
    EXPECT_EQ(reread->size(), store->size());
    engine::install_preferences(nullptr);
}

}  // namespace
