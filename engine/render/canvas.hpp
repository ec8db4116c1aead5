#pragma once
// Drawing in a frame of pixels: sprites from the atlas (colour, flips, 9-slice, fill amount),
// shapes with a bold outline, and text. The UI pass gets a Canvas whose frame is the screen (or
// the UI's canvas pixels, through push_transform); the world renderers get one whose transform
// maps their local units to the screen.
//
// Local frames: for the UI, x right and y down with rectangles given by their top-left corner.
// Shapes do not care which way y points.

#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/affine.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/shape_geometry.hpp"
#include "engine/render/text_cache.hpp"

namespace engine {

struct ShapeStyle {
    Color fill{1, 1, 1, 1};
    Color outline{0.165f, 0.133f, 0.22f, 1};  // ink, #2A2238
    float outline_width = 0;                  // local units; 0: no outline
};

enum class SpriteFill { Horizontal, Vertical, Radial };

struct SpriteDraw {
    const AtlasSprite* sprite = nullptr;  // or, when null, looked up by name
    std::string_view name;
    DrawRect rect;            // where, in the local frame
    Color colour{1, 1, 1, 1};  // multiplies the art
    bool sliced = false;      // 9-slice: borders keep their size, the middle stretches
    float slice_scale = 1;    // local units per native pixel of the borders
    SpriteFill fill_method = SpriteFill::Horizontal;
    float fill_amount = 1;    // 0..1 of the sprite shown
    bool fill_reverse = false;  // from the right / bottom / anticlockwise instead
    bool flip_x = false, flip_y = false;
};

struct TextStyle {
    float size = 24;                 // pixel height of the font, in local units
    bool bold = false;
    Color colour{1, 1, 1, 1};
    Color outline_colour{0.165f, 0.133f, 0.22f, 1};
    float outline = 0;               // local units; 0: none
    TextAlign align = TextAlign::Left;  // of lines within the block
    float max_width = 0;             // local units; lines break to fit, 0: no breaking
    Vec2 anchor{0, 0};               // the point of the block placed at the position: (0,0)
                                     // top-left, (0.5,0.5) centre, (1,1) bottom-right
};

class Canvas {
public:
    Canvas(DrawList& list, const Atlas* atlas, TextCache* text, const TextMetrics* metrics);

    // --- Frame ---------------------------------------------------------------------------
    // Later drawing maps through `local_to_parent` and then the transforms pushed before.
    void push_transform(const Affine2& local_to_parent);
    void pop_transform();
    const Affine2& transform() const { return transforms_.back(); }
    // Replaces the whole stack (world renderers: their local-to-screen map).
    void set_transform(const Affine2& local_to_pixels);
    // Later drawing stays inside the rectangle (local frame; its bounding box on screen).
    void push_clip(DrawRect local);
    void pop_clip();
    // A soft one-pixel edge round shapes (on by default).
    void set_antialiasing(bool on) { antialias_ = on; }

    // --- Drawing -------------------------------------------------------------------------
    void sprite(const SpriteDraw& draw);
    void sprite(std::string_view name, DrawRect rect, Color colour = {1, 1, 1, 1});
    void rect(DrawRect rect, Color colour);
    void rounded_rect(DrawRect rect, float corner_radius, const ShapeStyle& style);
    void circle(Vec2 centre, float radius, const ShapeStyle& style);
    void capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& style);
    void polygon(std::span<const Vec2> points, const ShapeStyle& style);
    void line(Vec2 a, Vec2 b, float width, const ShapeStyle& style);
    void shape(const ShapeGeometry& geometry, const ShapeStyle& style);
    // Text placed by style.anchor at `position`.
    void text(std::string_view utf8, Vec2 position, const TextStyle& style);
    // Size of the text block in local units, as text() would draw it.
    Vec2 measure_text(std::string_view utf8, const TextStyle& style) const;

    // Raw access for renderers that build their own meshes (particles).
    DrawList& draw_list() { return list_; }
    const Atlas* atlas() const { return atlas_; }

private:
    struct Piece {
        DrawRect area;    // local frame
        DrawRect native;  // native pixels of the sprite
    };
    static std::vector<Piece> slice_pieces(const AtlasSprite& sprite, DrawRect rect, float slice_scale);
    void emit_pieces(const AtlasSprite& sprite, const std::vector<Piece>& pieces, const SpriteDraw& draw);
    void emit_radial(const AtlasSprite& sprite, const SpriteDraw& draw);
    void missing_sprite(std::string_view name, DrawRect rect);
    Vec2 to_pixels(Vec2 local) const { return transforms_.back().apply(local); }

    DrawList& list_;
    const Atlas* atlas_;
    TextCache* text_;
    const TextMetrics* metrics_;
    std::vector<Affine2> transforms_{Affine2{}};
    bool antialias_ = true;
};

}  // namespace engine
