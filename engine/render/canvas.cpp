/*
 * Turns sprites, shapes and text given in local units into triangles in a DrawList. Each call maps
 * its points through the top of the transform stack as it runs, so a later transform change leaves
 * what is already listed alone. Sprites are looked up, cut into pieces for slicing and partial
 * fills, then emitted; the shape calls fill in a ShapeGeometry and meet in shape(). Text comes as
 * an image from the cache, made for its size in pixels and drawn as one quad.
 */
#include "engine/render/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/base/log.hpp"

namespace engine {
namespace {

constexpr Color kMissingSprite{1, 0, 1, 1};

Rgba8 opaque(Color c) {
    Rgba8 out = to_rgba8(c);
    out.a = 255;
    return out;
}

// Keeps red, green and blue, so an edge blended towards it fades in alpha without shifting colour.
Rgba8 transparent(Rgba8 c) {
    c.a = 0;
    return c;
}

// Cuts a piece down to [from, to] along x (or y), carrying its native rectangle along.
bool cut_piece(DrawRect& area, DrawRect& native, float from, float to, bool along_x) {
    const float start = along_x ? area.x : area.y, size = along_x ? area.width : area.height;
    const float lo = std::max(start, from), hi = std::min(start + size, to);
    // Pieces wholly outside the range are dropped, and the size test keeps the division below from
    // meeting zero.
    if (hi <= lo || size <= 0) return false;
    // The cut is carried over as fractions of the piece. An area from 0 to 100 with native width
    // 50, cut to 0..25, gives f0 = 0 and f1 = 0.25, so 12.5 native pixels stay and the art is
    // cropped, not squeezed.
    const float f0 = (lo - start) / size, f1 = (hi - start) / size;
    if (along_x) {
        const float nx = native.x + native.width * f0, nw = native.width * (f1 - f0);
        area = {lo, area.y, hi - lo, area.height};
        native = {nx, native.y, nw, native.height};
    } else {
        const float ny = native.y + native.height * f0, nh = native.height * (f1 - f0);
        area = {area.x, lo, area.width, hi - lo};
        native = {native.x, ny, native.width, nh};
    }
    return true;
}

}  // namespace

Canvas::Canvas(DrawList& list, const Atlas* atlas, TextCache* text, const TextMetrics* metrics)
    : list_(list), atlas_(atlas), text_(text), metrics_(metrics) {}

// The new map applies first and the enclosing ones after it, so nested pushes add up.
void Canvas::push_transform(const Affine2& local_to_parent) { transforms_.push_back(transforms_.back() * local_to_parent); }

void Canvas::pop_transform() {
    // The last entry stays even when pops outnumber pushes, because push_transform() reads back().
    if (transforms_.size() > 1) transforms_.pop_back();
}

// Drops every pushed level as well; pops that belonged to them then do nothing.
void Canvas::set_transform(const Affine2& local_to_pixels) { transforms_.assign(1, local_to_pixels); }

// The clip is an upright rectangle in pixels, so a turned one is replaced by the box around its
// four corners. A square of side 10 turned by 45 degrees clips to a box of about 14.1.
void Canvas::push_clip(DrawRect local) {
    const Vec2 corners[4] = {to_pixels({local.x, local.y}), to_pixels({local.right(), local.y}),
                             to_pixels({local.right(), local.bottom()}), to_pixels({local.x, local.bottom()})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    list_.push_clip({left, top, right - left, bottom - top});
}

void Canvas::pop_clip() { list_.pop_clip(); }

void Canvas::missing_sprite(std::string_view name, DrawRect rect) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) log::warn("no sprite named '", name, "' in the atlas");
    this->rect(rect, kMissingSprite);
}

void Canvas::sprite(std::string_view name, DrawRect rect, Color colour) {
    SpriteDraw draw;
    draw.name = name;
    draw.rect = rect;
    draw.colour = colour;
    sprite(draw);
}

