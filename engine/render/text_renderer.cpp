#include "engine/render/text_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

void TextRenderer::draw(RenderContext& ctx) {
    ctx.canvas.set_transform(ctx.frame_from_world * world_from_local() * Affine2::scaling({1, -1}));
    ctx.canvas.text(text_, {0, 0}, style_);
}

float TextRenderer::cull_radius() const {
    const Vec3 scale = transform().lossy_scale();
    // A generous guess that needs no font work: glyphs are at most about one size wide.
    const float width = style_.max_width > 0 ? style_.max_width : style_.size * static_cast<float>(text_.size());
    return (width + style_.size) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace engine
