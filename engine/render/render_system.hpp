#pragma once
// The world's drawing: at the end of every frame each camera, in depth order, draws the
// renderers on its layers; then the UI passes draw in frame pixels; then the frame is shown.
//
//   auto display = engine::Display::open({.headless = true});
//   auto& render = world.add_system<engine::RenderSystem>(world, *display);
//   render.add_ui_pass([](engine::Canvas& canvas, engine::Vec2 frame) { ... }, 0);
//
// The system owns the drawing backend, the atlas, the fonts and the text cache.
//
// What stands still in front of an orthographic camera (the level's art and ground, props at
// rest) is kept in cached layers (still_layers.hpp) and copied each frame; a renderer joins
// once its placement and look have stayed the same for a few frames, and leaves the frame it
// changes. The world may be drawn at a lower resolution (the render scale) and stretched to the
// frame; the UI passes always draw at the frame's full size.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/draw_timings.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/text_cache.hpp"

namespace engine {

class Camera;
class Display;
class Renderer;
class StillLayers;
class BakedPictures;

struct RenderSettings {
    std::filesystem::path atlas_dir = default_atlas_dir();
    FontFiles fonts;
    bool present = true;  // show the frame at the end of frame_end()
    std::size_t text_cache_entries = 512;
    Color no_camera_colour{0, 0, 0, 1};  // what the frame shows where no camera clears
    // Keep what stands still in cached layers; off, every renderer is drawn every frame (the
    // yardstick the cache is measured and checked against).
    bool cache_still_art = true;
    float render_scale = 1;  // one of kRenderScales (render_scale.hpp); others go to the nearest
};

class RenderSystem : public WorldSystem {
public:
    RenderSystem(World& world, Display& display, RenderSettings settings = {});
    ~RenderSystem() override;

    void frame_end() override;
    // Draws every camera and UI pass into the frame, without presenting it.
    void render();

    // A UI pass draws after every camera, in frame pixels (y down). Lower order first. Returns
    // an id for remove_ui_pass.
    using UiPass = std::function<void(Canvas& canvas, Vec2 frame)>;
    int add_ui_pass(UiPass pass, int order = 0);
    void remove_ui_pass(int id);

    Display& display() const { return display_; }
    Graphics& graphics() { return *graphics_; }
    const Atlas* atlas() const { return atlas_.get(); }
    // A PNG or JPEG read from `file` now (a download, say), shown by pictures and sprites under
    // `name` as atlas art is; loading another file under the same name replaces it. False,
    // logged, when the file does not read, the atlas is missing or `name` is the atlas's own art.
    bool load_picture(const std::string& name, const std::filesystem::path& file);
    FontLibrary& fonts() { return *fonts_; }
    TextMetrics& text_metrics() { return *metrics_; }
    TextCache& text_cache() { return *text_cache_; }
    Vec2 frame_size() const;
    // The world's share of the frame: drawn at render_scale() of the frame's size, then stretched.
    void set_render_scale(float scale);  // the nearest of kRenderScales; none while pinned
    // Fixes the scale for good (the command line's over the saved setting's).
    void pin_render_scale(float scale);
    float render_scale() const { return settings_.render_scale; }
    // The size the cameras draw at: the frame's size times the render scale.
    Vec2 world_frame_size() const;
    void set_still_art_cache(bool on);
    bool still_art_cache() const { return settings_.cache_still_art; }
    // Where the drawing time went since reset_timings(), by kind.
    const DrawTimings& timings() const { return timings_; }
    void reset_timings() { timings_ = {}; }

    // Active cameras, lowest depth first (ties: order made).
    std::vector<Camera*> cameras_in_order() const;
    // The renderers `camera` draws this frame, in the order it draws them.
    std::vector<Renderer*> draw_order(const Camera& camera) const;
    // The camera the game moves and zooms: the one set, else the active orthographic camera with
    // the lowest depth.
    Camera* main_camera() const;
    void set_main_camera(Camera* camera) { main_camera_ = camera; }

    struct FrameStats {
        std::size_t cameras = 0;
        std::size_t renderers_drawn = 0;
        std::size_t draw_calls = 0;
        std::size_t triangles = 0;
        std::size_t still_layers = 0;        // cached layers copied
        std::size_t still_tiles_drawn = 0;   // their tiles drawn afresh from the renderers
        std::size_t renderers_in_still_art = 0;
        std::size_t still_layers_made = 0;   // layers of new content
        std::size_t still_rung_changes = 0;  // layers drawn at a new zoom
    };
    const FrameStats& last_frame() const { return stats_; }

    // Renderers and cameras join when they awake and leave when they are destroyed.
    void add_renderer(Renderer& renderer);
    void remove_renderer(Renderer& renderer);
    void add_camera(Camera& camera);
    void remove_camera(Camera& camera);

private:
    struct Pass {
        int id, order;
        UiPass draw;
    };
    void draw_camera(const Camera& camera, Vec2 frame);
    // Every renderer the camera sees by layer and depth, sorted, culled or not.
    std::vector<Renderer*> sorted_renderers(const Camera& camera) const;
    static bool on_screen(const Renderer& renderer, const Camera& camera, Vec2 frame);
    // Notes each renderer's placement and look this frame; who joins or leaves the cached art.
    void update_stillness(const std::vector<Renderer*>& sorted);
    void draw_renderer(Renderer& renderer, const Camera& camera, Canvas& canvas, Vec2 frame);
    void draw_still_run(std::span<Renderer* const> run, const Camera& camera, Canvas& canvas, Vec2 frame);
    // The world's target at the render scale; none at full scale or when it cannot be made.
    TextureId world_target(Vec2 size);

    Display& display_;
    RenderSettings settings_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<Atlas> atlas_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextMetrics> metrics_;
    std::unique_ptr<TextCache> text_cache_;
    DrawList list_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Pass> passes_;
    int next_pass_id_ = 1;
    Camera* main_camera_ = nullptr;
    FrameStats stats_;
    DrawTimings timings_;
    std::unique_ptr<StillLayers> still_;
    std::unique_ptr<BakedPictures> bakes_;
    std::uint64_t frame_number_ = 0;
    std::uint64_t last_promotion_ = 0;
    bool promoted_once_ = false;
    bool scale_pinned_ = false;
    TextureId world_target_ = kNoTexture;
    Vec2 world_target_size_{};
};

}  // namespace engine
