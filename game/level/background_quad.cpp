/*
 * Gives a background tile a fresh random look at each enabling, on the renderer that Awake found;
 * without one, OnEnable does nothing.
 */
#include "game/level/background_quad.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

void BackgroundQuad::Awake() {
    renderer_ = get_component<engine::SpriteRenderer>();
    if (!renderer_) {
        engine::log::warn("background tile '", game_object().name(), "' has no sprite renderer; it keeps no look");
        return;
    }
    // Taken once and scaled from each time, so sizes do not compound: 2 by 1 at scale 1.5 gives 3
    // by 1.5, and the next look starts from 2 by 1 again.
    authored_size_ = renderer_->size();
}

void BackgroundQuad::OnEnable() {
    if (!renderer_) return;
    engine::Random& dice = random();
    if (!sprites.empty())
        renderer_->set_sprite(sprites[static_cast<std::size_t>(dice.whole(0, static_cast<int>(sprites.size()) - 1))].name());
    if (!tints.empty())
        renderer_->set_colour(tints[static_cast<std::size_t>(dice.whole(0, static_cast<int>(tints.size()) - 1))]);
    // Ordered here, so limits entered the wrong way round still form a range.
    const float scale = dice.range(std::min(min_scale, max_scale), std::max(min_scale, max_scale));
    renderer_->set_size(authored_size_ * scale);
    if (random_flip) renderer_->set_flip(dice.chance(0.5f), false);
}

}  // namespace game
