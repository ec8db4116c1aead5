#pragma once
// The shape of an object for contacts and queries. A collider belongs to the nearest Rigidbody
// on its object or above it, placed by its transform relative to that body's object; with no
// body anywhere above it, it is static geometry (moving its object by code moves it too).
//
// Fields are the collider's definition, applied in OnEnable; changes to the shape, is_trigger,
// friction or bounciness take effect before the next step. Moving a child collider's object
// relative to its body, or scaling it, takes effect on rebuild() (or disable/enable).

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/physics/physics_types.hpp"

class b2Body;
class b2Fixture;

namespace engine {

namespace physics_internal {
class ShapeBuilder;
class ContactBook;
struct WorldImpl;
}  // namespace physics_internal

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool is_trigger = false;   // reports OnTrigger* and pushes nothing
    float friction = 0.6f;    // Coulomb coefficient; a pair uses sqrt(a * b)
    float bounciness = 0.0f;  // restitution 0..1; a pair uses the larger
    // Thickness along z for bounds(), metres; below 0: the smallest extent in the plane.
    float depth = -1.0f;

    ~Collider() override;

    // The body this collider belongs to; nullptr when it is static.
    Rigidbody* attached_rigidbody() const { return body_owner_; }
    // World-axis bounds of the outline, with the depth along z.
    ColliderBounds bounds() const;
    // Re-places the shape after its object moved or was scaled relative to its body.
    void rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider();
    // The shape in the collider object's local (scaled) coordinates.
    virtual void build(physics_internal::ShapeBuilder& shapes) const = 0;
    // The numbers that define the shape, to notice changes.
    virtual void signature(std::vector<float>& out) const = 0;
    // The smallest extent of the shape in the plane, local units before scale.
    virtual Vec2 local_extent() const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class physics_internal::ContactBook;
    friend struct physics_internal::WorldImpl;

    struct Fixture {
        b2Fixture* fixture;
        float weight;  // share of this piece's area that counts towards the body's mass
    };

    void attach();
    void detach();
    bool attached() const { return attached_; }
    Rigidbody* nearest_rigidbody() const;
    void before_step();
    void apply_material();
    float solid_area() const;  // weighted, m²; 0 for triggers and edges
    float smallest_extent() const;
    void forget_fixture(b2Fixture* fixture);

    std::uint64_t id_;
    PhysicsWorld* physics_ = nullptr;
    Rigidbody* body_owner_ = nullptr;
    b2Body* static_body_ = nullptr;  // own static body when no Rigidbody is above
    std::vector<Fixture> fixtures_;
    std::vector<float> applied_signature_;
    std::vector<float> scratch_signature_;
    bool applied_trigger_ = false;
    float applied_friction_ = 0, applied_bounciness_ = 0;
    int filter_layer_ = 0;            // the layer the contact filter last saw
    Vec3 static_position_{};          // where the static body was last put
    float static_rotation_ = 0;
    bool attached_ = false;
    int registry_slot_ = -1;
};

}  // namespace engine
