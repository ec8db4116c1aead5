/*
 * Keeps one picture per renderer and copies it to the frame for as long as its look, scale and
 * turn hold. A new or changed key makes draw() return false for that frame; a later call with the
 * same key bakes the picture, within the frame's budget, and from then on it is copied. bake()
 * runs the renderer into a private draw list, measures the result and submits it to a texture of
 * that size. end_frame() has to run once a frame, as it moves the clock that ages pictures and
 * renews the budget.
 */
#include "engine/render/baked_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/look_hash.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

BakedPictures::BakedPictures(Graphics& graphics, const Atlas* atlas, TextCache* text, const TextMetrics* metrics)
    : graphics_(graphics), atlas_(atlas), text_(text), metrics_(metrics) {}

// Destroys textures through the graphics_ reference, so the Graphics must outlive this object.
BakedPictures::~BakedPictures() { clear(); }

void BakedPictures::clear() {
    for (auto& [renderer, picture] : pictures_) graphics_.destroy_texture(picture.texture);
    pictures_.clear();
}

void BakedPictures::end_frame() {
    ++clock_;
    baked_this_frame_ = 0;
    // A picture last seen at clock 10 is still kept at 130 and dropped at 131.
    std::erase_if(pictures_, [this](auto& entry) {
        if (clock_ - entry.second.last_seen <= kKeptUnseen) return false;
        graphics_.destroy_texture(entry.second.texture);
        return true;
    });
}

bool BakedPictures::draw(Renderer& renderer, std::uint64_t look, const Affine2& pixels_from_local, const Camera& camera,
                         Vec2 frame) {
    LookHash hash;
    // tx and ty stay out of the key: a change of place alone reuses the picture.
    hash.add(look).add(pixels_from_local.a).add(pixels_from_local.b).add(pixels_from_local.c).add(pixels_from_local.d);
    Picture& picture = pictures_[&renderer];
    picture.last_seen = clock_;
    if (picture.key != hash.value()) {
        // A look seen for the first time may be gone next frame (a fade): bake it once it holds.
        graphics_.destroy_texture(picture.texture);
        // The reset also clears failed, so a renderer whose picture was too large gets another try
        // at its new size or look.
        picture = {};
        picture.key = hash.value();
        picture.last_seen = clock_;
        return false;
    }
    if (picture.failed) return false;
    if (!picture.baked) {
        // With six pictures waiting, four are baked in this frame and two are drawn live until the
        // next. An attempt that fails uses up budget too.
        if (baked_this_frame_ >= kBakesPerFrame) return false;
        bake(picture, renderer, pixels_from_local, camera, frame);
        ++baked_this_frame_;
    }
    // Asked again because bake() may just have set it.
    if (picture.failed) return false;
    // A baked picture without a texture had nothing to show; returning true spares the live draw
    // as well.
    if (picture.texture != kNoTexture) {
        const PixelRect dest{static_cast<int>(std::lround(pixels_from_local.tx)) + picture.box.x,
                             static_cast<int>(std::lround(pixels_from_local.ty)) + picture.box.y, picture.box.w,
                             picture.box.h};
        if (dest.x < frame.x && dest.y < frame.y && dest.x + dest.w > 0 && dest.y + dest.h > 0)
            graphics_.copy(picture.texture, dest);
    }
    return true;
}

void BakedPictures::bake(Picture& picture, Renderer& renderer, const Affine2& pixels_from_local, const Camera& camera,
                         Vec2 frame) {
    // Set before any early return, so a renderer that draws nothing is not tried again every
    // frame.
    picture.baked = true;
    // The local origin goes to a whole pixel, as it will be copied to one.
    const Vec2 origin{std::round(pixels_from_local.tx), std::round(pixels_from_local.ty)};
    const Affine2 frame_from_world = camera.frame_from_world(renderer.depth(), frame);
    list_.clear();
    list_.set_kind(DrawKind::Background);
    Canvas canvas(list_, atlas_, text_, metrics_);
    RenderContext ctx{canvas, camera, frame, frame_from_world, atlas_};
    renderer.draw(ctx);
    if (list_.empty()) return;  // nothing to show
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (const DrawVertex& v : list_.vertices()) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    // Box edges are offsets from the local origin, widened by a pixel on each side. Content from
    // -16.3 to 16.3 gives x0 = -17 - 1 = -18 and a width of 17 + 1 + 18 = 36.
    const int x0 = static_cast<int>(std::floor(left - origin.x)) - 1, y0 = static_cast<int>(std::floor(top - origin.y)) - 1;
    const int width = static_cast<int>(std::ceil(right - origin.x)) + 1 - x0;
    const int height = static_cast<int>(std::ceil(bottom - origin.y)) + 1 - y0;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        picture.failed = true;
        return;
    }
    picture.texture = graphics_.create_target(width, height);
    if (picture.texture == kNoTexture) {
        picture.failed = true;
        return;
    }
    picture.box = {x0, y0, width, height};
    // The target in use is put back after the bake, so the frame's drawing carries on where it was
    // going.
    const TextureId before = graphics_.target();
    if (!graphics_.set_target(picture.texture)) {
        picture.failed = true;
        return;
    }
    // Moves the box's corner to 0, 0 of the texture: with origin 100 and x0 -18, a vertex at 83.7
    // lands at 1.7.
    list_.translate({-(origin.x + static_cast<float>(x0)), -(origin.y + static_cast<float>(y0))});
    graphics_.submit(list_);
    graphics_.straighten_target(picture.texture, width, height);
    graphics_.set_target(before);
    ++baked_;
}

}  // namespace engine
