/*
 * Keeps one number per item in the preference store and ties the holder's lifetime to its world.
 * Each getter and its setter build the same key from a prefix and an ID, and an item never written
 * reads as 0. Awake publishes the instance, fills the tables, then runs the first-launch reset;
 * OnDestroy withdraws the instance.
 */
#include "game/state/func.hpp"

#include "engine/assets/assets.hpp"
#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/preferences_service.hpp"

namespace game {
namespace {

// The ID follows the prefix directly, so "BestScore" and 3 give "BestScore3". Changing a prefix
// leaves values already saved under the old key unread.
std::string per_id(const char* prefix, int ID) { return prefix + std::to_string(ID); }

}  // namespace

std::int32_t Func::GetBestScore(int ID) const { return engine::preferences().get_int(per_id("BestScore", ID), 0); }
void Func::SetBestScore(int ID, std::int32_t score) { engine::preferences().set_int(per_id("BestScore", ID), score); }

std::int32_t Func::GetWatchVideoStickShop(int ID) const {
    return engine::preferences().get_int(per_id("WatchVideoStickShop", ID), 0);
}
void Func::SetWatchVideoStickShop(int ID, std::int32_t index) {
    engine::preferences().set_int(per_id("WatchVideoStickShop", ID), index);
}
// The key says "WatchVideoStickVehicleShop", unlike the method name; getter and setter must keep
// the same spelling.
std::int32_t Func::GetWatchVideoVehicleShop(int ID) const {
    return engine::preferences().get_int(per_id("WatchVideoStickVehicleShop", ID), 0);
}
void Func::SetWatchVideoVehicleShop(int ID, std::int32_t index) {
    engine::preferences().set_int(per_id("WatchVideoStickVehicleShop", ID), index);
}
std::int32_t Func::GetWatchVideoPropShop(int ID) const {
    return engine::preferences().get_int(per_id("WatchVideoStickPropShop", ID), 0);
}
void Func::SetWatchVideoPropShop(int ID, std::int32_t index) {
    engine::preferences().set_int(per_id("WatchVideoStickPropShop", ID), index);
}

void Func::Awake() {
    world().install_instance(*this);
    if (engine::Assets* assets = engine::Assets::find(world()))
        load_tables(assets->resources());
    else
        engine::log::error("Func: no content services in this world; the content tables stay empty");
    // Runs even when no tables were loaded, because the reset needs only the store.
    FirstTimePlay();
}

void Func::OnDestroy() {
    world().uninstall_instance(*this);
}

}  // namespace game
