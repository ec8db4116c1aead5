#pragma once
// ServiceController: starts the analytics and remote-configuration services at launch, fetches
// the configuration off the main thread, and on the frame after it arrives hands its values to
// the ads (MaxController, the facade) and to cross-promotion. One lives for the whole session
// (kept across scene loads; a second one destroys its object). The loading screen waits for it.

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"

namespace game {

class ServiceController : public engine::Component {
public:
    static inline engine::CurrentInstance<ServiceController> instance;

    // A non-empty configuration has been applied (fetched now, or the last good copy).
    bool ischeckS3 = false;
    // The last fetch completed.
    bool isCheckRemote = false;
    // The fetch has ended one way or another (applied, refused, failed, timed out, no address):
    // the loading screen need not wait longer for it.
    bool configuration_settled = false;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
