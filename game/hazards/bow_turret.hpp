#pragma once
// A bow on a stand that turns toward the stickman once he is within range and shoots a limited
// number of arrows at him, one at a time, reloading between shots. Shot arrows are left where
// they land (they belong to the turret's parent); only a fresh copy of the turret is full again.
//
// Aim: the turret's world rotation becomes θ = atan2(turret y − target y, turret x − target x)
// in degrees + 90, which turns its +y toward the target; the loaded arrow sits on `_ArrowPos`
// turned so that its flight axis (−x) runs along the turret's +y.

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Arrow;

class BowTurret : public engine::Component {
public:
    engine::TemplateRef _ArrowPrefabs;          // the arrow to load
    engine::Ref<engine::GameObject> _ArrowPos;  // where the loaded arrow sits; a child of the turret
    int _NumArrowCanShot = 0;                   // arrows left to shoot
    float _radius = 0;                          // range, metres in the x-y plane (inclusive)
    float TimeReload = 1;                       // seconds of game time between shots

    engine::Ref<Arrow> _ArrowCurrent;   // the loaded arrow; after the last shot, the last one shot
    engine::SequenceHandle _CoroShot;   // the shot sequence running now, if any

    // Loads the first arrow (also when none are left to shoot: the bow never looks empty).
    void Start() override;
    // Aims at the stickman's camera-follow point within range, and shoots when ready.
    void Update() override;

private:
    void load_arrow();
    engine::Sequence _Shot();
};

}  // namespace game
