/*
 * Turns batches of triangles into SDL renderer calls and owns the textures they draw from. A
 * texture id is a slot in textures_ plus one, filled by adopt() and looked up by texture(), so 0
 * can mean no texture. submit() walks a DrawList in order, sets the clip and passes batches to
 * submit_batch(), which on the software renderer sends plain rectangles through copy_rect() and
 * the rest through draw_triangles(). Drawing goes to the window or to the target chosen by
 * set_target(); straighten_target() works only on the target that is current.
 */
#include "engine/render/graphics.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/base/log.hpp"
#include "engine/render/triangle_split.hpp"

namespace engine {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    // The renderer's name decides the path: the software one gets rectangle copies, split
    // triangles and early flushes. If the query fails, software_ keeps its initial value.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = std::strcmp(info.name, "software") == 0;
}

Graphics::~Graphics() {
    // The renderer must still be alive here: destroying an SDL renderer frees its textures too,
    // and they would be freed twice.
    for (SDL_Texture* texture : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

Vec2 Graphics::output_size() const {
    if (target_ != kNoTexture) return frame_size_;  // SDL answers with the target's size
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    frame_size_ = {static_cast<float>(w), static_cast<float>(h)};
    return frame_size_;
}

// The surface stays the caller's to free. A null one ends in the same logged failure as a texture
// SDL cannot make.
TextureId Graphics::create_texture(SDL_Surface* surface) {
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        log::error("cannot create a texture: ", SDL_GetError());
        return kNoTexture;
    }
    return adopt(texture);
}

TextureId Graphics::create_streaming_texture(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        log::error("cannot create a ", width, " x ", height, " streaming texture: ", SDL_GetError());
        return kNoTexture;
    }
    return adopt(texture);
}

bool Graphics::update_texture(TextureId id, const std::uint8_t* rgba, int pitch) {
    SDL_Texture* found = texture(id);
    if (!found || SDL_UpdateTexture(found, nullptr, rgba, pitch) != 0) return false;
    return true;
}

// Takes ownership of the texture. The first empty slot is used again, so after texture 1 is
// destroyed the next one gets id 1: an id kept past destroy_texture() may come to name another
// texture.
TextureId Graphics::adopt(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer samples the nearest texel anyway; elsewhere scaled sprites filter.
    SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    for (std::size_t i = 0; i < textures_.size(); ++i)
        if (!textures_[i]) {
            textures_[i] = texture;
            return static_cast<TextureId>(i + 1);
        }
    textures_.push_back(texture);
    return static_cast<TextureId>(textures_.size());
}

TextureId Graphics::load_png(const std::filesystem::path& path) {
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        log::error("cannot load the image ", path.string(), ": ", IMG_GetError());
        return kNoTexture;
    }
    const TextureId id = create_texture(surface);
    // Freed whether or not the texture was made, as SDL has copied the pixels by then.
    SDL_FreeSurface(surface);
    return id;
}

// Returns null for id 0, for an id beyond the slots and for a destroyed texture, which the callers
// treat as nothing to do or as a failure.
SDL_Texture* Graphics::texture(TextureId id) const {
    return id > 0 && id <= textures_.size() ? textures_[id - 1] : nullptr;
}

void Graphics::destroy_texture(TextureId id) {
    if (SDL_Texture* found = texture(id)) {
        // Drawing goes back to the window first, so target_ does not go on naming a texture that
        // is gone.
        if (id == target_) set_target(kNoTexture);
        SDL_DestroyTexture(found);
        // The slot is emptied rather than erased, because erasing would shift the ids of the
        // textures after it.
        textures_[id - 1] = nullptr;
    }
}

Vec2 Graphics::texture_size(TextureId id) const {
    int w = 0, h = 0;
    if (SDL_Texture* found = texture(id)) SDL_QueryTexture(found, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::size_t Graphics::texture_count() const {
    std::size_t count = 0;
    for (SDL_Texture* t : textures_) count += t != nullptr;
    return count;
}

TextureId Graphics::create_target(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        log::error("cannot create a ", width, " x ", height, " drawing target: ", SDL_GetError());
        return kNoTexture;
    }
    const TextureId id = adopt(texture);
    // Always sampled texel for texel or by the nearest one: what the cache and the scaled world
    // frame show must not blur.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // A new target's pixels are undefined, so it is cleared once here; the target in use before is
    // then put back.
    const TextureId before = target_;
    if (set_target(id)) {
        clear_transparent();
        set_target(before);
    }
    return id;
}

bool Graphics::set_target(TextureId target) {
    SDL_Texture* found = texture(target);
    if (target != kNoTexture && !found) return false;
    // The window's size must be taken before SDL switches, because afterwards SDL reports the
    // target's size. output_size() answers with this stored size while a target is set.
    if (target_ == kNoTexture) output_size();
    if (SDL_SetRenderTarget(renderer_, found) != 0) {
        log::error("cannot draw into a target: ", SDL_GetError());
        return false;
    }
    // Changed only after SDL has agreed, so after a failure target_ still names where drawing
    // goes.
    target_ = target;
    return true;
}

// Reads from whatever target is current, starting at its top left corner. The buffer is resized to
// hold exactly width by height pixels of 4 bytes.
bool Graphics::read_target(std::vector<std::uint32_t>& argb, int width, int height) {
    argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const SDL_Rect area{0, 0, width, height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, argb.data(), width * 4) != 0) {
        log::error("cannot read a drawing target: ", SDL_GetError());
        return false;
    }
    return true;
}

