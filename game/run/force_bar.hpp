#pragma once
// The launch bar. Holding the start button sweeps its fill up and down between empty and full;
// the fill at release is the launch's strength. Fill, scale and colour move together.

#include <optional>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"
#include "game/i18n/language_listener.hpp"

namespace engine {
class GameObject;
class UiLabel;
class UiSprite;
}  // namespace engine

namespace game {

class ForceBar : public engine::Component, public LanguageListener {
public:
    static constexpr float kStep = 0.04f;        // fill change per charge step
    static constexpr double kStepSeconds = 0.015;  // game time between charge steps

    engine::Ref<engine::UiSprite> _BarSprite;  // its fill amount is the bar's value
    // Colours at fill 0 and 1. The defaults are written on a 0..255 scale in a 0..1 colour and
    // kept as written; the scene sets the colours it wants.
    engine::Color _MinColor{75, 150, 75, 255};
    engine::Color _MaxColor{200, 100, 50, 255};
    float _MaxScale = 1.25f;                     // bar scale at fill 1 (1 at fill 0)
    engine::Ref<engine::UiLabel> _TxtStart;      // the start button's caption
    engine::Ref<engine::GameObject> _TxtTapAndHold;  // hint shown before launch
    // The bar itself: it says nothing after the launch and would hide the body landing below.
    engine::Ref<engine::GameObject> _BarFrame;
    // The start button, which resets once launched: it waits at `_ResetAt` (in its parent) from
    // the launch until the reset, out of the middle where the body comes down; (0, 0) leaves it.
    engine::Ref<engine::GameObject> _StartButton;
    engine::Vec2 _ResetAt{};
    float _amount = kStep;                       // fill change per step; its sign is the direction
    engine::SequenceHandle _CoroClick;           // the charge sequence while held

    // The bar's fill, 0..1.
    float Value() const;
    // Sets the fill (clamped to 0..1), the scale and the colour.
    void set_value(float value);

    // Starts sweeping the bar.
    void Click();
    // Freezes the bar at its fill; the caption becomes "Reset" and the hint goes.
    void UnClick();
    // Empty bar, "Start" caption, hint shown.
    void ResetBar();

    // The caption again, in the new language.
    void language_changed() override;

private:
    std::optional<engine::Vec3> start_home_;  // the start button's place before the launch
    engine::Sequence charge();
    void show_caption(const char* key);

    const char* caption_key_ = "Start";  // what the caption says: "Start" or "Reset"
};

}  // namespace game
