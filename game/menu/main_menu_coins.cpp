// The coin side of the main menu: the saved total, the counting labels, the reward popup and the
// flying coins.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/effects/effect_coin.hpp"
#include "game/menu/main_menu_ctl.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

constexpr float kMaxCoin = 9999999;
constexpr float kCoinTick = 0.05f;  // real seconds between two figures of a count

// The count moves by a tenth of the amount per tick, at least by one.
int count_step(int amount) {
    const int size = std::abs(amount);
    return size > 10 ? size / 10 : 1;
}

}  // namespace

void MainMenuCTL::SetCoin(int coin, float delay) {
    Func* saved = world().instance<Func>();
    if (!saved) {
        engine::log::error("MainMenuCTL: no Func in the scene; the coins stay as they are");
        return;
    }
    const float before = saved->Coin;
    const float after = before - static_cast<float>(coin);
    // Out of range the total is pinned and the labels keep what they show.
    if (after < 0) {
        saved->Coin = 0.0f;
        return;
    }
    if (after > kMaxCoin) {
        saved->Coin = kMaxCoin;
        return;
    }
    saved->Coin = after;
    start_sequence(_AnimCoin(coin, static_cast<int>(before), delay));
}

void MainMenuCTL::show_coin_labels(long long figure) {
    const std::string text = std::to_string(figure);
    for (const auto& label : _LabelListCoin)
        if (engine::UiLabel* shown = label.get()) shown->set_text(text);
}

engine::Sequence MainMenuCTL::_AnimCoin(int Coin, int coinhientai, float delay) {
    co_await engine::wait_real(delay);
    float remaining = 0.5f;  // real seconds; ten ticks of 0.05 in 32-bit steps
    const int step = count_step(Coin);
    while (remaining > 0 && Coin != 0) {
        co_await engine::wait_real(kCoinTick);
        if (Coin < 0) coinhientai += step;
        if (Coin > 0) coinhientai -= step;
        show_coin_labels(coinhientai);
        remaining -= kCoinTick;
    }
    // The count only suggests the change; the labels end on the saved total.
    if (const Func* saved = world().instance<Func>())
        show_coin_labels(static_cast<long long>(static_cast<float>(saved->Coin)));
}

void MainMenuCTL::ShowPnlCoin(int textCoin) {
    if (textCoin > 0) start_sequence(_showPnlCoin(textCoin));
}

engine::Sequence MainMenuCTL::_showPnlCoin(int Coin) {
    if (_PnlCoin) _PnlCoin->set_active(true);
    engine::TweenScale* pop = nullptr;
    if (engine::UiLabel* label = _TxtNumCoin.get()) {
        label->game_object().set_active(true);
        label->set_text("+0");
        pop = label->get_component<engine::TweenScale>();
        if (pop) pop->reset_to_beginning();
    }
    engine::Ref<engine::TweenScale> pop_ref(pop);
    float remaining = 1.0f;  // real seconds; twenty ticks of 0.05 in 32-bit steps
    const int step = count_step(Coin);
    // A tenth of the amount, halved, less one per tick runs backwards for rewards below 40
    // (a step of 1..3 gives 0 or -1), so the figure climbs by at least one and never passes
    // the reward; from 40 up the climb is unchanged.
    const int climb = std::max(1, step / 2 - 1);
    int shown = 0;
    while (remaining > 0 && Coin != 0) {
        co_await engine::wait_real(kCoinTick);
        shown = Coin > 0 ? std::min(Coin, shown + climb) : std::max(Coin, shown - climb);
        if (_TxtNumCoin) _TxtNumCoin->set_text("+" + std::to_string(shown));
        remaining -= kCoinTick;
    }
    if (engine::TweenScale* tween = pop_ref.get()) tween->play_forward();
    if (_TxtNumCoin) _TxtNumCoin->set_text("+" + std::to_string(Coin));
    co_await engine::wait_real(1.5);

    if (_TxtNumCoin) _TxtNumCoin->game_object().set_active(false);
    std::vector<engine::Ref<EffectCoin>> flying;
    for (int i = 0; i < 5; ++i) {
        if (EffectCoin* coin = take_coin()) {
            const float x = random().range(-0.5f, 0.5f);
            const float y = random().range(-0.5f, 0.5f);
            coin->transform().set_position({x, y, 0});
            coin->transform().set_local_scale({1, 1, 1});
            flying.emplace_back(coin);
        }
        co_await engine::wait_real(0.01);
    }
    for (const auto& coin : flying) {
        co_await engine::wait_real(0.05);
        const engine::Vec3 target = _tranSpriteCoin ? _tranSpriteCoin->transform().local_position() : engine::Vec3{};
        if (EffectCoin* shown_coin = coin.get()) shown_coin->OnStart(target, 1, 200);
    }
    co_await engine::wait_real(1.5);
    if (_PnlCoin) _PnlCoin->set_active(false);
}

