// The loading screen's hand-over to the game scene, driven by headless 1/60 s frames of real time
// with the start-up services' flags raised by the test: when the game scene is released, where the
// bar stands meanwhile, and the facade's flag raised at the release.
//
// The world holds the services as the loading scene does (their own frame callbacks switched off,
// so only the test moves their flags), a bar on a canvas and the Loading component; the game
// scene is a stand-in from tests/game/menu/fixtures/Scenes/Game.json.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/assets.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/scene_load.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/i18n/game_language.hpp"
#include "game/menu/loading.hpp"
#include "game/menu/register_menu_components.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/register_services_components.hpp"
#include "game/services/service_controller.hpp"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();
// Longer than any case waits: the 8 s limit and the slowest app-open wait, with room to spare.
constexpr double kGiveUpAfter = 20;

// What the loading screen showed in one frame, read after the frame's sequences ran.
struct FrameSeen {
    double real_time = 0;
    float fill = 0;
    float progress = 0;
    bool released = false;        // the load may activate
    bool load_game_success = false;
};

// Writes down each frame of the loading screen; it goes with the loading screen.
class LoadingProbe : public engine::Component {
public:
    std::vector<FrameSeen>* frames = nullptr;
    engine::Ref<Loading> loading;
    engine::Ref<engine::UiSprite> bar;

    void LateUpdate() override {
        const engine::SceneLoad* load = loading ? loading->scene_load() : nullptr;
        const BridgeController* facade = world().instance<BridgeController>();
        frames->push_back(FrameSeen{world().time().real_time(), bar ? bar->fill_amount() : -1, load ? load->progress() : -1,
                                    load && load->allow_activation(), facade && facade->isLoadGameSuccess});
    }
};

// When each service flag rises, in real seconds since launch (kNever: it never does; 0: from the start).
struct Schedule {
    double settings_applied = kNever;     // ServiceController::ischeckS3
    double fetch_ended = kNever;          // ServiceController::configuration_settled
    double app_open_over = 0;             // AdmobController::isWaitTimeSuccess
};

// Raises the services' flags as the schedule says, at the start of each frame (before the
// loading screen's sequence looks at them), from the frame's own real time.
class ServiceSchedule : public engine::Component {
public:
    Schedule schedule;
    ServiceController* services = nullptr;
    AdmobController* app_open = nullptr;

    void Update() override {
        const double now = world().time().real_time();
        if (services) {
            services->ischeckS3 = now >= schedule.settings_applied;
            services->configuration_settled = now >= schedule.fetch_ended;
        }
        if (app_open) app_open->isWaitTimeSuccess = now >= schedule.app_open_over;
    }
};

class LoadingWorld {
public:
    engine::MemoryPreferenceStore store;
    engine::ComponentRegistry registry;
    engine::World world{3};
    std::vector<FrameSeen> frames;
    BridgeController* facade = nullptr;
    ServiceController* services = nullptr;
    AdmobController* app_open = nullptr;
    ServiceSchedule* schedule = nullptr;  // goes with the loading screen

    // `game_scene`: the scene at build index 1.
    explicit LoadingWorld(bool with_services, const char* game_scene = "Scenes/Game") {
        engine::install_preferences(&store);
        engine::register_ui_components(registry);
        register_services_components(registry);
        register_menu_components(registry);
        engine::Assets& assets = engine::Assets::install(world, TW_MENU_FIXTURES, registry);
        assets.scenes().set_build_list({"Scenes/Loading", game_scene});
        if (with_services) {
            facade = &world.create("BridgeController").add_component<BridgeController>();
            engine::GameObject& start_up = world.create("ServiceController");
            services = &start_up.add_component<ServiceController>();
            app_open = &world.create("AdmobController", &start_up).add_component<AdmobController>();
            // The test moves their flags, not their frames.
            services->set_enabled(false);
            app_open->set_enabled(false);
            services->ischeckS3 = services->configuration_settled = false;
            app_open->isWaitTimeSuccess = false;
        }
        engine::GameObject& canvas = world.create("LoadingCanvas");
        canvas.add_component<engine::UiCanvas>();
        auto& bar = world.create("Fill", &canvas).add_component<engine::UiSprite>();
        bar.set_fill_method(engine::FillMethod::Horizontal);
        bar.set_fill_amount(0);
        engine::GameObject& screen = world.create("Loading");
        schedule = &screen.add_component<ServiceSchedule>();
        schedule->services = services;
        schedule->app_open = app_open;
        auto& probe = screen.add_component<LoadingProbe>();
        probe.frames = &frames;
        probe.bar = &bar;
        screen.set_active(false);  // the bar is set before the first enable, as a scene does
        auto& loading = screen.add_component<Loading>();
        loading.loadingImg = &bar;
        probe.loading = &loading;
        screen.set_active(true);
    }
    ~LoadingWorld() {
        GameLanguage::unload();
        engine::install_preferences(nullptr);
    }

