#include "engine/render/ui_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/focus_ring.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/ui_self_drawn.hpp"
#include "engine/render/ui_sprite_mesh.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace engine {
namespace {

constexpr Color kMissingArt{1, 0, 1, 1};

bool is_identity(const Affine2& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0; }

// Sprites named but not in the atlas are drawn magenta and reported once each.
const AtlasSprite* find_art(const Atlas* atlas, const std::string& name, const char* what) {
    const AtlasSprite* art = atlas ? atlas->find(name) : nullptr;
    static std::set<std::string, std::less<>> reported;
    if (!art && reported.insert(name).second) log::warn("UI ", what, " '", name, "' is not in the atlas; drawn magenta");
    return art;
}

Color faded(Color colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

// Keeps the draw list's clip equal to the widget's clip panels, pushing only when it changes so
// widgets under the same panel stay in one batch.
class ClipScope {
public:
    explicit ClipScope(DrawList& list) : list_(list) {}
    ~ClipScope() { end(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    void use(const WidgetLayout& at) {
        if (!at.clipped) return end();
        if (active_ && at.screen_clip == current_) return;
        end();
        const Rect& r = at.screen_clip;  // screen space: min is the top-left corner
        list_.push_clip({r.min.x, r.min.y, r.width(), r.height()});
        current_ = r;
        active_ = true;
    }
    void end() {
        if (active_) list_.pop_clip();
        active_ = false;
    }

private:
    DrawList& list_;
    bool active_ = false;
    Rect current_;
};

}  // namespace

UiDrawer& UiDrawer::install(World& world, RenderSystem& render) {
    if (UiDrawer* existing = world.system<UiDrawer>()) return *existing;
    return world.add_system<UiDrawer>(world, render);
}

UiDrawer::UiDrawer(World& world, RenderSystem& render)
    : world_(world), render_(render), measurer_(render.text_metrics()), sizes_(render.atlas()),
      self_(std::make_shared<UiDrawer*>(this)) {
    // The render system goes first when the world ends; the pass it still holds then must not
    // reach back into this drawer, nor this drawer into it.
    std::weak_ptr<UiDrawer*> self = self_;
    pass_id_ = render.add_ui_pass(
        [self](Canvas& canvas, Vec2 frame) {
            if (std::shared_ptr<UiDrawer*> drawer = self.lock()) (*drawer)->draw(canvas, frame);
        },
        kPassOrder);
    // Canvases made before the first frame lay out with real text sizes and the real window.
    const Vec2 frame = render.frame_size();
    for (UiCanvas* canvas : world.find_objects_of_type<UiCanvas>(true)) {
        attach(*canvas);
        canvas->set_screen_size(frame);
    }
    if (UiInput* input = world.system<UiInput>()) input->screen_resized(frame);
    world.scheduler().start(attach_new_canvases(), SequenceOwner{this, life_, "UI drawer"});
}

UiDrawer::~UiDrawer() { life_->alive = false; }

Sequence UiDrawer::attach_new_canvases() {
    for (;;) {
        for (UiCanvas* canvas : world_.find_objects_of_type<UiCanvas>(true)) attach(*canvas);
        co_await next_frame();
    }
}

void UiDrawer::attach(UiCanvas& canvas) const {
    if (!canvas.text_measurer()) canvas.set_text_measurer(&measurer_);
    if (!canvas.sprite_sizes()) canvas.set_sprite_sizes(&sizes_);
}

void UiDrawer::draw(Canvas& canvas, Vec2 frame) {
    stats_ = {};
    if (!(frame.x > 0 && frame.y > 0)) return;  // minimised
    // The input hit-tests canvases made later by the size it was last told.
    UiInput* input = world_.system<UiInput>();
    if (input && (!input->has_screen_size() || input->screen_size() != frame)) input->screen_resized(frame);
    const std::vector<UiCanvas*> canvases = UiCanvas::canvases_in_draw_order(world_);
    for (UiCanvas* ui : canvases) {
        attach(*ui);
        if (ui->screen_size() != frame) ui->set_screen_size(frame);
    }
    // The keyboard's focus, checked against this frame's layout (a panel may have covered it).
    UiButton* focus = input ? input->focused() : nullptr;
    const Widget* focus_widget = focus ? focus->game_object().get_component<Widget>() : nullptr;
    for (UiCanvas* ui : canvases) {
        ui->update_layout();
        draw_canvas(canvas, *ui, frame);
        // Over its own canvas, under the ones above it (a popup over the menu hides the ring too).
        if (focus_widget && focus_widget->layout().canvas == ui) {
            ClipScope clip(canvas.draw_list());
            clip.use(focus_widget->layout());
            if (draw_focus_ring(canvas, render_.atlas(), focus_widget->layout())) ++stats_.focus_rings;
        }
        ++stats_.canvases;
    }
}

void UiDrawer::draw_canvas(Canvas& canvas, UiCanvas& ui, Vec2 frame) {
    const Rect on_frame{{0, 0}, frame};
    ClipScope clip(canvas.draw_list());
    for (Widget* widget : ui.draw_list()) {
        const WidgetLayout& at = widget->layout();
        // Art stays inside its rectangle; a label's lines may run past it (wrapped text below
        // a short box), so only clipping hides a label.
        const bool off_frame = at.screen_visible_rect.intersect(on_frame).empty();
        if (!at.visible || at.fully_clipped() || at.world_alpha <= 0) {
            ++stats_.skipped;
        } else if (const auto* label = dynamic_cast<const UiLabel*>(widget)) {
            clip.use(at);
            draw_label(canvas, *label, at);
        } else if (off_frame) {
            ++stats_.skipped;
        } else if (const auto* sprite = dynamic_cast<const UiSprite*>(widget)) {
            clip.use(at);
            draw_sprite(canvas, *sprite, at);
        } else if (const auto* picture = dynamic_cast<const UiPicture*>(widget)) {
            clip.use(at);
            draw_picture(canvas, *picture, at);
        } else if (auto* own = dynamic_cast<UiSelfDrawn*>(widget)) {
            clip.use(at);
            if (own->draw_ui(canvas, render_.graphics(), at)) ++stats_.sprites;
        }
        // Plain widgets are containers and draw nothing; the rest draw themselves.
    }
}

void UiDrawer::draw_sprite(Canvas& canvas, const UiSprite& sprite, const WidgetLayout& at) {
    const Affine2 to_pixels = canvas.transform() * at.screen_from_local;
    if (to_pixels.determinant() == 0) return;  // scaled to nothing
    Color colour = faded(sprite.color(), at.world_alpha);
    // No sprite name: a flat block of the widget's colour (dividers, backdrops).
    const AtlasSprite* art = nullptr;
    if (!sprite.sprite().empty()) {
        art = find_art(render_.atlas(), sprite.sprite(), "sprite");
        if (!art) colour = faded(kMissingArt, colour.a);
    }
    if (colour.a <= 0) return;

    SliceBorders borders;
    if (art && sprite.sliced()) {
        borders = sprite.borders();
        if (borders == SliceBorders{}) borders = {art->slice[0], art->slice[2], art->slice[3], art->slice[1]};
    }
    const Vec2 native = art ? art->native_size : Vec2{1, 1};
    const ArtMap map = sprite_art_map(at.local_rect, native, borders, sprite.flip_horizontal(), sprite.flip_vertical());
    const bool upright = to_pixels.b == 0 && to_pixels.c == 0;
    const FillShape fill = sprite.fill_shape();
    if (fill.radial && std::fabs(fill.sweep_degrees) < 360) {
        UiMeshWriter out(canvas.draw_list(), to_pixels, art, map, to_rgba8(colour), false);
        out.triangles(radial_fill_triangles(at.local_rect, fill.start_degrees, fill.sweep_degrees));
    } else {
        UiMeshWriter out(canvas.draw_list(), to_pixels, art, map, to_rgba8(colour), upright);
        out.rect(fill.radial ? at.local_rect : fill.local_rect);
    }
    ++stats_.sprites;
}

void UiDrawer::draw_picture(Canvas& canvas, const UiPicture& picture, const WidgetLayout& at) {
    if (picture.texture().empty()) return;
    const Affine2 to_pixels = canvas.transform() * at.screen_from_local;
    if (to_pixels.determinant() == 0) return;
    const AtlasSprite* art = find_art(render_.atlas(), picture.texture(), "picture");
    const Color colour = faded(art ? picture.color() : faded(kMissingArt, picture.color().a), at.world_alpha);
    if (colour.a <= 0) return;
    const ArtMap map = picture_art_map(at.local_rect, art ? art->native_size : Vec2{1, 1}, picture.uv_rect());
    UiMeshWriter out(canvas.draw_list(), to_pixels, art, map, to_rgba8(colour), to_pixels.b == 0 && to_pixels.c == 0);
    out.rect(at.local_rect);
    ++stats_.sprites;
}

void UiDrawer::draw_label(Canvas& canvas, const UiLabel& label, const WidgetLayout& at) {
    const std::vector<TextLine>& lines = label.lines();
    const Color colour = faded(label.color(), at.world_alpha);
    if (lines.empty() || colour.a <= 0) return;
    TextStyle style;
    style.bold = ui_font_is_bold(label.font());
    style.colour = colour;
    style.outline_colour = label.outline_color();
    const float size = static_cast<float>(label.drawn_font_size());
    const float outline = label.outline_width();
    // The text image carries the outline round it: its fill starts `pad` pixels in.
    auto pad_for = [outline](float pixels_per_unit) {
        return outline > 0 ? std::max(1.0f, std::round(outline * pixels_per_unit)) : 0.0f;
    };

    const Affine2& m = at.screen_from_local;
    const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && std::fabs(m.a + m.d) <= 1e-4f * m.a;
    if (upright && is_identity(canvas.transform())) {
        // Unturned: placed in whole frame pixels at the scaled font size, so glyphs stay sharp.
        const float scale = m.a;
        style.size = size * scale;
        style.outline = outline * scale;
        const float pad = pad_for(scale);
        for (const TextLine& line : lines) {
            canvas.text(line.text, m.apply(line.top_left) - Vec2{pad, pad}, style);
            ++stats_.text_lines;
        }
    } else {
        // Turned, mirrored or stretched: the text image goes through the widget's own map, in a
        // y-down version of its space.
        canvas.push_transform(m * Affine2::scaling({1, -1}));
        const float pixels_per_unit = std::max(mean_scale(canvas.transform()), 1e-6f);
        style.size = size;
        style.outline = outline;
        const float pad = pad_for(pixels_per_unit) / pixels_per_unit;
        for (const TextLine& line : lines) {
            canvas.text(line.text, {line.top_left.x - pad, -line.top_left.y - pad}, style);
            ++stats_.text_lines;
        }
        canvas.pop_transform();
    }
    ++stats_.labels;
}

}  // namespace engine
