#include "game/services/community/rate_controller.hpp"

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/desktop_shell.hpp"
#include "engine/platform/web_client.hpp"
#include "game/services/service_settings.hpp"

namespace game {

void RateController::Rate() { start_sequence(OpenRateGameAPI()); }

engine::Sequence RateController::OpenRateGameAPI() {
    // The request: the review page must be one the browser may open.
    const std::string page = ServiceSettings::of(world()).store_page;
    co_await engine::next_frame();
    if (!engine::is_web_address(page)) {
        engine::log::warn("rating: the review request failed: InvalidRequest (store page '", page.substr(0, 200), "')");
        co_return;
    }
    pending_review = page;
    // The launch: the store page in the browser. No other page is tried when it fails.
    const bool opened = engine::open_web_address(world(), pending_review);
    co_await engine::next_frame();
    pending_review.clear();
    if (!opened) engine::log::warn("rating: the review flow did not open: NoBrowser");
}

void RateController::Awake() { world().install_instance(*this); }
void RateController::OnDestroy() { world().uninstall_instance(*this); }

}  // namespace game
