/*
 * Checks what `Func` keeps in the preference store: the defaults of a new install, the first
 * launch's reset and language choice, ID lists, flags, per-item counters and the daily reward
 * words. Values are mostly set on one side and read on the other, through `Func` or straight from
 * the store, which pins the exact keys and text that existing saves depend on. Creating `Func` is
 * what runs the first-launch steps, so the locale and any earlier save must be in place before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/prefs/store_opening.hpp"
#include "state_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

using ::testing::ElementsAre;

// The system language comes from the locale variables; LC_ALL overrides the rest.
struct Locale {
    // The last argument makes `setenv` replace a value that is already there. The variable belongs
    // to the whole process, so the destructor removes it for the tests that follow.
    explicit Locale(const char* locale) { setenv("LC_ALL", locale, 1); }
    ~Locale() { unsetenv("LC_ALL"); }
};

TEST(Func, AFreshInstallReadsTheDefaults) {
    Locale english("en_US.UTF-8");
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    EXPECT_EQ(Func::_instance, &func);
    // The members are wrappers around stored settings, and the cast asks for the plain value to
    // compare.
    EXPECT_EQ(static_cast<float>(func.Coin), 0.0f);
    // Each list starts with the first ID of its kind: maps and stickmen count from 1, props and
    // vehicles from 0.
    EXPECT_EQ(func.MapUnLock.get(), std::vector<int>{1});
    EXPECT_EQ(func.StickUnLock.get(), std::vector<int>{1});
    EXPECT_EQ(func.PropUnLock.get(), std::vector<int>{0});
    EXPECT_EQ(func.VehicleUnLock.get(), std::vector<int>{0});
    EXPECT_EQ(static_cast<float>(func.Sound), 1.0f);
    EXPECT_EQ(static_cast<float>(func.Slow), 1.0f);
    EXPECT_EQ(static_cast<float>(func.StickManCurrent), 1.0f);
    EXPECT_EQ(static_cast<int>(func.OneTimeMission), -1);
    EXPECT_EQ(static_cast<int>(func.CoinGetAfterCompleteMission), 10);
    EXPECT_FALSE(func.IsRate);
    EXPECT_EQ(static_cast<std::string>(func.MissionSaveName), "");
    // An item that was never played or watched reads 0, so callers need no check for a missing
    // key.
    EXPECT_EQ(func.GetBestScore(7), 0);
    EXPECT_EQ(func.GetWatchVideoVehicleShop(3), 0);
    // One element, the empty text: the daily gift counts on it.
    EXPECT_THAT(func.DailyReward.get(), ElementsAre(""));
}

struct LanguageCase {
    const char* locale;
    // Whether the "Language" key is written at all. The text read back cannot show this, since
    // English is also what an absent key reads as.
    bool stored;
    const char* reads;
};

class FirstLaunchLanguage : public ::testing::TestWithParam<LanguageCase> {};

// French leaves the key absent and reads as English, while a British device also reads English but
// has it stored. Only the key tells the two apart.
TEST_P(FirstLaunchLanguage, IsKeptOnlyWhenTheGameSpeaksIt) {
    Locale locale(GetParam().locale);
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    EXPECT_EQ(fixture.store.has_key("Language"), GetParam().stored);
    EXPECT_EQ(static_cast<std::string>(func.Language), GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchLanguage,
                         ::testing::Values(LanguageCase{"fr_FR.UTF-8", false, "English"},
                                           LanguageCase{"ru_RU.UTF-8", true, "Russian"},
                                           LanguageCase{"es_ES.UTF-8", true, "Spanish"},
                                           LanguageCase{"en_GB.UTF-8", true, "English"}));

TEST(Func, TheFirstLaunchWipesEarlierKeysAndLaterLaunchesWipeNothing) {
    Locale english("en_US.UTF-8");
    testing::StateFixture fixture;
    // Both keys are written before `Func` exists and without the "New" marker, so creating `Func`
    // counts as a first launch and removes them.
    fixture.store.set_string("firstLogin", "written before Func existed");
    fixture.store.set_float("TimeShowAdDefault", 30);
    Func& first = fixture.create_func();
    EXPECT_FALSE(fixture.store.has_key("firstLogin"));
    EXPECT_FALSE(fixture.store.has_key("TimeShowAdDefault"));
    EXPECT_EQ(fixture.store.get_string("New"), "Choi Lan dau ne");

    first.Coin = 250;
    first.SetBestScore(2, 1234);
    fixture.world.destroy(first.game_object());
    // The tick lets the destruction take effect, so that the first `Func` is gone and `_instance`
    // is clear before the second one is created over the same store.
    fixture.world.tick(1.0 / 60);
    EXPECT_EQ(Func::_instance, nullptr);

    Func& second = fixture.create_func();  // the next launch
    EXPECT_EQ(static_cast<float>(second.Coin), 250.0f);
    EXPECT_EQ(second.GetBestScore(2), 1234);
}

// What the first launch does with what the store already holds: a truly new store is reset
// with nothing kept; a save without its "New" marker is kept aside first, then reset; a marked
// save is left alone.
TEST(FirstLaunch, KeepsASaveWithoutItsMarkerAsideBeforeTheReset) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> saved;  // float keys, as Coin is kept
        bool marked;
        // How many copies the store must have kept aside: one only when there was progress and no
        // marker.
        std::size_t copies;
        float coins_after;
    };
    const Case cases[] = {
        {"a truly new store", {}, false, 0, 0},
        {"progress without its marker", {{"Coin", 5000}, {"StickManCurrent", 3}}, false, 1, 0},
        {"a marked save", {{"Coin", 5000}}, true, 0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Locale english("en_US.UTF-8");
        tw_test_support::LogCapture log;
        testing::StateFixture fixture;
        // The launch reports its outcome by changing this object, so the world has to refer to it
        // and not to a copy. It must be installed before `Func` is created.
        engine::StoreOpening opening{engine::StoreOpenOutcome::Opened, "/saves/prefs.sqlite3", {}};
        fixture.world.install_instance(opening);
        for (const auto& [key, value] : c.saved) fixture.store.set_float(key, value);
        // The text differs from the one a first launch writes, which shows that only the key's
        // presence counts.
        if (c.marked) fixture.store.set_string("New", "from an earlier launch");

        Func& func = fixture.create_func();
        EXPECT_EQ(static_cast<float>(func.Coin), c.coins_after);
        EXPECT_TRUE(fixture.store.has_key("New"));
        ASSERT_EQ(fixture.store.copies_aside().size(), c.copies);
        // Without a copy there is nothing to report: the opening's outcome stays as it was and the
        // log stays silent.
        if (c.copies == 0) {
            EXPECT_EQ(opening.outcome, engine::StoreOpenOutcome::Opened);
            EXPECT_EQ(log.count("no \"New\""), 0) << log.text();
            continue;
        }
        const auto& copy = fixture.store.copies_aside().front();
        // The copy holds exactly the saved keys, so it was taken before the launch wrote its own
        // marker and language.
        EXPECT_EQ(copy.size(), c.saved.size());
        EXPECT_EQ(copy.at("Coin"), engine::PrefValue(5000.0f));
        EXPECT_FALSE(fixture.store.has_key("StickManCurrent"));
        EXPECT_EQ(fixture.store.size(), 2u) << "the live store starts as new: its marker and the device's language";
        EXPECT_EQ(opening.outcome, engine::StoreOpenOutcome::KeptAside);
        EXPECT_EQ(opening.moved_aside_to, "memory copy 1 (before-reset)");
        // The "2 settings" in this message belongs to the one case that gets here, with its two
        // saved keys. Another case that keeps a copy but saves a different number would need its
        // own text.
        EXPECT_EQ(log.count("the save held 2 settings but no \"New\"; a copy is kept at memory copy 1 (before-reset)"), 1)
            << log.text();
    }
}

// A store that cannot keep a copy (the disk is full): the reset would lose the progress for
// good, so it is skipped and the store only gets its marker.
class NoRoomForACopy final : public engine::TablePreferenceStore {
public:
    void commit() override { mark_committed(); }
    // An empty result tells the caller that no copy exists, which is what must hold back the
    // reset.
    std::optional<std::filesystem::path> keep_copy_aside(std::string_view) override { return std::nullopt; }
};

TEST(FirstLaunch, WipesNothingWhenNoCopyCanBeKept) {
    tw_test_support::LogCapture log;
    NoRoomForACopy store;
    engine::install_preferences(&store);
    {
        engine::World world;
        engine::Assets::install(world, TW_TEST_ASSETS_DIR "/game/catalogue");
        store.set_float("Coin", 5000);
        store.set_string("MapUnLock", "1-2-3");
        Func& func = world.create("Func").add_component<Func>();
        EXPECT_EQ(static_cast<float>(func.Coin), 5000.0f);
        EXPECT_EQ(func.MapUnLock.get(), (std::vector<int>{1, 2, 3}));
        // The marker is written although nothing was wiped, so the next launch treats this as a
        // marked save and does not come back to the reset.
        EXPECT_TRUE(store.has_key("New"));
    }
    engine::install_preferences(nullptr);
    EXPECT_EQ(log.count("no copy of it could be kept; it is kept as it is"), 1) << log.text();
}

TEST(Func, ListsKeepOrderAndDuplicates) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    // A list is changed by reading it out, editing the copy and assigning it back. Pushing 2 twice
    // onto the default {0} is stored as "0-2-2", with nothing sorted or merged.
    std::vector<int> props = func.PropUnLock;
    props.push_back(2);
    props.push_back(2);
    func.PropUnLock = props;
    EXPECT_EQ(fixture.store.get_string("PropUnLock"), "0-2-2");
    EXPECT_EQ(func.PropUnLock.get(), (std::vector<int>{0, 2, 2}));

    func.MapUnLock = std::vector<int>{1, 3, 7};
    EXPECT_EQ(fixture.store.get_string("MapUnLock"), "1-3-7");
}

// An ID list never becomes empty by assignment: the second assignment is ignored and "0-4" stays.
TEST(Func, AnEmptyListIsRefusedAndTheSavedOneStays) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    func.VehicleUnLock = std::vector<int>{0, 4};
    func.VehicleUnLock = std::vector<int>{};
    EXPECT_EQ(fixture.store.get_string("VehicleUnLock"), "0-4");
}

struct DamagedList {
    const char* saved;
    std::vector<int> reads;
};

class DamagedLists : public ::testing::TestWithParam<DamagedList> {};

TEST_P(DamagedLists, SkipPiecesThatAreNotIds) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    // Capture starts after `Func` is created, so the message that is looked for comes from reading
    // the list and not from start-up.
    engine::log::set_capture(true);
    engine::log::clear_captured();
    // The text is changed behind the existing `Func`, which must read the store again and not a
    // remembered list.
    fixture.store.set_string("StickUnLock", GetParam().saved);
    EXPECT_EQ(func.StickUnLock.get(), GetParam().reads);
    EXPECT_THAT(engine::log::captured(), ::testing::HasSubstr("StickUnLock"));
    engine::log::set_capture(false);
}

// The text is split at each "-" and only whole int pieces count. "1--3" has an empty piece in the
// middle and gives 1 and 3; "2- 5" loses the piece with the leading space; 99999999999 is beyond
// an int. Each text must also be logged, even the empty one.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedLists,
                         ::testing::Values(DamagedList{"1-x-3", {1, 3}}, DamagedList{"1--3", {1, 3}},
                                           DamagedList{"", {}}, DamagedList{"1-99999999999", {1}},
                                           DamagedList{"2- 5", {2}}, DamagedList{"4.5-6", {6}}));

TEST(Func, SwitchesAndFlagsReadTrueOnlyAtExactlyOne) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    func.IsRate = true;
    EXPECT_EQ(fixture.store.get_float("Rate"), 1.0f);
    EXPECT_TRUE(func.IsRate);
    // Flags are stored as floats and only exactly 1 means true, so 0.999 reads false. Switching
    // one off stores -1, not 0.
    fixture.store.set_float("Rate", 0.999f);
    EXPECT_FALSE(func.IsRate);
    func.IsRate = false;
    EXPECT_EQ(fixture.store.get_float("Rate"), -1.0f);
}

TEST(Func, PerItemKeysUseTheirExactPrefixes) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    func.SetBestScore(12, 900);
    func.SetWatchVideoStickShop(3, 2);
    func.SetWatchVideoVehicleShop(4, 5);
    func.SetWatchVideoPropShop(6, 1);
    EXPECT_EQ(fixture.store.get_int("BestScore12"), 900);
    EXPECT_EQ(fixture.store.get_int("WatchVideoStickShop3"), 2);
    // The vehicle and prop keys carry an extra "Stick" that their methods' names lack. Making the
    // keys match the names would leave the counts in existing saves unread.
    EXPECT_EQ(fixture.store.get_int("WatchVideoStickVehicleShop4"), 5);
    EXPECT_EQ(fixture.store.get_int("WatchVideoStickPropShop6"), 1);
    EXPECT_EQ(func.GetWatchVideoVehicleShop(4), 5);
    EXPECT_EQ(func.GetWatchVideoPropShop(6), 1);
}

TEST(Func, DailyRewardWordsRoundTrip) {
    testing::StateFixture fixture;
    Func& func = fixture.create_func();
    func.DailyReward = std::vector<std::string>{"Coin", "Coin", "Map"};
    EXPECT_EQ(fixture.store.get_string("DailyReward"), "Coin-Coin-Map");
    EXPECT_THAT(func.DailyReward.get(), ElementsAre("Coin", "Coin", "Map"));
    // Unlike the ID lists, an empty list of words is accepted and replaces the saved one with the
    // empty text.
    func.DailyReward = std::vector<std::string>{};
    EXPECT_EQ(fixture.store.get_string("DailyReward"), "");
}

}  // namespace
}  // namespace game
