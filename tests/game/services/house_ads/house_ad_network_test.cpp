// The desktop's house-ad network: loads that fill or not by the fill rate after their delay,
// shows that fail by the display failure rate, the rewarded ad's reward only after its
// countdown, the interstitial's close button only after its countdown, notifications that wait
// for the network's frame, and a card that takes every press and closes from the keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/services/house_ads/house_ad_card.hpp"
#include "tests/game/services/house_ads/house_ad_world.hpp"

namespace game {
namespace {

using testing::HouseAdWorld;
using Events = std::vector<std::string>;

const std::string kInter = "inter-unit";
const std::string kReward = "reward-unit";

// --- Loading ---------------------------------------------------------------------------------

struct FillCase {
    // The cases use 0 and 1 alone, so the outcome is certain whatever the random source gives.
    double fill_rate;
    AdFormat format;
    std::string expected;  // the one notification the load ends with
};

class Fill : public ::testing::TestWithParam<FillCase> {};

// The world sets a load delay of 0.5 s, which is 30 frames. The first run stops after 28, where
// nothing may be heard yet; three more reach frame 31, just past the end.
TEST_P(Fill, ALoadEndsAfterItsDelayFilledOrNotByTheFillRate) {
    HouseAdWorld w;
    w.settings.house_ads.fill_rate = GetParam().fill_rate;
    w.network.load(GetParam().format, "unit");
    w.run_for(0.5 - 2 * HouseAdWorld::kFrame);
    EXPECT_TRUE(w.listener.take().empty()) << "the load still takes its time";
    EXPECT_FALSE(w.network.is_ready(GetParam().format, "unit"));
    w.run_for(3 * HouseAdWorld::kFrame);
    EXPECT_EQ(w.listener.take(), Events{GetParam().expected});
    // Comparing with zero works because the rate is 0 or 1 here; a rate between them would not
    // settle the answer.
    EXPECT_EQ(w.network.is_ready(GetParam().format, "unit"), GetParam().fill_rate > 0);
    // A filled load makes its own unit ready, not the whole format.
    EXPECT_FALSE(w.network.is_ready(GetParam().format, "other-unit"));
}

INSTANTIATE_TEST_SUITE_P(HouseAds, Fill,
                         ::testing::Values(FillCase{0, AdFormat::Interstitial, "load_failed INTER unit NoFill"},
                                           FillCase{0, AdFormat::Rewarded, "load_failed REWARDED unit NoFill"},
                                           FillCase{0, AdFormat::AppOpen, "load_failed APPOPEN unit NoFill"},
                                           FillCase{1, AdFormat::Interstitial, "loaded INTER unit"},
                                           FillCase{1, AdFormat::Rewarded, "loaded REWARDED unit"},
                                           FillCase{1, AdFormat::AppOpen, "loaded APPOPEN unit"}));

// About 20 of the 40 loads should fill. Accepting 6 to 34 checks for a mix without tying the test
// to one random sequence.
TEST(HouseAds, AHalfFillRateFillsSomeLoadsAndNotOthers) {
    HouseAdWorld w;
    w.settings.house_ads.fill_rate = 0.5;
    int filled = 0;
    for (int i = 0; i < 40; ++i) {
        w.load_ready(AdFormat::Interstitial, kInter);
        filled += w.network.is_ready(AdFormat::Interstitial, kInter);
    }
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
}

// Game randomness must stay the same whether or not ads run. Rates of 0.5 make both the fill and
// the show depend on chance, so a draw from the world's source would move its sequence on.
TEST(HouseAds, AnAdDrawsNothingFromTheWorldsRandomSource) {
    HouseAdWorld w;
    w.settings.house_ads.fill_rate = 0.5;
    w.settings.house_ads.display_failure_rate = 0.5;
    // A second world with the same seed that draws nothing; its next bits are what the first world
    // must still give.
    engine::World untouched(w.world.random().seed());
    for (int i = 0; i < 10; ++i) {
        w.load_ready(AdFormat::Rewarded, kReward);
        w.network.show(AdFormat::Rewarded, kReward);
        w.frame();
        // The result is ignored: about half of the loads and half of the shows fail, so there may
        // be no card to close.
        w.network.close_card();
        w.frame();
    }
    EXPECT_EQ(w.world.random().bits(), untouched.random().bits());
}

TEST(HouseAds, AnAdWithoutAUnitNeverLoads) {
    HouseAdWorld w;
    w.network.load(AdFormat::RewardedInterstitial, "");
    w.run_for(1);
    // The two spaces are right: the listener joins format, unit and code with spaces, and the unit
    // is empty.
    EXPECT_EQ(w.listener.take(), Events{"load_failed REWARDED_INTER  InvalidAdUnit"});
}

// --- Notifications wait for the network's frame -----------------------------------------------

// Calls back into the network from its notifications, as the ad controllers do.
class ShowsWhenLoaded : public testing::RecordingListener {
public:
    // Must be set before the first load is heard, since it is used without a null check.
    HouseAdNetwork* network = nullptr;
    void on_ad_loaded(AdFormat f, const std::string& unit) override {
        RecordingListener::on_ad_loaded(f, unit);
        network->show(f, unit);
        // Written after show returns, so a "displayed" line ahead of it would mean that show had
        // notified from inside the call.
        events.push_back("show returned");
    }
};

// Covers a call made from the test and one made from inside a notification. In both, the answer
// must wait for a later frame, so a controller is never re-entered while it is still handling its
// own call.
TEST(HouseAds, NothingIsHeardInsideTheCallThatCausedIt) {
    HouseAdWorld w;
    w.network.show(AdFormat::Interstitial, kInter);  // nothing loaded
    EXPECT_TRUE(w.listener.take().empty());
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"display_failed INTER inter-unit DisplayFailed"});

