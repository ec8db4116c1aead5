/*
 * Converts points, angles and scales between an object's local space and the world by walking the
 * chain of parents. World values are computed on request and not stored, so a change to an
 * ancestor shows at once and the cost grows with depth. Setters for world values convert into the
 * parent's space and store only the local result. Hierarchy calls are handed to the owning game
 * object, which holds the tree.
 */
#include "engine/core/transform.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

// Scale, then rotation, then translation. With scale 2, rotation 90 and position (5, 0), the point
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vec3 Transform::apply_local(Vec3 p) const {
    Vec2 turned = rotate({p.x * local_scale_.x, p.y * local_scale_.y}, local_rotation_);
    return {local_position_.x + turned.x, local_position_.y + turned.y, local_position_.z + p.z * local_scale_.z};
}

// Undoes apply_local in reverse order. An axis with zero scale has no inverse and gives 0.
Vec3 Transform::unapply_local(Vec3 p) const {
    Vec2 back = rotate({p.x - local_position_.x, p.y - local_position_.y}, -local_rotation_);
    auto divide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {divide(back.x, local_scale_.x), divide(back.y, local_scale_.y),
            divide(p.z - local_position_.z, local_scale_.z)};
}

// Two negative scales make a half turn, which keeps handedness; only a single one mirrors.
bool Transform::mirrored() const { return (local_scale_.x < 0) != (local_scale_.y < 0); }

Vec3 Transform::transform_point(Vec3 local_point) const {
    Vec3 in_parent = apply_local(local_point);
    Transform* up = parent();
    return up ? up->transform_point(in_parent) : in_parent;
}

Vec3 Transform::inverse_transform_point(Vec3 world_point) const {
    Transform* up = parent();
    // The recursion reaches the root first, so the outermost transform is undone first and this
    // one last.
    return unapply_local(up ? up->inverse_transform_point(world_point) : world_point);
}

Vec3 Transform::position() const {
    Transform* up = parent();
    return up ? up->transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 world_position) {
    Transform* up = parent();
    local_position_ = up ? up->inverse_transform_point(world_position) : world_position;
}

float Transform::rotation() const {
    Transform* up = parent();
    if (!up) return local_rotation_;
    bool flipped = false;
    // An even number of mirrored ancestors cancels out. Under a root at 30 degrees with scale.x =
    // -1, a local 20 gives 30 - 20 = 10.
    for (Transform* t = up; t; t = t->parent()) flipped ^= t->mirrored();
    return up->rotation() + (flipped ? -local_rotation_ : local_rotation_);
}

void Transform::set_rotation(float world_degrees) {
    Transform* up = parent();
    if (!up) {
        local_rotation_ = world_degrees;
        return;
    }
    bool flipped = false;
    for (Transform* t = up; t; t = t->parent()) flipped ^= t->mirrored();
    // The inverse of rotation(): in the same example a world angle of 10 gives -20 relative to the
    // parent, stored as 20.
    float relative = world_degrees - up->rotation();
    local_rotation_ = flipped ? -relative : relative;
}

Vec3 Transform::lossy_scale() const {
    Transform* up = parent();
    return up ? Vec3::scaled(up->lossy_scale(), local_scale_) : local_scale_;
}

Vec3 Transform::transform_direction(Vec3 d) const {
    // Position, scale and mirroring are left out, so the length stays the same.
    Vec2 turned = rotate(d.xy(), rotation());
    return {turned.x, turned.y, d.z};
}

Vec3 Transform::inverse_transform_direction(Vec3 d) const {
    Vec2 turned = rotate(d.xy(), -rotation());
    return {turned.x, turned.y, d.z};
}

Transform* Transform::parent() const {
    GameObject* up = owner_.parent();
    return up ? &up->transform() : nullptr;
}

void Transform::set_parent(Transform* new_parent, bool keep_world) {
    owner_.set_parent(new_parent ? &new_parent->game_object() : nullptr, keep_world);
}

std::size_t Transform::child_count() const { return owner_.child_count(); }

Transform& Transform::child(std::size_t index) const { return owner_.child(index).transform(); }

Transform* Transform::find(std::string_view path) const {
    GameObject* found = owner_.find(path);
    return found ? &found->transform() : nullptr;
}

int Transform::sibling_index() const { return owner_.sibling_index(); }

void Transform::set_sibling_index(int index) { owner_.set_sibling_index(index); }

bool Transform::is_child_of(const Transform& ancestor) const {
    // The walk starts at this object, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
