#include "game/hazards/piston.hpp"

#include "engine/core/transform.hpp"

namespace game {

void Piston::Awake() { localScaleFirt = transform().local_scale(); }

void Piston::OnEnable() { transform().set_local_scale(localScaleFirt); }

}  // namespace game
