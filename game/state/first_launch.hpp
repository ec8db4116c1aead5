#pragma once
// The first-launch reset: a store without the "New" marker is wiped and marked, after a copy of
// any settings it held was kept aside (and the save notice told). It runs before anything else
// writes to the store: FirstLaunch is the loading scene's first object, and Func runs it again
// when the game scene starts (a no-op once the marker is there).

#include "engine/core/component.hpp"

namespace game {

void first_launch_reset(engine::World& world);

class FirstLaunch : public engine::Component {
public:
    void Awake() override;
};

}  // namespace game
