#pragma once
// Triangles waiting to be drawn, in frame pixels, grouped into batches that share a texture and a
// clip rectangle. One batch becomes one SDL_RenderGeometry call, so everything drawn from the
// same atlas page in a row costs one call.

#include <cstdint>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/affine.hpp"
#include "engine/render/draw_timings.hpp"

namespace engine {

using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;  // plain colour

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

inline Rgba8 to_rgba8(Color c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Laid out as SDL wants it: position, colour, texture coordinate (0..1 across the texture).
struct DrawVertex {
    float x = 0, y = 0;
    Rgba8 colour;
    float u = 0, v = 0;
};

struct DrawBatch {
    TextureId texture = kNoTexture;
    DrawKind kind = DrawKind::Sprites;  // what it draws, for the frame's timings
    bool clipped = false;
    DrawRect clip;  // frame pixels, when clipped
    std::uint32_t first_vertex = 0, vertex_count = 0;
    std::uint32_t first_index = 0, index_count = 0;  // indices count from first_vertex
};

class DrawList {
public:
    // Starts a run of triangles with `texture`; joins the previous batch when texture and clip
    // match. Returns the index the next vertex() will get.
    std::uint32_t begin_mesh(TextureId texture);
    std::uint32_t vertex(Vec2 position, Rgba8 colour, Vec2 uv = {}) {
        vertices_.push_back({position.x, position.y, colour, uv.x, uv.y});
        ++batches_.back().vertex_count;
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    // Indices as vertex() returned them.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const std::uint32_t first = batches_.back().first_vertex;
        indices_.push_back(static_cast<int>(a - first));
        indices_.push_back(static_cast<int>(b - first));
        indices_.push_back(static_cast<int>(c - first));
        batches_.back().index_count += 3;
    }
    // a, b, c, d in order round the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Later triangles are clipped to `pixels` (within any clip already in force).
    void push_clip(DrawRect pixels);
    void pop_clip();
    bool clipping() const { return !clips_.empty(); }
    DrawRect current_clip() const { return clips_.empty() ? DrawRect{} : clips_.back(); }

    // What later triangles draw (a new batch starts where it changes), for the frame's timings.
    void set_kind(DrawKind kind) { kind_ = kind; }
    DrawKind kind() const { return kind_; }

    // Moves every vertex by `offset` pixels.
    void translate(Vec2 offset) {
        for (DrawVertex& v : vertices_) {
            v.x += offset.x;
            v.y += offset.y;
        }
    }

    void clear();
    bool empty() const { return indices_.empty(); }

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }  // relative to their batch
    const std::vector<DrawBatch>& batches() const { return batches_; }

private:
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<DrawRect> clips_;
    DrawKind kind_ = DrawKind::Sprites;
};

}  // namespace engine