    ShowsWhenLoaded shows;
    shows.network = &w.network;
    w.network.set_listener(&shows);
    w.network.load(AdFormat::Interstitial, kInter);
    w.run_for(0.5 + HouseAdWorld::kFrame);
    EXPECT_EQ(shows.take(), (Events{"loaded INTER inter-unit", "show returned"}));
    // The card is already up although "displayed" has not been heard: show changes the state at
    // once and only the notification waits.
    EXPECT_TRUE(w.network.card_shown());
    w.frame();
    EXPECT_EQ(shows.take(), (Events{"displayed INTER inter-unit", "revenue INTER inter-unit"}));
}

// The main network and its app-open role have separate listeners and separate ready ads, but one
// card between them. So each can load at the same time, while a show through one can fail because
// of the other.
TEST(HouseAds, EachRoleHearsOnlyOfItsOwnAdsAndTheyShareOneCard) {
    HouseAdWorld w;
    testing::RecordingListener app_open;
    AdNetwork& role = w.network.app_open_role();
    role.set_listener(&app_open);
    w.network.load(AdFormat::Interstitial, kInter);
    role.load(AdFormat::AppOpen, "open-unit");
    w.run_for(0.5 + HouseAdWorld::kFrame);
    EXPECT_EQ(w.listener.take(), Events{"loaded INTER inter-unit"});
    EXPECT_EQ(app_open.take(), Events{"loaded APPOPEN open-unit"});
    EXPECT_FALSE(w.network.is_ready(AdFormat::AppOpen, "open-unit")) << "asked for through the other role";

    // Asked first, so the app-open ad takes the card and the interstitial is refused although it
    // was ready. One frame delivers both answers, each to its own listener.
    role.show(AdFormat::AppOpen, "open-unit");
    w.network.show(AdFormat::Interstitial, kInter);
    w.frame();
    EXPECT_EQ(app_open.take(), (Events{"displayed APPOPEN open-unit", "revenue APPOPEN open-unit"}));
    EXPECT_EQ(w.listener.take(), Events{"display_failed INTER inter-unit DisplayFailed"});
    // The app-open countdown is 1 s; one frame more puts the key press past it.
    w.run_for(1 + HouseAdWorld::kFrame);
    EXPECT_TRUE(w.key("back"));
    w.frame();
    EXPECT_EQ(app_open.take(), Events{"closed APPOPEN open-unit"});
    EXPECT_TRUE(w.listener.take().empty());
    // The world's destructor clears the main listener but not this one, and the local listener is
    // destroyed before the world, so the role must let go of it here.
    role.set_listener(nullptr);
}

