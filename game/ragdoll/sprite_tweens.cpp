/*
 * Reads and writes the tint of an object drawn by a sprite or, failing that, by a shape, and moves
 * that tint as a tween runs. Each apply mixes `from` and `to` by the given share and writes the
 * result at once.
 */
#include "game/ragdoll/sprite_tweens.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

std::optional<engine::Color> drawn_tint(const engine::GameObject& object) {
    if (const auto* sprite = object.get_component<engine::SpriteRenderer>()) return sprite->colour();
    if (const auto* shape = object.get_component<engine::ShapeRenderer>()) return shape->style().fill;
    return std::nullopt;
}

void set_drawn_tint(engine::GameObject& object, engine::Color colour) {
    // The same order as in drawn_tint, so a tint read there goes back to the same renderer.
    if (auto* sprite = object.get_component<engine::SpriteRenderer>()) {
        sprite->set_colour(colour);
    } else if (auto* shape = object.get_component<engine::ShapeRenderer>()) {
        shape->set_fill(colour);
    }
}

void TweenSpriteColor::apply(float share) {
    const engine::Color mixed{engine::lerp(from.r, to.r, share), engine::lerp(from.g, to.g, share),
                              engine::lerp(from.b, to.b, share), engine::lerp(from.a, to.a, share)};
    set_drawn_tint(game_object(), mixed);
}

void TweenSpriteAlpha::apply(float share) {
    // The end values are not checked on entry: a `to` of 1.5 would reach 1.5 at share 1 and is cut
    // to 1.
    const float alpha = engine::clamp01(engine::lerp(from, to, share));
    if (auto* sprite = game_object().get_component<engine::SpriteRenderer>()) {
        sprite->set_alpha(alpha);
    } else if (auto* shape = game_object().get_component<engine::ShapeRenderer>()) {
        // A shape fades whole: fill and outline.
        engine::ShapeStyle style = shape->style();
        style.fill.a = alpha;
        style.outline.a = alpha;
        shape->set_fill(style.fill);
        // The setter takes colour and width together, so the old width is passed back unchanged.
        shape->set_outline(style.outline, style.outline_width);
    }
}

}  // namespace game
