// The desktop's ad facade: requests that finish at once without a reward, native-panel hooks,
// one facade per session, and its saved settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/services/bridge_controller.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// Exercises the facade without any ad controller: ad requests run their closed callback at once,
// and native-panel calls go to whatever hooks are assigned. Requests enter through the facade's
// methods or through the bridge helpers, which look the facade up by world and also work when
// there is none. The calls list records callbacks in the order they ran, so one comparison checks
// both which ran and when. Lifetime tests tick the world after a destroy, because objects go at
// the tick and not at the call.
struct Facade : ::testing::Test {
    engine::MemoryPreferenceStore store;
    engine::World world;
    std::vector<std::string> calls;

    Facade() { engine::install_preferences(&store); }
    ~Facade() override { engine::install_preferences(nullptr); }

    BridgeController& create_facade(const std::string& name = "BridgeController") {
        return world.create(name).add_component<BridgeController>();
    }
    std::function<void()> record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

// Both ways in: through the facade, and through the helpers with no facade at all.
struct AdRequest : Facade, ::testing::WithParamInterface<bool> {
    // The assertion also guards the run without a facade: an instance left over from an earlier
    // test would fail here rather than quietly serve the requests.
    void SetUp() override {
        if (GetParam()) create_facade();
        ASSERT_EQ(BridgeController::instance != nullptr, GetParam());
    }
};

TEST_P(AdRequest, ARewardedVideoClosesAtOnceAndNeverRewards) {
    bridge::show_rewarded(world, record("rewarded"), record("closed"));
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    // A null closed callback is skipped. The list still holds the single entry from the first
    // call, so the reward did not run this time either.
    bridge::show_rewarded(world, record("rewarded"), nullptr);  // nobody to tell
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_P(AdRequest, AnInterstitialClosesAtOnce) {
    bridge::show_interstitial(world, record("closed"));
    // Adds nothing to the list, which is why one "closed" is expected after two requests.
    bridge::show_interstitial(world, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_P(AdRequest, NativePanelsWithoutHooksDoNothing) {
    bridge::load_native(world, 2);
    bridge::show_native(world);
    bridge::hide_native(world);
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFacade, AdRequest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Facade" : "NoFacade"; });

TEST_F(Facade, SaysWhyNoVideoShows) {
    tw_test_support::LogCapture log;
    create_facade().ShowRewardedAd(record("rewarded"), record("closed"));
    EXPECT_EQ(log.count("no rewarded video available"), 1) << log.text();
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(Facade, RunsTheNativePanelHooksAssigned) {
    BridgeController& facade = create_facade();
    facade.ACTION_LOAD_NATIVE = [this](int id) { calls.push_back("load " + std::to_string(id)); };
    facade.ACTION_SHOW_NATIVE = record("show");
    facade.ACTION_HIDE_NATIVE = record("hide");
    // Alternates between the facade's methods and the bridge helpers, so both are seen to reach
    // the same hooks. The panel number is passed on as given, 0 included.
    facade.LoadNative(3);
    bridge::show_native(world);
    facade.HideNative();
    bridge::load_native(world, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"load 3", "show", "hide", "load 0"}));
}

TEST_F(Facade, OneLivesForTheSessionAndALaterCopyGoes) {
    BridgeController& first = create_facade("First");
    EXPECT_EQ(BridgeController::instance, &first);
    EXPECT_TRUE(first.game_object().kept_across_loads());
    EXPECT_FALSE(first.maxAds);

    // Held by Ref because the copy is destroyed by the tick below. Until then it is merely marked,
    // so its object can still be asked about.
    engine::Ref<engine::GameObject> second = create_facade("Second").game_object();
    EXPECT_TRUE(second->destroy_pending());
    EXPECT_FALSE(second->kept_across_loads());
    world.tick(1.0 / 60);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(BridgeController::instance, &first);  // the copy's end leaves the facade in place

    // Clearing the scene spares the facade, as it is kept across loads. It takes an explicit
    // destroy and a tick to empty the class-wide pointer, after which a new facade can take the
    // place.
    world.clear_scene();
    ASSERT_EQ(BridgeController::instance, &first);
    world.destroy(first.game_object());
    world.tick(1.0 / 60);
    EXPECT_EQ(BridgeController::instance, nullptr);
    EXPECT_EQ(&create_facade("Next"), BridgeController::instance);
}

TEST_F(Facade, EachWorldHasItsOwnAndTheClassWideOneIsTheNewestWorlds) {
    BridgeController& first = create_facade("First");
    {
        // Lives in an inner scope so that this world, and its facade with it, is gone before the
        // last check.
        engine::World other;
        BridgeController& theirs = other.create("Theirs").add_component<BridgeController>();
        EXPECT_FALSE(theirs.game_object().destroy_pending()) << "not a copy: a facade of another world";
        EXPECT_EQ(other.instance<BridgeController>(), &theirs);
        EXPECT_EQ(world.instance<BridgeController>(), &first);
        EXPECT_EQ(BridgeController::instance, &theirs);
        // The hook is set on the other world's facade alone. That one is the class-wide instance
        // at this point, so a helper that used it instead of looking in its own world would record
        // "theirs".
        theirs.ACTION_SHOW_NATIVE = record("theirs");
        bridge::show_native(world);
        EXPECT_TRUE(calls.empty()) << "a request of this world went to the other world's facade";
    }
    EXPECT_EQ(BridgeController::instance, &first) << "the other world is gone; this one is current again";
}

TEST_F(Facade, SavedSettingsStartAtTheirDefaultsAndRoundTrip) {
    BridgeController& facade = create_facade();
    // Nothing has been saved yet, so these are the built-in defaults: off, off and 45 seconds.
    EXPECT_FALSE(facade.CanShowAdsAOA());
    EXPECT_FALSE(facade.IsRewardRateGame());
    EXPECT_FLOAT_EQ(facade.TimeIntersitialIdle(), 45);
    // The cached copy has to agree with the saved interval, both when the facade starts and after
    // each set.
    EXPECT_FLOAT_EQ(facade.cacheTimeIntersitialIdle, 45);

    facade.set_CanShowAdsAOA(true);
    facade.set_IsRewardRateGame(true);
    facade.set_TimeIntersitialIdle(30.5f);
    // The fallback of -1 is a value the setters do not write, so a key that was never saved fails
    // here instead of passing for 0.
    EXPECT_EQ(store.get_int("CanShowAdsAOA", -1), 1);
    EXPECT_EQ(store.get_int("IsRewardRateGame", -1), 1);
    EXPECT_FLOAT_EQ(store.get_float("TimeIntersitialIdle", -1), 30.5f);
    EXPECT_TRUE(facade.CanShowAdsAOA());
    EXPECT_TRUE(facade.IsRewardRateGame());
    EXPECT_FLOAT_EQ(facade.TimeIntersitialIdle(), 30.5f);
    EXPECT_FLOAT_EQ(facade.cacheTimeIntersitialIdle, 30.5f);

    facade.set_CanShowAdsAOA(false);
    facade.set_IsRewardRateGame(false);
    EXPECT_EQ(store.get_int("CanShowAdsAOA", -1), 0);
    EXPECT_EQ(store.get_int("IsRewardRateGame", -1), 0);
    EXPECT_FALSE(facade.CanShowAdsAOA());
    EXPECT_FALSE(facade.IsRewardRateGame());
}

TEST_F(Facade, StartsFromTheSavedIdleInterval) {
    // Saved before the facade exists, because the cached interval is filled from the store as the
    // facade starts.
    store.set_float("TimeIntersitialIdle", 90);
    store.set_int("CanShowAdsAOA", 7);  // damaged outside the game: only 1 is yes
    BridgeController& facade = create_facade();
    EXPECT_FLOAT_EQ(facade.cacheTimeIntersitialIdle, 90);
    EXPECT_FALSE(facade.CanShowAdsAOA());
}

}  // namespace
}  // namespace game
