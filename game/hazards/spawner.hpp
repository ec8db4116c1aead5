#pragma once
// Drops a number of randomly chosen bodies (rocks, barrels, logs) from a rectangle at random
// intervals, from the launch on. The map calls Spawn() at launch and ResetSpawn() at each reset.
//
// A reset also takes away every body this spawner dropped, so each try starts with the level
// as it was authored: bodies left over from the last try would lie in the way of the next one
// and, try after try, pile up. (Dropped bodies are plain copies, so they are destroyed.)

#include <vector>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/level/map_hooks.hpp"

namespace engine {
class GameObject;
}

namespace game {

class Spawner : public engine::Component, public MapSpawner {
public:
    engine::Vec2 _zone{1, 1};   // size of the drop rectangle, metres, centred on the spawner
    int _amount = 10;           // bodies dropped per launch
    std::vector<engine::TemplateRef> _PrefabsSpawner;  // what may be dropped (bodies with a Rigidbody)
    float _minDelay = 0;        // least wait between two drops, game seconds
    float _maxDelay = 1;        // greatest wait between two drops, game seconds
    float _minStartSpeed = 0;   // least initial downward speed, m/s
    float _maxStartSpeed = 10;  // greatest initial downward speed, m/s
    std::vector<engine::Ref<engine::GameObject>> _ListSpawn;  // every body dropped since the last reset
    engine::SequenceHandle _DoSpwawn;  // the drop sequence running now

    // Starts a drop sequence (each call starts one more).
    void Spawn() override;
    // Stops the drop sequence and takes away every body dropped.
    void ResetSpawn() override;

private:
    engine::Sequence DoSpawn();
    void drop(const engine::TemplateRef& which);
};

}  // namespace game
