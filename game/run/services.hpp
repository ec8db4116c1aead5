#pragma once
// How the run reaches the main menu's services (ads, coins, clicks, panel tweens), the shop
// lists and the ad
// facade's native panels in its own world. A service that is not installed behaves as if it had
// finished: an ad closes at once and rewards nothing, coins go straight into the saved balance.

#include <functional>

#include "engine/base/math.hpp"

namespace engine {
class World;
}

namespace game::run_services {

// An interstitial; `onClosed` runs when it is gone (at once when none shows).
void inter_ads(const engine::World& world, std::function<void()> onClosed);
// A rewarded video; `onRewarded` runs only when the reward is earned.
void reward_ads(const engine::World& world, std::function<void()> onRewarded);
// Takes `coin` from the balance (negative pays), animating the coin labels after `delay`.
void set_coin(const engine::World& world, int coin, float delay);
void show_pnl_coin(const engine::World& world, int coins);
void start_anim_coin(const engine::World& world, engine::Vec2 start);
void play_tween_end_game(const engine::World& world);
void play_tween_shop(const engine::World& world, int shop);
void active_pnl_rate(const engine::World& world, bool active);
void click_button(const engine::World& world);
void set_ad_show(const engine::World& world, bool showing);

// The shop lists (skipped when the scene has none).
void check_show_next_buy_vehicle(const engine::World& world);
void check_show_next_buy_prop(const engine::World& world);
void check_show_next_buy_stick(const engine::World& world);
void set_suggest_map(const engine::World& world);

void load_native(const engine::World& world, int placement);
void show_native(const engine::World& world);
void hide_native(const engine::World& world);

}  // namespace game::run_services
