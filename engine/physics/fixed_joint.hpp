#pragma once
// A weld: holds this body at its present pose relative to the connected body (or the world),
// for example when a hand grabs a prop. `anchor` is where the weld acts; it matters only for
// the reaction torque the break test sees.

#include "engine/physics/joint.hpp"

namespace engine {

class FixedJoint : public Joint {
protected:
    b2Joint* create(b2World& world, const Frames& frames) override;
};

}  // namespace engine
