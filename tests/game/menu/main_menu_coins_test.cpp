/*
 * Drives the main menu's coin operations and checks what a player would see: the counting labels,
 * the reward popup and the flying coins. A test builds a MenuWorld with a saved total, ticks it so
 * the menu has started, calls SetCoin, ShowPnlCoin or StartAnimCoin, then steps frames and reads
 * labels and objects. For the counting tests, counting, climbing and with build the expected
 * texts, and append_new merges repeats so they can equal what texts_over records. Several tests
 * stop the game clock first, because these animations must go on while the game is paused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/menu/main_menu_ctl.hpp"
#include "tests/game/menu/menu_world.hpp"

namespace game {
namespace {

using testing::MenuWorld;
using Texts = std::vector<std::string>;

// "+a", "+2a", ... the popup's running figure climbing by `by`, `ticks` times.
Texts climbing(int by, int ticks, int cap) {
    // The list starts one step above zero, since "+0" is added by the test itself: climbing(4, 19,
    // 100) gives "+4" to "+76". The cap keeps a figure from passing the reward.
    Texts texts;
    for (int i = 1; i <= ticks; ++i) texts.push_back("+" + std::to_string(std::min(cap, by * i)));
    return texts;
}

// The recorder writes a repeated text once; so do the expectations.
void append_new(Texts& texts, const std::string& text) {
    if (texts.empty() || texts.back() != text) texts.push_back(text);
}

// Leaves out the starting figure and takes a signed step: counting(1000, -25, 9) runs from "975"
// down to "775".
Texts counting(int from, int by, int ticks) {
    Texts texts;
    for (int i = 1; i <= ticks; ++i) texts.push_back(std::to_string(from + by * i));
    return texts;
}

TEST(MainMenuStartUp, RegistersShowsTheSavedCoinsAndRunsTheClockAtFullSpeed) {
    MenuWorld menu(4321);
    EXPECT_EQ(MainMenuCTL::_instance, &menu.menu());
    EXPECT_FLOAT_EQ(menu.world.time().time_scale(), 1.0f);
    // The labels are read after two ticks, while the registration and the clock above must already
    // hold straight after construction.
    menu.tick(2);
    for (engine::UiLabel* label : menu.coin_labels) EXPECT_EQ(label->text(), "4321");
    EXPECT_FLOAT_EQ(menu.func->Coin, 4321.0f);
}

struct CoinCount {
    const char* name;
    // What SetCoin takes away, so a negative amount earns: -7 on a total of 1000 stores 1007.
    int spend;
    // Excludes the "1000" already on the labels, and ends with the saved total. Empty when the
    // labels must not change.
    Texts figures;      // every figure the labels show, in order
    float saved_after;  // the total stored at once
};
// googletest finds this by its name and signature and prints the row's name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const CoinCount& c, std::ostream* out) { *out << c.name; }

class CoinCounts : public ::testing::TestWithParam<CoinCount> {};

// The labels count from the old total by a tenth of the change per tick for ten ticks (so a
// small change overshoots), then settle on the saved total. The tenth figure gives way to the
// total in the frame it is written, so a frame shows nine figures, then the total.
TEST_P(CoinCounts, CountTenTicksThenSettleOnTheSavedTotal) {
    MenuWorld menu(1000);
    menu.tick(2);
    menu.menu().SetCoin(GetParam().spend, 0);
    // Read before any further tick: the total is stored by the call itself and does not wait for
    // the labels to finish counting.
    EXPECT_FLOAT_EQ(menu.func->Coin, GetParam().saved_after);
    menu.world.time().set_time_scale(0);  // the count runs on real time, paused or not
    Texts expected{"1000"};
    for (const std::string& figure : GetParam().figures) append_new(expected, figure);
    // Ten ticks a twentieth of a second apart take about half a second, so one second covers the
    // count and would also show a stray figure after it.
    EXPECT_EQ(menu.texts_over(*menu.coin_labels[0], 1.0), expected);
    EXPECT_EQ(menu.coin_labels[1]->text(), menu.coin_labels[0]->text());
}

// Takes the list by value, so the caller's copy stays as it was. A last figure equal to the total
// is not written twice.
Texts with(Texts figures, const std::string& last) {
    append_new(figures, last);
    return figures;
}

// The step is the change divided by ten in whole numbers, but at least one. Spending 250 steps by
// 25 and meets 750 on the tenth tick. Earning 7 steps by 1, passes the total at 1009 and comes
// back to 1007; earning 11 also steps by 1, stops short at 1009 and jumps to 1011.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CoinCounts,
    ::testing::Values(CoinCount{"Spend250", 250, with(counting(1000, -25, 9), "750"), 750},
                      CoinCount{"Earn7", -7, with(counting(1000, 1, 9), "1007"), 1007},
                      CoinCount{"Spend5", 5, with(counting(1000, -1, 9), "995"), 995},
                      CoinCount{"Earn11", -11, with(counting(1000, 1, 9), "1011"), 1011},
                      CoinCount{"Nothing", 0, Texts{}, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenuCoins, FiguresComeATwentiethOfASecondApart) {
    MenuWorld menu(1000);
    menu.tick(2);
    menu.menu().SetCoin(250, 0);
    std::vector<double> changed_at;  // real seconds
    std::string shown = menu.coin_labels[0]->text();
    for (int frame = 0; frame < 60; ++frame) {
        menu.tick();
        // Only frames in which the text changed are timed; the frames between two figures are
        // skipped.
        if (menu.coin_labels[0]->text() == shown) continue;
        shown = menu.coin_labels[0]->text();
        changed_at.push_back(menu.world.time().real_time());
    }
    // Nine figures from 975 to 775, then 750. The tenth figure and the total fall in one frame and
    // count as a single change.
    ASSERT_EQ(changed_at.size(), 10u);
    for (std::size_t i = 1; i < changed_at.size(); ++i) {
        const double gap = changed_at[i] - changed_at[i - 1];
        EXPECT_GE(gap, 0.05 - 1e-9) << i;
        // A wait can end only on a frame, so a gap may run up to one frame over a twentieth of a
        // second, but must not fall short of it. The 1e-9 absorbs rounding in the summed times.
        EXPECT_LE(gap, 0.05 + MenuWorld::kFrame + 1e-9) << i;
    }
}

TEST(MainMenuCoins, ADelayHoldsTheCountInRealTime) {
    MenuWorld menu(1000);
    menu.tick(2);
    // With the game clock stopped, a delay measured in scaled time would not end and the label
    // would stay at 1000.
    menu.world.time().set_time_scale(0);
    menu.menu().SetCoin(100, 0.5f);
    // Just short of the half-second delay. The next second then leaves room for the rest of the
    // delay and the ten ticks, which end about one second after the call.
    menu.run_for(0.45);
    EXPECT_EQ(menu.coin_labels[0]->text(), "1000");
    menu.run_for(1.0);
    EXPECT_EQ(menu.coin_labels[0]->text(), "900");
}

struct Clamp {
    const char* name;
    float saved;
    int spend;
    // The total after clamping to 0..9999999: 100 - 250 gives 0, and 9999990 + 50 gives 9999999.
    float stored;
};
void PrintTo(const Clamp& c, std::ostream* out) { *out << c.name; }

class CoinClamps : public ::testing::TestWithParam<Clamp> {};

TEST_P(CoinClamps, StoreTheLimitAndLeaveTheLabels) {
    MenuWorld menu(GetParam().saved);
    menu.tick(2);
    // A marker that no count could produce, so any write to a label shows up, even one that
    // repeats the old total.
    for (engine::UiLabel* label : menu.coin_labels) label->set_text("untouched");
    menu.menu().SetCoin(GetParam().spend, 0);
    EXPECT_FLOAT_EQ(menu.func->Coin, GetParam().stored);
    // Longer than a whole count, so a count started by mistake would have reached the labels by
    // now.
    menu.run_for(1.0);
    for (engine::UiLabel* label : menu.coin_labels) EXPECT_EQ(label->text(), "untouched");
}

INSTANTIATE_TEST_SUITE_P(Limits, CoinClamps,
                         ::testing::Values(Clamp{"BelowZero", 100, 250, 0},
                                           Clamp{"OneBelowZero", 100, 101, 0},
                                           Clamp{"AboveTheMost", 9999990, -50, 9999999},
                                           Clamp{"OneAboveTheMost", 9999999, -1, 9999999}),
                         [](const auto& info) { return std::string(info.param.name); });

// Landing exactly on a limit is an ordinary change: unlike a clamped one, it still runs the
// labels. Here 100 - 100 ends on "0" and 9999000 + 999 on "9999999".
TEST(MainMenuCoins, TheLimitsThemselvesAreKeptAndCounted) {
    MenuWorld to_zero(100);
    to_zero.tick(2);
    to_zero.menu().SetCoin(100, 0);
    EXPECT_FLOAT_EQ(to_zero.func->Coin, 0.0f);
    to_zero.run_for(1.0);
    EXPECT_EQ(to_zero.coin_labels[0]->text(), "0");

    MenuWorld to_most(9999000);
    to_most.tick(2);
    to_most.menu().SetCoin(-999, 0);
    EXPECT_FLOAT_EQ(to_most.func->Coin, 9999999.0f);
    to_most.run_for(1.0);
    EXPECT_EQ(to_most.coin_labels[0]->text(), "9999999");
}

struct Popup {
    const char* name;
    int reward;
    Texts figures;  // the "+N" texts after "+0", in order
};
void PrintTo(const Popup& c, std::ostream* out) { *out << c.name; }

class Popups : public ::testing::TestWithParam<Popup> {};

// The running figure for 555 climbs by 55 / 2 - 1 = 26 for twenty ticks, to 520; smaller rewards
// climb by at least one and stop at the reward. As with the counter, the last figure gives way
// to the reward in the frame it is written: frames show nineteen figures, then "+555".
TEST_P(Popups, CountUpThenShowTheReward) {
    MenuWorld menu(1000);
    menu.tick(2);
    menu.world.time().set_time_scale(0);
    // A reference, so each later check reads the scale of that moment.
    const engine::Transform& label = menu.txt_num_coin->transform();
    menu.txt_num_coin->transform().set_local_scale({2, 2, 1});  // where the last pop left it
    menu.menu().ShowPnlCoin(GetParam().reward);
    EXPECT_TRUE(menu.pnl_coin->active_self());
    EXPECT_TRUE(menu.txt_num_coin->game_object().active_self());
    EXPECT_EQ(menu.txt_num_coin->text(), "+0");
    EXPECT_EQ(label.local_scale(), (engine::Vec3{1, 1, 1})) << "the pop starts from its beginning";
    Texts expected{"+0"};
    for (const std::string& figure : GetParam().figures) append_new(expected, figure);
    // Where the climb already ends on the reward, as with "+12" for 12, this adds nothing.
    append_new(expected, "+" + std::to_string(GetParam().reward));
    EXPECT_EQ(menu.texts_over(*menu.txt_num_coin, 1.5), expected);
    EXPECT_EQ(label.local_scale(), (engine::Vec3{1.4f, 1.4f, 1})) << "the reward pops once counted";
}

// The climb is a tenth of the reward, halved, less one, in whole numbers. For 100 that is 10 / 2 -
// 1 = 4, so the nineteenth figure is "+76" and "+100" follows. For 12 it would be 1 / 2 - 1 = -1,
// which is raised to 1, and the count stops at 12.
INSTANTIATE_TEST_SUITE_P(Rewards, Popups,
                         ::testing::Values(Popup{"Reward555", 555, climbing(26, 19, 555)},
                                           Popup{"Reward100", 100, climbing(4, 19, 100)},
                                           Popup{"Reward40", 40, climbing(1, 19, 40)},
                                           Popup{"Reward12", 12, climbing(1, 12, 12)},
                                           Popup{"Reward1", 1, climbing(1, 1, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenuPopup, NothingForNoReward) {
    MenuWorld menu(1000);
    menu.tick(2);
    for (int reward : {0, -50}) {
        menu.menu().ShowPnlCoin(reward);
        // Gives a panel that opened a little late the time to show itself before the check.
        menu.run_for(0.2);
        EXPECT_FALSE(menu.pnl_coin->active_self()) << reward;
    }
}

TEST(MainMenuPopup, FlingsFiveFreeCoinsToTheCoinPictureThenCloses) {
    MenuWorld menu(1000, 7);
    int landed = 0;
    menu.menu().take_coin_effect = [&] { ++landed; };
    menu.tick(2);
    menu.pool[0]->game_object().set_active(true);  // still flying from before: not free
    menu.menu().ShowPnlCoin(555);
    // The label hides when the count and pop are over. The limit of 600 frames makes a popup that
    // never ends fail the assertion below instead of hanging the run.
    for (int frame = 0; frame < 600 && menu.txt_num_coin->game_object().active_self(); ++frame) menu.tick();
    ASSERT_FALSE(menu.txt_num_coin->game_object().active_self());
    menu.tick(5);  // five coins placed, a frame apart; none launched yet
    int out = 0;
    // Starts at 1 because the test itself switched coin 0 on; counting it would give six.
    for (std::size_t i = 1; i < menu.pool.size(); ++i) {
        EffectCoin* coin = menu.pool[i];
        if (!coin->game_object().active_self()) continue;
        ++out;
        const engine::Vec3 at = coin->transform().position();
        EXPECT_LE(std::abs(at.x), 0.5f);
        EXPECT_LE(std::abs(at.y), 0.5f);
        EXPECT_EQ(coin->transform().local_scale(), (engine::Vec3{1, 1, 1}));
    }
    EXPECT_EQ(out, 5);
    // Five of the six free coins are used, so the parent still holds just the seven pooled ones.
    EXPECT_EQ(menu.coins_under_parent(), 7u) << "no coin made while the pool had free ones";

    menu.run_for(2.5);
    EXPECT_EQ(landed, 5);
    EXPECT_FALSE(menu.pnl_coin->active_self());
    for (std::size_t i = 1; i < menu.pool.size(); ++i) EXPECT_FALSE(menu.pool[i]->game_object().active_self());
}

TEST(MainMenuPopup, MakesACoinAtOnceWhenNoneIsFree) {
    MenuWorld menu(1000, 1);
    menu.tick(2);
    menu.pool[0]->game_object().set_active(true);
    menu.menu().ShowPnlCoin(555);
    for (int frame = 0; frame < 600 && menu.txt_num_coin->game_object().active_self(); ++frame) menu.tick();
    // The busy pooled coin and the first made one. This has to be an assertion, since child(1)
    // below relies on it.
    ASSERT_EQ(menu.coins_under_parent(), 2u) << "made in the frame the label hides";
    engine::GameObject& made = menu.coin_parent->child(1);
    EXPECT_EQ(made.name(), "MenuCoin");
    EXPECT_TRUE(made.active_self());
    ASSERT_NE(made.get_component<EffectCoin>(), nullptr);
    menu.run_for(0.2);
    // The pooled coin plus five made ones, a frame apart.
    EXPECT_EQ(menu.coins_under_parent(), 6u);
    EXPECT_EQ(menu.menu()._ListEffectCoin.size(), 1u) << "made coins stay out of the pool";
}

TEST(MainMenuFlyingCoins, WithoutAZoneFiveCoinsLeaveTheStartOneByOne) {
    MenuWorld menu(1000);
    int landed = 0;
    menu.menu().take_coin_effect = [&] { ++landed; };
    menu.pnl_coin->set_active(true);
    menu.tick(2);
    menu.menu().StartAnimCoin({2, -1}, false, {});
    // Counts pooled coins only, so reaching five also shows that the pool supplied them.
    auto out = [&] {
        int count = 0;
        for (EffectCoin* coin : menu.pool) count += coin->game_object().active_self() ? 1 : 0;
        return count;
    };
    // The first coin leaves inside the call, before any tick; the others follow within 0.6
    // seconds, while the first is still in flight.
    EXPECT_EQ(out(), 1);
    EXPECT_EQ(menu.pool[0]->transform().position(), (engine::Vec3{2, -1, 0}));
    EXPECT_EQ(menu.pool[0]->transform().local_scale(), (engine::Vec3{0.7f, 0.7f, 0}));
    menu.run_for(0.6);
    EXPECT_EQ(out(), 5);
    menu.run_for(1.5);
    EXPECT_EQ(landed, 5);
    EXPECT_EQ(out(), 0);
}

TEST(MainMenuFlyingCoins, AZoneScattersTheCoinsAndSlidesThemInTurn) {
    MenuWorld menu(1000, 0);  // every coin comes from the template, which has a tween flight
    menu.pnl_coin->set_active(true);
    menu.tick(2);
    menu.menu().StartAnimCoin({1, 1}, true, {0.25f, 0.5f});
    ASSERT_EQ(menu.coins_under_parent(), 5u);
    // Each coin is scattered around the one before it, not around the start, so the bounds move
    // along the chain. The fifth may lie as far as 5 * 0.25 = 1.25 from the start in x.
    engine::Vec3 before{1, 1, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject& coin = menu.coin_parent->child(i);
        const engine::Vec3 at = coin.transform().position();
        EXPECT_LE(std::abs(at.x - before.x), 0.25f) << i;
        EXPECT_LE(std::abs(at.y - before.y), 0.5f) << i;
        before = at;
        EXPECT_FALSE(coin.get_component<engine::TweenPosition>()->enabled()) << "none slides yet";
    }
    // Long enough for every coin to have had its turn, after which all five slides must aim at the
    // same point.
    menu.run_for(0.5);
    for (std::size_t i = 0; i < 5; ++i) {
        auto* slide = menu.coin_parent->child(i).get_component<engine::TweenPosition>();
        EXPECT_EQ(slide->to(), (engine::Vec3{3, 4, 0})) << i;
    }
}

}  // namespace
}  // namespace game
