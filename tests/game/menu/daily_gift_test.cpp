// The seven-day gift on the shipped game scene: when its panel opens (only once the clock has the
// time, and only on a new day of the month), what the seven cards show, what collecting and
// doubling pay, the seventh day's item, and a week of launches in a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/menu/btn_vehicle.hpp"
#include "tests/game/menu/daily_world.hpp"

namespace game {
namespace {

using testing::DailyLaunch;
using testing::kDailyClose;
using testing::kDailyCollect;
using testing::kDailyDays;
using testing::kDailyPanel;
using testing::kDailyX2;
using testing::kMainMenu;

// Noon leaves exactly twelve hours to midnight, which the countdown check relies on.
DateTime march(unsigned day) { return make_date_time(2026, 3, day, 12, 0, 0); }

// Gives `count` consecutive ids from `first`: all_ids(1, 3) is 1, 2, 3 and all_ids(0, 3) is 0, 1,
// 2. The start matters, because maps and stickmen are numbered from 1 but props and vehicles from
// 0.
std::vector<int> all_ids(int first, int count) {
    std::vector<int> ids(static_cast<std::size_t>(count));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

// `day` is the card's number in the cycle, 1 to 7, not a day of the month.
std::string caption(const DailyLaunch& game, int day) { return game.text(kDailyDays + std::to_string(day) + "/Caption"); }

// A save that has been launched once (so the first-launch reset is behind it), then changed.
class DailyGift : public ::testing::Test {
protected:
    // The launch is local, so it has ended before the test body starts its own on the same store.
    // The counts it reads here are what own_all_but needs to build complete unlock lists.
    void SetUp() override {
        DailyLaunch first(store, march(1));
        ASSERT_TRUE(first.loaded);
        map_count = first.saved()._AllMapCount;
        prop_count = first.saved()._AllPropCount;
        vehicle_count = first.saved()._AllVehicleCount;
        stick_count = first.saved()._AllStickShopCount;
    }
    // Everything owned but what `keep_locked` names ("" for everything).
    void own_all_but(const std::string& keep_locked, std::vector<int> locked_list_as_saved = {}) {
        // No time answer is given to this launch, so it opens no panel and uses up no gift day. It
        // ends with the function, and the lists take effect through the save that the next launch
        // reads.
        DailyLaunch edit(store, march(1));
        Func& saved = edit.saved();
        // For the kind named, the given list becomes the whole list of owned ids, so leaving it
        // out means nothing of that kind is owned. The ids may come in any order.
        saved.MapUnLock = keep_locked == "Map" ? locked_list_as_saved : all_ids(1, map_count);
        saved.PropUnLock = keep_locked == "Prop" ? locked_list_as_saved : all_ids(0, prop_count);
        saved.VehicleUnLock = keep_locked == "Vehicle" ? locked_list_as_saved : all_ids(0, vehicle_count);
        saved.StickUnLock = keep_locked == "StickMan" ? locked_list_as_saved : all_ids(1, stick_count);
    }

    // Belongs to the fixture so that it outlives the launches made in a test and carries the save
    // from one to the next.
    engine::MemoryPreferenceStore store;
    int map_count = 0, prop_count = 0, vehicle_count = 0, stick_count = 0;
};

TEST_F(DailyGift, TheFirstStartWaitsForTheTimeWithTheMenuUpThenOpensDayOneOverTheHiddenMenu) {
    DailyLaunch game(store, march(4));
    game.run_for(2);
    // No answer yet: the main menu is up and nothing is counted.
    EXPECT_TRUE(game.shown(kMainMenu));
    EXPECT_FALSE(game.shown(kDailyPanel));
    EXPECT_EQ(game.saved().DailyCount, 0);

    game.answer_time();
    ASSERT_TRUE(game.shown(kDailyPanel));
    EXPECT_FALSE(game.shown(kMainMenu));
    EXPECT_EQ(game.saved().DailyCount, 1);
    EXPECT_EQ(game.saved().CurrentDay, 4);
    // The saved text starts with a dash, so splitting it yields an empty entry 0 and the seven
    // days at 1 to 7. That makes eight entries, with the index equal to the day number.
    const std::vector<std::string> cycle = game.saved().DailyReward;
    ASSERT_EQ(cycle.size(), 8u);
    EXPECT_EQ(cycle[0], "");
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(cycle[static_cast<std::size_t>(d)], "Coin") << "day " << d;
    EXPECT_NE(cycle[7], "Coin") << "a fresh save has items to give";

    // Today's card names its amount, a later coin day just its number, and an item day hides what
    // it holds.
    EXPECT_EQ(caption(game, 1), "500 coins");
    EXPECT_EQ(caption(game, 2), "Day 2");
    EXPECT_EQ(caption(game, 7), "Mystery ?");
    EXPECT_EQ(game.text(kDailyDays + "3/Amount"), "2500");
    EXPECT_TRUE(game.shown(kDailyDays + "7/Gift/Picture")) << "the wrapped gift";
    EXPECT_TRUE(game.shown(kDailyDays + "7/Gift/Glow"));
    EXPECT_FALSE(game.shown(kDailyDays + "7/Coin"));
    EXPECT_TRUE(game.day(1)._TweenAlPhaIfDaily->enabled()) << "today's card glows";
    EXPECT_FALSE(game.day(2)._TweenAlPhaIfDaily->enabled());
    EXPECT_TRUE(game.shown(kDailyX2));
    // Noon: twelve hours to the next gift, hours shown; the label follows the clock.
    EXPECT_EQ(game.text(kDailyPanel + "/Panel/NextGift"), "Next gift in 12:00:00");
    // The clock is moved by hand; running frames does not advance it. 12:00:00 less 61 seconds is
    // 11:58:59, and the 1.1 s run gives the label time to refresh.
    game.clock.advance(std::chrono::seconds{61});
    game.run_for(1.1);
    EXPECT_EQ(game.text(kDailyPanel + "/Panel/NextGift"), "Next gift in 11:58:59");

    game.driver().tap(kDailyCollect);
    game.run_for(3);
    EXPECT_EQ(static_cast<float>(game.saved().Coin), 500.0f);
    EXPECT_FALSE(game.shown(kDailyPanel));
    EXPECT_TRUE(game.shown(kMainMenu));
}

// `gift` says whether the panel should open, and `day_after` is the DailyCount expected after the
// launch, starting from 3.
struct Relaunch {
    const char* name;
    DateTime date;
    bool gift;
    int day_after;
};

TEST_F(DailyGift, ALaunchGivesAGiftOnlyOnADayOfTheMonthOtherThanTheLastGiftsAndMissedDaysDoNotReset) {
    // The last gift was on the 4th, and the day number alone is compared: 4 April gives nothing
    // though a month has passed, while the 14th moves the count from 3 to 4 instead of starting
    // over at 1.
    const Relaunch cases[] = {
        {"the same day, later", make_date_time(2026, 3, 4, 23, 30, 0), false, 3},
        {"the same day of the next month", make_date_time(2026, 4, 4, 9, 0, 0), false, 3},
        {"the next day", march(5), true, 4},
        {"ten days later", march(14), true, 4},
    };
    {
        DailyLaunch day_one(store, march(4));
        day_one.answer_time();
        day_one.driver().tap(kDailyCollect);
        day_one.run_for(3);
        // Puts the save in the middle of a cycle, where a wrong reset to day 1 would show.
        // CurrentDay stays 4 from the launch.
        day_one.saved().DailyCount = 3;
    }
    const std::string saved_before = store.get_string("DailyReward");
    for (const Relaunch& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferenceStore copy = store;  // each case launches from the same save
        DailyLaunch game(copy, c.date);
        game.answer_time();
        EXPECT_EQ(game.shown(kDailyPanel), c.gift);
        EXPECT_EQ(game.shown(kMainMenu), !c.gift);
        EXPECT_EQ(game.saved().DailyCount, c.day_after);
        EXPECT_EQ(copy.get_string("DailyReward"), saved_before) << "the cycle goes on";
        if (c.gift) {
            EXPECT_EQ(caption(game, 4), "3500 coins");
        }
    }
}

TEST_F(DailyGift, ClosingThePanelForfeitsTheDayAndItDoesNotComeBackThatDay) {
    {
        DailyLaunch game(store, march(4));
        game.answer_time();
        ASSERT_TRUE(game.shown(kDailyPanel));
        game.world.system<engine::UiInput>()->action_down("back");
        game.world.system<engine::UiInput>()->action_up("back");
        game.run_for(1);
        EXPECT_FALSE(game.shown(kDailyPanel));
        EXPECT_TRUE(game.shown(kMainMenu));
        EXPECT_EQ(static_cast<float>(game.saved().Coin), 0.0f);
    }
    // The day was recorded when the panel opened, not when a gift was collected, so a later launch
    // on the 4th finds it already used and leaves the count at 1.
    DailyLaunch again(store, make_date_time(2026, 3, 4, 20, 0, 0));
    again.answer_time();
    EXPECT_FALSE(again.shown(kDailyPanel));
    EXPECT_EQ(again.saved().DailyCount, 1);
}

TEST_F(DailyGift, EnterCollectsAndACollectedGiftIsNotPaidAgainByATapOnItsCard) {
    DailyLaunch game(store, march(4));
    game.answer_time();
    // Enter must do what a tap on the collect button does, and one frame is enough for that button
    // to go.
    game.world.system<engine::UiInput>()->action_down("start");
    game.world.system<engine::UiInput>()->action_up("start");
    game.world.tick(DailyLaunch::kFrame);
    EXPECT_FALSE(game.shown(kDailyCollect));
    // Called directly on the card while the first collection is still finishing. A second payment
    // would make the total 1000 instead of 500.
    game.day(1).GetDaily();
    game.run_for(3);
    EXPECT_EQ(static_cast<float>(game.saved().Coin), 500.0f);
}

TEST_F(DailyGift, AVideoDoublesACoinDayAndOneNotWatchedPaysNothingAndLeavesTheButtons) {
    DailyLaunch game(store, march(4));
    game.answer_time();
    // The refused video comes first, in the same launch, so the later total also proves that it
    // paid nothing: 2 x 500 is 1000.
    game.rewards->grant_videos = false;
    game.driver().tap(kDailyX2);
    game.run_for(1);
    EXPECT_EQ(static_cast<float>(game.saved().Coin), 0.0f);
    EXPECT_TRUE(game.shown(kDailyX2));
    EXPECT_TRUE(game.shown(kDailyCollect));
    EXPECT_TRUE(game.shown(kDailyPanel));

    game.rewards->grant_videos = true;
    game.driver().tap(kDailyX2);
    game.run_for(3);
    EXPECT_EQ(static_cast<float>(game.saved().Coin), 1000.0f);
    EXPECT_FALSE(game.shown(kDailyPanel));
}

TEST_F(DailyGift, AnAnswerThatComesWhileThePlayerIsElsewhereWaitsForTheMainMenu) {
    DailyLaunch game(store, march(4));
    MainMenuCTL& menu = *game.world.instance<MainMenuCTL>();
    // This call toggles: the first one leaves the main menu, the second returns to it. The time
    // answer arrives in between, and neither the panel nor the day count may move until the menu
    // is back.
    menu.LevelSelectShow();
    game.answer_time();
    game.run_for(1);
    EXPECT_FALSE(game.shown(kDailyPanel));
    EXPECT_EQ(game.saved().DailyCount, 0);
    menu.LevelSelectShow();
    game.run_for(0.2);
    EXPECT_TRUE(game.shown(kDailyPanel));
    EXPECT_FALSE(game.shown(kMainMenu));
}

// `its_unlocks` is the owned list for the locked kind, and `item` is the id expected in
// DaillyIdGift, 0 when the seventh day pays coins.
struct Draw {
    const char* name;
    const char* locked_kind;  // the only kind with something locked ("" none)
    std::vector<int> its_unlocks;
    const char* day_seven;
    int item;
};

TEST_F(DailyGift, TheSeventhDayIsTheLowestLockedItemOfAKindThatHasOneOrCoinsWhenAllIsOwned) {
    // With at most one kind left to draw from, the result does not depend on chance. The item is
    // the lowest id missing from the list: vehicles 0, 1, 3 give 2, and the unsorted stickmen 1,
    // 3, 2 give 4.
    const Draw cases[] = {
        {"everything owned", "", {}, "Coin", 0},
        {"only vehicles locked", "Vehicle", {0, 1, 3}, "Vehicle", 2},
        {"only maps locked", "Map", {1, 2, 4}, "Map", 3},
        {"only props locked", "Prop", {0}, "Prop", 1},
        {"only stickmen locked", "StickMan", {1, 3, 2}, "StickMan", 4},
    };
    for (const Draw& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is emptied at the end of each pass, so the first launch has to be repeated
        // here; otherwise its reset would fall on a launch that comes after the edits.
        SetUp();
        own_all_but(c.locked_kind, c.its_unlocks);
        DailyLaunch game(store, march(5));
        game.answer_time();
        const std::vector<std::string> cycle = game.saved().DailyReward;
        ASSERT_EQ(cycle.size(), 8u);
        EXPECT_EQ(cycle[7], c.day_seven);
        EXPECT_EQ(game.saved().DaillyIdGift, c.item);
        // This launch is on day one, so a coin reward on card 7 still shows its day number rather
        // than its amount.
        EXPECT_EQ(caption(game, 7), std::string(c.day_seven) == "Coin" ? "Day 7" : "Mystery ?");
        store.delete_all();
    }
}

TEST_F(DailyGift, WithAllOwnedDaySevenPays25000AndAVideoMakesIt50000) {
    own_all_but("");
    {
        DailyLaunch day_one(store, march(1));
        day_one.answer_time();
        // Skips ahead: the answered launch has drawn the cycle, and with the count at 6 the next
        // gift day is the seventh. Coins go to zero so that the final total is the doubled gift
        // alone.
        day_one.saved().DailyCount = 6;
        day_one.saved().Coin = 0.0f;
    }
    DailyLaunch game(store, march(2));
    game.answer_time();
    ASSERT_EQ(game.saved().DailyCount, 7);
    EXPECT_EQ(caption(game, 7), "25000 coins");
    EXPECT_TRUE(game.shown(kDailyX2));
    game.driver().tap(kDailyX2);
    game.run_for(3);
    EXPECT_EQ(static_cast<float>(game.saved().Coin), 50000.0f);
}

TEST_F(DailyGift, AGiftDayAfterDaySevenStartsANewCycleWithANewlyDrawnItem) {
    own_all_but("StickMan", {1});
    // A finished cycle written straight into the save before the launch reads it. All maps are
    // owned, so the new draw cannot be a map again.
    store.set_int("DailyCount", 7);
    store.set_int("CurrentDay", 10);
    store.set_string("DailyReward", "-Coin-Coin-Coin-Coin-Coin-Coin-Map");
    store.set_int("DaillyIdGift", 2);
    DailyLaunch game(store, march(11));
    game.answer_time();
    EXPECT_EQ(game.saved().DailyCount, 1);
    EXPECT_EQ(store.get_string("DailyReward"), "-Coin-Coin-Coin-Coin-Coin-Coin-StickMan");
    // The old map and the new stickman both have id 2, so it is the kind in the saved cycle that
    // proves a new draw.
    EXPECT_EQ(game.saved().DaillyIdGift, 2);
    EXPECT_EQ(caption(game, 1), "500 coins");
}

TEST_F(DailyGift, AWeekOfLaunchesPaysEachDayIntoTheSaveAndDaySevenUnlocksItsItemInItsShop) {
    // Vehicles 0 and 1 are owned, which makes vehicle 2 the seventh day's item.
    own_all_but("Vehicle", {0, 1});
    {
        DailyLaunch reset(store, march(1));
        reset.saved().Coin = 0.0f;
    }
    const int coins[] = {500, 1000, 2500, 3500, 5000, 10000};
    float expected = 0;
    for (unsigned day = 1; day <= 6; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // Days 1 to 6 fall on 11 to 16 March, so no launch repeats the day of the month before it.
        // Each is a fresh launch, so the running total, 22500 by day six, has to survive in the
        // save.
        DailyLaunch game(store, make_date_time(2026, 3, 10 + day, 8, 0, 0));
        game.answer_time();
        ASSERT_TRUE(game.shown(kDailyPanel));
        EXPECT_EQ(game.saved().DailyCount, static_cast<int>(day));
        game.driver().tap(kDailyCollect);
        game.run_for(3);
        expected += static_cast<float>(coins[day - 1]);
        EXPECT_EQ(static_cast<float>(game.saved().Coin), expected);
    }
    DailyLaunch game(store, make_date_time(2026, 3, 17, 8, 0, 0));
    game.answer_time();
    ASSERT_EQ(game.saved().DailyCount, 7);
    EXPECT_FALSE(game.shown(kDailyX2)) << "an item gift cannot be doubled";
    EXPECT_TRUE(game.shown(kDailyCollect));
    game.driver().tap(kDailyCollect);
    // Long enough for the gift to open but checked before the panel closes, since the caption must
    // be read while the card is up.
    game.run_for(1);
    EXPECT_EQ(caption(game, 7), "Shopping Cart") << "the gift opens";
    const std::vector<int> owned = game.saved().VehicleUnLock;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 2), owned.end());
    // Looked up in the same launch, so the shop's lock has to go as soon as the item is given,
    // without a restart.
    EXPECT_FALSE(game.shops()._AllBtnVehicle.at(2)->_Lock->active_self()) << "owned in the vehicle shop";
    EXPECT_EQ(static_cast<float>(game.saved().Coin), expected) << "no coins on an item day";
    game.run_for(3);
    EXPECT_FALSE(game.shown(kDailyPanel));
    EXPECT_TRUE(game.shown(kMainMenu));
}

}  // namespace
}  // namespace game