bool Graphics::write_target(TextureId target, const std::vector<std::uint32_t>& argb, int width) {
    SDL_Texture* found = texture(target);
    return found && SDL_UpdateTexture(found, nullptr, argb.data(), width * 4) == 0;
}

// Blending onto a transparent target leaves colours already multiplied by their alpha, and drawing
// that texture with blending would multiply them again. This divides the alpha out in place and
// reports whether some pixel shows and whether all are opaque. The target must be the current one,
// since the pixels are read back from the renderer; otherwise the default Coverage is returned.
Graphics::Coverage Graphics::straighten_target(TextureId target, int width, int height) {
    Coverage coverage;
    if (target != target_ || !read_target(target_pixels_, width, height)) return coverage;
    for (std::uint32_t& pixel : target_pixels_) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 255) {
            coverage.shows = true;
            continue;
        }
        coverage.opaque = false;
        if (alpha == 0) {
            pixel = 0;
            continue;
        }
        coverage.shows = true;
        // Division rounded to nearest: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
        // The cap at 255 catches a colour that rounding left slightly above its alpha.
        auto straight = [alpha](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha); };
        pixel = (alpha << 24) | (straight((pixel >> 16) & 0xff) << 16) | (straight((pixel >> 8) & 0xff) << 8) |
                straight(pixel & 0xff);
    }
    write_target(target, target_pixels_, width);
    // A fully opaque target is copied without blending, which gives the same picture for less
    // work.
    set_blending(target, !coverage.opaque);
    return coverage;
}

