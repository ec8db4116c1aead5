#include <array>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "game/level/prop.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/retire.hpp"
#include "game/state/func.hpp"
#include "game/vehicle/vehicle.hpp"

// The showcase behind the main menu and level select: the chosen stickman rides one of four
// vehicles into a small scene of its own, launches by itself and crashes. The run controller's
// showcase flag keeps every score, best score, mission count and body sound out of it.

namespace game {
namespace {

struct ShowcaseVehicle {
    int id;
    const char* name;  // the key of its pose list
};
constexpr std::array<ShowcaseVehicle, 4> kShowcaseVehicles{
    {{13, "Vespa"}, {14, "Moto"}, {15, "Moto 2"}, {17, "Truck"}}};

constexpr engine::Vec3 kShowcaseCamera{0, 4.47f, -10};
constexpr float kShowcaseOrtho = 8;

// A scene may mark where its rider starts ("Anchor") and where its prop stands ("PropPlace");
// the first two scenes have their places fixed, the others fall back to the origin.
engine::Vec3 scene_place(const engine::GameObject* scene, const char* name) {
    if (!scene) return {};
    for (std::size_t i = 0; i < scene->child_count(); ++i) {
        const engine::GameObject& child = scene->child(i);
        if (child.name() == name) return child.transform().local_position();
    }
    return {};
}

}  // namespace

void GamePlayCTL::AnimShowMainMenu() {
    if (!showcase_random_seeded_) {
        // Its own stream, so a seeded game plays the same runs with or without the showcase.
        showcase_random_.reseed(world().random().seed() ^ 0x5ca1ab1eu);
        showcase_random_seeded_ = true;
    }
    engine::Random& random = showcase_random_;
    _CoroSlowTime.stop();
    showcase_launch_.stop();
    world().time().set_time_scale(1);
    if (CameraFl* camera = _CameraFl.get()) {
        camera->SetTarGet(nullptr);
        camera->game_object().transform().set_position(kShowcaseCamera);
        camera->set_ortho_size(kShowcaseOrtho);
    }
    _IsAnimMainMenuIsPlay = true;
    engine::GameObject* anchor = ParentAnim.get();
    if (anchor) anchor->transform().set_local_position({});

    for (const engine::Ref<engine::GameObject>& scene : _MapAnim) engine::set_shown(scene, false);
    const int k = _MapAnim.empty() ? 0 : random.whole(0, static_cast<int>(_MapAnim.size()) - 1);
    engine::GameObject* scene = _MapAnim.empty() ? nullptr : _MapAnim[static_cast<std::size_t>(k)].get();
    if (scene && static_cast<std::size_t>(k) < _MapAnimPrefabs.size()) scene = fresh_scene(k, *scene);
    if (scene) scene->set_active(true);

    stop_showcase_actors();
    _StickManMainMenu = nullptr;
    if (const RosterEntry* entry = chosen_stickman()) {
        if (engine::GameObject* copy = entry->prefab.instantiate(world(), anchor))
            _StickManMainMenu = copy->get_component<StickMan>();
    }

    const ShowcaseVehicle& pick = kShowcaseVehicles[static_cast<std::size_t>(random.whole(0, 3))];
    SetPoseWhenSelectNewVehicle(pick.id, pick.name, true, true);
    Vehicle* vehicle = _CurrentVehicleMainMenu.get();
    if (vehicle && anchor) vehicle->game_object().set_parent(anchor, false);
    if (vehicle && _StickManMainMenu) _StickManMainMenu->_IsUseHolderFoot = vehicle->_IsUseHolderFoot;

    if (anchor) {
        if (k == 0) anchor->transform().set_local_position({-30, 0, 0});
        else if (k == 1) anchor->transform().set_local_position({-30, 11.16f, 0});
        else anchor->transform().set_local_position(scene_place(scene, "Anchor"));
    }
    if (StickMan* stickman = _StickManMainMenu.get()) {
        Func* saved = world().instance<Func>();
        const std::vector<std::string> poses = saved ? saved->StringNamePose(pick.name) : std::vector<std::string>{};
        if (!poses.empty()) stickman->SetPose(poses.front());
    }

    _PropNowAnimMainMenu = nullptr;
    if (!_PropAnimPrefabs.empty()) {
        const auto& prefab = _PropAnimPrefabs[static_cast<std::size_t>(random.whole(0, static_cast<int>(_PropAnimPrefabs.size()) - 1))];
        engine::GameObject* holder = anchor ? anchor->parent() : nullptr;
        if (engine::GameObject* copy = prefab.instantiate(world(), holder)) {
            copy->transform().set_local_position(k == 1 ? engine::Vec3{0, 0.42f, 0}
                                                 : k == 0 ? engine::Vec3{}
                                                          : scene_place(scene, "PropPlace"));
            _PropNowAnimMainMenu = copy->get_component<Prop>();
            if (!_PropNowAnimMainMenu) engine::log::warn("the showcase prop ", prefab.path(), " has no Prop");
        }
    }
    engine::log::info("showcase: scene ", scene ? scene->name() : std::string("none"), ", vehicle ", pick.id);
    showcase_scene_ = k;
    showcase_launch_ = start_sequence(abc(k));
}

engine::Sequence GamePlayCTL::abc(int Force) {
    co_await engine::wait_seconds(0.1);
    if (!_IsAnimMainMenuIsPlay) co_return;
    if (StickMan* stickman = _StickManMainMenu.get()) stickman->_AddArowForce(0.85f);
    if (Vehicle* vehicle = _CurrentVehicleMainMenu.get()) vehicle->AddForce(Force == 0 ? 1.5f : 0.5f);
}

// A new copy of scene k in the old one's place; the old one, crashed into, goes.
engine::GameObject* GamePlayCTL::fresh_scene(int k, engine::GameObject& old) {
    const engine::TemplateRef& prefab = _MapAnimPrefabs[static_cast<std::size_t>(k)];
    engine::GameObject* copy = prefab.instantiate(world(), old.parent());
    if (!copy) return &old;
    copy->transform().set_local_position(old.transform().local_position());
    copy->set_active(false);
    retire(&old);
    _MapAnim[static_cast<std::size_t>(k)] = copy;
    return copy;
}

void GamePlayCTL::stop_showcase_actors() {
    retire(_StickManMainMenu ? &_StickManMainMenu->game_object() : nullptr);
    retire(_CurrentVehicleMainMenu ? &_CurrentVehicleMainMenu->game_object() : nullptr);
    retire(_PropNowAnimMainMenu ? &_PropNowAnimMainMenu->game_object() : nullptr);
    _StickManMainMenu = nullptr;
    _CurrentVehicleMainMenu = nullptr;
    _PropNowAnimMainMenu = nullptr;
}

// A run starts: the showcase's bodies leave the physics and its scenes hide, so nothing of it
// meets the run on the map laid out in the same place.
void GamePlayCTL::stop_showcase() {
    showcase_launch_.stop();
    stop_showcase_actors();
    for (const engine::Ref<engine::GameObject>& scene : _MapAnim) engine::set_shown(scene, false);
}

}  // namespace game