void MainMenuCTL::StartAnimCoin(engine::Vec2 PosiStart, bool havezone, engine::Vec2 Zone) {
    start_sequence(SpawnEffectCoin(PosiStart, havezone, Zone));
}

engine::Sequence MainMenuCTL::SpawnEffectCoin(engine::Vec2 PosiStart, bool havezone, engine::Vec2 Zone) {
    const engine::Vec3 scale{0.7f, 0.7f, 0};
    auto target = [this] {
        return _tranSpriteCoin ? _tranSpriteCoin->transform().local_position() : engine::Vec3{};
    };
    if (!havezone) {
        for (int i = 0; i < 5; ++i) {
            if (EffectCoin* coin = take_coin()) {
                coin->transform().set_position({PosiStart.x, PosiStart.y, 0});
                coin->transform().set_local_scale(scale);
                coin->OnStart(target(), 1, random().range(-200.0f, 200.0f));
            }
            co_await engine::wait_seconds(time().time_scale() * 0.1);
        }
        co_return;
    }
    // A zone scatters the coins in a walk from the start point: each lands up to ±Zone from
    // the one before, and waits there until its turn to slide.
    std::vector<engine::Ref<EffectCoin>> placed;
    engine::Vec3 at{PosiStart.x, PosiStart.y, 0};
    for (int i = 0; i < 5; ++i) {
        EffectCoin* coin = take_coin();
        if (!coin) continue;
        const float dx = random().range(-Zone.x, Zone.x);
        const float dy = random().range(-Zone.y, Zone.y);
        at = at + engine::Vec3{dx, dy, 0};
        coin->transform().set_position(at);
        coin->transform().set_local_scale(scale);
        placed.emplace_back(coin);
    }
    for (const auto& coin : placed) {
        co_await engine::wait_seconds(time().time_scale() * 0.05);
        if (EffectCoin* sliding = coin.get()) sliding->EffectCoinMove(target());
    }
}

EffectCoin* MainMenuCTL::take_coin() {
    for (const auto& pooled : _ListEffectCoin) {
        EffectCoin* coin = pooled.get();
        if (coin && !coin->game_object().active_self()) {
            coin->game_object().set_active(true);
            coin->take_coin_effect = take_coin_effect;
            return coin;
        }
    }
    engine::GameObject* made = _EffectCoinPrefabs.instantiate(world(), _ParentSinhCoinEffect.get());
    if (!made) {
        engine::log::warn("MainMenuCTL: no free coin and no coin prefab; a coin is left out");
        return nullptr;
    }
    made->set_active(true);
    EffectCoin* coin = made->get_component<EffectCoin>();
    if (!coin) engine::log::warn("MainMenuCTL: the coin prefab '", _EffectCoinPrefabs.path(), "' has no EffectCoin");
    else coin->take_coin_effect = take_coin_effect;
    return coin;
}

}  // namespace game
