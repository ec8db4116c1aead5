/*
 * Runs load, show and close for ads made from the game's own items, for two roles that share one
 * card and one banner. A request starts a load in a slot; frame_end finishes it when its time has
 * come, and a show call then puts the loaded item on screen. Listeners are not called directly:
 * results are queued with post and handed out by deliver_posted at the end of frame_end. The card
 * and the strip are built on first need, then hidden and reused, and their buttons reach the
 * network through self_.
 */
#include "game/services/house_ads/house_ad_network.hpp"

#include <algorithm>
#include <typeindex>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/assets.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/services/house_ads/house_ad_card.hpp"
#include "game/services/house_ads/house_banner.hpp"
#include "game/services/service_settings.hpp"
#include "game/state/catalogue.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

// Apart from the world's seed, so the ads' draws never mirror the game's.
constexpr std::uint32_t kSeedSalt = 0x4853A1D5u;

// True with probability `share` (0..1); 1 always and 0 never, exactly.
bool draw(engine::Random& random, double share) {
    // The two ends return before random.value() is called, so a share of 0 or 1 uses up no draw
    // and leaves the sequence for later draws as it was.
    if (share >= 1) return true;
    if (share <= 0) return false;
    return random.value() < share;
}

bool is_full_screen(AdFormat format) { return format != AdFormat::Banner; }

bool rewarded_format(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// A banner would fall into the default case, but show_for turns banners away before it asks for a
// countdown.
double countdown_seconds(const HouseAdSettings& settings, AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial: return settings.rewarded_seconds;
        case AdFormat::AppOpen: return settings.app_open_seconds;
        default: return settings.interstitial_seconds;
    }
}

