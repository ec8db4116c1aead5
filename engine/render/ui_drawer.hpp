#pragma once
// Draws the user interface: every UiCanvas of the world, lowest sorting order first, as a UI pass
// of the render system (after every camera, in frame pixels).
//
//   engine::UiDrawer::install(world, render);   // once; the app and the galleries call it
//
// Each frame, for each canvas: the frame size becomes its screen size, it lays out, and its draw
// list is drawn back to front. Sprites are atlas sprites tinted by colour × world alpha, with
// 9-slicing, flips and fills (bars and clock wipes from any origin); pictures show their uv part
// of an atlas sprite; labels draw their laid-out lines with outline and alignment; clip panels
// cut what is below them to their screen rectangle; widgets of higher rooms may draw themselves
// (ui_self_drawn.hpp). Rotation and scale come with the layout.
//
// The button the keyboard has focused (UiInput::focused) gets a ring (focus_ring.hpp), drawn
// right after its canvas.
//
// It also hands each canvas the renderer's text measurer and sprite sizes (unless the canvas has
// its own) once per frame before LateUpdate, so labels lay out measured from their first layout,
// and tells the UI input when the frame changes size, so pointers hit what is drawn.

#include <cstddef>
#include <memory>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/world.hpp"
#include "engine/render/ui_services.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {

class Canvas;
class RenderSystem;
class UiCanvas;
class UiLabel;
class UiPicture;
class UiSprite;
class Widget;
struct WidgetLayout;

class UiDrawer : public WorldSystem {
public:
    // After the render gallery's own UI pass (order 0), so widgets are on top.
    static constexpr int kPassOrder = 100;

    // The world's drawer, added (with its pass on `render`) the first time.
    static UiDrawer& install(World& world, RenderSystem& render);

    // Use install(); the drawer must be a system of `world`, added after `render`.
    UiDrawer(World& world, RenderSystem& render);
    ~UiDrawer() override;

    // Draws every canvas; the UI pass calls it with the frame's size in pixels.
    void draw(Canvas& canvas, Vec2 frame);

    // Gives a canvas the renderer's measurer and sizes where it has none.
    void attach(UiCanvas& canvas) const;

    const TextMeasurer& text_measurer() const { return measurer_; }
    const SpriteSizeProvider& sprite_sizes() const { return sizes_; }
    int pass_id() const { return pass_id_; }

    struct FrameStats {
        std::size_t canvases = 0;
        std::size_t sprites = 0;   // sprites, pictures and self-drawn widgets drawn
        std::size_t labels = 0;
        std::size_t text_lines = 0;
        std::size_t skipped = 0;   // in a draw list but nothing of it on screen
        std::size_t focus_rings = 0;  // round the button the keyboard has focused
    };
    const FrameStats& last_frame() const { return stats_; }

private:
    void draw_canvas(Canvas& canvas, UiCanvas& ui, Vec2 frame);
    void draw_sprite(Canvas& canvas, const UiSprite& sprite, const WidgetLayout& at);
    void draw_picture(Canvas& canvas, const UiPicture& picture, const WidgetLayout& at);
    void draw_label(Canvas& canvas, const UiLabel& label, const WidgetLayout& at);
    // Each frame after Update: canvases made since get the fonts before their first layout.
    Sequence attach_new_canvases();

    World& world_;
    RenderSystem& render_;
    FontTextMeasurer measurer_;
    AtlasSpriteSizes sizes_;
    int pass_id_ = 0;
    FrameStats stats_;
    // The pass holds a weak copy: it draws only while the drawer lives.
    std::shared_ptr<UiDrawer*> self_;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();  // ends the attaching sequence
};

}  // namespace engine
