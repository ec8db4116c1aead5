#pragma once
// Everything game code needs from the physics room.

#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
