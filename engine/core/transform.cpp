#include "engine/core/transform.hpp"

#include "engine/core/game_object.hpp"

#include <cmath>

namespace engine {

namespace {

// `rotate` with its cosine and sine already worked out.
Vec2 turn_by(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }

}  // namespace

// The turn back is the opposite angle. The C library's cosine is even and its sine odd to the
// last bit for every finite float (checked over all of them), so the opposite angle's pair is
// the same numbers with the sine's sign turned; only a turn that is no number is worked out anew.
void Transform::know_turn() const {
    if (turn_known_) return;
    const float radians = local_rotation_ * kDegToRad;
    turn_cos_ = std::cos(radians);
    turn_sin_ = std::sin(radians);
    if (std::isfinite(radians)) {
        back_cos_ = turn_cos_;
        back_sin_ = -turn_sin_;
    } else {
        back_cos_ = std::cos(-local_rotation_ * kDegToRad);
        back_sin_ = std::sin(-local_rotation_ * kDegToRad);
    }
    turn_known_ = true;
}

void Transform::know_rotation() const {
    if (known_ & kRotationKnown) return;
    if (Transform* up = parent()) {
        up->know_rotation();
        parents_mirrored_ = up->parents_mirrored_ != up->mirrored();
        world_rotation_ = up->world_rotation_ + (parents_mirrored_ ? -local_rotation_ : local_rotation_);
    } else {
        parents_mirrored_ = false;
        world_rotation_ = local_rotation_;
    }
    known_ |= kRotationKnown;
}

// Whatever keeps a placement has a parent that keeps one, so a transform that keeps nothing has
// nothing kept below it either.
void Transform::forget_world() {
    if (known_ == 0) return;
    known_ = 0;
    ++placement_changes_;
    for (std::size_t i = 0; i < owner_.child_count(); ++i) owner_.child(i).transform().forget_world();
}

Vec3 Transform::apply_local(Vec3 p) const {
    know_turn();
    Vec2 turned = turn_by({p.x * local_scale_.x, p.y * local_scale_.y}, turn_cos_, turn_sin_);
    return {local_position_.x + turned.x, local_position_.y + turned.y, local_position_.z + p.z * local_scale_.z};
}

Vec3 Transform::unapply_local(Vec3 p) const {
    know_turn();
    Vec2 back = turn_by({p.x - local_position_.x, p.y - local_position_.y}, back_cos_, back_sin_);
    // Dividing by 1 changes nothing, and most objects are unscaled: the division is skipped.
    auto divide = [](float v, float s) { return s == 1.0f ? v : s != 0 ? v / s : 0.0f; };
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
    if (!(known_ & kPositionKnown)) {
        know_rotation();
        Transform* up = parent();
        world_position_ = up ? up->transform_point(local_position_) : local_position_;
        known_ |= kPositionKnown;
    }
    return world_position_;
}

void Transform::set_position(Vec3 world_position) {
    Transform* up = parent();
    set_local_position(up ? up->inverse_transform_point(world_position) : world_position);
}

float Transform::rotation() const {
    know_rotation();
    return world_rotation_;
}

void Transform::set_rotation(float world_degrees) {
    Transform* up = parent();
    if (!up) {
        set_local_rotation(world_degrees);
        return;
    }
    up->know_rotation();
    const bool flipped = up->parents_mirrored_ != up->mirrored();
    float relative = world_degrees - up->world_rotation_;
    set_local_rotation(flipped ? -relative : relative);
}

Vec3 Transform::lossy_scale() const {
    if (!(known_ & kScaleKnown)) {
        know_rotation();
        Transform* up = parent();
        world_scale_ = up ? Vec3::scaled(up->lossy_scale(), local_scale_) : local_scale_;
        known_ |= kScaleKnown;
    }
    return world_scale_;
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