// The callback runs once: not inside initialize, and not again on the frames after it.
TEST(HouseAds, InitializingAnswersOnTheNextFrame) {
    HouseAdWorld w;
    int initialized = 0;
    w.network.initialize([&] { ++initialized; });
    EXPECT_EQ(initialized, 0);
    w.frame();
    EXPECT_EQ(initialized, 1);
    w.frames(3);
    EXPECT_EQ(initialized, 1);
}

// --- Showing ----------------------------------------------------------------------------------

TEST(HouseAds, AShowFailsByTheDisplayFailureRateAndUsesTheAd) {
    HouseAdWorld w;
    // A rate of 1 makes the show fail whatever the random source gives.
    w.settings.house_ads.display_failure_rate = 1;
    w.load_ready(AdFormat::Interstitial, kInter);
    w.listener.take();
    w.network.show(AdFormat::Interstitial, kInter);
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"display_failed INTER inter-unit DisplayFailed"});
    EXPECT_FALSE(w.network.card_shown());
    // A failed show consumes the ad too, so a controller has to load again before it retries.
    EXPECT_FALSE(w.network.is_ready(AdFormat::Interstitial, kInter));
}

// The second show comes before any frame has run, so the card counts as taken from the moment of
// the first call. Its failure is heard after the first ad's lines, in the order of the calls.
TEST(HouseAds, OneCardAtATime) {
    HouseAdWorld w;
    w.load_ready(AdFormat::Interstitial, kInter);
    w.load_ready(AdFormat::Rewarded, kReward);
    w.listener.take();
    w.network.show(AdFormat::Interstitial, kInter);
    w.network.show(AdFormat::Rewarded, kReward);
    w.frame();
    EXPECT_EQ(w.listener.take(), (Events{"displayed INTER inter-unit", "revenue INTER inter-unit",
                                         "display_failed REWARDED reward-unit DisplayFailed"}));
}

// Revenue is reported even though its value is 0, so code that listens for payments still runs on
// the desktop.
TEST(HouseAds, EveryShownAdPaysNothingAndSaysWhoServedIt) {
    HouseAdWorld w;
    w.load_ready(AdFormat::AppOpen, "open-unit");
    w.network.show(AdFormat::AppOpen, "open-unit");
    w.frame();
    ASSERT_EQ(w.listener.revenue.size(), 1u);
    const AdRevenue& paid = w.listener.revenue[0];
    EXPECT_EQ(paid.network_name, "HouseAds");
    EXPECT_EQ(paid.ad_unit, "open-unit");
    EXPECT_EQ(paid.format, AdFormat::AppOpen);
    EXPECT_EQ(paid.value, 0);
}

TEST(HouseAds, ARewardedAdClosedEarlyPaysNothing) {
    HouseAdWorld w;
    w.load_ready(AdFormat::Rewarded, kReward);
    w.network.show(AdFormat::Rewarded, kReward);
    w.run_for(1);
    // Drops the loaded, displayed and revenue lines, so the next take holds what closing caused.
    w.listener.take();
    ASSERT_TRUE(w.network.card()->close_shown()) << "a rewarded ad may be closed at once";
    w.ui.tap("HouseAd/BtnClose");
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"closed REWARDED reward-unit"});
    EXPECT_FALSE(w.network.card_shown());
    // 1 s had passed before closing, so 5 s more goes well beyond the 3 s countdown: closing must
    // cancel the reward, not merely hide the card.
    w.run_for(5);
    EXPECT_TRUE(w.listener.take().empty()) << "no reward comes later either";
}

// The 3 s countdown is 180 frames. The first run stops at 178 with no reward heard, and three more
// frames pass the end. The later 2 s show that the reward does not repeat, and closing then sends
// its own line without a second reward.
TEST(HouseAds, ARewardedAdPaysOnceWhenItsCountdownHasRunOut) {
    HouseAdWorld w;
    w.load_ready(AdFormat::Rewarded, kReward);
    w.network.show(AdFormat::Rewarded, kReward);
    w.run_for(3 - 2 * HouseAdWorld::kFrame);
    EXPECT_EQ(w.listener.take(), (Events{"loaded REWARDED reward-unit", "displayed REWARDED reward-unit",
                                         "revenue REWARDED reward-unit"}));
    w.run_for(3 * HouseAdWorld::kFrame);
    EXPECT_EQ(w.listener.take(), Events{"reward REWARDED reward-unit"});
    w.run_for(2);
    EXPECT_TRUE(w.listener.take().empty());
    EXPECT_TRUE(w.network.close_card());
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"closed REWARDED reward-unit"});
}

