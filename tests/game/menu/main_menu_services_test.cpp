/*
 * Checks the main menu's dealings with things around it: ads, click sound, button messages, screen
 * animations, the rate panel and loading from a template. Most tests build a MenuWorld, call one
 * operation and look at panels, flags and the clock, often without a tick between, because much of
 * this must happen inside the call. The ad tests run with no facade, with a facade that has no
 * ads, and with a fake network whose events the test raises by hand in order. TweenedObject serves
 * the animation tests: it starts in a disturbed state, so that only a true restart satisfies
 * restarted().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ui/ui_messages.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/services/max_controller.hpp"
#include "game/services/service_settings.hpp"
#include "tests/game/menu/menu_world.hpp"
#include "tests/game/services/fake_ad_network.hpp"

namespace game {
namespace {

using testing::MenuWorld;

// Either way the desktop has no ads: through its facade, or with no facade at all.
class NoAds : public ::testing::TestWithParam<bool> {
protected:
    // The last argument decides whether the world has the ad facade, so every NoAds test runs once
    // with it and once without.
    MenuWorld menu{1000, 5, GetParam()};
};

TEST_P(NoAds, AnInterstitialThatCannotShowClosesAtOnce) {
    menu.tick(2);
    menu.world.time().set_time_scale(0);  // asked for from the pause panel
    int closed = 0;
    // Starts out true, so the check below passes only if the callback ran and read a lowered flag.
    bool raised_when_closed = true;
    menu.menu().InterAds(true, [&] {
        ++closed;
        raised_when_closed = menu.menu().IsAdShow;
    });
    // No tick has passed since the call, so the callback ran inside it, exactly once. A caller
    // must be ready for that.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(raised_when_closed) << "the flag is down before the caller goes on";
    EXPECT_FALSE(menu.menu().IsAdShow);
    // Closing an interstitial also leaves the pause: the panel goes and the clock returns to full
    // speed, though the test had stopped it.
    EXPECT_FALSE(menu.pnl_pause->active_self());
    EXPECT_FLOAT_EQ(menu.world.time().time_scale(), 1.0f);
    menu.menu().InterAds(false, nullptr);  // no callback is fine
    EXPECT_FALSE(menu.menu().IsAdShow);
}

// Differs from the interstitial in two ways: neither callback runs, and the pause stays as it was.
// The player gets a notice instead.
TEST_P(NoAds, ARewardedVideoThatCannotShowNeverRewardsAndSaysSo) {
    menu.tick(2);
    menu.world.time().set_time_scale(0);
    int rewarded = 0, closed = 0;
    menu.menu().RewardAds([&] { ++rewarded; }, [&] { ++closed; });
    EXPECT_FALSE(menu.menu().IsAdShow) << "nothing is left waiting for a video";
    EXPECT_TRUE(menu.txt_no_ad->active_self());
    EXPECT_EQ(menu.txt_no_ad->get_component<engine::UiLabel>()->text(), "No video to watch right now");
    EXPECT_TRUE(menu.pnl_pause->active_self()) << "the pause panel stays: no video played";
    EXPECT_FLOAT_EQ(menu.world.time().time_scale(), 0.0f);

    // Brackets the notice's life of about a second and a half: still up after 1.4 seconds, gone
    // after 1.6, with the game clock stopped throughout.
    menu.run_for(1.4);
    EXPECT_TRUE(menu.txt_no_ad->active_self()) << "the notice runs on real time";
    menu.run_for(0.2);
    EXPECT_FALSE(menu.txt_no_ad->active_self());
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 0);
}

TEST_P(NoAds, AskingAgainKeepsTheNoticeUpItsFullTime) {
    menu.tick(2);
    menu.menu().RewardAds(nullptr, nullptr);
    menu.run_for(1.0);
    // The second request must start the time afresh. The first notice alone would end about 1.5
    // seconds in, yet the label is still up at 2.0 and goes only before 2.6. Without the restart,
    // the first timer would hide the second notice early.
    menu.menu().RewardAds(nullptr, nullptr);
    menu.run_for(1.0);
    EXPECT_TRUE(menu.txt_no_ad->active_self());
    menu.run_for(0.6);
    EXPECT_FALSE(menu.txt_no_ad->active_self());
}

INSTANTIATE_TEST_SUITE_P(Facade, NoAds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "DesktopBridge" : "NoBridge"; });

// A video that came on screen and was closed before its reward pays nothing and needs no word
// (its card said so); one that failed to show tells the player there was none to watch.
TEST(MainMenuAds, AVideoClosedBeforeItsRewardSaysNothingOneThatNeverShowedSaysSo) {
    // Declared before the world, so it is destroyed after it; the networks record below holds a
    // plain pointer to it.
    testing::FakeAdNetwork mediation;
    AdNetworks networks{&mediation, nullptr};
    ServiceSettings settings;
    settings.rewarded_unit = "921e185fff11f2e7";
    MenuWorld menu(1000, 5, true);
    // The networks and settings are installed before the controller is added, and initialization
    // is reported only after that, so the controller has what it needs when it starts.
    menu.world.install_instance(networks);
    menu.world.install_instance(settings);
    menu.world.create("MaxController").add_component<MaxController>();
    mediation.finish_initializing();
    menu.tick(2);

    int rewarded = 0;
    mediation.loaded(AdFormat::Rewarded);
    menu.menu().RewardAds([&] { ++rewarded; }, nullptr);
    // Unlike in the tests without ads, the flag stays up after the call, because a loaded video is
    // now on its way.
    EXPECT_TRUE(menu.menu().IsAdShow);
    mediation.displayed(AdFormat::Rewarded);
    // Displayed, then closed, with no reward event between them: the player left early. The flag
    // must come down all the same, or the menu would go on believing an ad is showing.
    mediation.closed(AdFormat::Rewarded);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(menu.menu().IsAdShow);
    EXPECT_FALSE(menu.txt_no_ad->active_self()) << "the player closed it: no \"no video\" notice";

    // Another video is reported as loaded before the second request, so this one fails at display
    // and not for want of a video.
    mediation.loaded(AdFormat::Rewarded);
    menu.menu().RewardAds([&] { ++rewarded; }, nullptr);
    mediation.display_fails(AdFormat::Rewarded);
    EXPECT_EQ(rewarded, 0);
    EXPECT_FALSE(menu.menu().IsAdShow);
    // The same label was still hidden after the first video, so this request alone raised the
    // notice.
    EXPECT_TRUE(menu.txt_no_ad->active_self()) << "a video that never came on screen";
}

TEST(MainMenuAds, StartUpLoadsTheFirstNativePanel) {
    MenuWorld menu(1000, 5, true);
    // The load is recorded during construction, with no tick, and there is exactly one.
    EXPECT_EQ(menu.native_loads, (std::vector<int>{0}));
}

TEST(MainMenuAds, ANoticeWithoutItsTextShowsTheKey) {
    MenuWorld menu;
    GameLanguage::languageFolder = "Missing/";
    menu.menu().RewardAds(nullptr, nullptr);
    // The folder is static and shared with other tests in the process, so it is put back right
    // after the call, ahead of the check. The notice's text is already set by then.
    GameLanguage::languageFolder = "Language/";
    EXPECT_EQ(menu.txt_no_ad->get_component<engine::UiLabel>()->text(), "NoAd");
}

std::shared_ptr<const engine::AudioClip> click_clip() {
    // 2205 mono samples at 22050 per second make a tenth of a second of sound.
    return std::make_shared<engine::AudioClip>("click", 22050, 1, std::vector<std::int16_t>(2205, 1000));
}

TEST(MainMenuClick, SoundsOnlyWhenSoundIsOn) {
    MenuWorld menu;
    menu.world.add_system<engine::AudioSystem>(menu.world, engine::AudioSettings{engine::AudioOutput::Silent});
    engine::AudioSource& click = menu.world.create("Click").add_component<engine::AudioSource>();
    click.set_clip(click_clip());
    menu.menu()._AudioClick = &click;
    menu.tick();

    // The silent settings come first on purpose: no tick runs between the clicks, so a click that
    // wrongly started here would be caught at once, before the one that should sound.
    menu.func->Sound = -1.0f;
    menu.menu().ClickButton();
    EXPECT_FALSE(click.is_playing());
    menu.func->Sound = 0.5f;  // neither on nor off: only exactly 1 is on
    menu.menu().ClickButton();
    EXPECT_FALSE(click.is_playing());
    menu.func->Sound = 1.0f;
    menu.menu().ClickButton();
    EXPECT_TRUE(click.is_playing());
}

TEST(MainMenuClick, ButtonsReachTheOperationsByName) {
    MenuWorld menu;
    // Buttons find these operations by string, so renaming a method without keeping its registered
    // name would break them with no compile error.
    for (const char* operation : {"ClickButton", "PlayTweenEndGame", "ShowPnlRate", "HidePnlRate"})
        EXPECT_TRUE(engine::UiMessages::global().knows(menu.menu(), operation)) << operation;
    EXPECT_TRUE(engine::UiMessages::global().send(menu.menu(), "ShowPnlRate"));
    EXPECT_TRUE(menu.pnl_rate->active_self());
    EXPECT_TRUE(engine::UiMessages::global().send(menu.menu(), "HidePnlRate"));
    EXPECT_FALSE(menu.pnl_rate->active_self());
}

// An object with a slide, a pop and a fade, each left somewhere along its way.
struct TweenedObject {
    // Borrowed pointers: the world makes the object and its components, so this helper must not be
    // used after that world is gone.
    engine::GameObject* object;
    engine::TweenPosition* slide;
    engine::TweenScale* pop;
    engine::TweenAlpha* fade;

    TweenedObject(engine::World& world, const char* name) {
        object = &world.create(name);
        slide = &object->add_component<engine::TweenPosition>();
        slide->set_values({-300, 0, 0}, {0, 0, 0});
        pop = &object->add_component<engine::TweenScale>();
        pop->set_values({0.2f, 0.2f, 1}, {1, 1, 1});
        fade = &object->add_component<engine::TweenAlpha>();
        fade->set_values(0, 1);
        object->add_component<engine::UiLabel>();
        for (engine::Tween* tween : std::initializer_list<engine::Tween*>{slide, pop, fade}) {
            // The half second and the 0.3 delay put the end of a restarted tween 0.8 seconds after
            // its start; the timings in the group test rest on this.
            tween->set_duration(0.5);
            tween->set_start_delay(0.3);
        }
        slide->play_reverse();  // last shown backwards, out of the screen
        slide->sample(0.5f);
        pop->sample(1.0f);
        // Each tween is off in its own way: the slide runs backwards, the pop is switched off and
        // the fade stands at 0.7. A restart that mends just one of these is not enough.
        pop->set_enabled(false);
        fade->sample(0.7f);
        // Set after the sampling, which writes to the transform itself. These values match neither
        // end of a tween, so they reveal a restart that resets the tweens but leaves the object
        // where it was.
        object->transform().set_local_position({55, 66, 0});
        object->transform().set_local_scale({3, 3, 3});
    }

    // True when all three tweens are on, forward and at factor 0, and the transform already shows
    // the slide's and pop's first values. A restart must therefore apply those values at once and
    // not leave them for the first frame after the delay, or the object would flash in its old
    // place.
    bool restarted() const {
        for (engine::Tween* tween : std::initializer_list<engine::Tween*>{slide, pop, fade})
            if (!tween->enabled() || !tween->playing_forward() || tween->tween_factor() != 0) return false;
        return object->transform().local_position() == engine::Vec3{-300, 0, 0} &&
               object->transform().local_scale() == engine::Vec3{0.2f, 0.2f, 1};
    }
};

TEST(MainMenuTweens, AGroupStartsOverFromItsFromValues) {
    MenuWorld menu;
    TweenedObject first(menu.world, "First"), second(menu.world, "Second");
    // The empty entry in the middle must be skipped without ending the loop, so the object after
    // it restarts too.
    menu.menu().PlayTween({first.object, nullptr, second.object});
    EXPECT_TRUE(first.restarted());
    EXPECT_TRUE(second.restarted());
    menu.run_for(0.2);
    EXPECT_EQ(first.object->transform().local_position(), (engine::Vec3{-300, 0, 0})) << "the start delay holds";
    // Now 1.2 seconds in all, past the 0.8 that delay and duration take together.
    menu.run_for(1.0);
    EXPECT_EQ(first.object->transform().local_position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(first.object->transform().local_scale(), (engine::Vec3{1, 1, 1}));
}

TEST(MainMenuTweens, EachScreenRestartsOnlyItsOwnGroup) {
    struct Case {
        int shop;  // 0: the end of a game
        int restarted;  // index of the group, -1 none
    };
    // PlayTweenShop answers to 1, 2 and 3. For 0, 4 and -1 it restarts nothing, not even the
    // end-of-game group, which has its own operation, tested below.
    for (Case c : {Case{0, -1}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, -1}, Case{-1, -1}}) {
        // A new menu and new groups for each case, since a group restarted by one case would still
        // look restarted in the next.
        MenuWorld menu;
        std::vector<std::unique_ptr<TweenedObject>> groups;
        for (const char* name : {"EndGame", "VehicleShop", "StickShop", "PropShop"})
            groups.push_back(std::make_unique<TweenedObject>(menu.world, name));
        MainMenuCTL& ctl = menu.menu();
        ctl._AllTweenEndGamePlay = {groups[0]->object};
        ctl._AllTweenVehicleShop = {groups[1]->object};
        ctl._AllTweenStickShop = {groups[2]->object};
        ctl._AllTweenPropShop = {groups[3]->object};
        ctl.PlayTweenShop(c.shop);
        // Looks at all four groups, so a wrong extra restart fails as well: for shop 2, group 2
        // must have restarted and groups 0, 1 and 3 must not.
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(groups[g]->restarted(), g == c.restarted) << "shop " << c.shop << ", group " << g;
    }
    MenuWorld menu;
    TweenedObject end(menu.world, "EndGame");
    menu.menu()._AllTweenEndGamePlay = {end.object};
    menu.menu().PlayTweenEndGame();
    EXPECT_TRUE(end.restarted());
}

TEST(MainMenuRate, ThePanelOpensWithItsAnimationAndTheLikeUsLine) {
    MenuWorld menu;  // no facade: no rate reward either
    TweenedObject stars(menu.world, "Stars");
    menu.menu()._AnimRate = {stars.object};
    // Both lines start opposite to the expected result, so the panel has to switch each of them
    // itself.
    menu.txt_rate->set_active(true);
    menu.txt_likeus->set_active(false);
    menu.menu().ActivePnlRate(true);
    EXPECT_TRUE(menu.pnl_rate->active_self());
    EXPECT_TRUE(stars.restarted());
    EXPECT_FALSE(menu.txt_rate->active_self()) << "no rate reward is offered without ads";
    EXPECT_TRUE(menu.txt_likeus->active_self());
    menu.menu().ActivePnlRate(false);
    EXPECT_FALSE(menu.pnl_rate->active_self());
}

TEST(MainMenuRate, TheRateLineFollowsTheFacadesRewardOffer) {
    MenuWorld menu(1000, 5, true);
    // On, off and on again with one menu: the offer must be read at each opening, and each line
    // must be switched both ways.
    for (bool reward : {true, false, true}) {
        menu.bridge->set_IsRewardRateGame(reward);
        menu.menu().ActivePnlRate(true);
        EXPECT_EQ(menu.txt_rate->active_self(), reward);
        EXPECT_EQ(menu.txt_likeus->active_self(), !reward);
        menu.menu().ActivePnlRate(false);
    }
}

TEST(MainMenuTemplate, EveryFieldReadsFromATemplate) {
    MenuWorld world(2024);
    engine::GameObject* loaded = world.assets->templates().instantiate("Menu/MainMenu", world.world);
    ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(world.assets->templates().last_errors());
    MainMenuCTL& menu = *loaded->get_component<MainMenuCTL>();
    // MenuWorld has already made a menu of its own; the one loaded later takes over as the
    // instance.
    EXPECT_EQ(MainMenuCTL::_instance, &menu);
    // Looks paths up under the loaded root. The checks below compare addresses, so a field bound
    // to another object with the same name would fail.
    auto at = [&](const char* path) { return loaded->find(path); };

    EXPECT_EQ(&menu._AudioClick->game_object(), at("Click"));
    ASSERT_EQ(menu._LabelListCoin.size(), 2u);
    EXPECT_EQ(&menu._LabelListCoin[1]->game_object(), at("PnlShop/CoinShop"));
    EXPECT_EQ(menu._PnlCoin.get(), at("PnlCoin"));
    EXPECT_EQ(&menu._TxtNumCoin->game_object(), at("PnlCoin/TxtNumCoin"));
    // The template coin is held as a path to create coins from, not as an object in the scene, so
    // its path is compared.
    EXPECT_EQ(menu._EffectCoinPrefabs.path(), "Effects/MenuCoin");
    EXPECT_EQ(menu._ParentSinhCoinEffect.get(), at("PnlCoin/Coins"));
    ASSERT_EQ(menu._ListEffectCoin.size(), 1u);
    EXPECT_EQ(&menu._ListEffectCoin[0]->game_object(), at("PnlCoin/Coins/Coin"));
    EXPECT_EQ(menu._tranSpriteCoin.get(), at("PnlCoin/SpriteCoin"));
    EXPECT_EQ(menu._PnlPause.get(), at("PnlPause"));
    EXPECT_EQ(menu._Pnlrate.get(), at("PnlRate"));
    EXPECT_EQ(menu._AllTweenEndGamePlay.size(), 1u);
    EXPECT_EQ(menu._AllTweenVehicleShop.size(), 1u);
    EXPECT_EQ(menu._AllTweenStickShop.size(), 1u);
    EXPECT_EQ(menu._AllTweenPropShop.size(), 2u);
    EXPECT_EQ(menu._AnimRate.size(), 1u);
    EXPECT_EQ(menu._TxtRate.get(), at("PnlRate/TxtRate"));
    EXPECT_EQ(menu._TxtLikeus.get(), at("PnlRate/TxtLikeus"));
    EXPECT_EQ(menu.no_ad_label.get(), at("TxtNoAd"));

    // The labels get their text only once the loaded menu has run; 2024 is the total given to the
    // world at the top.
    world.tick(2);
    EXPECT_EQ(menu._LabelListCoin[0]->text(), "2024") << "woken, the menu shows the saved coins";
    EXPECT_EQ(menu._LabelListCoin[1]->text(), "2024");
}

}  // namespace
}  // namespace game
