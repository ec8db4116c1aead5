#pragma once
// `--autolaunch F`: holds the start button half a second into the game and lets go once the force
// bar reaches F, through the button's own shortcut, as a player holding Space would. For
// screenshots of a run in flight and for demos.

#include "engine/core/world.hpp"

namespace app {

class AutoLaunch : public engine::WorldSystem {
public:
    static constexpr double kPressAt = 0.5;  // real seconds into the game

    AutoLaunch(engine::World& world, float fill) : world_(world), fill_(fill) {}
    void frame_end() override;

private:
    engine::World& world_;
    float fill_;
    bool pressed_ = false, released_ = false;
};

}  // namespace app
