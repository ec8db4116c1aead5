#pragma once
// Cached layers of what stands still in front of an orthographic camera (the level's art, its
// ground, props at rest). A run of still renderers that follow each other in the draw order is
// drawn once into square tiles of world space at a zoom of a fixed ladder, and later frames
// only copy the tiles at the camera's offset. A tile is drawn again only where a member that
// joined or left the layer draws, or when the zoom moves to another rung of the ladder (the
// tiles of rungs seen before are kept); between rungs the tiles are stretched by at most half a
// rung.
//
// Tiles hold straight (not premultiplied) colour, so a layer with see-through parts shows over
// what lies behind it as its renderers drawn one by one would.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/render/draw_list.hpp"

namespace engine {

class Atlas;
class Camera;
class Graphics;
class Renderer;
class TextCache;
class TextMetrics;

class StillLayers {
public:
    static constexpr int kTilePixels = 256;
    // One rung of the zoom ladder: pixels per unit grow by this factor from rung to rung.
    static constexpr float kZoomRung = 1.05f;
    // Tiles kept per layer, drawn or not (the oldest go first).
    static constexpr std::size_t kTilesKept = 160;
    // Tiles drawn afresh in one frame, at most: a new zoom or a new layer fills in over a few
    // frames rather than all in one.
    static constexpr std::size_t kTilesPerFrame = 4;

    StillLayers(Graphics& graphics, const Atlas* atlas, TextCache* text, const TextMetrics* metrics);
    ~StillLayers();
    StillLayers(const StillLayers&) = delete;
    StillLayers& operator=(const StillLayers&) = delete;

    // Draws the layer `layer` of `members` (in draw order, all of them, seen or not) as `camera`
    // sees it in a frame of `frame` pixels. `content` names the members, their order and looks:
    // when it differs from the layer's last, the tiles where the members that joined or left
    // draw are drawn again. At most kTilesPerFrame tiles are drawn in a frame: while more are
    // missing the rung shown before is copied if it covers the view, else this answers false
    // and the caller draws the members one by one this frame.
    bool draw(std::uint64_t layer, std::uint64_t content, std::span<Renderer* const> members, const Camera& camera,
              Vec2 frame);
    // Forgets the layers not drawn since the last call (once a frame).
    void end_frame();
    // Forgets every tile (the art they were drawn from changed).
    void clear();

    struct Stats {
        std::size_t layers_drawn = 0;
        std::size_t tiles_copied = 0;
        std::size_t tiles_drawn = 0;  // tiles drawn from their renderers (cache misses)
        std::size_t layers_made = 0;     // layers new this frame
        std::size_t content_changes = 0;  // layers whose members changed this frame
        std::size_t rung_changes = 0;
    };
    const Stats& stats() const { return stats_; }  // since the last reset
    void reset_stats() { stats_ = {}; }
    std::size_t layer_count() const { return layers_.size(); }

private:
    struct TileKey {
        int rung, column, row;
        bool operator==(const TileKey&) const = default;
    };
    struct TileKeyHash {
        std::size_t operator()(const TileKey& k) const {
            return (static_cast<std::size_t>(k.rung) * 73856093u) ^ (static_cast<std::size_t>(k.column) * 19349663u) ^
                   (static_cast<std::size_t>(k.row) * 83492791u);
        }
    };
    struct Tile {
        TextureId texture = kNoTexture;
        bool empty = true;
        std::uint64_t last_used = 0;
    };
    // Where a member may draw, in world units; unbounded: anywhere.
    struct Reach {
        const Renderer* renderer;
        std::uint64_t signature;
        float left, bottom, right, top;
        bool unbounded;
        bool operator==(const Reach& o) const { return renderer == o.renderer && signature == o.signature; }
    };
    struct Layer {
        std::unordered_map<TileKey, Tile, TileKeyHash> tiles;
        std::uint64_t content = 0;
        std::vector<Reach> members;
        bool used = false;
        int last_rung = 0;
        bool shown = false;  // copied whole at shown_rung once
        int shown_rung = 0;
    };
    // The tiles a frame shows at one rung of the ladder.
    struct View {
        int rung = 0;
        double q = 1, stretch = 1;  // the rung's pixels per unit; frame pixels per rung pixel
        double eye_x = 0, eye_y = 0, half_w = 0, half_h = 0;
        int col0 = 0, col1 = -1, row0 = 0, row1 = -1;
    };
    struct Member {
        Renderer* renderer;
        DrawRect pixels;  // where it may draw, in the rung's world pixels (y down); width < 0: anywhere
    };
    static Reach reach_of(const Renderer& renderer);
    // Drops the tiles the members that joined or left (`before` against `after`) may draw on.
    void forget_changed(Layer& layer, const std::vector<Reach>& after);

    // The ladder's rung for `pixels_per_unit`, and that rung's pixels per unit.
    int rung_of(float pixels_per_unit) const;
    float rung_pixels(int rung) const;
    View view_at(int rung, float pixels_per_unit, const Camera& camera, Vec2 frame) const;
    std::size_t missing_tiles(const Layer& layer, const View& view) const;
    // Draws up to kTilesPerFrame of the view's missing tiles.
    void build_tiles(Layer& layer, const View& view, std::span<Renderer* const> members, const Camera& camera);
    void copy_tiles(Layer& layer, const View& view);
    void draw_tile(Tile& tile, const TileKey& key, std::span<const Member> members, const Camera& camera);
    void drop(Layer& layer);
    void evict(Layer& layer);

    Graphics& graphics_;
    const Atlas* atlas_;
    TextCache* text_;
    const TextMetrics* metrics_;
    std::unordered_map<std::uint64_t, Layer> layers_;
    float anchor_ppu_ = 0;  // rung 0; set by the first zoom seen, again when the frame's height changes
    float anchor_height_ = 0;
    std::uint64_t clock_ = 0;
    DrawList list_;
    Stats stats_;
};

}  // namespace engine
