#include "game/level/map.hpp"

#include <cstddef>
#include <functional>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/level/map_hooks.hpp"
#include "game/level/prop.hpp"

namespace game {
namespace {

// Each direct child of `map` that is not being destroyed, in child order. A child destroyed
// this frame is still in the tree until the frame ends; it is no part of the level any more.
void for_each_live_child(const engine::GameObject& map, const std::function<void(engine::GameObject&)>& visit) {
    for (std::size_t i = 0; i < map.child_count(); ++i) {
        engine::GameObject& child = map.child(i);
        if (!child.destroy_pending()) visit(child);
    }
}

// Every component of `object` and below that implements ArrowZoneReset, inactive ones too,
// skipping subtrees being destroyed.
void collect_arrow_zones(const engine::GameObject& object, std::vector<engine::Ref<engine::Component>>& out) {
    if (object.destroy_pending()) return;
    for (std::size_t i = 0; i < object.component_count(); ++i) {
        engine::Component& component = object.component(i);
        if (!component.destroy_pending() && dynamic_cast<ArrowZoneReset*>(&component)) out.emplace_back(&component);
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) collect_arrow_zones(object.child(i), out);
}

}  // namespace

void Map::Awake() {
    _AllProp.clear();
    for_each_live_child(game_object(), [this](engine::GameObject& child) {
        if (Prop* prop = child.get_component<Prop>()) _AllProp.emplace_back(prop);
    });
}

const std::vector<engine::Ref<PropHolder>>& Map::PropPlace() {
    for_each_live_child(game_object(), [this](engine::GameObject& child) {
        if (PropHolder* slot = child.get_component<PropHolder>()) PropPlaceholders.emplace_back(slot);
    });
    return PropPlaceholders;
}

void Map::MapReset() {
    reset_arrow_zones();
    restore_props();
    for_each_live_child(game_object(), [](engine::GameObject& child) {
        for (MapSpawner* spawner : child.get_components<MapSpawner>()) spawner->ResetSpawn();
    });
}

void Map::Spawner() {
    for_each_live_child(game_object(), [](engine::GameObject& child) {
        for (MapSpawner* spawner : child.get_components<MapSpawner>()) spawner->Spawn();
    });
}

void Map::reset_arrow_zones() {
    _AllArrowShotZone.clear();
    collect_arrow_zones(game_object(), _AllArrowShotZone);
    for (const engine::Ref<engine::Component>& zone : _AllArrowShotZone)
        if (auto* arrows = dynamic_cast<ArrowZoneReset*>(zone.get())) arrows->ResetArrowZone();
}

void Map::restore_props() {
    // A prop blown up since the last reset is gone already: its entry reads as none.
    for (const engine::Ref<Prop>& prop : _AllProp)
        if (Prop* standing = prop.get()) world().destroy(standing->game_object());
    _AllProp.clear();
    engine::Transform& map = transform();
    for (std::size_t k = 0; k < _PropPrefabs.size(); ++k) {
        engine::GameObject* place = k < _ListTranForm.size() ? _ListTranForm[k].get() : nullptr;
        if (!place) {
            engine::log::warn("map ", ID, ": prop ", k, " (", _PropPrefabs[k].path(), ") has no placement; left out");
            continue;
        }
        const engine::Vec3 local = place->transform().local_position();
        const float turn = place->transform().local_rotation();
        // Made at its place, so its Awake already sees where it stands.
        engine::GameObject* copy =
            _PropPrefabs[k].instantiate_at(world(), map.transform_point(local), map.rotation() + turn, &game_object());
        if (!copy) continue;  // the library logged why
        copy->transform().set_local_position(local);
        copy->transform().set_local_rotation(turn);
        _AllProp.emplace_back(&prop_of_copy(*copy));
    }
}

}  // namespace game