void Canvas::sprite(const SpriteDraw& draw) {
    // A sprite given directly wins over the name; without an atlas, a name alone counts as
    // missing.
    const AtlasSprite* art = draw.sprite ? draw.sprite : (atlas_ ? atlas_->find(draw.name) : nullptr);
    if (!art) return missing_sprite(draw.name, draw.rect);
    const float amount = clamp01(draw.fill_amount);
    if (amount <= 0 || draw.rect.width == 0 || draw.rect.height == 0) return;
    // Slicing and the radial wipe do not combine: a sliced sprite with a partial radial fill goes
    // on below and is drawn whole.
    if (draw.fill_method == SpriteFill::Radial && amount < 1 && !draw.sliced) return emit_radial(*art, draw);

    const DrawRect& r = draw.rect;
    std::vector<Piece> pieces = draw.sliced && art->sliceable()
                                    ? slice_pieces(*art, r, draw.slice_scale)
                                    : std::vector<Piece>{{r, {0, 0, art->native_size.x, art->native_size.y}}};
    if (amount < 1 && draw.fill_method != SpriteFill::Radial) {
        const bool along_x = draw.fill_method == SpriteFill::Horizontal;
        const float start = along_x ? r.x : r.y, size = along_x ? r.width : r.height;
        // Reverse keeps the far end: from 0, width 200 and amount 0.25 keep 150 to 200. The cut
        // comes before any flip, so flip_x moves the kept part to the other side.
        const float from = draw.fill_reverse ? start + size * (1 - amount) : start;
        const float to = draw.fill_reverse ? start + size : start + size * amount;
        std::vector<Piece> kept;
        for (Piece piece : pieces)
            if (cut_piece(piece.area, piece.native, from, to, along_x)) kept.push_back(piece);
        pieces.swap(kept);
    }
    emit_pieces(*art, pieces, draw);
}

// The nine pieces of a 9-slice sprite over `r`: corners at their border size, edges stretched
// one way, the middle both ways.
std::vector<Canvas::Piece> Canvas::slice_pieces(const AtlasSprite& art, DrawRect r, float slice_scale) {
    const Vec2 n = art.native_size;
    float left = art.slice[0] * slice_scale, top = art.slice[1] * slice_scale;
    float right = art.slice[2] * slice_scale, bottom = art.slice[3] * slice_scale;
    // A rectangle smaller than its borders shrinks the borders, never turns them inside out.
    if (left + right > std::fabs(r.width)) {
        // For width 12 with borders 8 and 16, f is 0.5 and the borders become 4 and 8. The middle
        // column is then empty and is skipped below.
        const float f = std::fabs(r.width) / (left + right);
        left *= f;
        right *= f;
    }
    if (top + bottom > std::fabs(r.height)) {
        const float f = std::fabs(r.height) / (top + bottom);
        top *= f;
        bottom *= f;
    }
    // Local cuts and native cuts run in step, column by column. With width 100, borders of 10,
    // native width 32 and a slice scale of 1, local 0, 10, 90, 100 pair with native 0, 10, 22, 32.
    // The slice scale changes the drawn borders, not the art they are taken from.
    const float xs[4] = {r.x, r.x + left, r.right() - right, r.right()};
    const float ys[4] = {r.y, r.y + top, r.bottom() - bottom, r.bottom()};
    const float nxs[4] = {0, art.slice[0], n.x - art.slice[2], n.x};
    const float nys[4] = {0, art.slice[1], n.y - art.slice[3], n.y};
    std::vector<Piece> pieces;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const DrawRect area{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Borders of zero leave empty rows or columns, which need no quads.
            if (area.width <= 0 || area.height <= 0) continue;
            pieces.push_back({area, {nxs[col], nys[row], nxs[col + 1] - nxs[col], nys[row + 1] - nys[row]}});
        }
    return pieces;
}

