#pragma once
// A body the physics world moves: dynamic (forces, gravity, contacts) or kinematic (follows its
// transform, pushes dynamic bodies, is not pushed back). Colliders on its object and on child
// objects without a body of their own belong to it.
//
// The public fields are the body's definition, set by templates or code; Awake applies them and
// any later change takes effect before the next physics step (or at once through apply()).
// Runtime state (pose, velocities) goes through the accessors. Units: metres, kilograms,
// seconds; rotation in degrees about z, angular velocity in radians per second about z.

#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/physics_types.hpp"

class b2Body;
class b2Joint;

namespace engine {

namespace physics_internal {
struct WorldImpl;
}

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    float mass = 1.0f;           // kg, spread over the solid colliders by area
    float drag = 0.0f;           // linear damping, 1/s
    float angular_drag = 0.05f;   // angular damping, 1/s
    bool use_gravity = true;
    bool is_kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collision_detection_mode = CollisionDetectionMode::Discrete;

    ~Rigidbody() override;

    // Applies changed fields now instead of before the next step.
    void apply();

    // Pose of the body origin (the object's origin), world axes.
    Vec3 position() const;
    void set_position(Vec3 world_position);  // teleports; velocity is kept
    float rotation() const;                  // degrees about z
    void set_rotation(float degrees);        // teleports; angular velocity is kept

    Vec3 velocity() const;  // of the centre of mass, m/s
    void set_velocity(Vec3 velocity);
    float angular_velocity() const;  // rad/s about z
    void set_angular_velocity(float radians_per_second);
    // Velocity of a world point moving with the body, m/s.
    Vec3 point_velocity(Vec3 world_point) const;

    // Centre of mass in the body's local frame (unscaled object axes), metres. Computed from
    // the colliders unless set; reset_center_of_mass() returns to the computed one.
    Vec3 center_of_mass() const;
    void set_center_of_mass(Vec3 local_center);
    void reset_center_of_mass();
    Vec3 world_center_of_mass() const;
    // Rotational inertia about the centre of mass, kg·m².
    float inertia() const;
    // The mass the solver uses now, kg (0 for a kinematic body).
    float simulated_mass() const;
    void set_mass(float kilograms) {
        mass = kilograms;
        apply();
    }

    void add_force(Vec3 force, ForceMode mode = ForceMode::Force);            // world axes
    void add_relative_force(Vec3 force, ForceMode mode = ForceMode::Force);    // body axes
    void add_force_at_position(Vec3 force, Vec3 world_point, ForceMode mode = ForceMode::Force);
    // Torque about z: N·m for Force, rad/s² for Acceleration, N·m·s for Impulse, rad/s for
    // VelocityChange.
    void add_torque(float torque_z, ForceMode mode = ForceMode::Force);
    void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force) { add_torque(torque.z, mode); }
    void add_relative_torque(Vec3 torque, ForceMode mode = ForceMode::Force) { add_torque(torque.z, mode); }
    // A blast at `centre`: full `strength` when `radius` is 0, otherwise falling linearly with
    // the distance from the centre to the centre of mass, to nothing at `radius`. The push points
    // from the centre, lowered by `upwards_modifier` metres, to the centre of mass (so a positive
    // modifier lifts), and is applied at the centre of mass.
    void add_explosion_force(float strength, Vec3 centre, float radius, float upwards_modifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic: sweeps to the pose during the next step, pushing what is in the way.
    // Dynamic: teleports at once, keeping the velocity.
    void move_position(Vec3 world_position);
    void move_rotation(float degrees);

    void sleep();
    void wake_up();
    bool is_sleeping() const;

    // A body whose own behaviour sweeps its path each step (a ray along the step's movement that
    // puts it back in front of what it crossed) is left out of the fast-body rule, which would
    // make it a bullet: one guard against passing through things, not two. Off again, the rule
    // applies from the next step. An explicit `collision_detection_mode` still makes a bullet.
    void set_sweeps_itself(bool sweeps);
    bool sweeps_itself() const { return sweeps_itself_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class Joint;
    friend class PhysicsWorld;
    friend struct physics_internal::WorldImpl;

    struct Applied {
        float mass = -1, drag = -1, angular_drag = -1;
        bool use_gravity = true, kinematic = false;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
        bool valid = false;
    };

    b2Body* ensure_body();  // nullptr while the object is inactive
    void release_body();
    void apply_definition(bool force);
    void refresh_mass();
    void rebuild_constraint_joints();
    void destroy_constraint_joints();
    void adopt_colliders();
    void teleport(Vec3 position, float degrees);
    void before_step(float dt);
    void after_step();
    // After every body's after_step: remembers the transforms as the step left them.
    void finish_sync();
    void cache_pose();
    void warn_if_too_fast(float dt);
    int hierarchy_depth() const;

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    b2Joint* freeze_joint_ = nullptr;  // holds the frozen position axes against the world
    std::vector<Collider*> colliders_;
    Applied applied_;
    bool custom_center_ = false;
    Vec3 custom_center_local_{};
    bool has_move_position_ = false, has_move_rotation_ = false;
    Vec3 move_position_{};
    float move_rotation_ = 0;
    Vec3 cached_position_{};   // the transform as the last sync left it
    float cached_rotation_ = 0;
    // The pose the last sync wrote. When Box2D has not moved the body since, nothing has touched
    // its transform (Transform::placement_changes) and the transform read back exactly what was
    // written, writing again would give the same numbers: a body at rest is left alone.
    struct Written {
        float x = 0, y = 0, angle = 0;  // Box2D's pose
        Vec3 position{};                // what the transform was given
        float degrees = 0;
        unsigned placement = 0;
    };
    Written written_;
    bool wrote_ = false;     // this step's after_step wrote the transform
    bool settled_ = false;   // the last write read back exactly, so an unmoved body may be skipped
    bool skipped_ = false;   // this step's after_step left the transform as it was
    float smallest_extent_ = 0;  // of its solid colliders, for the fast-body sweep
    bool warned_speed_ = false;
    bool sweeps_itself_ = false;
    int registry_slot_ = -1;
    int depth_ = 0;
};

}  // namespace engine