void Graphics::set_blending(TextureId id, bool blend) {
    if (SDL_Texture* found = texture(id)) SDL_SetTextureBlendMode(found, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void Graphics::copy(TextureId id, const PixelRect& dest) {
    SDL_Texture* found = texture(id);
    if (!found || dest.w <= 0 || dest.h <= 0) return;
    const SDL_Rect to{dest.x, dest.y, dest.w, dest.h};
    SDL_RenderCopy(renderer_, found, nullptr, &to);
    if (software_) SDL_RenderFlush(renderer_);
    ++stats_.rect_copies;
}

// Writes zero to alpha as well as colour, so what is not drawn over stays see-through. The clip is
// left switched off.
void Graphics::clear_transparent() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void Graphics::clear(Color colour) {
    const Rgba8 c = to_rgba8(colour);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The colour's own alpha is ignored: the frame is cleared opaque.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    if (software_) SDL_RenderFlush(renderer_);
}

void Graphics::draw_triangles(SDL_Texture* texture, const DrawVertex* vertices, int vertex_count, const int* indices,
                              int index_count) {
    // submit_batch() may pass an empty run, for instance when two rectangles follow each other.
    if (index_count <= 0) return;
    if (software_) {
        int width = 0, height = 0;
        if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const Vec2 texture_pixels{static_cast<float>(width), static_cast<float>(height)};
        // When nothing needs splitting the caller's arrays are used as they are; otherwise all
        // four variables move to the split copies, which stay valid until the next call. The
        // triangle count then includes the extra pieces.
        if (split_large_triangles(vertices, indices, index_count, texture_pixels, split_vertices_, split_indices_)) {
            vertices = split_vertices_.data();
            vertex_count = static_cast<int>(split_vertices_.size());
            indices = split_indices_.data();
            index_count = static_cast<int>(split_indices_.size());
        }
    }
    // Position, colour and texture coordinate are interleaved in DrawVertex, so one stride serves
    // all three pointers.
    constexpr int stride = sizeof(DrawVertex);
    SDL_RenderGeometryRaw(renderer_, texture, &vertices->x, stride, reinterpret_cast<const SDL_Color*>(&vertices->colour),
                          stride, &vertices->u, stride, vertex_count, indices, index_count, sizeof(int));
    stats_.triangles += static_cast<std::size_t>(index_count / 3);
}

// Tries to draw the six indices at `i` as one rectangle copy and returns false if they must stay
// triangles. With `draw` false it only tests, so the caller can first draw what comes before; a
// second call with the same indices then reaches the same answer.
bool Graphics::copy_rect(SDL_Texture* tex, TextureId id, const DrawVertex* v, const int* i, bool draw) {
    // DrawList::quad(a, b, c, d) gives the triangles a b c and a c d.
    if (i[3] != i[0] || i[4] != i[2]) return false;
    const DrawVertex &a = v[i[0]], &b = v[i[1]], &c = v[i[2]], &d = v[i[5]];
    // A copy has a single colour, so a gradient across the corners has to stay triangles.
    if (!(a.colour == b.colour) || !(a.colour == c.colour) || !(a.colour == d.colour)) return false;
    if (a.y != b.y || c.y != d.y || a.x != d.x || b.x != c.x) return tex && copy_turned_rect(tex, id, a, b, c, d, draw);
    const SDL_FRect dest{std::min(a.x, b.x), std::min(a.y, d.y), std::fabs(b.x - a.x), std::fabs(d.y - a.y)};
    if (!tex) {
        // A rectangle without area still counts as handled: it covers no pixels, so its triangles
        // can be skipped.
        if (!draw || dest.w <= 0 || dest.h <= 0) return true;
        SDL_SetRenderDrawColor(renderer_, a.colour.r, a.colour.g, a.colour.b, a.colour.a);
        SDL_RenderFillRectF(renderer_, &dest);
        ++stats_.rect_copies;
        return true;
    }
    if (a.v != b.v || c.v != d.v || a.u != d.u || b.u != c.u) return false;
    const Vec2 size = texture_size(id);
    const float u0 = std::min(a.u, b.u) * size.x, v0 = std::min(a.v, d.v) * size.y;
    // Texture coordinates become whole pixels: u from 0.25 to 0.5 on a texture 256 wide gives a
    // source at 64, 64 wide.
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                          static_cast<int>(std::lround(std::max(a.u, b.u) * size.x - u0)),
                          static_cast<int>(std::lround(std::max(a.v, d.v) * size.y - v0))};
    // A source that rounds to no pixels, such as a stretch of one texel's colour, cannot be copied
    // and is left to the triangles.
    if (source.w <= 0 || source.h <= 0) return false;
    if (!draw || dest.w <= 0 || dest.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    // Taking the minimum and the size above loses the direction, so a flip is set where position
    // and texture coordinate run opposite ways: b left of a while u grows from a to b means a
    // horizontal flip.
    if ((b.x > a.x) != (b.u > a.u)) flip |= SDL_FLIP_HORIZONTAL;
    if ((d.y > a.y) != (d.v > a.v)) flip |= SDL_FLIP_VERTICAL;
    // These settings stay on the texture between calls, so both are set for each copy.
    SDL_SetTextureColorMod(tex, a.colour.r, a.colour.g, a.colour.b);
    SDL_SetTextureAlphaMod(tex, a.colour.a);
    SDL_RenderCopyExF(renderer_, tex, &source, &dest, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++stats_.rect_copies;
    stats_.triangles += 2;
    return true;
}

// A sprite turned by its object: a rotated rectangle whose texture rectangle is upright, drawn as
// a rotated copy.
bool Graphics::copy_turned_rect(SDL_Texture* tex, TextureId id, const DrawVertex& a, const DrawVertex& b,
                                const DrawVertex& c, const DrawVertex& d, bool draw) {
    // Here u must grow from a to b and v from a to d, so the turn and mirroring can be worked out
    // from the positions alone.
    if (a.v != b.v || c.v != d.v || a.u != d.u || b.u != c.u || a.u >= b.u || a.v >= d.v) return false;
    const float ab_x = b.x - a.x, ab_y = b.y - a.y, ad_x = d.x - a.x, ad_y = d.y - a.y;
    const float width = std::hypot(ab_x, ab_y), height = std::hypot(ad_x, ad_y);
    if (width < 1 || height < 1) return false;
    // Square corners. Turned the screen's way round, d is b turned a quarter clockwise; the other
    // way round the sprite is mirrored too: a flipped copy turned to run from b back to a.
    if (std::fabs(ab_x * ad_x + ab_y * ad_y) > 1e-3f * width * height) return false;
    // The sign of the cross product tells the winding. With y down, b to the right of a and d
    // below it give a positive value, so not mirrored; with b to the left it is negative.
    const bool mirrored = ab_x * ad_y - ab_y * ad_x < 0;
    // The diagonals must share a midpoint. With the square corner at a, that makes the four points
    // a rectangle.
    if (std::fabs((a.x + c.x) - (b.x + d.x)) > 0.01f || std::fabs((a.y + c.y) - (b.y + d.y)) > 0.01f) return false;
    if (!draw) return true;
    const Vec2 size = texture_size(id);
    const float u0 = a.u * size.x, v0 = a.v * size.y;
    const SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                          static_cast<int>(std::lround(b.u * size.x - u0)), static_cast<int>(std::lround(d.v * size.y - v0))};
    if (source.w <= 0 || source.h <= 0) return false;
    const float cx = (a.x + c.x) * 0.5f, cy = (a.y + c.y) * 0.5f;
    // SDL turns a copy about the centre of its destination when given no other point, so the
    // unturned rectangle is laid round the quad's centre.
    const SDL_FRect dest{cx - width * 0.5f, cy - height * 0.5f, width, height};
    // SDL's angles are in degrees, clockwise on screen: b straight below a gives atan2(height, 0),
    // a turn of 90. For a mirrored quad the direction is taken from b to a, since the flip swaps
    // those ends.
    const double degrees =
        (mirrored ? std::atan2(-ab_y, -ab_x) : std::atan2(ab_y, ab_x)) * 180.0 / 3.14159265358979323846;
    SDL_SetTextureColorMod(tex, a.colour.r, a.colour.g, a.colour.b);
    SDL_SetTextureAlphaMod(tex, a.colour.a);
    SDL_RenderCopyExF(renderer_, tex, &source, &dest, degrees, nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    ++stats_.rect_copies;
    stats_.triangles += 2;
    return true;
}

void Graphics::submit(const DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    bool clip_set = false;
    for (const DrawBatch& batch : list.batches()) {
        if (batch.index_count == 0) continue;
        if (batch.clipped) {
            // Rounded outwards so partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21, a
            // width of 11.
            const int left = static_cast<int>(std::floor(batch.clip.x)), top = static_cast<int>(std::floor(batch.clip.y));
            SDL_Rect clip{left, top, static_cast<int>(std::ceil(batch.clip.right())) - left,
                          static_cast<int>(std::ceil(batch.clip.bottom())) - top};
            if (clip.w <= 0 || clip.h <= 0) continue;  // clipped away entirely
            SDL_RenderSetClipRect(renderer_, &clip);
            clip_set = true;
        } else if (clip_set) {
            // The clip stays set in the renderer until changed, so it is removed for the first
            // unclipped batch that follows, and again after the loop.
            SDL_RenderSetClipRect(renderer_, nullptr);
            clip_set = false;
        }
        const auto started = std::chrono::steady_clock::now();
        submit_batch(batch, vertices.data(), indices.data());
        // SDL queues drawing until it must: in software run the batch now, so its time is its
        // own (a GPU draws later anyway, and batches better unflushed).
        if (software_) SDL_RenderFlush(renderer_);
        stats_.seconds[static_cast<std::size_t>(batch.kind)] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    if (clip_set) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Graphics::submit_batch(const DrawBatch& batch, const DrawVertex* all_vertices, const int* all_indices) {
    SDL_Texture* tex = texture(batch.texture);
    // The batch's indices count from its own first vertex, so the vertex pointer is moved there
    // and the indices need no adjusting.
    const DrawVertex* first = all_vertices + batch.first_vertex;
    const int* batch_indices = all_indices + batch.first_index;
    const int count = static_cast<int>(batch.index_count), vertex_count = static_cast<int>(batch.vertex_count);
    // Counts batches; in software one batch may turn into many SDL calls.
    ++stats_.draw_calls;
    if (!software_) {
        draw_triangles(tex, first, vertex_count, batch_indices, count);
        return;
    }
    // The software rasteriser fills triangles a pixel at a time; upright rectangles go
    // through its blitters instead, which are many times faster. Order is kept.
    int pending = 0;
    // `pending` to `at` is the run of triangles not yet drawn. Before a rectangle is copied that
    // run is drawn, so later shapes still cover earlier ones. For a triangle, a rectangle and two
    // loose triangles, 15 indices in all, 0 to 3 are drawn as triangles, 3 to 9 are copied, and 9
    // to 15 are left for the call after the loop.
    for (int at = 0; at + 6 <= count;) {
        if (copy_rect(tex, batch.texture, first, batch_indices + at, false)) {
            draw_triangles(tex, first, vertex_count, batch_indices + pending, at - pending);
            copy_rect(tex, batch.texture, first, batch_indices + at, true);
            at += 6;
            pending = at;
        } else {
            // Steps by one triangle rather than two, since a rectangle may begin after an odd
            // number of triangles.
            at += 3;
        }
    }
    draw_triangles(tex, first, vertex_count, batch_indices + pending, count - pending);
}

}  // namespace engine