void Canvas::emit_pieces(const AtlasSprite& art, const std::vector<Piece>& pieces, const SpriteDraw& draw) {
    const Rgba8 colour = to_rgba8(draw.colour);
    const DrawRect& r = draw.rect;
    // Upright sprites land on whole pixels: tiles laid edge to edge then meet without a seam,
    // and the art stays sharp.
    const bool upright = transform().b == 0 && transform().c == 0;
    // Flips mirror a point within the whole rectangle, so pieces trade places as well: between 10
    // and 30, x 10 becomes 30. The texture coordinates stay with the unflipped corner, and that is
    // what mirrors the art.
    auto place = [&](Vec2 p) {
        if (draw.flip_x) p.x = r.x + r.right() - p.x;
        if (draw.flip_y) p.y = r.y + r.bottom() - p.y;
        const Vec2 pixel = to_pixels(p);
        return upright ? Vec2{std::round(pixel.x), std::round(pixel.y)} : pixel;
    };
    list_.begin_mesh(art.texture);
    for (const Piece& piece : pieces) {
        const DrawRect& a = piece.area;
        const DrawRect& nr = piece.native;
        const std::uint32_t i0 = list_.vertex(place({a.x, a.y}), colour, art.uv_at({nr.x, nr.y}));
        const std::uint32_t i1 = list_.vertex(place({a.right(), a.y}), colour, art.uv_at({nr.right(), nr.y}));
        const std::uint32_t i2 = list_.vertex(place({a.right(), a.bottom()}), colour, art.uv_at({nr.right(), nr.bottom()}));
        const std::uint32_t i3 = list_.vertex(place({a.x, a.bottom()}), colour, art.uv_at({nr.x, nr.bottom()}));
        list_.quad(i0, i1, i2, i3);
    }
}

