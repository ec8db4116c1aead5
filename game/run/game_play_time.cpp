#include "engine/core/world.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/game_play_ctl.hpp"

namespace game {

// The freeze-frame some hazards start in the menu showcase: a quarter second later time all but
// stops. Nothing here restores it; the next game start does.
void GamePlayCTL::ChangeSlowTime() { _CoroSlowTime = start_sequence(slow_time()); }

engine::Sequence GamePlayCTL::slow_time() {
    co_await engine::wait_seconds(0.25);
    world().time().set_time_scale(0.01f);
}

engine::GameObject* GamePlayCTL::StickManFollowTarget() const {
    StickMan* stickman = _StickManCurrent.get();
    return stickman ? stickman->_TargetFollowCam.get() : nullptr;
}

}  // namespace game
