#include "game/services/admob_controller.hpp"

#include "engine/core/world.hpp"

namespace game {

void AdmobController::Awake() { world().install_instance(*this); }

// No app-open network yet: the start-up wait is over at once.
void AdmobController::Update() { isWaitTimeSuccess = true; }

void AdmobController::OnDestroy() { world().uninstall_instance(*this); }

}  // namespace game
