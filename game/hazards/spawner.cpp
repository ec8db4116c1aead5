/*
 * Runs the drops as a sequence that makes one body, waits a random time and repeats. Every copy is
 * recorded in a list, which the reset walks to destroy what was dropped.
 */
#include "game/hazards/spawner.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game {

void Spawner::Spawn() { _DoSpwawn = start_sequence(DoSpawn()); }

void Spawner::ResetSpawn() {
    // Stopped before the list is emptied, so that the sequence cannot add a body after the
    // clean-up.
    _DoSpwawn.stop();
    for (const engine::Ref<engine::GameObject>& dropped : _ListSpawn)
        if (engine::GameObject* body = dropped.get(); body && !body->destroy_pending()) world().destroy(*body);
    _ListSpawn.clear();
}

engine::Sequence Spawner::DoSpawn() {
    for (int i = 0; i < _amount; ++i) {
        if (_PrefabsSpawner.empty()) co_return;
        // The upper bound is inclusive, hence size minus one: three templates give 0 to 2.
        const int last = static_cast<int>(_PrefabsSpawner.size()) - 1;
        drop(_PrefabsSpawner[static_cast<std::size_t>(random().whole(0, last))]);
        const float wait = random().range(_minDelay, _maxDelay);
        co_await engine::wait_seconds(wait);
    }
}

// One body: somewhere in the rectangle, turned a whole number of degrees, thrown down.
void Spawner::drop(const engine::TemplateRef& which) {
    const engine::Vec3 centre = transform().position();
    // Half the size to either side: a centre x of 10 and a width of 4 give 8 to 12.
    const float u = random().range(-_zone.x / 2, _zone.x / 2);
    const float v = random().range(-_zone.y / 2, _zone.y / 2);
    const int degrees = random().whole(0, 359);
    const float speed = random().range(_minStartSpeed, _maxStartSpeed);
    engine::GameObject* copy =
        which.instantiate_at(world(), {centre.x + u, centre.y + v, 0}, static_cast<float>(degrees), nullptr);
    if (!copy) return;
    copy->set_parent(&game_object(), true);
    _ListSpawn.emplace_back(copy);
    // VelocityChange ignores mass, so a heavy body starts as fast as a light one.
    if (auto* body = copy->get_component_in_children<engine::Rigidbody>())
        body->add_force({0, -speed, 0}, engine::ForceMode::VelocityChange);
}

}  // namespace game
