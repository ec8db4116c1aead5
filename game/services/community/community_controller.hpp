#pragma once
// CommunityController: the store and social links and the screenshot share. The addresses come
// from the services' settings (ServiceSettings) when the controller wakes; only http(s) ones are
// ever opened. The desktop has no share sheet: a share saves the screen as "shared img.png" in
// the cache folder, tells the player where it is (ShareNotice) and puts the path on the
// clipboard.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class CommunityController : public engine::Component {
public:
    static inline engine::CurrentInstance<CommunityController> instance;
    static constexpr const char* kSharedFileName = "shared img.png";

    std::string urlRate;       // the game's store page
    std::string urlMoregames;  // the maker's developer page
    std::string urlFacebook;
    std::string urlInstagram;
    // Links of other platforms, kept so a port finds them; nothing opens them on the desktop.
    std::string RatingURLIOS, RatingURLAndroid, iOSAppID, urlIOS, urlAndroid, urlWebsite;

    // Asks the rate controller for the review flow (nothing when there is none).
    void RateGame();
    void ShareGame();
    void OpenFacebook();
    void OpenInstagram();
    void MoreGame();

    // Waits for the frame to be drawn, saves it and tells the player.
    engine::Sequence TakeSSAndShare();

    void Awake() override;
    void OnDestroy() override;

private:
    void open_link(const std::string& address, const char* what);
};

}  // namespace game
