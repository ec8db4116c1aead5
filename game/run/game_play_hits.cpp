// Hard hits felt: the view shakes by the hit's strength (not with reduced motion) and the hit's
// points pop up where the body was hit. Neither touches the score or the bodies.

#include <algorithm>

#include "game/run/camera_fl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

void GamePlayCTL::felt_hit(int points, engine::Vec3 at) {
    if (points < kFeltPoints || _IsAnimMainMenuIsPlay) return;
    hit_popups.show(world(), points, at);
    if (run_hooks::reduced_motion(world())) return;
    // From a faint tremor at the threshold to the full shake at the hardest hits.
    const float strength = std::min(1.0f, static_cast<float>(points) / static_cast<float>(kHardestHit));
    if (CameraFl* camera = _CameraFl.get()) camera->shake(strength);
}

}  // namespace game
