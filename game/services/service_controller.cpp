/*
 * Runs the launch sequence as a three-step state machine driven by Update: check the services,
 * poll the fetch, done. A successful fetch is activated and read by GetData, while the other
 * outcomes try the copy kept from before. Both paths fill s3Data and raise isloadDataComplete, and
 * the next Update sees that flag and passes the values on through ApplyData. Paths that end with
 * nothing to apply set configuration_settled themselves, so whoever waits on it is released either
 * way.
 */
#include "game/services/service_controller.hpp"

#include <ctime>
#include <exception>
#include <iomanip>
#include <sstream>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/services/community/community_controller.hpp"
#include "engine/prefs/preferences_service.hpp"
#include "game/services/admob_controller.hpp"
#include "game/services/analytics_service.hpp"
#include "game/services/bridge_controller.hpp"
#include "game/services/cross_promotion_settings.hpp"
#include "game/services/even_ads.hpp"
#include "game/services/max_controller.hpp"
#include "game/services/remote_config_service.hpp"

namespace game {
namespace {

// The analytics service's standard event for a launch.
constexpr const char* kAppOpenEvent = "app_open";

// Gives whole seconds in UTC whatever the machine's time zone; the clock's epoch reads "1970-01-01
// 00:00:00 UTC". gmtime_r fills the local struct instead of a shared static one.
std::string utc_text(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::ostringstream out;
    out << std::put_time(&utc, "%Y-%m-%d %H:%M:%S UTC");
    return out.str();
}

}  // namespace

void ServiceController::Awake() {
    ServiceController* first = world().instance<ServiceController>();
    if (first && first != this) {
        // Remembered because Update and OnDestroy can still be called on this copy: it must
        // neither run a second fetch nor uninstall the first controller.
        duplicate_ = true;
        world().destroy(game_object());
        return;
    }
    world().install_instance(*this);
    game_object().keep_across_loads();
    if (!game_object().get_component<EvenADS>()) game_object().add_component<EvenADS>();
}

MaxController* ServiceController::Max() const { return world().instance<MaxController>(); }
AdmobController* ServiceController::Admob() const { return world().instance<AdmobController>(); }
CommunityController* ServiceController::Communnity() const { return world().instance<CommunityController>(); }

void ServiceController::OnDestroy() {
    if (!duplicate_) world().uninstall_instance(*this);
}

void ServiceController::Update() {
    if (duplicate_) return;
    // Applied on the frame after the read, before anything else this frame can read.
    if (isloadDataComplete) {
        // Lowered before applying, so one read is applied once. The flag is raised later in Update
        // or by a delayed GetData: a fetch seen to end in frame 10 is applied in frame 11.
        isloadDataComplete = false;
        engine::log::info("thanh cong roi");
        ApplyData();
    }
    // Repeated every frame because the facade may be installed after the configuration was read.
    if (analytics_open_)
        if (BridgeController* facade = world().instance<BridgeController>()) facade->ischeckFirebase = true;
    switch (step_) {
        case Step::CheckServices:
            CheckDependencies();
            break;
        case Step::Fetching:
            // Looked up afresh each frame; FetchComplete dereferences the service without a check
            // and relies on this test.
            if (RemoteConfigService* remote = world().instance<RemoteConfigService>()) {
                if (auto end = remote->poll_fetch()) FetchComplete(*end);
            } else {
                engine::log::error("The remote configuration service went away during its fetch");
                step_ = Step::Done;
                configuration_settled = true;
            }
            break;
        case Step::Done:
            break;
    }
}

void ServiceController::CheckDependencies() {
    // The desktop's services need nothing installed on the device: they are there or not.
    const bool analytics = world().instance<AnalyticsService>() != nullptr;
    const bool remote = world().instance<RemoteConfigService>() != nullptr;
    if (analytics && remote) {
        dependencyStatus = "Available";
    } else {
        // Names one service only: with both absent the text is "unavailable: no analytics
        // service".
        dependencyStatus = std::string("unavailable: no ") + (analytics ? "remote configuration" : "analytics") + " service";
        engine::log::error("Could not resolve all dependencies: ", dependencyStatus);
        // No fetch will start, so the wait is settled here; analytics_open_ stays false for the
        // session.
        step_ = Step::Done;
        configuration_settled = true;
        return;
    }
    world().instance<AnalyticsService>()->log_event(kAppOpenEvent, {});
    FetchDataAsync();
}

void ServiceController::FetchDataAsync() {
    engine::log::info("Fetching data...");
    step_ = Step::Fetching;
    // The result does not come back from this call; Update collects it through poll_fetch from the
    // next frame on.
    world().instance<RemoteConfigService>()->fetch();
}

void ServiceController::FetchComplete(FetchEnd end) {
    // Set before the outcome is examined, so no branch below leads to another poll.
    step_ = Step::Done;
    RemoteConfigService& remote = *world().instance<RemoteConfigService>();
    if (end == FetchEnd::Faulted) {
        engine::log::info("Fetch encountered an error.");
    } else {
        // Means that the request came back, not that it brought values: a throttled answer can set
        // it too. GetData uses it to decide whether an empty text is worth reading again.
        isCheckRemote = true;
        engine::log::info("Fetch completed successfully!");
    }
    switch (remote.last_fetch_status()) {
        case LastFetchStatus::Success:
            // Must precede GetData, since reads see activated values only.
            remote.activate();
            GetData();
            break;
        case LastFetchStatus::Throttled:
            engine::log::info("Fetch throttled until ", utc_text(remote.throttled_until()));
            ApplyKeptCopy();
            break;
        case LastFetchStatus::Failure:
            engine::log::info("Fetch failed for unknown reason");
            ApplyKeptCopy();
            break;
        case LastFetchStatus::Pending:
            engine::log::info("Latest Fetch call still pending.");
            ApplyKeptCopy();
            break;
    }
    // A configuration on its way to being applied settles the fetch when it is.
    if (!isloadDataComplete) configuration_settled = true;
}

// Reads both keys before storing anything, so a value of the wrong type under either one throws
// past the rest and leaves s3Data and the facade's app-open setting as they were. An empty text
// schedules another read; an exception does not.
void ServiceController::GetData() {
    RemoteConfigService* remote = world().instance<RemoteConfigService>();
    try {
        if (!remote) throw RemoteConfigError("no remote configuration service");
        const std::string text = remote->get_string(remoteConfigString);
        engine::log::info(remoteConfigString, ": ", text);
        // Exactly 1 allows the ads; 0, 2 and an absent key, which reads as 0, all turn them off.
        const bool show_aoa = remote->get_int(s3ShowAOA) == 1;
        if (BridgeController* facade = world().instance<BridgeController>())
            facade->set_CanShowAdsAOA(show_aoa);
        else
            engine::preferences().set_int("CanShowAdsAOA", show_aoa ? 1 : 0);
        if (!text.empty()) {
            s3Data = FileData::parse(text);
            isloadDataComplete = true;
        } else if (isCheckRemote) {
            engine::log::info("Load Again");
            // FetchComplete has already settled the wait when the first read was empty, so these
            // repeats hold nothing up. If a later read finds text, Update applies it as usual.
            invoke("GetData", kReadAgainSeconds, [this] { GetData(); });
        } else {
            engine::log::info("Dont Load");
        }
    } catch (const std::exception& error) {
        engine::log::error("Remote configuration: ", error.what());
    }
    // Whatever the read found, the facade's analytics open now.
    analytics_open_ = true;
    // Set at once when the facade exists, instead of waiting for the next Update to do it.
    if (BridgeController* facade = world().instance<BridgeController>()) facade->ischeckFirebase = true;
}

// Unlike GetData, this leaves the app-open key unread, schedules no further read and does not open
// the analytics. When there is nothing to apply, isloadDataComplete stays false and FetchComplete
// settles the wait.
void ServiceController::ApplyKeptCopy() {
    RemoteConfigService& remote = *world().instance<RemoteConfigService>();
    if (!remote.has_values()) return;
    try {
        const std::string text = remote.get_string(remoteConfigString);
        if (text.empty()) return;
        engine::log::info("Using the configuration kept from an earlier launch");
        s3Data = FileData::parse(text);
        isloadDataComplete = true;
    } catch (const std::exception& error) {
        engine::log::error("Remote configuration: ", error.what());
    }
}

// May run after the wait was already settled, when a repeated read finds text late. Each receiver
// is looked up at this moment, so one installed afterwards gets nothing from this call.
void ServiceController::ApplyData() {
    ischeckS3 = true;
    if (MaxController* max = Max()) {
        max->SetAdsData(static_cast<float>(s3Data.timeIntersitialDefault), s3Data.firstTime);
    } else {
        // No ad controller this session: the pacing still reaches the keys it starts from.
        engine::preferences().set_float("TimeShowAdDefault", static_cast<float>(s3Data.timeIntersitialDefault));
        engine::preferences().set_int("OpenAdsOnAwake", s3Data.firstTime);
    }
    if (BridgeController* facade = world().instance<BridgeController>())
        facade->set_TimeIntersitialIdle(static_cast<float>(s3Data.timeIntersitialIdle));
    else
        engine::preferences().set_float("TimeIntersitialIdle", static_cast<float>(s3Data.timeIntersitialIdle));
    levelAllowADS = s3Data.LevelAllowADS;
    // Without a cross-promotion instance these values go nowhere else; they remain in s3Data.
    if (CrossPromotion* promotion = world().instance<CrossPromotion>())
        promotion->SetUrl(s3Data.iconUrl, s3Data.bannerUrl, s3Data.videoUrl, s3Data.androidApp, s3Data.iosApp,
                          s3Data.startShowVideo, s3Data.endgameShowVideo, s3Data.menuShowIcon, s3Data.endgameShowIcon,
                          s3Data.settingShowBanner, s3Data.endgameShowBanner, s3Data.enableCrossPromotion);
    configuration_settled = true;
}

}  // namespace game
