#pragma once
// A marker some level pieces carry; it has no values and does nothing.

#include "engine/core/component.hpp"

namespace game {

class Pistol : public engine::Component {};

}  // namespace game
