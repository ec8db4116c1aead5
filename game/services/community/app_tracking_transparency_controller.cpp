/*
 * Makes the component known to its world on Awake and withdraws it on OnDestroy, nothing more.
 */
#include "game/services/community/app_tracking_transparency_controller.hpp"

#include "engine/core/world.hpp"

namespace game {

void AppTrackingTransparencyController::Awake() { world().install_instance(*this); }
void AppTrackingTransparencyController::OnDestroy() { world().uninstall_instance(*this); }

}  // namespace game
