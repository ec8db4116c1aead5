// house_ads_shot OUT_DIR [SEED]: the game as the app builds it, headless, with the house-ad
// network added, and pictures of its ads in English, Spanish and Russian: an interstitial while
// it counts down and once it can be closed, a rewarded ad counting down to its reward and once
// the reward is earned, an app-open ad, and the banner over the main menu and over a run. Each
// card shows an item of a kind of its own (a map, a vehicle, a stickman), for looking at the
// three shapes of shop picture while laying the card out.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "app/quick_run.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/i18n/game_language.hpp"
#include "game/i18n/retext_scene.hpp"
#include "game/services/house_ads/house_ad_card.hpp"
#include "game/services/house_ads/house_ad_items.hpp"
#include "game/services/house_ads/house_ad_network.hpp"
#include "game/state/catalogue.hpp"
#include "tests/support/shot_main.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void run_for(engine::World& world, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.tick(kFrame);
}

std::optional<game::HouseAdItem> item_named(engine::World& world, const std::string& name) {
    game::ContentCatalogue catalogue;
    catalogue.load_tables(engine::Assets::of(world).resources());
    for (const game::HouseAdItem& item : game::house_ad_items(catalogue))
        if (item.name == name) return item;
    return std::nullopt;
}

// Loads and shows a full-screen ad promoting `item_name`, and takes a picture after each wait.
bool card_shots(engine::World& world, game::HouseAdNetwork& network, game::AdFormat format, const std::string& item_name,
                const std::filesystem::path& first, double first_wait, const std::filesystem::path& second,
                double second_wait) {
    network.load(format, "shot");
    run_for(world, 1.0);
    network.show(format, "shot");
    world.tick(kFrame);
    game::HouseAdCard* card = network.card();
    const auto item = item_named(world, item_name);
    if (!card || !item) {
        std::cerr << "house_ads_shot: no card for " << item_name << "\n";
        return false;
    }
    // The same card the network filled, for the item this picture is about.
    card->present(*item, format == game::AdFormat::Rewarded);
    run_for(world, first_wait);
    bool ok = tw_test_support::shoot(world, kFrame, first);
    if (!second.empty()) {
        run_for(world, second_wait);
        ok = tw_test_support::shoot(world, kFrame, second) && ok;
    }
    // Closed as the player would once the button is there.
    for (int frame = 0; frame < 60 * 30 && !network.close_card(); ++frame) world.tick(kFrame);
    run_for(world, 0.2);
    return ok;
}

bool shots_in(const std::string& language, engine::Display* display, std::uint32_t seed, const std::filesystem::path& dir) {
    engine::MemoryPreferenceStore store;
    engine::install_preferences(&store);
    bool ok = true;
    {
        engine::World world(seed);
        app::install_game_systems(world, store, app::GameSetup{engine::Resources::built_in_root(), true, display, nullptr});
        auto& network = world.add_system<game::HouseAdNetwork>(world);
        if (!engine::Assets::of(world).scenes().load_scene(app::kGameSceneIndex)) return false;
        world.tick(kFrame);
        store.set_string("Language", language);
        game::GameLanguage::unload();
        game::retext_scene(world);
        run_for(world, 1.0);

        const std::string prefix = (dir / language).string() + "_";
        ok = card_shots(world, network, game::AdFormat::Interstitial, "Volcano", prefix + "interstitial.png", 1.2,
                        prefix + "interstitial_close.png", 5) && ok;
        ok = card_shots(world, network, game::AdFormat::Rewarded, "Rocket Chair", prefix + "rewarded.png", 3,
                        prefix + "rewarded_earned.png", 13) && ok;
        ok = card_shots(world, network, game::AdFormat::AppOpen, "Ninja", prefix + "app_open.png", 1, {}, 0) && ok;

        network.create_banner("shot");
        network.show_banner("shot");
        run_for(world, 1.0);
        ok = tw_test_support::shoot(world, kFrame, prefix + "banner_menu.png") && ok;
        if (app::start_run(world, app::RunChoice{})) return false;
        run_for(world, 1.5);
        ok = tw_test_support::shoot(world, kFrame, prefix + "banner_run.png") && ok;
    }
    engine::install_preferences(nullptr);
    game::GameLanguage::unload();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tw_test_support::read_shot_arguments(argc, argv, "house_ads_shot");
    if (!arguments) return 2;
    auto display = tw_test_support::open_headless_display();
    if (!display) return 1;
    bool ok = true;
    for (const char* language : {"English", "Spanish", "Russian"})
        ok = shots_in(language, display.get(), arguments->seed, arguments->dir) && ok;
    return ok ? 0 : 1;
}
