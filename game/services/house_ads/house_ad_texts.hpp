#pragma once
// The words of the house ads, from the text tables in the player's language: a heading for the
// kind of item, the line that says where to find it, and the countdowns. Texts write {name}
// where the item's name goes and {n} where the seconds go.

#include <string>

#include "game/services/house_ads/house_ad_items.hpp"

namespace game {

// The heading over an item's picture ("A new ride to wreck").
std::string house_ad_title(HouseAdKind kind);
// The item's name in the player's language (the catalogue's name when the tables lack it).
std::string house_ad_item_name(const HouseAdItem& item);
// Where to find it: "Try the Go Kart in the shop".
std::string house_ad_line(const HouseAdItem& item);
// The badge that tells the player this is an ad.
std::string house_ad_tag();

// Whole seconds still to wait, counted up: 4.2 s left shows 5, so 0 shows only once it is over.
int house_ad_seconds_left(double seconds);
// "Close in 3 s" (before the close button of an interstitial comes) or "Reward in 12 s".
std::string house_ad_countdown(bool rewarded, double seconds_left);
// Under a rewarded ad's countdown: closing now pays nothing; once paid: the reward is earned.
std::string house_ad_reward_note(bool earned);

// The text of `key` with every `place` replaced by `value`; the key itself when the tables lack it.
std::string house_ad_text(const char* key, const char* place = nullptr, const std::string& value = {});

}  // namespace game
