// A save that did not open as usual is told on the run screen: the real store opened on a
// damaged or unusable file, its opening handed to a world set up as the app sets it up, and the
// shipped game scene opened straight into a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/ui/ui_driver.hpp"
#include "game/i18n/retext_scene.hpp"
#include "game/menu/save_notice.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/state/func.hpp"
#include "tests/app/game_on_save.hpp"
#include "tests/prefs/test_files.hpp"
#include "tests/support/log_capture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::StoreOpenOutcome;

using app_test::GameOnSave;
using app_test::kPanel;
using app_test::OpenedSave;
using app_test::SystemLanguage;

// The helpers each prepare one kind of bad save in a temporary folder and return the path the
// store should open. OpenedSave runs such a helper and opens the real store on the result, and the
// store's opening record says what happened. GameOnSave takes the store with that record and
// starts the game, after which the tests read the notice's title, body and visibility. The system
// language must be set before the game starts, since the expected texts depend on it. The store
// has to outlive the game, so it is declared first.
fs::path garbage_save(const prefs_test::TempFolder& folder) {
    prefs_test::write_bytes(folder / "prefs.sqlite3", "this is not a database, it is a shopping list");
    return folder / "prefs.sqlite3";
}

// The parent of the returned path is a plain file, so no folder can be made there and no save can
// be created. The store is then expected to fall back to memory.
fs::path save_under_a_file(const prefs_test::TempFolder& folder) {
    prefs_test::write_bytes(folder / "blocker", "a file where the data folder should be");
    return folder / "blocker/prefs.sqlite3";
}

// A folder already holds the save's own name, so the path cannot be opened as a file, although its
// parent is writable.
fs::path save_that_is_a_folder(const prefs_test::TempFolder& folder) {
    fs::create_directories(folder / "prefs.sqlite3");
    return folder / "prefs.sqlite3";
}

