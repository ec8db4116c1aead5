#pragma once
// The piston: a ground surface (dust, vehicle speed-up: see Ground) whose animation may change
// its size while it runs. Each time its object is enabled it starts again from the local scale
// it was created with.
//
// A piston jams under a load: when something has touched it during three strokes in a row (its
// own looping tween's cycles), it stops at rest, with every tween of its prop, until its object
// is enabled again (the next try). Pumping for ever, a lift juggled the body lying on its plate
// up and down, and the run never came to rest.

#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "game/level/ground.hpp"

namespace engine {
class Tween;
}

namespace game {

class Piston : public Ground {
public:
    engine::Vec3 localScaleFirt{1, 1, 1};  // local scale when the piston was created

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    // Stopped by a load (see above).
    bool jammed() const { return jammed_; }

private:
    void note_touch(const engine::Collision& collision);
    void jam();

    engine::Ref<engine::Tween> stroke_;              // its own object's tween: one cycle, one stroke
    std::vector<engine::Ref<engine::Tween>> held_;  // the tweens the jam stopped
    float last_factor_ = 0;
    bool touched_ = false;  // something moving touched it in this stroke
    int loaded_strokes_ = 0;
    bool jammed_ = false;
};

}  // namespace game
