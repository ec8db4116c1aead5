#include "game/services/service_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void ServiceController::Awake() {
    ServiceController* first = world().instance<ServiceController>();
    if (first && first != this) {
        world().destroy(game_object());
        return;
    }
    world().install_instance(*this);
    game_object().keep_across_loads();
    // No configuration service yet: nothing to wait for.
    configuration_settled = true;
}

void ServiceController::OnDestroy() { world().uninstall_instance(*this); }

}  // namespace game
