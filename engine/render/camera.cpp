/*
 * Maps between world points and frame pixels for one camera. pixels_per_unit() holds the
 * difference between the two projections; frame_from_world() builds the map from it, and the point
 * conversions go through that map. The setters keep the values it divides by in range.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

void Camera::set_orthographic_size(float half_height) {
    // Written as a negated test so that NaN is refused too; the old size stays, as
    // pixels_per_unit() divides by it.
    if (!(half_height > 0)) {
        log::warn("camera '", game_object().name(), "': orthographic size must be above 0, not ", half_height);
        return;
    }
    orthographic_size_ = half_height;
}

// Short of 180 degrees, the half angle stays below 90, where the tangent has no finite value.
void Camera::set_field_of_view(float degrees) { field_of_view_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::set_clip_planes(float near_plane, float far_plane) {
    // The far plane is held against the corrected near plane: 0.5 and 0.2 become 0.5 and 0.5.
    near_clip_ = std::max(near_plane, 1e-4f);
    far_clip_ = std::max(far_plane, near_clip_);
}

float Camera::pixels_per_unit(float z, Vec2 frame) const {
    // A frame 1080 high at size 5 gives 540 / 5 = 108 pixels per unit.
    if (projection_ == Projection::Orthographic) return frame.y * 0.5f / orthographic_size_;
    const float distance = z - transform().position().z;
    if (distance <= 1e-4f) return 0;
    return frame.y * 0.5f / (distance * std::tan(field_of_view_ * 0.5f * kDegToRad));
}

Affine2 Camera::frame_from_world(float z, Vec2 frame) const {
    const float ppu = pixels_per_unit(z, frame);
    // The camera's own position lands in the middle of the frame.
    const Vec3 eye = transform().position();
    // x: (wx - eye.x) * ppu + w/2;  y: -(wy - eye.y) * ppu + h/2
    return {ppu, 0, 0, -ppu, frame.x * 0.5f - eye.x * ppu, frame.y * 0.5f + eye.y * ppu};
}

Vec2 Camera::world_to_frame(Vec3 world, Vec2 frame) const { return frame_from_world(world.z, frame).apply(world.xy()); }

Vec3 Camera::frame_to_world(Vec2 pixel, Vec2 frame, float z) const {
    // A camera that sees nothing at that depth (zero pixels per unit) maps every pixel to 0, 0.
    const Vec2 p = frame_from_world(z, frame).inverse().value_or(Affine2{0, 0, 0, 0, 0, 0}).apply(pixel);
    return {p.x, p.y, z};
}

Vec2 Camera::visible_extent(float z, Vec2 frame) const {
    const float ppu = pixels_per_unit(z, frame);
    return ppu > 0 ? Vec2{frame.x / ppu, frame.y / ppu} : Vec2{};
}

bool Camera::sees_depth(float z) const {
    if (projection_ == Projection::Orthographic) return true;
    const float distance = z - transform().position().z;
    return distance >= near_clip_ && distance <= far_clip_;
}

void Camera::Awake() {
    if (auto* system = world().system<RenderSystem>()) system->add_camera(*this);
}

Camera::~Camera() {
    // Stays null for a camera that was never registered; nothing in this class sets it,
    // RenderSystem does as a friend.
    if (registered_with_) registered_with_->remove_camera(*this);
}

}  // namespace engine
