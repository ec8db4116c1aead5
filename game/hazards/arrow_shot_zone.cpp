/*
 * Lays out a set of pooled arrows and fires them in sequence when a body part enters the trigger.
 * CreateArrow arms the trigger and fills the list, OnTriggerEnter disarms it and starts Shot, and
 * ResetArrowZone returns to the first step with a fresh set.
 */
#include "game/hazards/arrow_shot_zone.hpp"

#include "engine/assets/assets.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/hazards/arrow.hpp"
#include "game/ragdoll/stick_man_part.hpp"

namespace game {

engine::Collider* ArrowShotZone::trigger() {
    if (!trigger_) trigger_ = get_component<engine::Collider>();
    return trigger_.get();
}

void ArrowShotZone::Awake() {
    if (!laid_out_) CreateArrow();
}

void ArrowShotZone::CreateArrow() {
    laid_out_ = true;
    if (engine::Collider* volume = trigger()) volume->set_enabled(true);
    // Without a target the rectangle is centred on the zone's own position.
    const engine::Vec3 centre = _TargetZone ? _TargetZone->transform().position() : transform().position();
    engine::ObjectPool& pool = engine::Assets::of(world()).pool();
    for (int i = 0; i < _ArrowCount; ++i) {
        // A Zone.x of 4 gives offsets between -2 and 2 around the centre.
        const float u = random().range(-Zone.x / 2, Zone.x / 2);
        const float v = random().range(-Zone.y / 2, Zone.y / 2);
        engine::GameObject* copy = pool.spawn(_ArrowPrefabs.get(), transform().position(), &game_object());
        if (!copy) return;  // the template does not load (logged by the library)
        Arrow* arrow = copy->get_component<Arrow>();
        // Puts the arrow at rest before it is placed, so its body is kinematic and its collider
        // off while it waits.
        if (arrow) arrow->put_unshot();
        copy->transform().set_local_position({centre.x + u, centre.y + v, -15});
        copy->transform().set_local_euler_angles({0, 0, _ArrowAngle});
        // A copy without an Arrow is held as an empty reference, which Shot and ResetArrowZone
        // skip.
        _AllArrow.emplace_back(arrow);
    }
}

void ArrowShotZone::OnTriggerEnter(engine::Collider& other) {
    engine::Collider* volume = trigger();
    // Several parts can enter in one step; the first switches the volume off.
    if (!volume || !volume->enabled() || !other.game_object().get_component<StickManPart>()) return;
    // Disarmed before the volley starts, and armed again only by CreateArrow, so a set is fired
    // once.
    volume->set_enabled(false);
    start_sequence(Shot());
}

engine::Sequence ArrowShotZone::Shot() {
    for (std::size_t i = 0; i < _AllArrow.size(); ++i) {
        Arrow* arrow = _AllArrow[i].get();
        if (!arrow) continue;  // gone (destroyed with whatever it stuck in): no wait for it
        arrow->Shot();
        // Five arrows at 0.1 s apart take about 0.4 s from first to last.
        co_await engine::wait_seconds(_TimeDelayShot);
    }
}

void ArrowShotZone::ResetArrowZone() {
    // The volley must stop before the arrows go back to the pool, or it would go on through the
    // refilled list and shoot the new set.
    stop_all_sequences();
    for (const engine::Ref<Arrow>& held : _AllArrow)
        if (Arrow* arrow = held.get()) arrow->RecycleArrow();
    _AllArrow.clear();
    CreateArrow();
}

}  // namespace game
