// The shop lists on the real game scene: what the buy panels show, what a shop selects when it
// opens, buying with coins and with videos, unlocking by ID, level select's cards and the map
// suggestion.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/memory_preference_store.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_picture.hpp"
#include "game/level/map.hpp"
#include "game/menu/btn_level.hpp"
#include "game/menu/btn_prop.hpp"
#include "game/menu/btn_stick_man.hpp"
#include "game/menu/btn_vehicle.hpp"
#include "game/menu/not_enough_coins.hpp"
#include "game/menu/shop_item_look.hpp"
#include "tests/game/menu/shop_world.hpp"

namespace game {
namespace {

using testing::ShopWorld;

// Drives the shop lists in a loaded game scene and checks what the player would see and what
// reaches the save. The `ShopLists` fixture builds a `ShopWorld` on an in-memory store, and its
// helpers turn an item's ID into its button. A test acts by calling a button's handler, by tapping
// through the UI driver or by calling the lists directly, then reads labels, tints and locks and
// the saved ID lists. Animated results need frames to run before they are read. `PropByVideos`
// stands apart, because it builds one world after another on the same store to act out a restart.
const std::string kVehicleBuy = "Canvas/VehicleShop/Panel/Buy";
const std::string kPropBuy = "Canvas/PropShop/Panel/Buy";
const std::string kStickBuy = "Canvas/StickShop/Panel/Buy";

class ShopLists : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a scene that did not load or a
    // run that did not start fails here, before a test uses the objects it lacks.
    void SetUp() override {
        ASSERT_TRUE(game.loaded);
        ASSERT_TRUE(game.started);
    }
    // Vehicle and prop IDs start at 0 and are list positions as they stand. `at` throws on an ID
    // past the end, where plain indexing would read outside the list.
    BtnVehicle& vehicle(int id) { return *game.shops()._AllBtnVehicle.at(static_cast<std::size_t>(id)); }
    BtnProp& prop(int id) { return *game.shops()._AllBtnProps.at(static_cast<std::size_t>(id)); }
    // Stickman and map IDs start at 1, so `stickman(3)` is position 2. An ID of 0 becomes a huge
    // unsigned position, which `at` rejects by throwing.
    BtnStickMan& stickman(int id) { return *game.shops()._AllBtnStick.at(static_cast<std::size_t>(id - 1)); }
    BtnLevel& card(int id) { return *game.shops()._AllLevels.at(static_cast<std::size_t>(id - 1)); }

