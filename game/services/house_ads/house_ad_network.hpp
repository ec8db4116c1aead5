#pragma once
// HouseAdNetwork: the desktop's own ad network, with nothing behind it but this game. Its ads
// promote the game's maps, stickmen and vehicles with their shop pictures; every ad pays 0.
//
//   auto& house = world.add_system<game::HouseAdNetwork>(world);
//   networks.mediation = &house;  networks.app_open = &house.app_open_role();
//   world.install_instance<game::AdNetworks>(networks);
//
// The network serves both roles: itself for the mediation controller, and app_open_role() for the
// app-open controller, each with a listener of its own that hears only about the ads asked for
// through it. Both share the one card, so only one full-screen ad is ever up.
//
// It behaves as a real network does, on real time, by the world's HouseAdSettings:
//  - load: after load_seconds the ad is loaded, or fails with "NoFill" (fill_rate);
//  - show: a full-screen card (assets/UI/HouseAd.json) over everything, or "DisplayFailed"
//    (display_failure_rate; also with no ad loaded or another card up). An interstitial or
//    app-open card shows its close button when its countdown has run out; a rewarded one has
//    the button from the start and pays the reward only when its countdown has run out (closed
//    earlier, it pays nothing). A click on the card is the ad's click;
//  - the banner: a slim strip at the top centre (assets/UI/HouseBanner.json), loaded like an ad
//    once created; never with `banner` off. Shown, it reports its revenue; it has no display
//    notification (full-screen ads have those).
// Notifications go to the listener from the network's frame (its frame_end), never inside the
// call that caused them: what a call or a press causes waits for the next frame.
//
// Its random draws (fill, display failures, the item an ad promotes) come from a source of its
// own, seeded from the world's seed: ads never change the game's seeded runs.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "game/services/ad_network.hpp"
#include "game/services/house_ads/house_ad_items.hpp"

namespace engine {
class GameObject;
}

namespace game {

class HouseAdCard;
class HouseBanner;
struct HouseAdSettings;

class HouseAdNetwork : public engine::WorldSystem, public AdNetwork {
public:
    static constexpr const char* kNetworkName = "HouseAds";
    static constexpr const char* kCardTemplate = "UI/HouseAd";
    static constexpr const char* kBannerTemplate = "UI/HouseBanner";

    // Seeded from the world's seed (read, never drawn from).
    explicit HouseAdNetwork(engine::World& world);
    HouseAdNetwork(engine::World& world, std::uint32_t seed);
    ~HouseAdNetwork() override;

    // --- AdNetwork: the mediation role --------------------------------------------------------
    std::string name() const override { return kNetworkName; }
    bool reachable() const override { return true; }  // nothing to reach: it is all here
    void initialize(std::function<void()> initialized) override { initialize_for(kMediation, std::move(initialized)); }
    void set_listener(AdListener* listener) override { listeners_[kMediation] = listener; }
    void load(AdFormat format, const std::string& unit) override { load_for(kMediation, format, unit); }
    bool is_ready(AdFormat format, const std::string& unit) const override { return is_ready_for(kMediation, format, unit); }
    void show(AdFormat format, const std::string& unit) override { show_for(kMediation, format, unit); }
    void create_banner(const std::string& unit) override { create_banner_for(kMediation, unit); }
    void show_banner(const std::string& unit) override { show_banner_for(kMediation, unit); }
    void hide_banner(const std::string& unit) override { hide_banner_for(kMediation, unit); }

    // The same network for the app-open controller, with its own listener.
    AdNetwork& app_open_role() { return app_open_role_; }

    // --- The frame ------------------------------------------------------------------------
    void frame_end() override;

    // --- What is on screen (tests, tools) --------------------------------------------------
    // The card up now, or none.
    HouseAdCard* card() const;
    bool card_shown() const { return showing_.has_value(); }
    // The banner strip while it is on screen, or none.
    HouseBanner* banner() const;
    bool banner_shown() const;
    // What the card up now promotes.
    std::optional<HouseAdItem> shown_item() const;

