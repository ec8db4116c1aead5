#pragma once
// ServiceController: starts the analytics and remote-configuration services at launch, fetches
// the configuration off the main thread, and on the frame after it arrives hands its values to
// the ads (MaxController, the facade) and to cross-promotion. The retention counters (EvenADS)
// ride on its object: it adds them when the object has none. One lives for the whole session
// (kept across scene loads; a second one destroys its object). The loading screen waits for it.
//
// Launch: the services are checked on the first frame; when both the analytics and the
// configuration service are installed, the app-open event goes out and the fetch starts. A fetch
// that succeeds is activated and read: "showads_aoa_android" becomes "CanShowAdsAOA", the
// "mobile_ads_android" text is parsed into s3Data, and the facade's analytics open (whatever the
// read found). A fetch that fails leaves the facade's analytics closed for this launch; the last
// good configuration, when one was kept, is still applied.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "game/services/remote_config/file_data.hpp"

namespace game {

class AdmobController;
class CommunityController;
class MaxController;
class RemoteConfigService;
enum class FetchEnd;

class ServiceController : public engine::Component {
public:
    static inline engine::CurrentInstance<ServiceController> instance;

    // The configuration read last, waiting to be applied or applied.
    FileData s3Data;
    // A non-empty configuration has been applied (fetched now, or the last good copy).
    bool ischeckS3 = false;
    // The last fetch completed.
    bool isCheckRemote = false;
    // A parsed configuration waits to be applied on the next frame.
    bool isloadDataComplete = false;
    // What the service check answered; "unavailable" until it has.
    std::string dependencyStatus = "unavailable";
    // Copied from the configuration; nothing reads it.
    int levelAllowADS = 0;
    // The fetch has ended one way or another (applied, refused, failed, timed out, no address):
    // the loading screen need not wait longer for it.
    bool configuration_settled = false;

    // The two remote keys.
    std::string s3ShowAOA = "showads_aoa_android";
    std::string remoteConfigString = "mobile_ads_android";

    // Seconds between reads while a completed fetch gave an empty configuration.
    static constexpr double kReadAgainSeconds = 3;

    // The ad controllers and the community services of this session (the loading scene puts
    // them under this object); none when there are none.
    MaxController* Max() const;
    AdmobController* Admob() const;
    CommunityController* Communnity() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Reads the activated configuration (after a successful fetch, and again every
    // kReadAgainSeconds while it is empty); always ends by opening the facade's analytics.
    void GetData();

private:
    void CheckDependencies();
    void FetchDataAsync();
    void FetchComplete(FetchEnd end);
    // The configuration kept from an earlier launch, applied when this launch's fetch failed.
    void ApplyKeptCopy();
    void ApplyData();

    enum class Step { CheckServices, Fetching, Done };
    Step step_ = Step::CheckServices;
    bool duplicate_ = false;
    // The facade's analytics may open (raised on the facade as soon as there is one).
    bool analytics_open_ = false;
};

}  // namespace game
