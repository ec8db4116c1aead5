#pragma once
// A joint ties the Rigidbody on its object to a connected body, or to the world when there is
// none. Its fields are its definition: the Box2D joint is built before the first step after
// OnEnable (so connected_body may be set right after add_component) and rebuilt when the
// connected body or an anchor changes. A joint whose reaction force exceeds break_force, or whose
// reaction torque exceeds break_torque, after a step breaks: every component on its object gets
// OnJointBreak(force) after the step, then the joint component is destroyed. A joint whose two
// anchors have come more than kMostStretch apart breaks the same way, however strong it is: the
// solver has lost it (a weld with a long arm on a body of almost no inertia can fling its bodies
// tens of metres in one step, and then to positions that are no numbers), and pulling on would
// tear the world apart. When the connected body is destroyed the joint goes slack (it does not
// pin the body to the world).

#include <limits>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

namespace physics_internal {
struct WorldImpl;
}

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    // Metres between the two anchors past which no joint holds. The hardest crashes stretch a
    // joint by two metres at most while the solver keeps up; one it has lost is tens apart.
    static constexpr float kMostStretch = 10.0f;

    Ref<Rigidbody> connected_body;  // none: the world
    Vec3 anchor{};                 // this object's local coordinates
    // The connected body's local coordinates (world coordinates when there is none). Filled in
    // when the joint is built, so that it meets `anchor`, unless auto configuration is off.
    Vec3 connected_anchor{};
    bool auto_configure_connected_anchor = true;
    float break_force = std::numeric_limits<float>::infinity();   // N
    float break_torque = std::numeric_limits<float>::infinity();  // N·m
    bool enable_collision = false;  // may the two bodies touch each other

    ~Joint() override;

    // Whether the Box2D joint exists now (built, not broken, not slack).
    bool connected() const { return joint_ != nullptr; }
    // What the joint did to this body in the last step: force in newtons (world axes) and
    // torque in N·m about z. Zero when not connected.
    Vec3 current_force() const;
    float current_torque() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where a joint's two frames are now, for building its Box2D joint.
    struct Frames {
        b2Body* own;
        b2Body* other;                // the world's ground body when there is no connected body
        Vec3 own_anchor_world;        // where `anchor` is now
        Vec3 connected_anchor_world;  // where `connected_anchor` is now
        bool collide;                 // enable_collision
    };

protected:
    Joint() = default;

    // Makes the Box2D joint between the bodies; the base sets its user data.
    virtual b2Joint* create(b2World& world, const Frames& frames) = 0;
    // Before each step, with the joint built: drive motors and springs.
    virtual void before_step(float /*dt*/) {}

    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct physics_internal::WorldImpl;

    struct Built {
        Rigidbody* connected = nullptr;
        Vec3 anchor{}, connected_anchor{};
        bool auto_anchor = true, collide = false;
    };

    void sync(float dt);
    bool definition_changed() const;
    void build();
    void release();
    void body_lost(const Rigidbody& body);  // one of its bodies is leaving the world
    bool exceeds_break_limits(float inv_dt, float& force) const;

    PhysicsWorld* physics_ = nullptr;
    Built built_;
    bool slack_ = false;          // its connected body was destroyed
    bool broken_ = false;         // broke; the component goes at the end of the frame
    bool warned_no_body_ = false;
    float inv_dt_ = 0;            // of the last step, for the reaction readings
    int registry_slot_ = -1;
};

}  // namespace engine
