#pragma once
// A texture or sprite shown at its native pixel size (one canvas pixel per texture pixel, times
// `pixel_scale`), tinted by the widget's colour. The size comes from the canvas's
// SpriteSizeProvider when the texture is set and whenever the canvas lays out before it knew it.

#include <string>

#include "engine/ui/geometry.hpp"
#include "engine/ui/widget.hpp"

namespace engine {

class UiPicture : public Widget {
public:
    UiPicture() : Widget(true) {}

    const std::string& texture() const { return texture_; }
    // Sizes the widget to the texture at the next layout (or at once when the size is known).
    void set_texture(std::string name);

    // The part of the texture shown, 0..1 image coordinates (origin top-left, y down); the
    // native size counts only that part.
    const Rect& uv_rect() const { return uv_rect_; }
    void set_uv_rect(const Rect& uv);

    float pixel_scale() const { return pixel_scale_; }
    void set_pixel_scale(float scale);

    // Whether the widget follows the texture's size (true) or keeps the size set by hand.
    bool native_size() const { return native_size_; }
    void set_native_size(bool follow);
    // The texture's size is still to be applied (unknown so far).
    bool size_pending() const { return size_pending_; }

    void refresh_size(const UiCanvas& canvas) override;
    void Awake() override;

private:
    void try_apply_size(const UiCanvas* canvas);

    std::string texture_;
    Rect uv_rect_{{0, 0}, {1, 1}};
    float pixel_scale_ = 1;
    bool native_size_ = true;
    bool size_pending_ = false;
    bool warned_ = false;
};

}  // namespace engine
