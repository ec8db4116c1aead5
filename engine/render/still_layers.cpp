/*
 * Keeps the pictures of still renderers as square texture tiles and copies them into the frame in
 * place of drawing the renderers again. Each layer is found by its identity, and a change of
 * content drops just the tiles its changed members touch. Zooms snap to a ladder of rungs; tiles
 * are drawn at a rung's scale and stretched by the small remainder. A draw builds a limited number
 * of missing tiles, then copies what the view needs or tells the caller to draw the members
 * itself. end_frame() belongs after all of a frame's draws, since it drops the layers not drawn
 * since its last call.
 */
#include "engine/render/still_layers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/renderer.hpp"

namespace engine {


StillLayers::StillLayers(Graphics& graphics, const Atlas* atlas, TextCache* text, const TextMetrics* metrics)
    : graphics_(graphics), atlas_(atlas), text_(text), metrics_(metrics) {}

// The tile textures are destroyed through graphics_, which must still be alive here.
StillLayers::~StillLayers() { clear(); }

// The nearest rung on a logarithmic scale: the anchor zoom is rung 0, and kZoomRung times it is
// rung 1. Both zooms must be above zero, which draw() sees to before calling.
int StillLayers::rung_of(float pixels_per_unit) const {
    return static_cast<int>(std::lround(std::log(pixels_per_unit / anchor_ppu_) / std::log(kZoomRung)));
}

float StillLayers::rung_pixels(int rung) const {
    return anchor_ppu_ * static_cast<float>(std::pow(static_cast<double>(kZoomRung), rung));
}

void StillLayers::drop(Layer& layer) {
    for (auto& [key, tile] : layer.tiles) graphics_.destroy_texture(tile.texture);
    layer.tiles.clear();
}

void StillLayers::clear() {
    for (auto& [content, layer] : layers_) drop(layer);
    layers_.clear();
    // Zero makes the next draw() take its own zoom as the new anchor.
    anchor_ppu_ = 0;
}

// draw() sets the used mark and this clears it, so a layer lives on only if it is drawn again
// before the next call.
void StillLayers::end_frame() {
    for (auto it = layers_.begin(); it != layers_.end();) {
        if (!it->second.used) {
            drop(it->second);
            it = layers_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

// Drops the tiles used longest ago. Those just copied carry the current clock_, so they go only
// once no older ones are left.
void StillLayers::evict(Layer& layer) {
    while (layer.tiles.size() > kTilesKept) {
        auto oldest = std::min_element(layer.tiles.begin(), layer.tiles.end(),
                                       [](const auto& a, const auto& b) { return a.second.last_used < b.second.last_used; });
        graphics_.destroy_texture(oldest->second.texture);
        layer.tiles.erase(oldest);
    }
}

StillLayers::Reach StillLayers::reach_of(const Renderer& renderer) {
    const Vec3 at = renderer.transform().position();
    const float radius = renderer.cull_radius();
    // A negative radius turns the box inside out, so the last field marks such a renderer as
    // unbounded and the box must not be relied on.
    return {&renderer, renderer.seen_signature_, at.x - radius, at.y - radius, at.x + radius, at.y + radius, radius < 0};
}

// Compares the lists both ways: a member that left must vanish from its tiles, one that joined
// must appear, and one that moved counts with its old box and its new one.
void StillLayers::forget_changed(Layer& layer, const std::vector<Reach>& after) {
    std::vector<Reach> changed;
    for (const Reach& r : layer.members)
        if (std::find(after.begin(), after.end(), r) == after.end()) changed.push_back(r);
    for (const Reach& r : after)
        if (std::find(layer.members.begin(), layer.members.end(), r) == layer.members.end()) changed.push_back(r);
    // One changed member without bounds may show anywhere, so it costs the layer its tiles at
    // every rung.
    const bool everywhere = std::any_of(changed.begin(), changed.end(), [](const Reach& r) { return r.unbounded; });
    std::erase_if(layer.tiles, [&](auto& entry) {
        const TileKey& key = entry.first;
        bool drop = everywhere;
        if (!drop) {
            // The tile's world box, a few pixels wider for the shapes' soft edges.
            const double q = rung_pixels(key.rung), pad = 4;
            // Rows count downwards while world y goes up, hence the minus signs. With 256-pixel
            // tiles and q 128, column 1 spans 252 / 128 = 1.97 to 516 / 128 = 4.03, and row 1
            // spans -1.97 down to -4.03.
            const double left = (key.column * kTilePixels - pad) / q, right = ((key.column + 1) * kTilePixels + pad) / q;
            const double top = -(key.row * kTilePixels - pad) / q, bottom = -((key.row + 1) * kTilePixels + pad) / q;
            for (const Reach& r : changed)
                if (r.left < right && r.right > left && r.bottom < top && r.top > bottom) {
                    drop = true;
                    break;
                }
        }
        // Erasing the entry frees only the handle, so the texture has to be destroyed first.
        if (drop) graphics_.destroy_texture(entry.second.texture);
        return drop;
    });
}

// False asks the caller to draw the members itself this frame. Tiles are built even then, so a
// view at rest catches up: at 4 tiles a call with 10 missing, two calls may return false, and the
// third finds 2 missing and copies.
bool StillLayers::draw(std::uint64_t identity, std::uint64_t content, std::span<Renderer* const> members,
                       const Camera& camera, Vec2 frame) {
    const float ppu = camera.pixels_per_unit(0, frame);
    // Written this way round so that NaN leaves here too, before rung_of takes a logarithm.
    if (!(ppu > 0)) return true;  // nothing shows
    // A new frame height moves every zoom: the ladder starts again from the zoom seen now.
    if (anchor_ppu_ <= 0 || anchor_height_ != frame.y) {
        clear();
        anchor_ppu_ = ppu;
        anchor_height_ = frame.y;
    }
    ++clock_;
    // Must be asked before the lookup below, which creates the layer.
    const bool is_new = !layers_.contains(identity);
    Layer& layer = layers_[identity];
    layer.used = true;
    ++stats_.layers_drawn;
    stats_.layers_made += is_new;
    if (is_new || layer.content != content) {
        std::vector<Reach> after;
        after.reserve(members.size());
        for (const Renderer* r : members) after.push_back(reach_of(*r));
        if (!is_new) {
            forget_changed(layer, after);
            ++stats_.content_changes;
        }
        // Replaced only now, because forget_changed needs the old list to compare with.
        layer.members = std::move(after);
        layer.content = content;
    }

    const int rung = rung_of(ppu);
    if (!is_new && rung != layer.last_rung) ++stats_.rung_changes;
    layer.last_rung = rung;
    const View now = view_at(rung, ppu, camera, frame);
    // Counted before building, so the test below asks whether the gap was within one call's limit.
    const std::size_t missing = missing_tiles(layer, now);
    build_tiles(layer, now, members, camera);
    if (missing <= kTilesPerFrame) {
        copy_tiles(layer, now);
        layer.shown_rung = rung;
        layer.shown = true;
        return true;
    }
    // Too many tiles to draw in one frame: the rung shown last, stretched a little further,
    // while it still covers the view; else the members are drawn one by one meanwhile.
    if (layer.shown && layer.shown_rung != rung) {
        // shown_rung stays as it is on this path, so the old rung can stand in again next frame
        // while the new one fills up.
        const View before = view_at(layer.shown_rung, ppu, camera, frame);
        if (missing_tiles(layer, before) == 0) {
            copy_tiles(layer, before);
            return true;
        }
    }
    return false;
}

StillLayers::View StillLayers::view_at(int rung, float ppu, const Camera& camera, Vec2 frame) const {
    View v;
    v.rung = rung;
    v.q = rung_pixels(rung);
    v.stretch = ppu / v.q;
    const Vec3 eye = camera.transform().position();
    // Rung pixels: X = world x * q, Y = -world y * q; the frame shows X at (X - eye X) * stretch + w/2.
    v.eye_x = eye.x * v.q;
    v.eye_y = -eye.y * v.q;
    v.half_w = frame.x * 0.5;
    v.half_h = frame.y * 0.5;
    constexpr double T = kTilePixels;
    // The half frame is divided by the stretch to get rung pixels. With eye_x 1000, half_w 640,
    // stretch 1 and 256-pixel tiles, the view runs from 360 to 1640: columns floor(1.41) = 1 to
    // ceil(6.41) - 1 = 6. A right edge exactly on a tile border does not pull in the next column.
    v.col0 = static_cast<int>(std::floor((v.eye_x - v.half_w / v.stretch) / T));
    v.col1 = static_cast<int>(std::ceil((v.eye_x + v.half_w / v.stretch) / T)) - 1;
    v.row0 = static_cast<int>(std::floor((v.eye_y - v.half_h / v.stretch) / T));
    v.row1 = static_cast<int>(std::ceil((v.eye_y + v.half_h / v.stretch) / T)) - 1;
    return v;
}

std::size_t StillLayers::missing_tiles(const Layer& layer, const View& v) const {
    std::size_t missing = 0;
    for (int row = v.row0; row <= v.row1; ++row)
        for (int col = v.col0; col <= v.col1; ++col) missing += !layer.tiles.contains({v.rung, col, row});
    return missing;
}

void StillLayers::build_tiles(Layer& layer, const View& v, std::span<Renderer* const> members, const Camera& camera) {
    std::vector<Member> placed;
    std::size_t built = 0;
    for (int row = v.row0; row <= v.row1 && built < kTilesPerFrame; ++row)
        for (int col = v.col0; col <= v.col1 && built < kTilesPerFrame; ++col) {
            const TileKey key{v.rung, col, row};
            if (layer.tiles.contains(key)) continue;
            // Worked out at the first missing tile, so a view that has all its tiles never asks
            // the members for their bounds.
            if (placed.empty()) {
                placed.reserve(members.size());
                for (Renderer* r : members) {
                    const Vec3 at = r->transform().position();
                    const float radius = r->cull_radius();
                    const float reach = static_cast<float>(radius * v.q);
                    // Boxes are in rung pixels, y down: a member at {3, 2} with radius 0.5 at q
                    // 100 gets {250, -250, 100, 100}. Width -1 tells draw_tile to draw it in every
                    // tile.
                    placed.push_back({r, radius < 0 ? DrawRect{0, 0, -1, -1}
                                                    : DrawRect{static_cast<float>(at.x * v.q) - reach,
                                                               static_cast<float>(-at.y * v.q) - reach, 2 * reach, 2 * reach}});
                }
            }
            Tile tile;
            tile.texture = graphics_.create_target(kTilePixels, kTilePixels);
            // Nothing is stored for this key, so a later call tries again.
            if (tile.texture == kNoTexture) return;
            draw_tile(tile, key, placed, camera);
            tile.last_used = clock_;
            layer.tiles.emplace(key, tile);
            ++built;
        }
}

void StillLayers::copy_tiles(Layer& layer, const View& v) {
    constexpr double T = kTilePixels;
    const bool unscaled = std::fabs(v.stretch - 1) < 1e-6;
    // At stretch 1 all tiles share one rounded origin, which keeps them exactly kTilePixels apart
    // and copied pixel for pixel.
    const long origin_x = std::lround(v.half_w - v.eye_x), origin_y = std::lround(v.half_h - v.eye_y);
    auto frame_x = [&](int col) { return static_cast<int>(std::lround((col * T - v.eye_x) * v.stretch + v.half_w)); };
    auto frame_y = [&](int row) { return static_cast<int>(std::lround((row * T - v.eye_y) * v.stretch + v.half_h)); };
    for (int row = v.row0; row <= v.row1; ++row)
        for (int col = v.col0; col <= v.col1; ++col) {
            auto found = layer.tiles.find({v.rung, col, row});
            if (found == layer.tiles.end()) continue;
            Tile& tile = found->second;
            // Empty tiles are stamped too; evicted as old, they would have to be drawn again just
            // to find them empty.
            tile.last_used = clock_;
            if (tile.empty) continue;
            PixelRect dest;
            if (unscaled) {
                dest = {static_cast<int>(origin_x + col * kTilePixels), static_cast<int>(origin_y + row * kTilePixels),
                        kTilePixels, kTilePixels};
            } else {
                const int x0 = frame_x(col), y0 = frame_y(row);
                // The size is the distance between rounded edges, so neighbours meet without gap
                // or overlap. Tiles of 256 stretched by 1.05 from 0 have edges at 0, 269, 538 and
                // 806, making widths of 269, 269 and 268.
                dest = {x0, y0, frame_x(col + 1) - x0, frame_y(row + 1) - y0};
            }
            graphics_.copy(tile.texture, dest);
            ++stats_.tiles_copied;
        }
    evict(layer);
}

void StillLayers::draw_tile(Tile& tile, const TileKey& key, std::span<const Member> members, const Camera& camera) {
    // Tiles are drawn in the middle of a frame, so the target in use is put back at the end.
    const TextureId before = graphics_.target();
    if (!graphics_.set_target(tile.texture)) return;
    const float q = rung_pixels(key.rung);
    const DrawRect area{static_cast<float>(key.column * kTilePixels), static_cast<float>(key.row * kTilePixels),
                        static_cast<float>(kTilePixels), static_cast<float>(kTilePixels)};
    // Moves the tile's top-left corner to 0, 0: at q 100 in column 1, row 0 of 256-pixel tiles,
    // world {3, -1} lands on {44, 100}.
    const Affine2 tile_from_world{q, 0, 0, -q, -area.x, -area.y};
    list_.clear();
    list_.set_kind(DrawKind::LevelArt);
    Canvas canvas(list_, atlas_, text_, metrics_);
    // Members are drawn in the order given, which decides what covers what.
    for (const Member& m : members) {
        if (m.pixels.width >= 0 && !m.pixels.overlaps(area)) continue;
        canvas.set_transform(Affine2{});
        RenderContext ctx{canvas, camera, {area.width, area.height}, tile_from_world, atlas_};
        m.renderer->draw(ctx);
    }
    graphics_.submit(list_);
    // Read after the submit, once the picture is there. A tile that shows nothing keeps its entry,
    // so it is neither copied nor counted as missing.
    tile.empty = !graphics_.straighten_target(tile.texture, kTilePixels, kTilePixels).shows;
    graphics_.set_target(before);
    ++stats_.tiles_drawn;
}

}  // namespace engine
