/*
 * Draws one named atlas sprite, sized by the set size or else by the art. Drawing looks the name
 * up in the context's atlas each time, while the size used for culling goes through a pointer
 * remembered per name and atlas.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/look_hash.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

void SpriteRenderer::set_sprite(std::string name) {
    if (name == sprite_) return;
    sprite_ = std::move(name);
    // Both go together: clearing cached_from_ is what makes art() look the new name up, as a null
    // cached_ alone would not.
    cached_ = nullptr;
    cached_from_ = nullptr;
}

const AtlasSprite* SpriteRenderer::art() const {
    const RenderSystem* system = world().system<RenderSystem>();
    const Atlas* atlas = system ? system->atlas() : nullptr;
    if (atlas != cached_from_) {
        cached_from_ = atlas;
        cached_ = atlas ? atlas->find(sprite_) : nullptr;
    }
    return cached_;
}

Vec2 SpriteRenderer::drawn_size() const {
    // One component other than zero is enough to count as a set size. Otherwise art of 250 by 100
    // pixels comes out 2.5 by 1 units.
    if (size_.x != 0 || size_.y != 0) return size_;
    const AtlasSprite* found = art();
    return found ? found->native_size / kPixelsPerUnit : Vec2{};
}

void SpriteRenderer::draw(RenderContext& ctx) {
    const AtlasSprite* found = ctx.atlas ? ctx.atlas->find(sprite_) : nullptr;
    const Vec2 pivot = found ? found->pivot : Vec2{0.5f, 0.5f};
    const Vec2 size = size_.x != 0 || size_.y != 0 ? size_ : (found ? found->native_size / kPixelsPerUnit : Vec2{1, 1});
    // The sprite's own frame runs y down from its top-left, like the art.
    ctx.canvas.set_transform(ctx.frame_from_world * world_from_local() * Affine2::scaling({1, -1}));
    SpriteDraw d;
    d.sprite = found;
    d.name = sprite_;
    // Puts the pivot on the object's origin: pivot {0.5, 0.5} and size {2, 1} give a rect from
    // {-1, -0.5}, 2 wide and 1 high.
    d.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    d.colour = colour_;
    d.sliced = sliced_;
    d.slice_scale = 1.0f / kPixelsPerUnit;
    d.fill_method = fill_method_;
    d.fill_amount = fill_amount_;
    d.fill_reverse = fill_reverse_;
    d.flip_x = flip_x_;
    d.flip_y = flip_y_;
    ctx.canvas.sprite(d);
}

float SpriteRenderer::cull_radius() const {
    const Vec2 size = drawn_size();
    const Vec3 scale = transform().lossy_scale();
    const float largest = std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Width plus height is never less than the diagonal, the farthest a corner can lie from such a
    // pivot: 3 by 4 gives 7 against 5.
    return (std::fabs(size.x) + std::fabs(size.y)) * largest;  // holds any pivot inside the sprite
}

std::optional<std::uint64_t> SpriteRenderer::look_key() const {
    LookHash hash;
    // Made from the values held, not from a change counter, so setting a colour back brings the
    // earlier key back.
    hash.add(std::string_view(sprite_)).add(colour_).add(flip_x_).add(flip_y_).add(fill_amount_);
    hash.add(static_cast<int>(fill_method_)).add(fill_reverse_).add(size_).add(sliced_);
    return hash.value();
}

}  // namespace engine
