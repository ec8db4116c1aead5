// The house-ad network's banner strip and what its ads promote: the banner loads once created
// and shows only while asked for, stays clear of what the screens show at the top, and every
// promoted item of the catalogue has its shop picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/asset_name.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/widget.hpp"
#include "game/services/house_ads/house_ad_items.hpp"
#include "game/services/house_ads/house_banner.hpp"
#include "game/state/catalogue.hpp"
#include "tests/game/services/house_ads/house_ad_world.hpp"

#include <typeindex>

namespace game {
namespace {

using testing::HouseAdWorld;
using Events = std::vector<std::string>;

const std::string kBanner = "banner-unit";

TEST(HouseBanners, ABannerLoadsOnceCreatedAndShowsOnlyWhileAskedFor) {
    HouseAdWorld w;
    w.network.create_banner(kBanner);
    w.network.show_banner(kBanner);  // asked before it has loaded: it comes when it has
    w.frame();
    EXPECT_FALSE(w.network.banner_shown());
    w.run_for(0.5 + HouseAdWorld::kFrame);
    EXPECT_EQ(w.listener.take(), (Events{"loaded BANNER banner-unit", "revenue BANNER banner-unit"}));
    EXPECT_TRUE(w.network.banner_shown());
    EXPECT_TRUE(w.network.is_ready(AdFormat::Banner, kBanner));
    EXPECT_NE(w.network.banner()->line->text(), "");

    w.network.hide_banner(kBanner);
    EXPECT_FALSE(w.network.banner_shown());
    w.network.show_banner(kBanner);
    EXPECT_TRUE(w.network.banner_shown());
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"revenue BANNER banner-unit"}) << "each showing is an impression";
}

TEST(HouseBanners, NoBannerFillsWhileBannersAreOff) {
    HouseAdWorld w;
    w.settings.house_ads.banner = false;
    w.network.create_banner(kBanner);
    w.network.show_banner(kBanner);
    w.run_for(1);
    EXPECT_EQ(w.listener.take(), Events{"load_failed BANNER banner-unit NoFill"});
    EXPECT_FALSE(w.network.banner_shown());
}

TEST(HouseBanners, AClickOnTheStripIsTheBannersClick) {
    HouseAdWorld w;
    w.network.create_banner(kBanner);
    w.network.show_banner(kBanner);
    w.run_for(1);
    w.listener.take();
    w.ui.tap("HouseBanner/Strip");
    w.frame();
    EXPECT_EQ(w.listener.take(), Events{"clicked BANNER banner-unit"});
}

// What the player reads or taps near the top of the canvas, on every screen and panel the banner
// can be drawn over: the run screen's corners and pause button, the mission card that pops up at
// the start of a run, the prop-placement hint, the end panel and its mission card, the shops, the
// menus' titles, logo and corners, every menu panel and the save notice.
constexpr const char* kClearOfTheStrip[] = {
    "Canvas/Hud/ScorePanel",
    "Canvas/Hud/CoinPanel",
    "Canvas/Hud/BtnPause",
    "Canvas/Hud/MissionStart",
    "Canvas/Hud/PropPlacement/Hint",
    "Canvas/EndGame/Panel",
    "Canvas/EndGame/Mission",
    "Canvas/VehicleShop/Panel",
    "Canvas/StickShop/Panel",
    "Canvas/PropShop/Panel",
    "MenuCanvas/MainMenu/Logo",
    "MenuCanvas/MainMenu/CoinPanel",
    "MenuCanvas/LevelSelect/Title",
    "MenuCanvas/LevelSelect/BtnBack",
    "MenuCanvas/LevelSelect/CoinPanel",
    "MenuCanvas/SuggestMap/Panel",
    "MenuCanvas/DailyGift/Panel",
    "MenuCanvas/Pause/Panel",
    "MenuCanvas/Settings/Panel",
    "MenuCanvas/Rate/Panel",
    "MenuCanvas/QuitConfirm/Panel",
    "Overlay/SaveNotice/Panel",
};

// Shows an object and everything above it, at its full size (the pop-in tweens grow them to it).
void show_full_size(engine::GameObject& object) {
    object.transform().set_local_scale({1, 1, 1});
    for (engine::GameObject* o = &object; o != nullptr; o = o->parent()) o->set_active(true);
}

