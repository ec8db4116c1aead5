#pragma once
// Placement of a game object: local position, rotation about z (degrees) and scale relative to
// its parent, and the world placement derived from the chain of parents. The hierarchy itself
// (ordered children) is kept by the game objects; the transform reads and changes it.
//
// The world placement is worked out once and kept until this transform or one above it changes
// (each physics step reads and writes every body's pose several times); the kept values are the
// very numbers the chain of parents gives.

#include <cstddef>
#include <string_view>

#include "engine/base/math.hpp"

namespace engine {

// The farthest a position, and the largest a size, may be in metres: the physics engine's float
// keeps centimetres up to here, and the levels span a kilometre. Files are held to it when they
// load, and colliders beyond it are left out of the physics world.
inline constexpr float kMostMetres = 1e5f;

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }

    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 position) {
        local_position_ = position;
        forget_world();
    }
    // Degrees about z.
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float degrees) {
        local_rotation_ = degrees;
        turn_known_ = false;
        forget_world();
    }
    // Euler angles as (0, 0, z): only z turns anything in a side view.
    Vec3 local_euler_angles() const { return {0, 0, local_rotation_}; }
    void set_local_euler_angles(Vec3 euler) { set_local_rotation(euler.z); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 scale) {
        local_scale_ = scale;
        forget_world();
    }

    Vec3 position() const;
    void set_position(Vec3 world_position);
    // World rotation about z, degrees. A mirrored parent (negative scale on one axis) turns its
    // children the other way.
    float rotation() const;
    void set_rotation(float world_degrees);
    Vec3 euler_angles() const { return {0, 0, rotation()}; }
    // World scale as the product of the scales of the chain (shear is ignored).
    Vec3 lossy_scale() const;

    Vec3 transform_point(Vec3 local_point) const;
    Vec3 inverse_transform_point(Vec3 world_point) const;
    Vec3 transform_direction(Vec3 local_direction) const;  // rotation only
    Vec3 inverse_transform_direction(Vec3 world_direction) const;
    Vec3 right() const { return transform_direction({1, 0, 0}); }
    Vec3 up() const { return transform_direction({0, 1, 0}); }
    void translate(Vec3 world_delta) { set_position(position() + world_delta); }

    Transform* parent() const;
    // Moves this object under `parent` (nullptr: to the scene root), as the last child. With
    // `keep_world` the world placement stays and the local one is recomputed; otherwise the
    // local placement stays and the object moves with its new parent.
    void set_parent(Transform* parent, bool keep_world = true);
    std::size_t child_count() const;
    Transform& child(std::size_t index) const;
    // The descendant at a "/"-separated path of child names, or nullptr.
    Transform* find(std::string_view path) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    bool is_child_of(const Transform& ancestor) const;

    // Moves on when the world placement changes (this transform's or a parent's) after it was
    // last read: the same count before and after, with a read in between, means the same placement.
    unsigned placement_changes() const { return placement_changes_; }

private:
    friend class GameObject;  // a new parent changes the world placement

    enum : unsigned char { kRotationKnown = 1, kPositionKnown = 2, kScaleKnown = 4 };

    Vec3 apply_local(Vec3 point) const;
    Vec3 unapply_local(Vec3 point) const;
    bool mirrored() const;  // this object's own scale flips handedness
    // World rotation and the parents' mirroring, from the parent's kept ones. Whatever this
    // transform keeps, its parent keeps at least this much (so forgetting can stop early).
    void know_rotation() const;
    // Drops what this transform and every transform below it keep of their world placement.
    void forget_world();
    // Cosine and sine of the local rotation, and of its opposite, as `rotate` computes them.
    void know_turn() const;

    GameObject& owner_;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};

    mutable unsigned char known_ = 0;
    mutable bool parents_mirrored_ = false;  // an odd number of mirrored parents
    mutable float world_rotation_ = 0;
    mutable Vec3 world_position_{};
    mutable Vec3 world_scale_{1, 1, 1};
    unsigned placement_changes_ = 0;
    mutable bool turn_known_ = false;
    mutable float turn_cos_ = 1, turn_sin_ = 0, back_cos_ = 1, back_sin_ = 0;
};

}  // namespace engine