// Seconds are rounded up. One frame after the show a little under 3 s is left and the text says 3;
// after 1.5 s more, about 1.48 s is left and it says 2, where rounding to the nearest would say 1.
TEST(HouseAds, TheRewardedCardSaysWhenTheRewardComes) {
    HouseAdWorld w;
    w.load_ready(AdFormat::Rewarded, kReward);
    w.network.show(AdFormat::Rewarded, kReward);
    w.frame();
    HouseAdCard& card = *w.network.card();
    EXPECT_EQ(card.countdown->text(), "Reward in 3 s");
    EXPECT_EQ(card.rewardNote->text(), "Closing now pays no reward");
    w.run_for(1.5);
    EXPECT_EQ(card.countdown->text(), "Reward in 2 s");
    w.run_for(2);
    EXPECT_EQ(card.countdown->text(), "Reward earned!");
    // The warning goes away once closing no longer costs the reward.
    EXPECT_FALSE(card.rewardNote->game_object().active_self());
}

// Unlike the rewarded ad, which may be closed at once, this one refuses all three ways out during
// its 2 s: the button is absent, the key is not taken and close_card returns false.
TEST(HouseAds, AnInterstitialCanBeClosedOnlyOnceItsCountdownHasRunOut) {
    HouseAdWorld w;
    w.load_ready(AdFormat::Interstitial, kInter);
    w.network.show(AdFormat::Interstitial, kInter);
    w.frame();
    HouseAdCard& card = *w.network.card();
    EXPECT_FALSE(card.close_shown());
    EXPECT_EQ(card.countdown->text(), "Close in 2 s");
    EXPECT_THROW(w.ui.tap("HouseAd/BtnClose"), engine::UiDriverError) << "there is no close button to tap";
    EXPECT_FALSE(w.key("back"));
    EXPECT_FALSE(w.network.close_card());
    // One frame has already run since the show, so this stops about two frames short of the 2 s,
    // and the next three frames go just past it.
    w.run_for(2 - 3 * HouseAdWorld::kFrame);
    EXPECT_FALSE(card.close_shown());
    w.run_for(3 * HouseAdWorld::kFrame);
    EXPECT_TRUE(card.close_shown());
    EXPECT_FALSE(card.countdownPanel->active_self());
    w.listener.take();
    w.ui.tap("HouseAd/BtnClose");
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"closed INTER inter-unit"});
    EXPECT_FALSE(w.network.card_shown());
}

TEST(HouseAds, TheCardShowsAnItemOfTheGameWithItsShopPicture) {
    HouseAdWorld w;
    w.load_ready(AdFormat::Interstitial, kInter);
    w.network.show(AdFormat::Interstitial, kInter);
    w.frame();
    const auto item = w.network.shown_item();
    // An assertion that stops the test, since the lines below read the item.
    ASSERT_TRUE(item.has_value());
    HouseAdCard& card = *w.network.card();
    EXPECT_EQ(card.picture->texture(), item->sprite);
    EXPECT_EQ(card.itemName->text(), item->name);  // the English names are the catalogue's
    // The sentence around the name may vary, so the test looks for the name inside it.
    EXPECT_NE(card.line->text().find(item->name), std::string::npos) << card.line->text();
    EXPECT_EQ(card.tag->text(), "AD");
}

// --- Presses and keys -------------------------------------------------------------------------

// A screen under the ad with a big button in the middle, where the card is.
struct ButtonBehind {
    int clicks = 0;
    explicit ButtonBehind(HouseAdWorld& w) {
        engine::GameObject& canvas = w.world.create("Behind");
        canvas.add_component<engine::UiCanvas>();
        engine::GameObject& button = w.world.create("Button", &canvas);
        button.add_component<engine::UiSprite>().set_size({600, 400});
        // The handler keeps a pointer to this object, so it must stay in place for as long as the
        // button can be pressed.
        button.add_component<engine::UiButton>().on_click.add([this](engine::UiButton&) { ++clicks; });
    }
};

