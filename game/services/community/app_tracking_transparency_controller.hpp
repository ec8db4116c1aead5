#pragma once
// AppTrackingTransparencyController: where the tracking-consent question would be asked. The
// desktop asks none; the controller only makes itself known to the world.

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace game {

class AppTrackingTransparencyController : public engine::Component {
public:
    static inline engine::CurrentInstance<AppTrackingTransparencyController> instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