// A clock-hand wipe from twelve o'clock: the sprite's rectangle cut by the wedge that the hand
// has swept.
void Canvas::emit_radial(const AtlasSprite& art, const SpriteDraw& draw) {
    const DrawRect& r = draw.rect;
    const Vec2 centre = r.centre();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Called with a fill amount above 0 and below 1, so the sweep is never zero and can be divided
    // by below. Its sign gives the direction.
    const float sweep = clamp01(draw.fill_amount) * 360.0f * (draw.fill_reverse ? -1.0f : 1.0f);
    const float start = -90.0f;  // up, in a y-down frame; growing angles turn clockwise on screen
    // Finds where a ray from the centre leaves the rectangle: the nearer of its crossings with the
    // vertical and the horizontal sides. With half sizes 20 and 10, 0 degrees gives t = 20, and 45
    // degrees gives the smaller of 28.3 and 14.1. A ray almost parallel to a side gets a huge
    // distance instead of a division by zero.
    auto boundary = [&](float degrees) {
        const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        const float t = std::min(std::fabs(c) > 1e-6f ? std::fabs(hw / c) : 1e9f,
                                 std::fabs(s) > 1e-6f ? std::fabs(hh / s) : 1e9f);
        return Vec2{centre.x + c * t, centre.y + s * t};
    };
    std::vector<float> angles{start};
    const float corner = std::atan2(hh, hw) * kRadToDeg;
    const float corners[4] = {-corner, corner, 180 - corner, 180 + corner};
    std::vector<float> passed;
    // Each corner the hand has passed needs a vertex of its own, or the triangle there would slice
    // it off. The extra turns find corners for both directions. On a square half filled, the sweep
    // from -90 to 90 passes -45 and 45; in reverse, down to -270, it passes -135 and -225.
    for (float k : corners)
        for (float turn = -360; turn <= 360; turn += 360) {
            const float a = k + turn;
            const float progress = (a - start) / sweep;
            if (progress > 0 && progress < 1) passed.push_back(a);
        }
    // Sorted by progress and not by angle, since a reverse sweep meets falling angles.
    std::sort(passed.begin(), passed.end(), [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    angles.insert(angles.end(), passed.begin(), passed.end());
    angles.push_back(start + sweep);

    const Rgba8 colour = to_rgba8(draw.colour);
    // Dividing by the rectangle's size is possible because sprite() has already returned for a
    // zero width or height.
    auto native_of = [&](Vec2 p) {
        return Vec2{(p.x - r.x) / r.width * art.native_size.x, (p.y - r.y) / r.height * art.native_size.y};
    };
    // Texture coordinates are taken from the unflipped point, so flip_x mirrors the wipe along
    // with the art and it runs the other way round.
    auto place = [&](Vec2 p) {
        if (draw.flip_x) p.x = r.x + r.right() - p.x;
        if (draw.flip_y) p.y = r.y + r.bottom() - p.y;
        return to_pixels(p);
    };
    list_.begin_mesh(art.texture);
    // The wedge is a fan around the centre. The half-filled square has boundary angles -90, -45,
    // 45 and 90, which make three triangles; the first point only sets previous.
    const std::uint32_t hub = list_.vertex(place(centre), colour, art.uv_at(native_of(centre)));
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vec2 p = boundary(angles[i]);
        const std::uint32_t index = list_.vertex(place(p), colour, art.uv_at(native_of(p)));
        if (i > 0) list_.triangle(hub, previous, index);
        previous = index;
    }
}

void Canvas::rect(DrawRect rect, Color colour) {
    const Rgba8 c = to_rgba8(colour);
    list_.begin_mesh(kNoTexture);
    const std::uint32_t i0 = list_.vertex(to_pixels({rect.x, rect.y}), c);
    const std::uint32_t i1 = list_.vertex(to_pixels({rect.right(), rect.y}), c);
    const std::uint32_t i2 = list_.vertex(to_pixels({rect.right(), rect.bottom()}), c);
    const std::uint32_t i3 = list_.vertex(to_pixels({rect.x, rect.bottom()}), c);
    list_.quad(i0, i1, i2, i3);
}

void Canvas::shape(const ShapeGeometry& geometry, const ShapeStyle& style) {
    // The floor keeps the division below finite when the transform shrinks everything to nothing.
    const float scale = std::max(mean_scale(transform()), 1e-6f);
    const float units_per_pixel = 1.0f / scale;
    const bool outlined = style.outline_width > 0 && style.outline.a > 0;
    // The outline straddles the contour, half inside and half outside. With width 4 at scale 2,
    // the fill ends at -2, the outline runs from -2 to 2 and the soft edge from 2 to 2.5, one
    // pixel further. The fill stops where the outline begins, so a see-through outline does not
    // show it underneath.
    const float half = outlined ? style.outline_width * 0.5f : 0.0f;
    auto loop_in_pixels = [&](float grow) {
        std::vector<Vec2> loop = geometry.contour(grow, units_per_pixel);
        for (Vec2& p : loop) p = to_pixels(p);
        return loop;
    };
    const std::vector<Vec2> inner = loop_in_pixels(-half);
    const Rgba8 fill = to_rgba8(style.fill);
    if (fill.a > 0) geometry::fill(list_, inner, fill, geometry.convex());
    std::vector<Vec2> edge = inner;
    Rgba8 edge_colour = fill;
    if (outlined) {
        edge = loop_in_pixels(half);
        edge_colour = to_rgba8(style.outline);
        geometry::fill_band(list_, inner, edge, edge_colour, edge_colour);
    }
    // The soft edge continues whichever colour is outermost, the outline's or else the fill's, and
    // fades to zero alpha over one pixel.
    if (antialias_ && edge_colour.a > 0)
        geometry::fill_band(list_, edge, loop_in_pixels(half + units_per_pixel), edge_colour, transparent(edge_colour));
}

void Canvas::rounded_rect(DrawRect rect, float corner_radius, const ShapeStyle& style) {
    ShapeGeometry g;
    g.kind = ShapeKind::RoundedBox;
    g.centre = rect.centre();
    // The absolute values let a rectangle with a negative width or height give the same box.
    g.half_size = {std::fabs(rect.width) * 0.5f, std::fabs(rect.height) * 0.5f};
    g.radius = corner_radius;
    shape(g, style);
}

void Canvas::circle(Vec2 centre, float radius, const ShapeStyle& style) {
    ShapeGeometry g;
    g.kind = ShapeKind::Circle;
    g.centre = centre;
    g.radius = radius;
    shape(g, style);
}

void Canvas::capsule(Vec2 a, Vec2 b, float radius, const ShapeStyle& style) {
    ShapeGeometry g;
    g.kind = ShapeKind::Capsule;
    g.a = a;
    g.b = b;
    g.radius = radius;
    shape(g, style);
}

void Canvas::polygon(std::span<const Vec2> points, const ShapeStyle& style) {
    ShapeGeometry g;
    g.kind = ShapeKind::Polygon;
    // The points are copied, so the span has to last only for this call.
    g.points.assign(points.begin(), points.end());
    shape(g, style);
}

void Canvas::line(Vec2 a, Vec2 b, float width, const ShapeStyle& style) {
    ShapeGeometry g;
    g.kind = ShapeKind::Line;
    g.a = a;
    g.b = b;
    g.width = width;
    shape(g, style);
}

void Canvas::text(std::string_view utf8, Vec2 position, const TextStyle& style) {
    if (!text_ || utf8.empty() || style.colour.a <= 0) return;
    const Affine2& t = transform();
    const float scale = std::max(mean_scale(t), 1e-6f);
    TextKey key;
    key.text = std::string(utf8);
    // The image is made at its size on screen, not scaled up afterwards: size 16 under a scale of
    // 2 asks for 32 pixels.
    key.pixel_size = font_pixels(style.size * scale);
    key.bold = style.bold;
    // Alpha is left out of the key, so text that fades keeps using one cached image; the vertex
    // colour below brings the alpha back.
    key.colour = opaque(style.colour);
    key.outline_colour = opaque(style.outline_colour);
    // A thin outline still gets one pixel, where rounding could have made it vanish.
    key.outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * scale))) : 0;
    key.max_width = style.max_width > 0 ? static_cast<int>(std::lround(style.max_width * scale)) : 0;
    key.align = style.align;
    const TextImage* image = text_->get(key);
    if (!image) return;
    // Back to local units, because the corners pass through the transform again: 64 pixels at
    // scale 2 are 32 units.
    const Vec2 size{image->width / scale, image->height / scale};
    Vec2 top_left = position - Vec2{size.x * style.anchor.x, size.y * style.anchor.y};
    // Stricter than the test for sprites: the scale must be 1 too. The snap below adds a pixel
    // distance to a local position, and the two are equal only at that scale.
    const bool upright = t.b == 0 && t.c == 0 && std::fabs(t.a - 1) < 1e-4f && std::fabs(t.d - 1) < 1e-4f;
    Vec2 p0 = to_pixels(top_left);
    if (upright) {  // one texel per pixel: keep the glyphs sharp
        const Vec2 snapped{std::round(p0.x), std::round(p0.y)};
        top_left += snapped - p0;
    }
    // The text colour is already in the image, so the vertices are white and carry just the alpha.
    Rgba8 colour{255, 255, 255, to_rgba8(style.colour).a};
    list_.begin_mesh(image->texture);
    const std::uint32_t i0 = list_.vertex(to_pixels(top_left), colour, {0, 0});
    const std::uint32_t i1 = list_.vertex(to_pixels(top_left + Vec2{size.x, 0}), colour, {1, 0});
    const std::uint32_t i2 = list_.vertex(to_pixels(top_left + size), colour, {1, 1});
    const std::uint32_t i3 = list_.vertex(to_pixels(top_left + Vec2{0, size.y}), colour, {0, 1});
    list_.quad(i0, i1, i2, i3);
}

Vec2 Canvas::measure_text(std::string_view utf8, const TextStyle& style) const {
    if (!metrics_ || utf8.empty()) return {};
    const float scale = std::max(mean_scale(transform()), 1e-6f);
    // Measured with the same pixel size as text() draws with, then divided back to local units, so
    // a layout matches what is drawn.
    const Vec2 pixels = metrics_->measure(utf8, static_cast<float>(font_pixels(style.size * scale)), style.bold,
                                           style.max_width * scale);
    // The outline adds to both sides, under the same one-pixel minimum as in text(): 0.3 at scale
    // 1 counts as 1 and adds 2 pixels to each dimension.
    const float outline = style.outline > 0 ? 2 * std::max(1.0f, std::round(style.outline * scale)) : 0;
    return {(pixels.x + outline) / scale, (pixels.y + outline) / scale};
}

}  // namespace engine