std::string label(AdFormat format, const std::string& unit) {
    return engine::log::concat(ad_format_name(format), " ad of unit \"", unit, "\"");
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(engine::World& world) : HouseAdNetwork(world, world.random().seed() ^ kSeedSalt) {}

// The seed is used as given here; the salt is added by the other constructor alone. self_,
// app_open_role_ and the queued notes all hold this object's address, so the network must stay
// where it was constructed.
HouseAdNetwork::HouseAdNetwork(engine::World& world, std::uint32_t seed)
    : world_(world), random_(seed), self_(std::make_shared<HouseAdNetwork*>(this)) {}

HouseAdNetwork::~HouseAdNetwork() { *self_ = nullptr; }

// Looked up at each use, so a changed setting counts from the next load or show. A load or
// countdown already running keeps the end time it was given.
const HouseAdSettings& HouseAdNetwork::settings() const { return ServiceSettings::of(world_).house_ads; }

double HouseAdNetwork::now() const { return world_.time().real_time(); }

// --- Notifications ----------------------------------------------------------------------------

void HouseAdNetwork::post(std::function<void()> deliver) {
    // What the network's own frame causes (a load or a countdown ending) goes out in this very
    // frame; what a call or a press causes waits for the next one.
    const std::int64_t frame = world_.time().frame_count();
    // A note goes out once its frame is less than the current one. In frame 10 a press is marked
    // 10 and waits for frame 11, while a load ending in frame_end is marked 9 and may go out at
    // once.
    notes_.push_back(Note{timers_running_ ? frame - 1 : frame, std::move(deliver)});
}

// The listener is looked up at delivery, not when the note is queued: one set in between gets the
// call, and with none set the note is dropped. Callers must capture copies, since the slot, card
// or banner may have changed by then.
void HouseAdNetwork::post_listener(Role role, std::function<void(AdListener&)> call) {
    post([this, role, call = std::move(call)] {
        if (AdListener* listener = listeners_[role]) call(*listener);
    });
}

void HouseAdNetwork::deliver_posted() {
    const std::int64_t frame = world_.time().frame_count();
    // Only what was there before this frame's delivery: what the listener causes now waits.
    std::vector<std::function<void()>> due;
    // Stops at the first note that has to wait, so notes leave in the order they were posted. One
    // marked with an earlier frame still waits behind it.
    while (!notes_.empty() && notes_.front().frame < frame) {
        due.push_back(std::move(notes_.front().deliver));
        notes_.pop_front();
    }
    // Runs after the due notes have left the queue, because a listener may load or show from
    // inside its call and so add to notes_.
    for (auto& deliver : due) deliver();
}

void HouseAdNetwork::initialize_for(Role, std::function<void()> initialized) {
    // Goes through the same queue as the listener's notes, so the caller is never called back from
    // inside initialize.
    if (initialized) post(std::move(initialized));
}

// --- Loading ----------------------------------------------------------------------------------

void HouseAdNetwork::start_load(Slot& slot, bool may_fill) {
    slot.state = Slot::State::Loading;
    slot.due = now() + std::max(0.0, settings().load_seconds);
    // When may_fill is false nothing is drawn. The request still runs its full load time and then
    // fails like one that was not filled.
    slot.fills = may_fill && draw(random_, settings().fill_rate);
    if (slot.fills) {
        const HouseAdItem* item = pick_house_ad_item(items(), random_, [this](const HouseAdItem& i) { return owned(i); });
        if (item) slot.item = *item;
        else slot.fills = false;  // nothing to promote: no content tables
    }
}

void HouseAdNetwork::load_for(Role role, AdFormat format, const std::string& unit) {
    if (format == AdFormat::Banner) {
        // Loading the banner again while it is on screen takes it out of Ready, so update_banner
        // hides the strip until the new load fills, then presents the new item and reports revenue
        // again.
        if (banner_ && banner_->role == role && banner_->unit == unit) start_load(banner_->slot, settings().banner);
        else create_banner_for(role, unit);
        return;
    }
    if (unit.empty()) {
        engine::log::warn("house ads: a ", ad_format_name(format), " ad was asked for without an ad unit; none loads");
        post_listener(role, [format](AdListener& l) { l.on_ad_load_failed(format, "", AdError{"InvalidAdUnit", "no ad unit"}); });
        return;
    }
    // A new request starts over, also for an ad already loaded.
    start_load(slots_[{role, format, unit}]);
}

// Returns true once per load, since the state leaves Loading here; that keeps a result from being
// reported twice. A load of 1.5 s asked for at 10.0 ends in the first frame_end at 11.5 or later.
bool HouseAdNetwork::finish_load(Slot& slot) {
    if (slot.state != Slot::State::Loading || now() < slot.due) return false;
    slot.state = slot.fills ? Slot::State::Ready : Slot::State::Idle;
    return true;
}

void HouseAdNetwork::update_loads() {
    // Results are only queued inside this loop. A listener called here could load a new unit and
    // change slots_ while it is being walked.
    for (auto& [key, slot] : slots_) {
        if (!finish_load(slot)) continue;
        // Copies, not structured bindings: lambdas may not capture those in C++20 with clang 14.
        const AdFormat format = std::get<1>(key);
        const std::string unit = std::get<2>(key);
        const auto role = std::get<0>(key);
        if (slot.fills) {
            post_listener(role, [format, unit](AdListener& l) { l.on_ad_loaded(format, unit); });
        } else {
            post_listener(role, [format, unit](AdListener& l) {
                l.on_ad_load_failed(format, unit, AdError{"NoFill", "no house ad to fill the request"});
            });
        }
    }
    if (banner_ && finish_load(banner_->slot)) {
        const std::string unit = banner_->unit;
        if (banner_->slot.fills) {
            post_listener(banner_->role, [unit](AdListener& l) { l.on_ad_loaded(AdFormat::Banner, unit); });
        } else {
            post_listener(banner_->role, [unit](AdListener& l) {
                l.on_ad_load_failed(AdFormat::Banner, unit, AdError{"NoFill", "no house banner to fill the request"});
            });
        }
    }
}

bool HouseAdNetwork::is_ready_for(Role role, AdFormat format, const std::string& unit) const {
    if (format == AdFormat::Banner)
        return banner_ && banner_->role == role && banner_->unit == unit && banner_->slot.state == Slot::State::Ready;
    // Uses find, so that asking does not create a slot. The role is part of the key: an ad loaded
    // through one role is not ready for the other, even with the same unit.
    const auto found = slots_.find({role, format, unit});
    return found != slots_.end() && found->second.state == Slot::State::Ready;
}

// --- The full-screen card -------------------------------------------------------------------

void HouseAdNetwork::fail_display(Role role, AdFormat format, const std::string& unit, const std::string& why) {
    engine::log::info("house ads: the ", label(format, unit), " does not show: ", why);
    post_listener(role, [format, unit, why](AdListener& l) { l.on_ad_display_failed(format, unit, AdError{"DisplayFailed", why}); });
}

void HouseAdNetwork::show_for(Role role, AdFormat format, const std::string& unit) {
    if (!is_full_screen(format)) {
        show_banner_for(role, unit);
        return;
    }
    // Checked before the slot is touched, so an ad refused because another is up stays loaded and
    // can be shown later.
    if (showing_) return fail_display(role, format, unit, "another ad is on screen");
    const auto found = slots_.find({role, format, unit});
    if (found == slots_.end() || found->second.state != Slot::State::Ready)
        return fail_display(role, format, unit, "no ad is loaded");
    Slot& slot = found->second;
    slot.state = Slot::State::Idle;  // shown or failed, a loaded ad is used once
    if (draw(random_, settings().display_failure_rate)) return fail_display(role, format, unit, "the display failed");
    // The card is built before showing_ is set, so a failed build leaves no ad marked as on screen
    // to block later ones.
    HouseAdCard* shown = make_card();
    if (!shown) return fail_display(role, format, unit, "the card cannot be built (see the log)");

    const bool rewarded = rewarded_format(format);
    // The item is copied, so loading the same unit again while the card is up does not change what
    // it shows. With a countdown of 5 s, a card shown at 100.0 ends at 105.0; a negative setting
    // counts as 0.
    showing_ = Showing{role, format, unit, slot.item, now() + std::max(0.0, countdown_seconds(settings(), format)), rewarded, false};
    card_object_->set_active(true);
    shown->present(slot.item, rewarded);
    // Shows the starting time at once; update_card does not run before the next frame_end.
    shown->show_countdown(showing_->ends - now());
    post_listener(role, [format, unit](AdListener& l) { l.on_ad_displayed(format, unit); });
    pay_revenue(role, format, unit);
}

bool HouseAdNetwork::closing_allowed() const {
    // A rewarded card may be closed at any time, at the cost of its reward. Other formats must
    // wait until their countdown has run out.
    return showing_ && (showing_->rewarded || now() >= showing_->ends);
}

bool HouseAdNetwork::close_card() {
    if (!closing_allowed()) return false;
    // Copied first, because reset destroys the data that the log line and the note below still
    // need.
    const Showing closed = *showing_;
    showing_.reset();
    // The object is hidden, not destroyed, so make_card can hand it out again for the next ad.
    if (engine::GameObject* object = card_object_.get()) object->set_active(false);
    if (closed.rewarded && !closed.reward_paid)
        engine::log::info("house ads: the ", label(closed.format, closed.unit), " was closed before its reward");
    post_listener(closed.role, [closed](AdListener& l) { l.on_ad_closed(closed.format, closed.unit); });
    return true;
}

// A click does not close the card or stop its countdown, and each press posts its own note.
void HouseAdNetwork::card_clicked() {
    if (!showing_) return;
    const AdFormat format = showing_->format;
    const std::string unit = showing_->unit;
    post_listener(showing_->role, [format, unit](AdListener& l) { l.on_ad_clicked(format, unit); });
}

void HouseAdNetwork::update_card() {
    if (!showing_) return;
    // card() returns none when the object is gone or inactive. close_card clears showing_ as it
    // hides the card, so none at this point means something else took it down.
    HouseAdCard* shown = card();
    if (!shown) {
        // Taken down from outside (the whole world going): the ad is over.
        const Showing closed = *showing_;
        // Without this showing_ would stay set and show_for would refuse all later full-screen
        // ads. The listener still hears that the ad closed, but no reward is posted.
        showing_.reset();
        post_listener(closed.role, [closed](AdListener& l) { l.on_ad_closed(closed.format, closed.unit); });
        return;
    }
    const double left = showing_->ends - now();
    shown->show_countdown(left);
    // reward_paid keeps the reward to one note, as this runs in each frame until the card is
    // closed. The countdown running out does not close the card itself.
    if (showing_->rewarded && !showing_->reward_paid && left <= 0) {
        showing_->reward_paid = true;
        const AdFormat format = showing_->format;
        const std::string unit = showing_->unit;
        post_listener(showing_->role, [format, unit](AdListener& l) { l.on_reward_earned(format, unit); });
    }
}

HouseAdCard* HouseAdNetwork::card() const {
    engine::GameObject* object = card_object_.get();
    return object && showing_ && object->active_self() ? object->get_component<HouseAdCard>() : nullptr;
}

std::optional<HouseAdItem> HouseAdNetwork::shown_item() const {
    if (!showing_) return std::nullopt;
    return showing_->item;
}

void HouseAdNetwork::pay_revenue(Role role, AdFormat format, const std::string& unit) {
    post_listener(role, [format, unit](AdListener& l) { l.on_revenue_paid(AdRevenue{kNetworkName, unit, format, 0.0}); });
}

// --- The banner -------------------------------------------------------------------------------

void HouseAdNetwork::create_banner_for(Role role, const std::string& unit) {
    // The first role and unit to create the banner keep it for the network's life, as banner_ is
    // never reset. Creating the same one again is harmless while it loads or is loaded, and starts
    // a new load after a failed one.
    if (banner_ && (banner_->role != role || banner_->unit != unit)) {
        engine::log::warn("house ads: a second banner (unit \"", unit, "\") was asked for; the network has one");
        return;
    }
    if (!banner_) banner_ = Banner{role, unit, {}, false, false};
    if (banner_->slot.state != Slot::State::Idle) return;  // loading or loaded already
    if (!settings().banner) engine::log::info("house ads: banners are off; the banner will not fill");
    start_load(banner_->slot, settings().banner);
}

void HouseAdNetwork::show_banner_for(Role role, const std::string& unit) {
    if (!banner_ || banner_->role != role || banner_->unit != unit) {
        engine::log::info("house ads: no banner of unit \"", unit, "\" was created; nothing to show");
        return;
    }
    // Kept even when the banner is still loading: the strip then comes up from frame_end once the
    // load has filled.
    banner_->wanted = true;
    update_banner();
}

void HouseAdNetwork::hide_banner_for(Role role, const std::string& unit) {
    if (!banner_ || banner_->role != role || banner_->unit != unit) return;
    banner_->wanted = false;
    update_banner();
}

// Brings the strip in line with wanted and the slot's state. It runs from show, hide and
// frame_end, and on_screen makes sure that only a change acts. Hiding leaves the slot Ready, so
// showing again brings back the same item without a load, and reports revenue once more.
void HouseAdNetwork::update_banner() {
    if (!banner_) return;
    const bool show = banner_->wanted && banner_->slot.state == Slot::State::Ready;
    if (show && !banner_->on_screen) {
        HouseBanner* strip = make_banner();
        if (!strip) {
            // Otherwise frame_end would try to build the strip again, and log the error, in every
            // frame.
            banner_->wanted = false;  // logged where it was built; asking again retries
            return;
        }
        banner_->on_screen = true;
        banner_object_->set_active(true);
        strip->present(banner_->slot.item);
        pay_revenue(banner_->role, AdFormat::Banner, banner_->unit);
    } else if (!show && banner_->on_screen) {
        banner_->on_screen = false;
        if (engine::GameObject* object = banner_object_.get()) object->set_active(false);
    }
    // wanted stays set, so the next update builds a new strip and shows the banner again.
    if (banner_->on_screen && !banner_object_) banner_->on_screen = false;  // taken down from outside
}

void HouseAdNetwork::banner_clicked() {
    if (!banner_ || !banner_->on_screen) return;
    const std::string unit = banner_->unit;
    post_listener(banner_->role, [unit](AdListener& l) { l.on_ad_clicked(AdFormat::Banner, unit); });
}

HouseBanner* HouseAdNetwork::banner() const {
    engine::GameObject* object = banner_object_.get();
    return object && object->active_self() ? object->get_component<HouseBanner>() : nullptr;
}

// Goes by the object itself, not by on_screen, so a strip taken down from outside counts as gone
// at once.
bool HouseAdNetwork::banner_shown() const { return banner() != nullptr; }

// --- Building the card and the strip ----------------------------------------------------------

namespace {

// A template's copy at the scene root, kept across scene loads and hidden; none when it does not
// build (logged).
engine::GameObject* build_hidden(engine::World& world, const char* path) {
    engine::Assets* assets = engine::Assets::find(world);
    if (!assets) {
        engine::log::error("house ads: no assets in this world to build ", path, " from");
        return nullptr;
    }
    engine::GameObject* object = assets->templates().instantiate(path, world);
    if (!object) {
        engine::log::error("house ads: the template ", path, " does not build");
        return nullptr;
    }
    object->keep_across_loads();
    object->set_active(false);
    return object;
}

}  // namespace

HouseAdCard* HouseAdNetwork::make_card() {
    // An existing card is returned as it is, which also keeps the button handlers below from being
    // added twice.
    if (engine::GameObject* object = card_object_.get()) return object->get_component<HouseAdCard>();
    engine::GameObject* object = build_hidden(world_, kCardTemplate);
    if (!object) return nullptr;
    auto* made = object->get_component<HouseAdCard>();
    if (!made) {
        engine::log::error("house ads: ", kCardTemplate, " has no HouseAdCard on its root");
        // card_object_ is not set yet, so without this the unusable copy would stay in the world,
        // and each further show would add another.
        world_.destroy(*object);
        return nullptr;
    }
    card_object_ = engine::Ref<engine::GameObject>(*object);
    // The card is kept across scene loads and may outlive the network. The handlers hold a weak
    // pointer, so they do not keep self_ alive, and they check that it still leads to a network
    // before calling.
    std::weak_ptr<HouseAdNetwork*> self = self_;
    if (engine::UiButton* button = made->card.get())
        button->on_click.add([self](engine::UiButton&) {
            if (auto network = self.lock(); network && *network) (*network)->card_clicked();
        });
    if (engine::UiButton* button = made->closeButton.get())
        button->on_click.add([self](engine::UiButton&) {
            if (auto network = self.lock(); network && *network) (*network)->close_card();
        });
    return made;
}

HouseBanner* HouseAdNetwork::make_banner() {
    if (engine::GameObject* object = banner_object_.get()) return object->get_component<HouseBanner>();
    engine::GameObject* object = build_hidden(world_, kBannerTemplate);
    if (!object) return nullptr;
    auto* made = object->get_component<HouseBanner>();
    if (!made) {
        engine::log::error("house ads: ", kBannerTemplate, " has no HouseBanner on its root");
        world_.destroy(*object);
        return nullptr;
    }
    banner_object_ = engine::Ref<engine::GameObject>(*object);
    std::weak_ptr<HouseAdNetwork*> self = self_;
    if (engine::UiButton* button = made->strip.get())
        button->on_click.add([self](engine::UiButton&) {
            if (auto network = self.lock(); network && *network) (*network)->banner_clicked();
        });
    return made;
}

// --- What the ads promote ---------------------------------------------------------------------

const std::vector<HouseAdItem>& HouseAdNetwork::items() {
    if (items_) return *items_;
    // Set before anything can return, so the list is made once and kept, even when it stays empty.
    items_.emplace();
    engine::Assets* assets = engine::Assets::find(world_);
    if (!assets) return *items_;
    ContentCatalogue catalogue;
    catalogue.load_tables(assets->resources());
    // Only items whose shop picture the atlas has: an ad without its picture is no ad.
    const auto* sprite_check = assets->templates().registry().name_check(std::type_index(typeid(engine::SpriteKind)));
    for (HouseAdItem& item : house_ad_items(catalogue)) {
        // A value from the check means the picture's name was not accepted. When the registry has
        // no such check, all items are kept.
        if (sprite_check && (*sprite_check)(item.sprite).has_value()) {
            engine::log::warn("house ads: ", item.name, " has no shop picture \"", item.sprite, "\"; not promoted");
            continue;
        }
        items_->push_back(std::move(item));
    }
    if (items_->empty()) engine::log::warn("house ads: nothing to promote; every request goes unfilled");
    return *items_;
}

bool HouseAdNetwork::owned(const HouseAdItem& item) const {
    const Func* saved = world_.instance<Func>();
    // Without saved progress nothing counts as owned, so the pick is made among all items.
    if (!saved) return false;
    const std::vector<int> unlocked = item.kind == HouseAdKind::Map        ? saved->MapUnLock.get()
                                      : item.kind == HouseAdKind::Stickman ? saved->StickUnLock.get()
                                                                           : saved->VehicleUnLock.get();
    return std::find(unlocked.begin(), unlocked.end(), item.id) != unlocked.end();
}

// --- The frame --------------------------------------------------------------------------------

void HouseAdNetwork::frame_end() {
    // Covers the three updates only. Calls that listeners make during deliver_posted are then
    // marked with the current frame and wait for the next.
    timers_running_ = true;
    // Loads come first, so a banner that fills now is on screen in the same frame, and its loaded
    // note is queued ahead of its revenue.
    update_loads();
    update_card();
    update_banner();
    timers_running_ = false;
    deliver_posted();
}

}  // namespace game