    // Declared before `game`, which keeps a reference to it: members are built in this order and
    // destroyed in reverse, so the store outlasts the world.
    engine::MemoryPreferenceStore store;
    ShopWorld game{store};
};

TEST_F(ShopLists, EveryItemOfTheCatalogueHasItsButtonShownLockedOrOwned) {
    const Func& saved = game.saved();
    EXPECT_EQ(game.shops()._AllLevels.size(), static_cast<std::size_t>(saved._AllMapCount));
    EXPECT_EQ(game.shops()._AllBtnVehicle.size(), static_cast<std::size_t>(saved._AllVehicleCount));
    EXPECT_EQ(game.shops()._AllBtnStick.size(), static_cast<std::size_t>(saved._AllStickShopCount));
    EXPECT_EQ(game.shops()._AllBtnProps.size(), static_cast<std::size_t>(saved._AllPropCount));
    // A fresh save owns the first of each kind.
    EXPECT_FALSE(vehicle(0)._Lock->active_self());
    EXPECT_TRUE(vehicle(2)._Lock->active_self());
    EXPECT_EQ(vehicle(2).nameVehicle, "Shopping Cart");
    EXPECT_EQ(vehicle(2)._CostCoin, 150);
    EXPECT_EQ(game.text("Canvas/VehicleShop/Panel/List/Grid/Vehicle0/Name"), "On foot");
    EXPECT_FALSE(card(1).Lock->active_self());
    EXPECT_TRUE(card(2).Lock->active_self());
    EXPECT_EQ(card(2)._ThisMap.path(), "Level/Hillside");
    EXPECT_EQ(prop(3)._PropPrefabs.path(), "Props/Saw");
    EXPECT_TRUE(prop(0)._PropPrefabs.empty()) << "the empty choice has no template";
}

TEST_F(ShopLists, ALockedItemShowsItsSilhouetteAndOffersOnlyWhatItHas) {
    struct Case {
        const char* what;
        int prop_id;
        bool video;
        std::string price, times;
    };
    game.object("Canvas/PropShop")->set_active(true);  // a prop slot was tapped
    // Crate has no video offer ("Ads" 0); the bomb needs two videos.
    for (const Case& c : {Case{"Crate", 1, false, "0", ""}, Case{"Bomb", 2, true, "20", "2 times"}}) {
        SCOPED_TRACE(c.what);
        prop(c.prop_id).Click();
        EXPECT_TRUE(game.shown(kPropBuy + "/BtnCoin"));
        EXPECT_EQ(game.shown(kPropBuy + "/BtnVideo"), c.video);
        EXPECT_EQ(game.text(kPropBuy + "/BtnCoin/Price"), c.price);
        // The crate's empty `times` is not an expected text, since its label is not read while the
        // video offer is hidden.
        if (c.video) {
            EXPECT_EQ(game.text(kPropBuy + "/BtnVideo/Times"), c.times);
        }
        EXPECT_EQ(game.text(kPropBuy + "/Name"), c.what);
        EXPECT_EQ(game.shops()._SpriteShowInShopProp->color(), kLockedTint);
        // The panel has a single coin button, so each click on an item must point it at that item.
        // After the crate and then the bomb it has to lead to the bomb, or a tap would buy the
        // wrong prop.
        EXPECT_EQ(game.shops()._BtnBuyCoinPropShop->resolve_target(), &prop(c.prop_id));
    }
    // The bomb was clicked last, so its offers are still on the panel. Clicking it again after the
    // unlock must refresh the panel: both offers go and the silhouette tint gives way to the owned
    // one.
    game.shops().UnLockPropWithID(2);
    prop(2).Click();
    EXPECT_FALSE(game.shown(kPropBuy + "/BtnCoin"));
    EXPECT_FALSE(game.shown(kPropBuy + "/BtnVideo"));
    EXPECT_EQ(game.shops()._SpriteShowInShopProp->color(), kOwnedTint);
}

TEST_F(ShopLists, APreviewIsFittedWithinThePanelTheWidthRuleLast) {
    struct Case {
        const char* sprite;
        engine::Vec2 vehicle_size;  // vehicles and props: within 218 high and 280 wide
    };
    // 300 x 100 is cut to 280 wide, which makes it 93.3 high; 200 x 300 is cut to 218 high, which
    // makes it 145.3 wide. 400 x 400 exceeds both limits and the width decides, giving 280 x 280,
    // taller than 218. 100 x 80 fits already and is not enlarged.
    const Case cases[] = {{"test_300x100", {280, 280.0f / 3}}, {"test_200x300", {200 * 218.0f / 300, 218}},
                          {"test_400x400", {280, 280}}, {"test_100x80", {100, 80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // The button's type picks the `SetBuy` overload and with it the preview that changes.
        // Passing the picture name by hand lets one vehicle stand for every size in the table.
        game.shops().SetBuy(vehicle(3), 220, 2, c.sprite, "Bicycle");
        const engine::Vec2 size = game.shops()._SpriteShowInShopVehicle->size();
        EXPECT_NEAR(size.x, c.vehicle_size.x, 0.01);
        EXPECT_NEAR(size.y, c.vehicle_size.y, 0.01);
        EXPECT_EQ(game.shops()._SpriteShowInShopVehicle->texture(), c.sprite);
        // The stickman preview is not fitted: its pixel size, shown at 0.68.
        game.shops().SetBuy(stickman(2), 150, 2, c.sprite, "Crash Dummy");
        engine::UiPicture& stick = *game.shops()._SpriteShowInShop;
        int w = 0, h = 0;
        // The expected size is read from the name in the way the test atlas does it:
        // "test_300x100" gives 300 and 100.
        std::sscanf(c.sprite, "test_%dx%d", &w, &h);
        EXPECT_EQ(stick.size(), (engine::Vec2{float(w), float(h)}));
        EXPECT_FLOAT_EQ(stick.transform().local_scale().x, 0.68f);
    }
    // The test atlas has no size for this name, so the preview must drop the last test picture
    // instead of keeping it under the new item's name.
    game.shops().SetBuy(vehicle(3), 220, 2, "card_vehicle_StillBeingDrawn", "Bicycle");
    EXPECT_EQ(game.shops()._SpriteShowInShopVehicle->texture(), "") << "a missing picture shows none";
}

TEST_F(ShopLists, OpeningAShopSelectsTheFirstItemStillLockedOrNothingWhenAllAreOwned) {
    game.run().ShowPnlVehicle();
    EXPECT_EQ(game.text(kVehicleBuy + "/Name"), "Skateboard");
    EXPECT_TRUE(game.shown(kVehicleBuy + "/BtnCoin"));
    // The same call closes an open shop, so the call further down is a fresh opening that selects
    // anew.
    game.run().ShowPnlVehicle();

    std::vector<int> every;
    for (int id = 0; id < game.saved()._AllVehicleCount; ++id) every.push_back(id);
    game.saved().VehicleUnLock = every;
    game.shops().SetBuy(vehicle(5), 0, 0, "", "Wheelchair");  // the panel showed something last
    const int vehicle_before = game.run()._idStringPose;
    game.run().ShowPnlVehicle();
    EXPECT_TRUE(game.shown("Canvas/VehicleShop")) << "nothing was selected, so nothing closed it";
    EXPECT_EQ(game.text(kVehicleBuy + "/Name"), "Wheelchair");
    // Choosing an owned vehicle would have changed this value, so an unchanged one confirms that
    // opening the shop picked nothing.
    EXPECT_EQ(game.run()._idStringPose, vehicle_before);
}

TEST_F(ShopLists, UnlockingByIdTwiceKeepsTheButtonOwnedAndSavesADuplicate) {
    for (int round = 0; round < 2; ++round) {
        game.shops().UnLockVehicleWithID(4);
        game.shops().UnLockPropWithID(6);
        game.shops().UnLockStickShopWithID(3);
        game.shops().UnLockMapWithID(5);
    }
    // An unlock appends its ID without looking for it first: {0} becomes {0, 4} and then {0, 4,
    // 4}. The length of a saved list is therefore not the number of items owned. Stickmen and maps
    // begin at 1, hence the different first entry below.
    EXPECT_EQ(game.saved().VehicleUnLock.get(), (std::vector<int>{0, 4, 4}));
    EXPECT_EQ(game.saved().PropUnLock.get(), (std::vector<int>{0, 6, 6}));
    EXPECT_EQ(game.saved().StickUnLock.get(), (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(game.saved().MapUnLock.get(), (std::vector<int>{1, 5, 5}));
    EXPECT_FALSE(vehicle(4)._Lock->active_self());
    EXPECT_FALSE(prop(6)._Lock->active_self());
    EXPECT_FALSE(stickman(3)._Lock->active_self());
    EXPECT_FALSE(card(5).Lock->active_self());
    EXPECT_EQ(vehicle(4)._ImgVehicle->color(), kOwnedTint);
    EXPECT_EQ(card(5)._ImgMap->color(), kOwnedMapTint);
    EXPECT_TRUE(vehicle(5)._Lock->active_self()) << "only that ID";
}

TEST_F(ShopLists, ABalanceOfExactlyThePriceBuysAndLeavesNothing) {
    // A balance equal to the price has to be accepted: 25 - 25 leaves 0 here, and 100 - 100 leaves
    // 0 for the map below. A check for strictly more coins than the price would refuse both.
    game.saved().Coin = 25;
    game.run().ShowPnlVehicle();  // selects the skateboard, 25 coins
    game.driver().tap(kVehicleBuy + "/BtnCoin");
    EXPECT_FLOAT_EQ(static_cast<float>(game.saved().Coin), 0.0f);
    EXPECT_EQ(game.saved().VehicleUnLock.get(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(vehicle(1)._Lock->active_self());
    EXPECT_EQ(game.run()._idStringPose, 1) << "a bought vehicle is ridden at once";
    EXPECT_FALSE(game.shown("Canvas/VehicleShop"));

    game.saved().Coin = 100;
    card(2).BuyUnLock();  // Hillside, 100 coins
    EXPECT_FLOAT_EQ(static_cast<float>(game.saved().Coin), 0.0f);
    EXPECT_EQ(game.saved().MapUnLock.get(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(card(2).Lock->active_self());
}

// A locked map's trial: after a granted video it is played once as a trial and stays locked;
// a video that gives no reward starts nothing.
TEST_F(ShopLists, ALockedMapsTrialPlaysItOnceAfterAVideoAndLeavesItLocked) {
    game.object("MenuCanvas/LevelSelect")->set_active(true);
    const Map* before = game.run().MapCurrent.get();
    game.rewards->grant_videos = false;
    card(2).PlayTest();
    game.run_for(0.3);
    EXPECT_EQ(game.run().MapCurrent.get(), before) << "no reward, no trial";
    EXPECT_FALSE(game.run()._isTestMap);
    EXPECT_TRUE(game.shown("MenuCanvas/LevelSelect"));

    game.rewards->grant_videos = true;
    card(2).PlayTest();
    game.run_for(0.3);
    EXPECT_TRUE(game.shown("Canvas/Hud"));
    EXPECT_FALSE(game.shown("MenuCanvas/LevelSelect"));
    ASSERT_TRUE(game.run().MapCurrent);
    EXPECT_EQ(game.run().MapCurrent->game_object().name(), "Hillside");
    EXPECT_TRUE(game.run()._isTestMap);
    // The save must still list only map 1, as a trial that wrote here would give the map away for
    // one video.
    EXPECT_EQ(game.saved().MapUnLock.get(), (std::vector<int>{1}));
    EXPECT_TRUE(card(2).Lock->active_self());
}

TEST_F(ShopLists, TooFewCoinsBuyNothingAndTheScreenSaysSo) {
    game.saved().Coin = 24;  // one short of the skateboard
    game.run().ShowPnlVehicle();
    engine::UiLabel& price = *game.shops()._TxtCoinBuyVehicle;
    // Taken before the tap, as the flash changes the colour and the end of the test checks that it
    // comes back.
    const engine::Color colour = price.color();
    game.driver().tap(kVehicleBuy + "/BtnCoin");
    EXPECT_FLOAT_EQ(static_cast<float>(game.saved().Coin), 24.0f);
    EXPECT_EQ(game.saved().VehicleUnLock.get(), (std::vector<int>{0}));
    EXPECT_TRUE(vehicle(1)._Lock->active_self());
    EXPECT_TRUE(game.shown("Canvas/VehicleShop"));
    EXPECT_TRUE(game.shown(kVehicleBuy + "/NotEnoughCoins"));
    EXPECT_EQ(game.text(kVehicleBuy + "/NotEnoughCoins"), "Not enough coins");
    EXPECT_NE(price.color(), colour) << "the price flashes";
    // The extra 0.1 s is six frames, enough that rounding to whole frames cannot stop the clock
    // just short of the message's end.
    game.run_for(NotEnoughCoins::kSeconds + 0.1);
    EXPECT_FALSE(game.shown(kVehicleBuy + "/NotEnoughCoins"));
    EXPECT_EQ(price.color(), colour);

    // The same refusal on the other screen, one coin below Hillside's price of 100. Level select
    // has a message label of its own, so its screen has to be active and its own path is read.
    game.object("MenuCanvas/LevelSelect")->set_active(true);
    game.saved().Coin = 99;
    card(2).BuyUnLock();
    EXPECT_FLOAT_EQ(static_cast<float>(game.saved().Coin), 99.0f);
    EXPECT_TRUE(card(2).Lock->active_self());
    EXPECT_EQ(game.text("MenuCanvas/LevelSelect/NotEnoughCoins"), "Not enough coins");
}

TEST_F(ShopLists, ALockedStickmanTappedShowsItsSilhouetteAndPriceAndIsNotChosen) {
    game.run().ShowStickShop();
    game.driver().tap("Canvas/StickShop/Panel/List/Grid");  // a miss: nothing changes
    stickman(3).SetClick();
    EXPECT_EQ(game.text(kStickBuy + "/Name"), "Ninja");
    EXPECT_EQ(game.text(kStickBuy + "/BtnCoin/Price"), "300");
    EXPECT_EQ(game.shops()._SpriteShowInShop->color(), kLockedTint);
    // Stickman 1 is the one a fresh save owns and uses. A click on a locked one may change the
    // panel but not this choice.
    EXPECT_FLOAT_EQ(static_cast<float>(game.saved().StickManCurrent), 1.0f);
    EXPECT_TRUE(game.shown("Canvas/StickShop"));
}

// Part of a world that plays two launches on one save.
struct VideoCase {
    int prop_id;  // SteamVent: three videos
    int videos_first_launch;
    int videos_after_restart;
};

// Holds no world of its own. Each `ShopWorld` installs the preferences when built and clears them
// when destroyed, so the two launches must follow each other and not overlap.
class PropByVideos : public ::testing::TestWithParam<VideoCase> {};

TEST_P(PropByVideos, TheVideosStillNeededSurviveARestart) {
    const VideoCase c = GetParam();
    // Lives outside the block below, so it is all that passes from the first launch to the second.
    engine::MemoryPreferenceStore save;
    {
        ShopWorld game(save);
        ASSERT_TRUE(game.started);
        BtnProp& steam = *game.shops()._AllBtnProps.at(static_cast<std::size_t>(c.prop_id));
        ASSERT_EQ(steam._CostWatchVideo, 3);
        // A video closed early must not count towards the three, so the cost is checked again
        // before any are granted.
        game.rewards->grant_videos = false;
        steam.BuyWatchAds();  // closed without its reward
        EXPECT_EQ(steam._CostWatchVideo, 3);
        game.rewards->grant_videos = true;
        for (int i = 0; i < c.videos_first_launch; ++i) steam.BuyWatchAds();
        // What is saved is the number still to watch, not the number watched: after two of three
        // videos it is 1, and after all three it is 0.
        EXPECT_EQ(game.saved().GetWatchVideoPropShop(c.prop_id), 3 - c.videos_first_launch);
        // All three videos were watched in the first launch, so the prop is owned already and a
        // restart has nothing left to show.
        if (c.videos_after_restart == 0) {
            EXPECT_EQ(game.saved().PropUnLock.get(), (std::vector<int>{0, c.prop_id}));
            EXPECT_FALSE(steam._Lock->active_self());
            return;
        }
        EXPECT_EQ(game.saved().PropUnLock.get(), (std::vector<int>{0}));
    }
    ShopWorld again(save);
    ASSERT_TRUE(again.started);
    BtnProp& steam = *again.shops()._AllBtnProps.at(static_cast<std::size_t>(c.prop_id));
    // The content table says 3, so reading 1 here shows that the button took its count from the
    // save when the list was built.
    EXPECT_EQ(steam._CostWatchVideo, c.videos_after_restart);
    for (int i = 0; i < c.videos_after_restart; ++i) steam.BuyWatchAds();
    EXPECT_EQ(again.saved().PropUnLock.get(), (std::vector<int>{0, c.prop_id}));
    EXPECT_FALSE(steam._Lock->active_self());
}

// The first case unlocks within one launch; the second watches two, restarts and needs 3 - 2 = 1
// more.
INSTANTIATE_TEST_SUITE_P(SteamVent, PropByVideos, ::testing::Values(VideoCase{5, 3, 0}, VideoCase{5, 2, 1}));

TEST_F(ShopLists, OneMapCardIsOpenAtATime) {
    game.object("MenuCanvas/LevelSelect")->set_active(true);
    auto open = [](BtnLevel& c) { return c.expanded(); };
    BtnLevel& first = card(1);
    BtnLevel& second = card(2);
    first.ClickShowMap();
    game.run_for(0.3);
    EXPECT_TRUE(open(first));
    EXPECT_EQ(game.shops()._BtnCurrentLevel.get(), &first);
    // The lists remember the open card in `_BtnCurrentLevel`. Opening another has to close the
    // remembered one and take its place, while a second click on the open card closes it and
    // leaves null.
    second.ClickShowMap();
    game.run_for(0.3);
    EXPECT_FALSE(open(first));
    EXPECT_TRUE(open(second));
    EXPECT_EQ(game.shops()._BtnCurrentLevel.get(), &second);
    second.ClickShowMap();
    game.run_for(0.3);
    EXPECT_FALSE(open(second));
    EXPECT_EQ(game.shops()._BtnCurrentLevel.get(), nullptr);
    // An owned map's play area plays it; a locked one's offers the trial.
    EXPECT_TRUE(first.play_button->active_self());
    EXPECT_FALSE(first.try_button->active_self());
    EXPECT_FALSE(second.play_button->active_self());
    EXPECT_TRUE(second.try_button->active_self());
}

TEST_F(ShopLists, TheButtonsOfAShopFadeInOneAfterAnother) {
    // Buttons start 0.1 s apart from 0.2 s on, so the twelfth, at position 11, starts at 0.2 + 11
    // x 0.1 = 1.3 s. The list must be that long for the later checks to mean anything.
    ASSERT_GE(game.shops()._AllBtnVehicleTwa.size(), 12u);
    game.run().ShowPnlVehicle();
    auto alpha = [&](std::size_t i) { return game.shops()._AllBtnVehicle[i]->get_component<engine::Widget>()->alpha(); };
    game.run_for(0.15);
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
    game.run_for(0.1);
    EXPECT_GT(alpha(0), 0.0f) << "the first starts after 0.2 s";
    // Fifteen frames, 0.25 s, have passed. 1.02 s rounds to 61 more, so the check falls at frame
    // 76, about 1.27 s, just before the start; the five frames after it reach 1.35 s.
    game.run_for(1.3 - 0.25 - 0.03);
    EXPECT_FLOAT_EQ(alpha(11), 0.0f) << "the twelfth waits 1.3 s";
    game.run_for(0.08);
    EXPECT_GT(alpha(11), 0.0f);
}

TEST_F(ShopLists, ASuggestionIsALockedMapAndNoneWhenEveryMapIsOwned) {
    std::vector<int> every;
    for (int id = 1; id <= game.saved()._AllMapCount; ++id) every.push_back(id);
    game.saved().MapUnLock = every;
    game.shops().SetSuggestMap();
    EXPECT_FALSE(game.shown("MenuCanvas/SuggestMap"));

    // With one map left locked the suggestion has a single possible answer, so repeated rounds
    // must agree however it is picked. The erase relies on 7 being in the list, so the catalogue
    // needs at least seven maps.
    every.erase(std::find(every.begin(), every.end(), 7));
    game.saved().MapUnLock = every;
    for (int round = 0; round < 3; ++round) {
        game.shops().SetSuggestMap();
        EXPECT_TRUE(game.shown("MenuCanvas/SuggestMap"));
        EXPECT_EQ(game.shops().suggested_map_id, 7);
        EXPECT_EQ(game.shops().ThisMapSuggest.path(), "Level/Factory");
        EXPECT_EQ(game.text("MenuCanvas/SuggestMap/Panel/Name"), "Factory");
    }
    // Set to something other than 0 so that the reset made by the Later button can be seen.
    game.run().countSuggestEndGame = 3;
    game.run_for(0.4);  // the panel has grown in
    game.driver().tap("MenuCanvas/SuggestMap/Panel/BtnLater");
    EXPECT_FALSE(game.shown("MenuCanvas/SuggestMap"));
    EXPECT_EQ(game.run().countSuggestEndGame, 0);
}

TEST_F(ShopLists, NamesFollowTheLanguageTheNextTimeTheyShow) {
    game.saved().Language = std::string("Russian");
    // Drops the table loaded so far, so that the next name asked for is read in the saved
    // language. The list was built with English names, and opening the shop writes them again.
    GameLanguage::unload();
    game.run().ShowPnlVehicle();
    EXPECT_EQ(game.text("Canvas/VehicleShop/Panel/List/Grid/Vehicle0/Name"), "Пешком");
    EXPECT_EQ(game.text(kVehicleBuy + "/Name"), "Скейтборд");
    EXPECT_EQ(game.text(kVehicleBuy + "/BtnVideo/Times"), "2 раза");
}

}  // namespace
}  // namespace game
