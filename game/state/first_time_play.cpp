// The first-launch reset, careful with a save that lost its "New" marker.
//
// Nothing writes to the store before the reset: the app only opens it, and the loading scene's
// first object (FirstLaunch) runs the reset before the services wake and write their settings;
// Func runs it again in the game scene, where it finds the marker (or, in a world that starts at
// the game scene, does the work). So a store without "New" is truly new only when it holds no key
// at all; any key in it is somebody's save (coins, unlocks, best scores), and wiping it unseen
// would lose a player's progress.

#include "game/state/first_launch.hpp"

#include "game/state/func.hpp"

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "engine/prefs/store_opening.hpp"

namespace game {
namespace {

constexpr const char* kMarker = "New";
constexpr const char* kMarkerText = "Choi Lan dau ne";

}  // namespace

void first_launch_reset(engine::World& world) {
    engine::PreferenceStore& store = engine::preferences();
    if (store.has_key(kMarker)) return;
    if (const std::size_t keys = store.size(); keys > 0) {
        const auto copy = store.keep_copy_aside("before-reset");
        if (!copy) {
            engine::log::error("the save holds ", keys, " settings but no \"", kMarker,
                               "\", and no copy of it could be kept; it is kept as it is");
            store.set_string(kMarker, kMarkerText);
            return;
        }
        engine::log::warn("the save held ", keys, " settings but no \"", kMarker, "\"; a copy is kept at ",
                          copy->string(), " and the game starts afresh");
        if (auto* opening = world.instance<engine::StoreOpening>()) {
            opening->outcome = engine::StoreOpenOutcome::KeptAside;
            opening->moved_aside_to = *copy;
        }
    }
    store.delete_all();
    store.set_string(kMarker, kMarkerText);
    const std::string language = engine::system_language();
    if (language == "English" || language == "Spanish" || language == "Russian") store.set_string("Language", language);
}

void Func::FirstTimePlay() { first_launch_reset(world()); }

void FirstLaunch::Awake() { first_launch_reset(world()); }

}  // namespace game
