#pragma once
// A trigger volume that holds a set of arrows laid out in a rectangle and fires them one after
// another when the stickman enters it: arrows raining in from above or from a side. It fires
// once per set (the trigger goes off with the volley); the map's reset takes the arrows back and
// lays out a fresh set.
//
// Layout: each arrow comes from the object pool, becomes a child of the zone and gets the LOCAL
// position (target's world x + u, target's world y + v, -15), u, v uniform within `Zone`, and
// the local angle `_ArrowAngle`. The target's world coordinates are used as local ones, so the
// zone is meant to sit at its level's origin (levels are at the world origin): move its trigger
// with the collider's `center` and the rain with the target's position, not the zone itself.

#include <vector>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/level/map_hooks.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Arrow;

class ArrowShotZone : public engine::Component, public ArrowZoneReset {
public:
    engine::TemplateRef _ArrowPrefabs;            // the arrow the pool hands out for each place
    float _ArrowAngle = 0;                        // local rotation of every laid-out arrow, degrees
    engine::Ref<engine::GameObject> _TargetZone;  // centre of the layout rectangle
    engine::Vec3 Zone{1, 1, 0};                   // size of the rectangle, metres (x, y used)
    float _TimeDelayShot = 0.1f;                  // game seconds between two arrows of a volley
    int _ArrowCount = 0;                          // arrows in a set
    std::vector<engine::Ref<Arrow>> _AllArrow;    // the current set, in layout order

    // Stops the volley, hands every arrow of the set back to the pool and lays out a fresh set.
    void ResetArrowZone() override;

    // Lays out the first set when the zone first becomes active (unless a reset already did).
    void Awake() override;
    // A body part entering starts the volley.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Collider* trigger();  // the zone's own trigger volume, found when first needed
    void CreateArrow();
    engine::Sequence Shot();

    engine::Ref<engine::Collider> trigger_;
    bool laid_out_ = false;
};

}  // namespace game
