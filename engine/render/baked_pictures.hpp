#pragma once
// Pictures of single renderers baked at the size and turn a camera shows them at, for the
// background cameras: a tile far behind the play field keeps its scale and turn on screen while
// the camera travels, so its turned, stretched, mirrored sprite is drawn once into a picture of
// its own and afterwards only copied to where it now shows. A new look, scale or turn bakes it
// again; only its place on screen may change between copies.

#include <cstdint>
#include <unordered_map>

#include "engine/base/math.hpp"
#include "engine/render/affine.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

class Atlas;
class Camera;
class Renderer;
class TextCache;
class TextMetrics;

class BakedPictures {
public:
    // Frames a picture waits unseen before it is forgotten.
    static constexpr std::uint64_t kKeptUnseen = 120;
    static constexpr int kLargestSide = 4096;  // larger pictures are drawn live
    // Pictures baked in one frame, at most; the rest are drawn live until their turn.
    static constexpr std::size_t kBakesPerFrame = 4;

    BakedPictures(Graphics& graphics, const Atlas* atlas, TextCache* text, const TextMetrics* metrics);
    ~BakedPictures();
    BakedPictures(const BakedPictures&) = delete;
    BakedPictures& operator=(const BakedPictures&) = delete;

    // Draws `renderer` from its picture; `look` is its look key, `pixels_from_local` the map its
    // local units take to the frame. False when it is to be drawn live this frame (its look or
    // size has only just changed, or it cannot be baked).
    bool draw(Renderer& renderer, std::uint64_t look, const Affine2& pixels_from_local, const Camera& camera, Vec2 frame);
    // Forgets the pictures long unseen (once a frame).
    void end_frame();
    void clear();

    std::size_t baked() const { return baked_; }  // pictures baked since made
    std::size_t size() const { return pictures_.size(); }

private:
    struct Picture {
        std::uint64_t key = 0;
        TextureId texture = kNoTexture;
        bool baked = false;   // tried: texture or nothing to show
        bool failed = false;  // too large: drawn live
        PixelRect box;        // size, and the corner's offset from the local origin in pixels
        std::uint64_t last_seen = 0;
    };
    void bake(Picture& picture, Renderer& renderer, const Affine2& pixels_from_local, const Camera& camera, Vec2 frame);

    Graphics& graphics_;
    const Atlas* atlas_;
    TextCache* text_;
    const TextMetrics* metrics_;
    std::unordered_map<const Renderer*, Picture> pictures_;
    std::uint64_t clock_ = 0;
    std::size_t baked_ = 0;
    std::size_t baked_this_frame_ = 0;
    DrawList list_;
};

}  // namespace engine