    // Closes the card up now, as its close button does; refused (false) while closing is not
    // allowed yet or no card is up.
    bool close_card();

private:
    // Who asked: the network itself (mediation) or its app-open role; each has its listener.
    using Role = int;
    static constexpr Role kMediation = 0;
    static constexpr Role kAppOpen = 1;

    class AppOpenRole : public AdNetwork {
    public:
        explicit AppOpenRole(HouseAdNetwork& network) : network_(network) {}
        std::string name() const override { return kNetworkName; }
        bool reachable() const override { return true; }
        void initialize(std::function<void()> initialized) override {
            network_.initialize_for(kAppOpen, std::move(initialized));
        }
        void set_listener(AdListener* listener) override { network_.listeners_[kAppOpen] = listener; }
        void load(AdFormat format, const std::string& unit) override { network_.load_for(kAppOpen, format, unit); }
        bool is_ready(AdFormat format, const std::string& unit) const override {
            return network_.is_ready_for(kAppOpen, format, unit);
        }
        void show(AdFormat format, const std::string& unit) override { network_.show_for(kAppOpen, format, unit); }
        void create_banner(const std::string& unit) override { network_.create_banner_for(kAppOpen, unit); }
        void show_banner(const std::string& unit) override { network_.show_banner_for(kAppOpen, unit); }
        void hide_banner(const std::string& unit) override { network_.hide_banner_for(kAppOpen, unit); }

    private:
        HouseAdNetwork& network_;
    };

    struct Slot {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double due = 0;  // real time the load ends
        bool fills = false;
        HouseAdItem item;
    };
    struct Showing {
        Role role = kMediation;
        AdFormat format = AdFormat::Interstitial;
        std::string unit;
        HouseAdItem item;
        double ends = 0;  // real time the countdown runs out
        bool rewarded = false;
        bool reward_paid = false;
    };
    struct Banner {
        Role role = kMediation;
        std::string unit;
        Slot slot;
        bool wanted = false;  // show_banner asked for it, hide_banner not since
        bool on_screen = false;
    };
    struct Note {
        std::int64_t frame = 0;  // queued during (or after) this frame: delivered in a later one
        std::function<void()> deliver;
    };

    void initialize_for(Role role, std::function<void()> initialized);
    void load_for(Role role, AdFormat format, const std::string& unit);
    bool is_ready_for(Role role, AdFormat format, const std::string& unit) const;
    void show_for(Role role, AdFormat format, const std::string& unit);
    void create_banner_for(Role role, const std::string& unit);
    void show_banner_for(Role role, const std::string& unit);
    void hide_banner_for(Role role, const std::string& unit);

    const HouseAdSettings& settings() const;
    double now() const;
    void post(std::function<void()> deliver);
    void post_listener(Role role, std::function<void(AdListener&)> call);
    void deliver_posted();
    void start_load(Slot& slot, bool may_fill = true);
    // Finishes due loads; true when the slot has just finished.
    bool finish_load(Slot& slot);
    void update_loads();
    void update_card();
    void update_banner();
    void fail_display(Role role, AdFormat format, const std::string& unit, const std::string& why);
    void card_clicked();
    void banner_clicked();
    void pay_revenue(Role role, AdFormat format, const std::string& unit);
    bool closing_allowed() const;
    HouseAdCard* make_card();
    HouseBanner* make_banner();
    const std::vector<HouseAdItem>& items();
    bool owned(const HouseAdItem& item) const;

    engine::World& world_;
    engine::Random random_;
    AdListener* listeners_[2] = {nullptr, nullptr};
    AppOpenRole app_open_role_{*this};
    std::map<std::tuple<Role, AdFormat, std::string>, Slot> slots_;
    std::optional<Showing> showing_;
    std::optional<Banner> banner_;
    std::deque<Note> notes_;
    bool timers_running_ = false;  // inside frame_end's own timers (see post)
    std::optional<std::vector<HouseAdItem>> items_;
    engine::Ref<engine::GameObject> card_object_;
    engine::Ref<engine::GameObject> banner_object_;
    // Cleared when the network goes, so a press on a card it left behind does nothing.
    std::shared_ptr<HouseAdNetwork*> self_;
};

}  // namespace game
