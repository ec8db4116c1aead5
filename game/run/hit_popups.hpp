#pragma once
// The points of a hard hit, shown where it happened: a number that pops up at the hit, rises
// and fades out. A few labels are kept and used again; when all are showing, the oldest gives
// way. They only show points the run has already counted.

#include <string>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// One label's life, on its object: rises, fades, and puts itself away.
class HitPopup : public engine::Component {
public:
    static constexpr float kSeconds = 0.9f;  // game time from the pop to gone
    static constexpr float kRise = 1.2f;     // metres per second
    static constexpr float kSize = 0.8f;     // text height, metres
    static constexpr float kLift = 0.7f;     // starts this far above the hit, clear of the body

    float age = 0;

    void start(int points, engine::Vec3 at);
    void Update() override;
};

class HitPopups {
public:
    static constexpr int kMost = 8;
    static constexpr int kLayer = 9;  // the body's layer, which the main camera draws

    // Pops `points` up at `at` (world x, y).
    void show(engine::World& world, int points, engine::Vec3 at);
    // Every label puts itself away (a reset).
    void clear();

    // The labels made so far, showing or put away.
    const std::vector<engine::Ref<engine::GameObject>>& labels() const { return labels_; }

private:
    engine::GameObject* free_label(engine::World& world);
    std::vector<engine::Ref<engine::GameObject>> labels_;
};

}  // namespace game
