#pragma once
// A text label in the world ("+100" over a smashed crate): SDL_ttf text, sized in world units,
// drawn upright at the object's placement from the text cache.

#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class TextRenderer : public Renderer {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string utf8) { text_ = std::move(utf8); }
    // style.size, outline and max_width are world units here; anchor places the block on the
    // object's position ((0.5, 0.5): centred).
    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }

    void draw(RenderContext& ctx) override;
    DrawKind draw_kind() const override { return DrawKind::Text; }
    float cull_radius() const override;

private:
    std::string text_;
    TextStyle style_{0.5f, true, {1, 1, 1, 1}, {0.165f, 0.133f, 0.22f, 1}, 0.05f, TextAlign::Centre, 0, {0.5f, 0.5f}};
};

}  // namespace engine
