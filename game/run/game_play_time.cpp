#include "engine/core/world.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/game_play_ctl.hpp"

namespace game {

namespace {

constexpr float kFrozenScale = 0.01f;
// How long a freeze-frame holds during a run, in real seconds. In the menu showcase it holds
// until the game starts (a still picture behind the menu); in a run the body would otherwise go
// on at a hundredth of its speed, and the countdown take five minutes, until the player reset.
constexpr double kRunFreezeSeconds = 1.5;

}  // namespace

// The freeze-frame of slow-motion surfaces, and of steam and bombs in the menu showcase: a
// quarter second later time all but stops. The next game start lifts it; during a run it also
// lifts by itself after a moment, unless something else has set the time scale since.
void GamePlayCTL::ChangeSlowTime() { _CoroSlowTime = start_sequence(slow_time()); }

engine::Sequence GamePlayCTL::slow_time() {
    co_await engine::wait_seconds(0.25);
    world().time().set_time_scale(kFrozenScale);
    if (_IsAnimMainMenuIsPlay) co_return;
    co_await engine::wait_real(kRunFreezeSeconds);
    if (world().time().time_scale() == kFrozenScale) world().time().set_time_scale(1.0f);
}

engine::GameObject* GamePlayCTL::follow_target() const {
    StickMan* stickman = _StickManCurrent.get();
    return stickman ? stickman->_TargetFollowCam.get() : nullptr;
}

}  // namespace game
