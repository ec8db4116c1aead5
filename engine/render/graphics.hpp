#pragma once
// The drawing backend: textures on the GPU (or in the software renderer) and the submission of
// draw lists through SDL_RenderGeometry. Everything SDL stays behind this class.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/draw_list.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A rectangle of whole pixels (x, y top-left), as the backend takes it.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Graphics {
public:
    // Draws with `renderer`, which the display owns and which must outlive this object.
    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* sdl_renderer() const { return renderer_; }
    // The frame's size in pixels (while a target is drawn into, the frame's all the same).
    Vec2 output_size() const;

    // A texture from a PNG file; kNoTexture (reason logged) when it cannot be read.
    TextureId load_png(const std::filesystem::path& path);
    // A texture holding a copy of the surface's pixels.
    TextureId create_texture(SDL_Surface* surface);
    // A texture of `width` x `height` pixels whose contents change often (a playing video);
    // kNoTexture (reason logged) when it cannot be made.
    TextureId create_streaming_texture(int width, int height);
    // Replaces all pixels of a streaming texture: rows from the top, 4 bytes a pixel in the order
    // r, g, b, a, `pitch` bytes from one row to the next. False when `texture` is none.
    bool update_texture(TextureId texture, const std::uint8_t* rgba, int pitch);
    void destroy_texture(TextureId texture);
    // A texture of `width` x `height` pixels to draw into (set_target), transparent at first;
    // kNoTexture (reason logged) when it cannot be made.
    TextureId create_target(int width, int height);
    // Later drawing goes into `target` (kNoTexture: the frame). False when it cannot.
    bool set_target(TextureId target);
    TextureId target() const { return target_; }
    // The drawing target's pixels, rows from the top, each 0xAARRGGBB (`width` x `height` from
    // the top-left). False, logged, when they cannot be read.
    bool read_target(std::vector<std::uint32_t>& argb, int width, int height);
    // Replaces a target's pixels with rows of 0xAARRGGBB, `width` a row.
    bool write_target(TextureId target, const std::vector<std::uint32_t>& argb, int width);
    // A target drawn over transparency holds premultiplied colour; this turns it into straight
    // colour, so the target shows over other pictures as what was drawn into it would, and lets
    // it replace what is under it when it hides everything. `target` must be the drawing target.
    struct Coverage {
        bool shows = false;   // some pixel is not transparent
        bool opaque = true;   // every pixel hides what is behind it
    };
    Coverage straighten_target(TextureId target, int width, int height);
    // Whether drawing `texture` blends it over what is there (else it replaces it).
    void set_blending(TextureId texture, bool blend);
    // Draws the whole of `texture` over `dest` (frame pixels; stretched to fit).
    void copy(TextureId texture, const PixelRect& dest);
    Vec2 texture_size(TextureId texture) const;  // pixels; zero for none
    std::size_t texture_count() const;

    void clear(Color colour);
    // Every pixel of the drawing target transparent (a target's fresh start).
    void clear_transparent();
    // Draws every batch of the list, in order.
    void submit(const DrawList& list);

    struct Stats {
        std::size_t draw_calls = 0;   // batches submitted
        std::size_t triangles = 0;
        std::size_t rect_copies = 0;  // software only: quads drawn as rectangle copies
        std::array<double, kDrawKindCount> seconds{};  // submitting each kind of batch, steady clock
    };
    const Stats& stats() const { return stats_; }
    void reset_stats() { stats_ = {}; }

private:
    SDL_Texture* texture(TextureId id) const;
    void submit_batch(const DrawBatch& batch, const DrawVertex* all_vertices, const int* all_indices);
    TextureId adopt(SDL_Texture* texture);
    void draw_triangles(SDL_Texture* texture, const DrawVertex* vertices, int vertex_count, const int* indices,
                        int index_count);
    // Software renderer: whether the quad at `indices` is an upright rectangle of one colour
    // (sprites, particles, text), and with `draw`, draws it as a rectangle copy or fill.
    bool copy_rect(SDL_Texture* texture, TextureId id, const DrawVertex* vertices, const int* indices, bool draw);
    bool copy_turned_rect(SDL_Texture* texture, TextureId id, const DrawVertex& a, const DrawVertex& b,
                          const DrawVertex& c, const DrawVertex& d, bool draw);

    SDL_Renderer* renderer_;
    bool software_ = false;
    TextureId target_ = kNoTexture;
    mutable Vec2 frame_size_{};  // the frame's size as last asked while drawing into it
    std::vector<SDL_Texture*> textures_;  // id - 1 -> texture; freed slots hold nullptr
    // Triangles too large for SDL's software fill, cut up (kept to reuse their memory).
    std::vector<DrawVertex> split_vertices_;
    std::vector<int> split_indices_;
    Stats stats_;
    std::vector<std::uint32_t> target_pixels_;  // kept to reuse their memory
};

}  // namespace engine
