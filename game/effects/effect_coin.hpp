#pragma once
// A coin picture of the interface that flies to the coin counter, along an arc or a tween, and
// then hides itself for reuse. The main menu owns the coins and reuses hidden ones.

#include <functional>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"

namespace engine {
class AudioSource;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UiSprite;
}  // namespace engine

namespace game {

class EffectCoin : public engine::Component {
public:
    engine::Ref<engine::TweenScale> tweenScale;        // grow-and-shrink during a tween flight
    engine::Ref<engine::TweenPosition> tween_position;  // the straight tween flight
    engine::Ref<engine::AudioSource> _AudioCoin;       // played when a tween flight lands
    engine::Ref<engine::UiSprite> _SpriteCoin;         // the coin picture
    float JumpProgress = 0;                            // arc flight: 0 at start, above 1 when done

    // Played at the end of every flight of this coin: its owner's take-coin effect. Unset,
    // nothing plays.
    std::function<void()> take_coin_effect;

    // An arc flight to the local position `dest` lasting `timeTween` real seconds, arc `depth`.
    void OnStart(engine::Vec3 dest, float timeTween, float depth) { Jump(dest, depth, timeTween); }
    // Bulges down and left of the straight line by up to 1.5 and 2 × `maxHeight` at mid-flight;
    // a negative height flies straight. Runs in real time, whatever the time scale.
    void Jump(engine::Vec3 destination, float maxHeight, float time);
    // A tween flight to the local point (x, y, 0).
    void EffectCoinMove(engine::Vec3 EndPosi);
    // The end of a tween flight (bound to the position tween's finish).
    void EndTween();
    void Recycle();

    void Awake() override;

private:
    engine::Sequence arc(engine::Vec3 destination, float maxHeight, float time);
    engine::SequenceHandle arc_flight_;
    bool flown_ = false;  // an arc flight was started, running or done
};

// Restarts a set of tweens whenever its object is shown.
class AutoTweenEnable : public engine::Component {
public:
    std::vector<engine::Ref<engine::TweenAlpha>> twas;
    std::vector<engine::Ref<engine::TweenScale>> twss;
    std::vector<engine::Ref<engine::TweenPosition>> twps;

    void OnEnable() override;
};

}  // namespace game
