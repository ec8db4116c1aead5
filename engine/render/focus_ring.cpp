/*
 * Builds the focus ring as a rectangle in the widget's local units and writes it to the canvas's
 * draw list. The widget's own transform is joined to the canvas's, so the ring follows the widget.
 * With the sprite in the atlas it is one sliced rectangle, otherwise four flat strips.
 */
#include "engine/render/focus_ring.hpp"

#include <array>

#include "engine/render/affine.hpp"
#include "engine/render/atlas.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/ui_sprite_mesh.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

bool draw_focus_ring(Canvas& canvas, const Atlas* atlas, const WidgetLayout& around) {
    if (!around.visible || around.world_alpha <= 0) return false;
    const Affine2 to_pixels = canvas.transform() * around.screen_from_local;
    const float pixels_per_unit = mean_scale(to_pixels);
    // Written as a negated test so that a NaN scale is refused too; the divisions below need a
    // scale above zero.
    if (!(pixels_per_unit > 1e-6f)) return false;
    // Gap and width stay the same on screen whatever the button's scale (a pulsing button).
    const float gap = kFocusRingGap / pixels_per_unit;
    // At 2 pixels per unit the gap of 6 becomes 3 units and the width of 4 becomes 2, so the ring
    // reaches 5 units beyond the widget.
    const float width = kFocusRingWidth / pixels_per_unit;
    const Rect& inner = around.local_rect;
    const Rect ring{inner.min - Vec2{gap + width, gap + width}, inner.max + Vec2{gap + width, gap + width}};
    const bool upright = to_pixels.b == 0 && to_pixels.c == 0;

    if (const AtlasSprite* art = atlas ? atlas->find(kFocusRingSprite) : nullptr) {
        const SliceBorders borders{art->slice[0], art->slice[2], art->slice[3], art->slice[1]};
        const ArtMap map = sprite_art_map(ring, art->native_size, borders, false, false);
        UiMeshWriter out(canvas.draw_list(), to_pixels, art, map, to_rgba8({1, 1, 1, around.world_alpha}), upright);
        out.rect(ring);
        return true;
    }
    Color colour = kFocusRingColour;
    colour.a *= around.world_alpha;
    const ArtMap flat = sprite_art_map(ring, {1, 1}, SliceBorders{}, false, false);
    UiMeshWriter out(canvas.draw_list(), to_pixels, nullptr, flat, to_rgba8(colour), upright);
    const Vec2 lo = ring.min, hi = ring.max;
    // The first two strips take the full width and the other two only the height between them, so
    // a half-faded ring does not blend twice at its corners.
    const std::array<Rect, 4> sides{Rect{lo, {hi.x, lo.y + width}}, Rect{{lo.x, hi.y - width}, hi},
                                    Rect{{lo.x, lo.y + width}, {lo.x + width, hi.y - width}},
                                    Rect{{hi.x - width, lo.y + width}, {hi.x, hi.y - width}}};
    for (const Rect& side : sides) out.rect(side);
    return true;
}

}  // namespace engine
