#pragma once
// Draws one atlas sprite at its object's placement: colour, alpha, flips, fill amount, optional
// 9-slice, size in world units.

#include <string>

#include "engine/render/renderer.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    // Art pixels per world unit when no size is set: a 100-pixel sprite is 1 unit across.
    static constexpr float kPixelsPerUnit = 100;

    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name);

    Color colour() const { return colour_; }
    void set_colour(Color colour) { colour_ = colour; }
    float alpha() const { return colour_.a; }
    void set_alpha(float alpha) { colour_.a = clamp01(alpha); }
    bool flip_x() const { return flip_x_; }
    bool flip_y() const { return flip_y_; }
    void set_flip(bool x, bool y) { flip_x_ = x; flip_y_ = y; }

    // 0..1 of the sprite shown, cut along `method` (a bar's fill, a radial cooldown).
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount) { fill_amount_ = clamp01(amount); }
    SpriteFill fill_method() const { return fill_method_; }
    void set_fill_method(SpriteFill method, bool reverse = false) { fill_method_ = method; fill_reverse_ = reverse; }
    // Filling from the right / bottom / anticlockwise instead.
    bool fill_reverse() const { return fill_reverse_; }

    // World units, before the object's scale. Zero (the default): the art's native size at
    // kPixelsPerUnit.
    void set_size(Vec2 world_size) { size_ = world_size; }
    Vec2 size() const { return size_; }
    // The size drawn: the set one, else the native one (zero while the art is unknown).
    Vec2 drawn_size() const;
    // 9-slice: borders keep their native size (at kPixelsPerUnit) however large the sprite.
    void set_sliced(bool sliced) { sliced_ = sliced; }
    bool sliced() const { return sliced_; }

    void draw(RenderContext& ctx) override;
    DrawKind draw_kind() const override { return DrawKind::Sprites; }
    std::optional<std::uint64_t> look_key() const override;
    float cull_radius() const override;

private:
    const AtlasSprite* art() const;

    std::string sprite_;
    Color colour_{1, 1, 1, 1};
    bool flip_x_ = false, flip_y_ = false;
    float fill_amount_ = 1;
    SpriteFill fill_method_ = SpriteFill::Horizontal;
    bool fill_reverse_ = false;
    Vec2 size_{};
    bool sliced_ = false;
    mutable const AtlasSprite* cached_ = nullptr;  // looked up once per name
    mutable const Atlas* cached_from_ = nullptr;
};

}  // namespace engine
