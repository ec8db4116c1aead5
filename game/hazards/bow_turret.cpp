/*
 * Keeps one arrow loaded, turns the bow toward the follow target while it is in range, and fires
 * through a sequence whose handle, _CoroShot, holds back the next shot until the reload wait ends.
 */
#include "game/hazards/bow_turret.hpp"

#include <cmath>
#include <string>

#include "engine/base/math.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/hazards/arrow.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

void BowTurret::Start() { load_arrow(); }

// A copy of the arrow on `_ArrowPos` (the turret itself when that is unset), named after the
// arrows left: "Arrow5", then "Arrow4"...
void BowTurret::load_arrow() {
    engine::GameObject* seat = _ArrowPos ? _ArrowPos.get() : &game_object();
    engine::GameObject* copy =
        _ArrowPrefabs.instantiate_at(world(), seat->transform().position(), seat->transform().rotation(), seat);
    if (!copy) return;
    copy->set_name("Arrow" + std::to_string(_NumArrowCanShot));
    _ArrowCurrent = copy->get_component<Arrow>();
}

void BowTurret::Update() {
    const engine::GameObject* target = run_hooks::follow_target(world());
    if (!target) return;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 aim = target->transform().position();
    const float dx = own.x - aim.x, dy = own.y - aim.y;
    if (std::sqrt(dx * dx + dy * dy) > _radius || !_ArrowCurrent) return;
    // For a target straight to the right, dx is negative and dy is 0, so the angle is 180 + 90 =
    // 270 degrees, which points +y to the right.
    transform().set_rotation(std::atan2(dy, dx) * engine::kRadToDeg + 90.0f);
    if (!_CoroShot.running() && _NumArrowCanShot > 0) _CoroShot = start_sequence(_Shot());
}

engine::Sequence BowTurret::_Shot() {
    // Counted down before load_arrow runs, since the next arrow's name is taken from this number.
    --_NumArrowCanShot;
    if (Arrow* arrow = _ArrowCurrent.get()) {
        // Detached first, so later turns of the bow don't carry the flying arrow along.
        arrow->game_object().set_parent(game_object().parent(), true);
        arrow->Shot();
    }
    if (_NumArrowCanShot > 0) load_arrow();
    co_await engine::wait_seconds(TimeReload);
    _CoroShot = {};
}

}  // namespace game
