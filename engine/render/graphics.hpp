#pragma once
// The drawing backend: textures on the GPU (or in the software renderer) and the submission of
// draw lists through SDL_RenderGeometry. Everything SDL stays behind this class.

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

class Graphics {
public:
    // Draws with `renderer`, which the display owns and which must outlive this object.
    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* sdl_renderer() const { return renderer_; }
    // The frame's size in pixels.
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
    Vec2 texture_size(TextureId texture) const;  // pixels; zero for none
    std::size_t texture_count() const;

    void clear(Color colour);
    // Draws every batch of the list, in order.
    void submit(const DrawList& list);

    struct Stats {
        std::size_t draw_calls = 0;   // batches submitted
        std::size_t triangles = 0;
        std::size_t rect_copies = 0;  // software only: quads drawn as rectangle copies
    };
    const Stats& stats() const { return stats_; }
    void reset_stats() { stats_ = {}; }

private:
    SDL_Texture* texture(TextureId id) const;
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
    std::vector<SDL_Texture*> textures_;  // id - 1 -> texture; freed slots hold nullptr
    // Triangles too large for SDL's software fill, cut up (kept to reuse their memory).
    std::vector<DrawVertex> split_vertices_;
    std::vector<int> split_indices_;
    Stats stats_;
};

}  // namespace engine
