/*
 * Fills the ComponentRegistry with the names, members and numeric ranges through which templates
 * set physics components. Enums and small structs go in first, then Rigidbody, the colliders and
 * the joints. Colliders share one helper and joints another: each takes a builder, adds the
 * members of the common base class and hands the builder back, so the caller continues the chain
 * with the members of its own type. Where a member's stored form differs from its template form, a
 * getter and setter pair is registered instead of a member pointer.
 */
#include "engine/physics/register_physics_components.hpp"

#include <vector>

#include "engine/assets/component_registry.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

// Far beyond any body of the game (the heaviest vehicle weighs 82 kg), and still finite.
constexpr double kMostKilograms = 1e6;

// The capsule's axis by name in templates; the component keeps it as 0, 1, 2.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// Runs before any component is added, so the enums and structs used as field types below are
// already registered when those fields are.
void register_value_types(ComponentRegistry& registry) {
    // The strings are what templates contain: renaming one breaks the templates that use it, while
    // renaming a C++ enumerator does not.
    registry.add_enum<RigidbodyConstraints>(
        "RigidbodyConstraints", {{"None", RigidbodyConstraints::None},
                                 {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                 {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                 {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                 {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                 {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                 {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                 {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                 {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                 {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    // How hazards apply their pushes (pads, vents, levers name it in their templates).
    registry.add_enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                               {"Acceleration", ForceMode::Acceleration},
                                               {"Impulse", ForceMode::Impulse},
                                               {"VelocityChange", ForceMode::VelocityChange}});
    // Rigidbody::apply_definition() turns each mode other than Discrete into a Box2D bullet, so
    // the last three names have the same effect on a body.
    registry.add_enum<CollisionDetectionMode>("CollisionDetectionMode",
                                              {{"Discrete", CollisionDetectionMode::Discrete},
                                               {"Continuous", CollisionDetectionMode::Continuous},
                                               {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                               {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    // The direction property of CapsuleCollider casts between this enum and an int, so the
    // enumerator values must stay equal to the component's 0, 1 and 2.
    registry.add_enum<CapsuleDirection>("CapsuleDirection",
                                        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // HingeJoint exposes its limits, spring and motor as whole values of these three struct types,
    // so each needs a field list of its own.
    registry.add<JointLimits>("JointLimits").field("min", &JointLimits::min).field("max", &JointLimits::max);
    registry.add<JointSpring>("JointSpring")
        .field("spring", &JointSpring::spring)
        .field("damper", &JointSpring::damper)
        .field("targetPosition", &JointSpring::target_position);
    registry.add<JointMotor>("JointMotor")
        .field("targetVelocity", &JointMotor::target_velocity)
        .field("force", &JointMotor::force)
        .field("freeSpin", &JointMotor::free_spin);
}

// Constraints are a set of flags: a list of names in templates, [] for none.
std::vector<RigidbodyConstraints> constraint_list(const Rigidbody& body) { return {body.constraints}; }
// The list replaces the earlier flags. A repeated name changes nothing, and the single combined
// value that constraint_list() returns can be passed back in with the same result.
void set_constraint_list(Rigidbody& body, const std::vector<RigidbodyConstraints>& flags) {
    // Starting from None is what makes an empty list clear the constraints.
    body.constraints = RigidbodyConstraints::None;
    for (RigidbodyConstraints flag : flags) body.constraints = body.constraints | flag;
}

// T must derive from Collider, since the member pointers are those of the base class.
template <class T>
TypeBuilder<T> with_collider_fields(TypeBuilder<T> builder) {
    // The result of this chain is dropped and `builder` itself is returned, so field() and
    // within() must leave their effect in the builder or in the registry behind it. A range
    // belongs to the field just before it, here depth.
    builder.field("isTrigger", &Collider::is_trigger)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness)
        .field("depth", &Collider::depth)
        .within(-kMostMetres, kMostMetres);
    return builder;
}

// Joint counterpart of with_collider_fields(); T must derive from Joint. The two anchors get a
// range, the break force and torque get none.
template <class T>
TypeBuilder<T> with_joint_fields(TypeBuilder<T> builder) {
    builder.field("connectedBody", &Joint::connected_body)
        .field("anchor", &Joint::anchor)
        .within(-kMostMetres, kMostMetres)
        .field("connectedAnchor", &Joint::connected_anchor)
        .within(-kMostMetres, kMostMetres)
        .field("autoConfigureConnectedAnchor", &Joint::auto_configure_connected_anchor)
        .field("breakForce", &Joint::break_force)
        .field("breakTorque", &Joint::break_torque)
        .field("enableCollision", &Joint::enable_collision);
    return builder;
}

}  // namespace

void register_physics_components(ComponentRegistry& registry) {
    register_value_types(registry);
    // The mass range admits 0; refresh_mass() later raises such a value to its own minimum.
    // centerOfMass goes through the setter because that also marks the centre as custom, which a
    // plain member pointer could not do.
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .within(0, kMostKilograms)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angular_drag)
        .field("useGravity", &Rigidbody::use_gravity)
        .field("isKinematic", &Rigidbody::is_kinematic)
        .property("constraints", &constraint_list, &set_constraint_list)
        .field("collisionDetectionMode", &Rigidbody::collision_detection_mode)
        .property("centerOfMass", &Rigidbody::center_of_mass, &Rigidbody::set_center_of_mass)
        .within(-kMostMetres, kMostMetres);

    // The helper wraps add(), so the shared fields come before the shape's own. The ranges are
    // symmetric about zero: they bound the magnitude of a size, not its sign. `center` is not
    // among the shared fields, so a new shape has to list it again.
    with_collider_fields(registry.add<BoxCollider>("BoxCollider"))
        .field("size", &BoxCollider::size)
        .within(-kMostMetres, kMostMetres)
        .field("center", &BoxCollider::center)
        .within(-kMostMetres, kMostMetres);
    with_collider_fields(registry.add<CircleCollider>("CircleCollider"))
        .field("radius", &CircleCollider::radius)
        .within(-kMostMetres, kMostMetres)
        .field("center", &CircleCollider::center)
        .within(-kMostMetres, kMostMetres);
    // Comes after the circle is added, so the alias points at a name the registry already has.
    registry.add_alias("SphereCollider", "CircleCollider");
    // The direction lambdas translate between the stored int and the enum: "Y" is stored as 1, and
    // 1 reads back as Y. An int outside 0 to 2 would read back as a value without a registered
    // name.
    with_collider_fields(registry.add<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::radius)
        .within(-kMostMetres, kMostMetres)
        .field("height", &CapsuleCollider::height)
        .within(-kMostMetres, kMostMetres)
        .property("direction", [](const CapsuleCollider& c) { return static_cast<CapsuleDirection>(c.direction); },
                  [](CapsuleCollider& c, CapsuleDirection d) { c.direction = static_cast<int>(d); })
        .field("center", &CapsuleCollider::center)
        .within(-kMostMetres, kMostMetres);
    with_collider_fields(registry.add<PolygonCollider>("PolygonCollider"))
        .field("points", &PolygonCollider::points)
        .within(-kMostMetres, kMostMetres)
        .field("center", &PolygonCollider::center)
        .within(-kMostMetres, kMostMetres);
    with_collider_fields(registry.add<EdgeCollider>("EdgeCollider"))
        .field("points", &EdgeCollider::points)
        .within(-kMostMetres, kMostMetres)
        .field("loop", &EdgeCollider::loop)
        .field("center", &EdgeCollider::center)
        .within(-kMostMetres, kMostMetres);

    // Each of limits, spring and motor has a separate bool, so a template can carry the values
    // while the switch is off.
    with_joint_fields(registry.add<HingeJoint>("HingeJoint"))
        .field("useLimits", &HingeJoint::use_limits)
        .field("limits", &HingeJoint::limits)
        .field("useSpring", &HingeJoint::use_spring)
        .field("spring", &HingeJoint::spring)
        .field("useMotor", &HingeJoint::use_motor)
        .field("motor", &HingeJoint::motor);
    // No fields beyond the shared ones, so the returned builder is not used.
    with_joint_fields(registry.add<FixedJoint>("FixedJoint"));
}

}  // namespace engine
