/*
 * Lets a test stand between the ad code and a real network: requests are appended to a log of
 * calls, and nothing follows until the test triggers an outcome by hand. Loading or creating a
 * banner stores the unit under its format, and the outcome methods look that unit up again when
 * they notify the listener. A set of ready formats links the two sides: a load outcome changes it,
 * going on screen empties it, and the readiness query reads it. A second class records analytics
 * events for later inspection.
 */
#pragma once
// An ad network a test plays by hand: it writes down what the controllers ask of it
// ("load INTER", "show REWARDED", "create BANNER"), and the test tells the controllers what
// happened (loaded, failed, shown, closed, rewarded, paid).

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ad_network.hpp"
#include "game/services/analytics_service.hpp"

namespace game::testing {

class FakeAdNetwork final : public AdNetwork {
public:
    bool online = true;
    // Not owned. While it is null, the outcome methods still update the ready set but notify
    // nobody.
    AdListener* listener = nullptr;
    std::vector<std::string> calls;

    std::string name() const override { return "FakeNetwork"; }
    bool reachable() const override { return online; }
    void initialize(std::function<void()> initialized) override {
        calls.push_back("initialize");
        // Held instead of run, so the test can look at the state before initialization ends.
        initialized_ = std::move(initialized);
    }
    void set_listener(AdListener* to) override { listener = to; }

    void load(AdFormat format, const std::string& unit) override {
        units_[format] = unit;
        note("load", format);
    }
    // The unit is ignored: readiness is kept per format.
    bool is_ready(AdFormat format, const std::string&) const override { return ready_.count(format) > 0; }
    // Neither checks nor uses up a ready ad; the test follows with displayed or display_fails.
    void show(AdFormat format, const std::string&) override { note("show", format); }
    void create_banner(const std::string& unit) override {
        units_[AdFormat::Banner] = unit;
        note("create", AdFormat::Banner);
    }
    void show_banner(const std::string&) override { note("show", AdFormat::Banner); }
    void hide_banner(const std::string&) override { note("hide", AdFormat::Banner); }

    // --- What the test makes happen --------------------------------------------------------
    void finish_initializing() {
        // The member is emptied before the call, so a second finish does nothing and a callback
        // that initializes again keeps its new callback.
        if (auto call = std::exchange(initialized_, nullptr)) call();
    }
    void loaded(AdFormat format) {
        // Marked ready before the listener hears, so a listener that asks is_ready or shows at
        // once sees the ad.
        ready_.insert(format);
        if (listener) listener->on_ad_loaded(format, units_[format]);
    }
    void load_fails(AdFormat format, std::string code = "NoFill") {
        ready_.erase(format);
        if (listener) listener->on_ad_load_failed(format, units_[format], AdError{std::move(code), "no ad"});
    }
    // The ad goes on screen; it is used up.
    void displayed(AdFormat format) {
        ready_.erase(format);
        if (listener) listener->on_ad_displayed(format, units_[format]);
    }
    void display_fails(AdFormat format) {
        ready_.erase(format);
        if (listener) listener->on_ad_display_failed(format, units_[format], AdError{"DisplayFailed", "cannot show"});
    }
    void clicked(AdFormat format) {
        if (listener) listener->on_ad_clicked(format, units_[format]);
    }
    void reward(AdFormat format) {
        if (listener) listener->on_reward_earned(format, units_[format]);
    }
    void closed(AdFormat format) {
        if (listener) listener->on_ad_closed(format, units_[format]);
    }
    void paid(const AdRevenue& revenue) {
        if (listener) listener->on_revenue_paid(revenue);
    }

    // Matches whole entries, so "show" alone does not count "show INTER".
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    bool initializing() const { return static_cast<bool>(initialized_); }

private:
    void note(const char* what, AdFormat format) {
        calls.push_back(std::string(what) + " " + std::string(ad_format_name(format)));
    }

    std::function<void()> initialized_;
    std::set<AdFormat> ready_;
    std::map<AdFormat, std::string> units_;
};

// Keeps every event it is sent.
class RecordingAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> events;

    void log_event(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        // The name is copied because a string_view does not own its text.
        events.push_back({std::string(name), parameters});
    }
    void set_user_property(std::string_view, std::string_view) override {}
};

}  // namespace game::testing
