#pragma once
// Tweens of a world sprite's tint: the body part's hit flash and the broken bone's fade. They
// act on the object's SpriteRenderer, or on its ShapeRenderer's fill when the part is drawn from
// shapes. Timing, restart and style are those of every tween (engine/ui/tween.hpp).

#include <optional>

#include "engine/base/math.hpp"
#include "engine/ui/tween.hpp"

namespace engine {
class GameObject;
}

namespace game {

// The tint an object is drawn with: its sprite's colour, else its shape's fill; none when it
// draws neither.
std::optional<engine::Color> drawn_tint(const engine::GameObject& object);
void set_drawn_tint(engine::GameObject& object, engine::Color colour);

class TweenSpriteColor : public engine::Tween {
public:
    engine::Color from{1, 1, 1, 1};
    engine::Color to{1, 1, 1, 1};

protected:
    void apply(float share) override;
};

// Alpha only; the colour channels stay as they are.
class TweenSpriteAlpha : public engine::Tween {
public:
    float from = 1;
    float to = 0;

protected:
    void apply(float share) override;
};

}  // namespace game