    bool game_scene_in_place() { return engine::Assets::of(world).scenes().active_scene_index() == 1; }

    // Frames until the game scene is in place, the flags raised on the frames the schedule says.
    void run(const Schedule& flags) {
        schedule->schedule = flags;
        while (!game_scene_in_place() && world.time().real_time() < kGiveUpAfter) world.tick(kFrame);
    }
};

// The first frame at which the bar stood at the held-back load's 0.9.
std::optional<std::size_t> ready_frame(const std::vector<FrameSeen>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].progress == engine::SceneLoad::kReadyProgress) return i;
    return std::nullopt;
}

std::optional<std::size_t> release_frame(const std::vector<FrameSeen>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].released) return i;
    return std::nullopt;
}

struct HandOverCase {
    const char* name;
    bool with_services;
    Schedule schedule;
    // The release comes at the first frame at or after this many seconds, or (0) as soon as the
    // load is ready.
    double released_at;
};

void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.name; }

class LoadingHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(LoadingHandOver, ReleasesTheGameSceneWhenTheServicesAreReady) {
    const HandOverCase& c = GetParam();
    LoadingWorld loading(c.with_services);
    loading.run(c.schedule);
    ASSERT_TRUE(loading.game_scene_in_place()) << "the game scene never came";
    EXPECT_NE(loading.world.find("GameSceneMarker"), nullptr);
    EXPECT_EQ(loading.world.find("Loading"), nullptr) << "the loading screen stays over the game scene";

    const std::vector<FrameSeen>& frames = loading.frames;
    const std::optional<std::size_t> ready = ready_frame(frames);
    const std::optional<std::size_t> release = release_frame(frames);
    ASSERT_TRUE(ready && release);
    EXPECT_EQ(*release, frames.size() - 1) << "the game scene comes in at the end of the release frame";
    if (c.released_at == 0) {
        EXPECT_EQ(*release, *ready) << "released " << frames[*release].real_time << " s in, ready at " << frames[*ready].real_time;
    } else {
        ASSERT_GT(*release, 0u);
        EXPECT_GE(frames[*release].real_time, c.released_at);
        EXPECT_LT(frames[*release - 1].real_time, c.released_at) << "a frame late: released at " << frames[*release].real_time;
    }

    for (std::size_t i = 0; i < *release; ++i) {
        SCOPED_TRACE("frame at " + std::to_string(frames[i].real_time) + " s");
        EXPECT_FLOAT_EQ(frames[i].fill, frames[i].progress) << "the bar follows the load";
        EXPECT_LE(frames[i].fill, engine::SceneLoad::kReadyProgress);
        EXPECT_FALSE(frames[i].load_game_success) << "raised before the release";
    }
    for (std::size_t i = *ready; i < *release; ++i) EXPECT_EQ(frames[i].fill, engine::SceneLoad::kReadyProgress);
    EXPECT_EQ(frames[*release].fill, 1.0f);
    if (c.with_services) {
        EXPECT_TRUE(frames[*release].load_game_success);
        EXPECT_TRUE(loading.facade->isLoadGameSuccess) << "the facade lives on in the game scene";
        EXPECT_EQ(loading.world.instance<BridgeController>(), loading.facade);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingHandOver,
    ::testing::Values(
        HandOverCase{"SettingsAfter2sAppOpenOver", true, {.settings_applied = 2}, 2},
        HandOverCase{"SettingsBeforeTheLoadIsReady", true, {.settings_applied = 0}, 0},
        HandOverCase{"NoSettingsWaitsFor8s", true, {}, Loading::kSettingsWaitLimit},
        HandOverCase{"NoSettingsAndTheFetchEndedAt1s", true, {.fetch_ended = 1}, 1},
        HandOverCase{"FetchEndedBeforeTheLoadIsReady", true, {.fetch_ended = 0}, 0},
        HandOverCase{"AppOpenWaitEndsAt3sNoSettings", true, {.app_open_over = 3}, Loading::kSettingsWaitLimit},
        HandOverCase{"AppOpenWaitEndsAt10s", true, {.settings_applied = 0.5, .app_open_over = 10}, 10},
        HandOverCase{"AppOpenWaitEndsAt10sNoSettings", true, {.app_open_over = 10}, 10},
        HandOverCase{"NoServicesInstalled", false, {}, 0}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

TEST(Loading, AGameSceneThatDoesNotLoadLeavesTheLoadingScreenUp) {
    LoadingWorld loading(true, "Scenes/Nowhere");
    loading.run(Schedule{.settings_applied = 0});
    EXPECT_FALSE(loading.game_scene_in_place());
    engine::GameObject* object = loading.world.find("Loading");
    ASSERT_NE(object, nullptr) << "the loading screen went";
    Loading* screen = object->get_component<Loading>();
    ASSERT_NE(screen->scene_load(), nullptr);
    EXPECT_TRUE(screen->scene_load()->failed());
    EXPECT_FALSE(loading.facade->isLoadGameSuccess);
}

}  // namespace
}  // namespace game
