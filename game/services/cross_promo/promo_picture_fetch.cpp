/*
 * Brings one picture from the cache or the network to a file on disk and reports it once. The
 * start call settles everything that needs no waiting and otherwise leaves a future in answer_;
 * poll watches that future and passes the answer to finish, which checks and stores the picture.
 * The state decides what poll does, and announced_ keeps a ready picture from being reported
 * twice.
 */
#include "game/services/cross_promo/promo_picture_fetch.hpp"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/folders.hpp"
#include "engine/platform/picture_bytes.hpp"
#include "game/services/cross_promo/promo_cache.hpp"

namespace game::cross_promo {
namespace {

// House-ad pictures are small; a larger body is not one of them.
constexpr std::size_t kMaxPictureBytes = 8u << 20;

// A file that cannot be opened and one that is not a recognised picture both give no value, so the
// caller treats them alike.
std::optional<engine::PictureInfo> cached_picture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return engine::read_picture_info(bytes);
}

}  // namespace

void PromoPictureFetch::start(const engine::World& world, const std::string& address) {
    address_ = address;
    answer_ = {};  // a fetch still out finishes on its own thread, unheard
    // Set before the checks, so that each early return below leaves a failed fetch unless it says
    // otherwise.
    state_ = State::Failed;
    announced_ = false;
    file_.clear();
    if (address.empty()) {
        state_ = State::None;
        return;
    }
    if (!engine::is_web_address(address)) {
        // Cut to 200 characters so that a malformed setting cannot flood the log.
        engine::log::warn("cross-promotion: '", address.substr(0, 200), "' is not a web address; not fetched");
        return;
    }
    const engine::Folders* folders = world.instance<engine::Folders>();
    if (!folders || folders->data.empty()) {
        engine::log::info("cross-promotion: no data folder to keep ", address, " in; not fetched");
        return;
    }
    file_ = cached_file(folders->data, address);
    if (auto cached = cached_picture(file_)) {
        size_ = {static_cast<float>(cached->width), static_cast<float>(cached->height)};
        state_ = State::Ready;
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);  // a damaged copy is fetched again
    engine::WebClient* web = world.instance<engine::WebClient>();
    if (!web) {
        engine::log::info("cross-promotion: no network here for ", address);
        return;
    }
    engine::WebRequest request;
    request.address = address;
    request.max_bytes = kMaxPictureBytes;
    answer_ = web->fetch(std::move(request));
    state_ = State::Fetching;
}

bool PromoPictureFetch::poll() {
    // A future can be read only once; finish always moves the state away from Fetching, so get is
    // not called again. A successful finish sets Ready, and the same poll call then returns true.
    if (state_ == State::Fetching && engine::is_ready(answer_)) finish(answer_.get());
    if (state_ != State::Ready || announced_) return false;
    announced_ = true;
    return true;
}

void PromoPictureFetch::finish(const engine::WebAnswer& answer) {
    state_ = State::Failed;
    if (!answer.ok()) {
        engine::log::warn("cross-promotion: ", address_, " did not come (",
                          answer.problem.empty() ? "status " + std::to_string(answer.status) : answer.problem, ")");
        return;
    }
    const auto picture = engine::read_picture_info(answer.body);
    if (!picture) {
        engine::log::warn("cross-promotion: ", address_, " is not a PNG or JPEG picture; not kept");
        return;
    }
    // Written beside the file and renamed over it, so a half-written picture is never found.
    std::error_code problem;
    // A failure here is not checked on its own: opening the part file then fails and is handled
    // below.
    std::filesystem::create_directories(file_.parent_path(), problem);
    std::filesystem::path part = file_;
    part += ".part";
    {
        // The inner block closes the stream before the rename, so buffered bytes are written out
        // first and the file is no longer held open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
        if (!out) {
            engine::log::warn("cross-promotion: cannot write ", part.string());
            std::filesystem::remove(part, problem);
            return;
        }
    }
    std::filesystem::rename(part, file_, problem);
    if (problem) {
        engine::log::warn("cross-promotion: cannot keep ", file_.string(), ": ", problem.message());
        std::filesystem::remove(part, problem);
        return;
    }
    // The size and Ready are set last, after the rename, so a ready picture has its file in place.
    size_ = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    state_ = State::Ready;
}

}  // namespace game::cross_promo
