#pragma once
// The answer to a coin buy the balance cannot pay: a short "not enough coins" notice on the
// label this sits on, while the price that was too high turns red and shakes. Nothing is spent;
// this only tells the player why nothing happened. Runs on real time, so it also answers while
// the game is paused.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class UiLabel;
}

namespace game {

class NotEnoughCoins : public engine::Component {
public:
    static constexpr double kSeconds = 1.2;       // how long the notice stays up, real seconds
    static constexpr double kShakeSeconds = 0.4;  // how long the price shakes
    static constexpr float kShakePixels = 6;      // canvas pixels either side
    static constexpr engine::Color kRefusedPrice{0.94f, 0.28f, 0.44f, 1};  // #EF476F

    // Shows the notice and flashes `price` (may be null). Shown again while up: starts over.
    void show(engine::UiLabel* price);
    bool showing() const { return running_.running(); }

    void OnDisable() override;

private:
    engine::Sequence answer();
    void restore_price();

    engine::SequenceHandle running_;
    engine::Ref<engine::UiLabel> price_;
    engine::Color price_colour_;
    engine::Vec3 price_position_;
};

}  // namespace game