TEST(HouseBanners, TheStripIsSlimAndClearOfWhatTheScreensShowAtTheTop) {
    HouseAdWorld w;
    engine::TemplateLibrary& templates = engine::Assets::of(w.world).templates();
    for (const char* screen : {"UI/RunScreen", "UI/MenuScreens", "UI/Overlay"})
        ASSERT_NE(templates.instantiate(screen, w.world), nullptr) << screen;
    w.network.create_banner(kBanner);
    w.network.show_banner(kBanner);
    w.run_for(1);
    ASSERT_TRUE(w.network.banner_shown());
    for (const char* path : kClearOfTheStrip) {
        engine::GameObject* object = w.world.find(path);
        ASSERT_NE(object, nullptr) << path;
        show_full_size(*object);
    }
    for (engine::UiCanvas* canvas : engine::UiCanvas::canvases_in_draw_order(w.world)) canvas->update_layout();

    const engine::Rect strip = w.world.find("HouseBanner/Strip")->get_component<engine::Widget>()->layout().canvas_rect;
    EXPECT_LE(strip.height(), 60);
    EXPECT_GE(strip.max.y, 360 - 8) << "at the top of the 720 px canvas";
    for (const char* path : kClearOfTheStrip) {
        const engine::Rect shown = w.world.find(path)->get_component<engine::Widget>()->layout().canvas_rect;
        ASSERT_GT(shown.width(), 0) << path << " is laid out";
        const bool apart = shown.max.x <= strip.min.x || shown.min.x >= strip.max.x || shown.max.y <= strip.min.y ||
                           shown.min.y >= strip.max.y;
        EXPECT_TRUE(apart) << path << " is under the banner";
    }
}

// --- What the ads promote ---------------------------------------------------------------------

TEST(HouseAdItems, EveryMapStickmanAndVehicleHasItsShopPicture) {
    HouseAdWorld w;
    engine::Assets& assets = engine::Assets::of(w.world);
    ContentCatalogue catalogue;
    catalogue.load_tables(assets.resources());
    const std::vector<HouseAdItem> items = house_ad_items(catalogue);
    EXPECT_EQ(items.size(), static_cast<std::size_t>(catalogue._AllMapCount + catalogue._AllStickShopCount +
                                                     catalogue._AllVehicleCount - 1))
        << "every item but riding on foot";
    const auto* sprite_check = assets.templates().registry().name_check(std::type_index(typeid(engine::SpriteKind)));
    ASSERT_NE(sprite_check, nullptr) << "the atlas index is baked with the build";
    for (const HouseAdItem& item : items) EXPECT_FALSE((*sprite_check)(item.sprite).has_value()) << item.sprite;
}

TEST(HouseAdItems, ShopPicturesAreNamedAfterTheKindAndTheNameWithoutSpaces) {
    EXPECT_EQ(shop_picture_of(HouseAdKind::Vehicle, "Go Kart"), "card_vehicle_GoKart");
    EXPECT_EQ(shop_picture_of(HouseAdKind::Stickman, "Crash Dummy"), "card_stick_CrashDummy");
    EXPECT_EQ(shop_picture_of(HouseAdKind::Map, "Volcano"), "card_map_Volcano");
}

TEST(HouseAdItems, WhatThePlayerOwnsIsPromotedOnlyWhenTheyOwnEverything) {
    const std::vector<HouseAdItem> items = {{HouseAdKind::Map, 1, "Backyard", "card_map_Backyard"},
                                            {HouseAdKind::Map, 2, "Hillside", "card_map_Hillside"},
                                            {HouseAdKind::Vehicle, 3, "Bicycle", "card_vehicle_Bicycle"}};
    engine::Random random(3);
    for (int i = 0; i < 20; ++i) {
        const HouseAdItem* picked = pick_house_ad_item(items, random, [](const HouseAdItem& item) { return item.id != 2; });
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->name, "Hillside");
    }
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i)
        seen.push_back(pick_house_ad_item(items, random, [](const HouseAdItem&) { return true; })->name);
    for (const char* name : {"Backyard", "Hillside", "Bicycle"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;
    EXPECT_EQ(pick_house_ad_item({}, random, nullptr), nullptr);
}

}  // namespace
}  // namespace game
