#pragma once
// RateController: the review prompt. The desktop's review service is the game's store page
// (ServiceSettings::store_page) opened in the browser: the flow is asked for (an address the
// browser may open), then launched. Errors are only logged; nothing is retried.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class RateController : public engine::Component {
public:
    static inline engine::CurrentInstance<RateController> instance;

    // The review flow asked for and not yet launched: the page it opens. Empty otherwise.
    std::string pending_review;

    void Rate();
    engine::Sequence OpenRateGameAPI();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