TEST(HouseAds, APressOnTheCardIsTheAdsClickAndReachesNothingBehindIt) {
    HouseAdWorld w;
    ButtonBehind behind(w);
    // Proves that the button can be reached, so an unchanged count later means the card took the
    // press.
    w.ui.tap("Behind/Button");
    ASSERT_EQ(behind.clicks, 1) << "the button works while no ad is up";
    w.load_ready(AdFormat::Interstitial, kInter);
    w.network.show(AdFormat::Interstitial, kInter);
    w.frame();
    // Clears the loaded, displayed and revenue lines so that the click is the next thing heard.
    w.listener.take();
    w.ui.tap("Behind/Button");  // where the button shows, now under the card
    EXPECT_EQ(behind.clicks, 1);
    EXPECT_EQ(w.listener.take(), Events{}) << "heard on the next frame";
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"clicked INTER inter-unit"});
    w.ui.press_at({40, 680});  // beside the card, on the backdrop: taken, but no click of the ad
    w.frame();
    // Let go at the same point, which would complete a click if the backdrop counted as part of
    // the ad.
    w.ui.release_at({40, 680});
    w.frame();
    EXPECT_TRUE(w.listener.take().empty());
    EXPECT_EQ(behind.clicks, 1);
}

TEST(HouseAds, KeysLeaveTheButtonsBehindTheCardAlone) {
    HouseAdWorld w;
    ButtonBehind behind(w);
    behind.clicks = 0;
    // With this shortcut "start" would click the button if no card were up. The 2 s countdown has
    // barely begun, so the card cannot use the key either, yet it must not pass it on: the press
    // ends up with nobody.
    w.world.find("Behind/Button")->add_component<engine::UiKeyShortcut>().action = "start";
    w.load_ready(AdFormat::Interstitial, kInter);
    w.network.show(AdFormat::Interstitial, kInter);
    w.frame();
    EXPECT_FALSE(w.key("start"));
    EXPECT_EQ(behind.clicks, 0);
}

// The parameter is the action name that the app sends for a key, not the key itself.
class KeyClose : public ::testing::TestWithParam<const char*> {};

// Tries the same key on both sides of the 1 s countdown. The early press is refused and leaves the
// card up; the later one takes the card down within the call, while the "closed" line waits for
// the next frame.
TEST_P(KeyClose, TheKeyClosesTheCardOnceClosingIsAllowed) {
    HouseAdWorld w;
    w.load_ready(AdFormat::AppOpen, "open-unit");
    w.network.show(AdFormat::AppOpen, "open-unit");
    w.frame();
    EXPECT_FALSE(w.key(GetParam()));
    EXPECT_TRUE(w.network.card_shown());
    w.run_for(1 + HouseAdWorld::kFrame);
    w.listener.take();
    EXPECT_TRUE(w.key(GetParam()));
    EXPECT_FALSE(w.network.card_shown());
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"closed APPOPEN open-unit"});
}

// Escape sends "back"; Enter and Space send "start".
INSTANTIATE_TEST_SUITE_P(HouseAds, KeyClose, ::testing::Values("back", "start"));

// Two full rounds with the same unit, to show that nothing is left over from the first: the card
// opens again and the second reward is paid like the first.
TEST(HouseAds, AClosedCardCanBeFollowedByAnother) {
    HouseAdWorld w;
    for (int round = 0; round < 2; ++round) {
        w.load_ready(AdFormat::Rewarded, kReward);
        w.network.show(AdFormat::Rewarded, kReward);
        // 3.1 s runs past the 3 s countdown, so the reward is earned before the key closes the
        // card.
        w.run_for(3.1);
        EXPECT_TRUE(w.key("back"));
        w.frame();
    }
    // Taken once after both rounds, so the list also proves the order across them: the first ad's
    // "closed" comes before the second one's "loaded".
    EXPECT_EQ(w.listener.take(),
              (Events{"loaded REWARDED reward-unit", "displayed REWARDED reward-unit", "revenue REWARDED reward-unit",
                      "reward REWARDED reward-unit", "closed REWARDED reward-unit", "loaded REWARDED reward-unit",
                      "displayed REWARDED reward-unit", "revenue REWARDED reward-unit", "reward REWARDED reward-unit",
                      "closed REWARDED reward-unit"}));
}

}  // namespace
}  // namespace game
