/*
 * Opens the store and social links and runs the screenshot share. Awake copies the addresses from
 * the service settings, so the link methods have nothing to open before it has run. Rating is
 * passed on to the world's RateController. Sharing is a sequence spread over several frames: it
 * captures the screen to a file in the cache folder, checks that file, copies its path to the
 * clipboard and reports the outcome through ShareNotice.
 */
#include "game/services/community/community_controller.hpp"

#include <filesystem>
#include <system_error>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/desktop_shell.hpp"
#include "engine/platform/folders.hpp"
#include "engine/platform/screen_capture.hpp"
#include "game/services/community/rate_controller.hpp"
#include "game/services/community/share_notice.hpp"
#include "game/services/service_settings.hpp"

namespace game {

void CommunityController::Awake() {
    world().install_instance(*this);
    // The addresses are copied once; a settings change after this point does not reach the
    // controller.
    const ServiceSettings& settings = ServiceSettings::of(world());
    urlRate = settings.store_page;
    urlMoregames = settings.developer_page;
    urlFacebook = settings.facebook_page;
    urlInstagram = settings.instagram_page;
}

void CommunityController::OnDestroy() { world().uninstall_instance(*this); }

void CommunityController::RateGame() {
    if (RateController* rate = world().instance<RateController>())
        rate->Rate();
    else
        engine::log::info("rating: no review service here");
}

void CommunityController::ShareGame() { start_sequence(TakeSSAndShare()); }

void CommunityController::OpenFacebook() { open_link(urlFacebook, "Facebook"); }
void CommunityController::OpenInstagram() { open_link(urlInstagram, "Instagram"); }
void CommunityController::MoreGame() { open_link(urlMoregames, "more games"); }

void CommunityController::open_link(const std::string& address, const char* what) {
    // An unset address is an expected case, logged as information and not handed to the browser.
    if (address.empty()) {
        engine::log::info("links: no ", what, " page is set");
        return;
    }
    engine::open_web_address(world(), address);  // refuses, logged, anything but http(s)
}

engine::Sequence CommunityController::TakeSSAndShare() {
    // The frame the player pressed on has been drawn by the time the next one starts.
    co_await engine::next_frame();
    const engine::Folders* folders = world().instance<engine::Folders>();
    // With no folder there is no full path to report, so the notice gets the bare file name and
    // the clipboard is left alone.
    if (!folders || folders->cache.empty()) {
        engine::log::warn("sharing: no cache folder here; the screenshot is not saved");
        if (ShareNotice* notice = world().instance<ShareNotice>()) notice->show(false, kSharedFileName);
        co_return;
    }
    const std::filesystem::path file = folders->cache / kSharedFileName;
    // The earlier screenshot goes first, so what is found afterwards is this one.
    std::error_code ignored;
    // The error code overload keeps a failed removal, or an absent file on the first share, from
    // throwing; the result is not looked at.
    std::filesystem::remove(file, ignored);
    bool saved = engine::capture_png(file);
    // In a window the frame is written when it is shown: one more frame.
    if (saved) co_await engine::next_frame();
    std::error_code missing;
    // The capture's own answer is not enough, because the file may be written a frame later. The
    // size is asked for only once a regular file is found, and an empty file counts as not saved.
    saved = saved && std::filesystem::is_regular_file(file, missing) && std::filesystem::file_size(file, missing) > 0;
    bool on_clipboard = false;
    if (saved) {
        engine::log::info("sharing: the screenshot is at ", file.string());
        on_clipboard = engine::copy_to_clipboard(world(), file.string());
    } else {
        engine::log::warn("sharing: the screenshot could not be saved to ", file.string());
    }
    // Looked up only now, after the waits, so no pointer to the notice is held across frames;
    // without one the outcome is just logged.
    if (ShareNotice* notice = world().instance<ShareNotice>()) notice->show(saved, file.string(), on_clipboard);
}

}  // namespace game
