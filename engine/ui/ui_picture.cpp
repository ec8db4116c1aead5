#include "engine/ui/ui_picture.hpp"

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/sprite_size_provider.hpp"
#include "engine/ui/ui_canvas.hpp"

namespace engine {

void UiPicture::Awake() {
    Widget::Awake();
    if (size_pending_) try_apply_size(canvas());
}

void UiPicture::set_texture(std::string name) {
    texture_ = std::move(name);
    warned_ = false;
    size_pending_ = native_size_ && !texture_.empty();
    if (size_pending_) mark_layout_dirty();
    if (size_pending_ && game_object().active_in_hierarchy()) try_apply_size(canvas());
}

void UiPicture::set_uv_rect(const Rect& uv) {
    uv_rect_ = uv;
    size_pending_ = native_size_ && !texture_.empty();
    if (size_pending_) mark_layout_dirty();
}

void UiPicture::set_pixel_scale(float scale) {
    pixel_scale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0f;
    size_pending_ = native_size_ && !texture_.empty();
    if (size_pending_) mark_layout_dirty();
}

void UiPicture::set_native_size(bool follow) {
    native_size_ = follow;
    size_pending_ = follow && !texture_.empty();
    if (size_pending_) mark_layout_dirty();
}

void UiPicture::refresh_size(const UiCanvas& canvas) {
    if (!size_pending_) return;
    try_apply_size(&canvas);
    // The atlas does not know the texture yet (a picture still on its way): try again at the
    // next layout. Without an atlas there is nothing to wait for until one is set.
    if (size_pending_ && canvas.sprite_sizes()) canvas.mark_layout_dirty();
}

void UiPicture::try_apply_size(const UiCanvas* canvas) {
    const SpriteSizeProvider* sizes = canvas ? canvas->sprite_sizes() : nullptr;
    if (!sizes) return;  // no atlas yet: tried again at the next layout
    std::optional<Vec2> native = sizes->native_size(texture_);
    if (!native) {
        // One warning per set_texture call, since the lookup may be retried at every layout.
        if (!warned_)
            log::warn("picture '", game_object().name(), "': no texture named '", texture_, "'; size kept");
        warned_ = true;
        return;
    }
    // fabs keeps the size positive for a mirrored uv rectangle. A 200x100 texture with uv 0.5 wide
    // and 1 high, at scale 2, gives 200x200.
    Vec2 shown{native->x * std::fabs(uv_rect_.width()), native->y * std::fabs(uv_rect_.height())};
    set_size(shown * pixel_scale_);
    size_pending_ = false;
}

}  // namespace engine
