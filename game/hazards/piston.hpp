#pragma once
// The piston: a ground surface (dust, vehicle speed-up: see Ground) whose animation may change
// its size while it runs. Each time its object is enabled it starts again from the local scale
// it was created with.

#include "engine/base/math.hpp"
#include "game/level/ground.hpp"

namespace game {

class Piston : public Ground {
public:
    engine::Vec3 localScaleFirt{1, 1, 1};  // local scale when the piston was created

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