TEST(SaveNotice, SaysWhatHappenedToTheSaveWithItsPathsInThePlayersLanguage) {
    struct Case {
        const char* name;
        const char* locale;
        std::function<fs::path(const prefs_test::TempFolder&)> make_save;
        StoreOpenOutcome outcome;
        // These are functions because the expected text contains paths from the opening, and the
        // name of a moved save is known only once the store has opened.
        std::function<std::string(const engine::StoreOpening&)> title, body;
    };
    const Case cases[] = {
        {"damaged", "en_US.UTF-8", garbage_save, StoreOpenOutcome::MovedAside,
         [](const auto&) { return "Your save was damaged"; },
         [](const auto& o) { return "It was moved aside to " + o.moved_aside_to.string() + "\nA new save has started"; }},
        {"folder is a file", "en_US.UTF-8", save_under_a_file, StoreOpenOutcome::MemoryOnly,
         [](const auto&) { return "Progress is not being saved"; },
         [](const auto& o) { return "Cannot write " + o.file.string(); }},
        {"save is a folder", "en_US.UTF-8", save_that_is_a_folder, StoreOpenOutcome::MemoryOnly,
         [](const auto&) { return "Progress is not being saved"; },
         [](const auto& o) { return "Cannot write " + o.file.string(); }},
        {"damaged, in Russian", "ru_RU.UTF-8", garbage_save, StoreOpenOutcome::MovedAside,
         [](const auto&) { return "Сохранение было повреждено"; },
         [](const auto& o) { return "Оно перенесено в " + o.moved_aside_to.string() + "\nНачато новое сохранение"; }},
        {"cannot write, in Spanish", "es_ES.UTF-8", save_under_a_file, StoreOpenOutcome::MemoryOnly,
         [](const auto&) { return "El progreso no se guarda"; },
         [](const auto& o) { return "No se puede escribir " + o.file.string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the store and the game, so it catches what both of them log while
        // starting.
        tw_test_support::LogCapture log;
        SystemLanguage language(c.locale);
        OpenedSave save(c.make_save);
        const engine::StoreOpening& opening = save.store->opening();
        ASSERT_EQ(opening.outcome, c.outcome);
        if (c.outcome == StoreOpenOutcome::MovedAside) {
            // The damaged save has to stay in the folder it came from, and the next line checks
            // that it is really there, not just named in the record.
            EXPECT_EQ(opening.moved_aside_to.parent_path(), save.file.parent_path());
            EXPECT_TRUE(fs::exists(opening.moved_aside_to));
        }
        GameOnSave game(*save.store, opening);
        ASSERT_TRUE(game.loaded);
        ASSERT_FALSE(game.error) << game.error->message;
        EXPECT_TRUE(game.shown());
        EXPECT_EQ(game.text("Title"), c.title(opening));
        EXPECT_EQ(game.text("Body"), c.body(opening));
        EXPECT_EQ(log.count("Error text"), 0) << "every text is in the table\n" << log.text();
    }
}

// Moved aside, and then the fresh file could not be written either: the store cannot be driven
// there from outside, so the opening is written by hand.
TEST(SaveNotice, AMovedSaveWhoseFreshFileFailsSaysBoth) {
    SystemLanguage language("en_US.UTF-8");
    engine::MemoryPreferenceStore store;
    // The outcome is MemoryOnly, yet a moved-aside path is filled in too. That pair is what should
    // make the body carry three lines: the file that cannot be written, the damage, and where the
    // old save went.
    GameOnSave game(store, engine::StoreOpening{StoreOpenOutcome::MemoryOnly, "/saves/prefs.sqlite3",
                                                 "/saves/prefs.sqlite3.damaged-20270102-101500"});
    ASSERT_TRUE(game.loaded);
    EXPECT_TRUE(game.shown());
    EXPECT_EQ(game.text("Title"), "Progress is not being saved");
    EXPECT_EQ(game.text("Body"),
              "Cannot write /saves/prefs.sqlite3\nYour save was damaged\n"
              "It was moved aside to /saves/prefs.sqlite3.damaged-20270102-101500");
}

TEST(SaveNotice, StaysHiddenWhenTheSaveOpenedOrNothingWasHandedOver) {
    // Nothing is written at this path, so the store starts a new save there. That counts as Opened
    // and gives no reason for a notice.
    OpenedSave sound([](const auto& folder) { return folder / "prefs.sqlite3"; });
    ASSERT_EQ(sound.store->opening().outcome, StoreOpenOutcome::Opened);
    {
        // The inner block ends this game before the next one starts on the same store.
        GameOnSave game(*sound.store, sound.store->opening());
        ASSERT_TRUE(game.loaded);
        EXPECT_FALSE(game.shown());
    }
    GameOnSave simulation(*sound.store, std::nullopt);  // the simulation hands nothing over
    ASSERT_TRUE(simulation.loaded);
    EXPECT_FALSE(simulation.shown());
}

TEST(SaveNotice, StaysUpForSecondsOfRealTimeWhileTheGameIsPausedThenGoes) {
    SystemLanguage language("en_US.UTF-8");
    OpenedSave save(garbage_save);
    GameOnSave game(*save.store, save.store->opening());
    ASSERT_TRUE(game.loaded);
    game.world.time().set_time_scale(0);  // paused: game time stands still, real time goes on
    // The two waits straddle the limit: one second short of kShownSeconds the notice must still be
    // up, and two more seconds take it one second past. With the time scale at 0, a notice
    // counting game time would never go.
    game.real_seconds(game::SaveNotice::kShownSeconds - 1);
    EXPECT_TRUE(game.shown()) << "still up to be read";
    game.real_seconds(2);
    EXPECT_FALSE(game.shown());
}

TEST(SaveNotice, LeavesTheStartButtonFreeAndATapClosesIt) {
    SystemLanguage language("en_US.UTF-8");
    OpenedSave save(save_under_a_file);
    GameOnSave game(*save.store, save.store->opening());
    ASSERT_TRUE(game.loaded);
    ASSERT_FALSE(game.error) << game.error->message;
    engine::UiDriver ui = game.driver();
    ASSERT_TRUE(game.shown());

    // Because the hold goes through hit testing, a notice lying over the button would take it and
    // the launch check below would fail.
    ui.hold("Canvas/Hud/Launch/BtnStart", 0.3);  // the pointer, through the same hit testing
    game::GamePlayCTL* run = game.world.instance<game::GamePlayCTL>();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->_isClick) << "the start button took the hold and launched";
    EXPECT_TRUE(game.shown()) << "launching does not close the notice";

    // The notice was still up after the launch, so it is this tap on its panel that closes it.
    ui.tap(kPanel);
    EXPECT_FALSE(game.shown());
}

// The player switches language while the notice is up: it says the same thing in the new one.
TEST(SaveNotice, SpeaksANewLanguageChosenWhileItIsUp) {
    SystemLanguage language("en_US.UTF-8");
    OpenedSave save(garbage_save);
    GameOnSave game(*save.store, save.store->opening());
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(game.shown());
    EXPECT_EQ(game.text("Title"), "Your save was damaged");
    // The loaded texts are dropped and the new language set before the scene is retexted;
    // otherwise the retext could still find the English table.
    game::GameLanguage::unload();
    game.world.instance<game::Func>()->Language = "Spanish";
    game::retext_scene(game.world);
    EXPECT_EQ(game.text("Title"), "Tu partida estaba dañada");
    // Only the words change. The path still comes from the same opening, so the notice has to keep
    // that record for as long as it is up.
    EXPECT_EQ(game.text("Body"), "Se dejó aparte en " + save.store->opening().moved_aside_to.string() +
                                     "\nSe inició una partida nueva");
}

}  // namespace
