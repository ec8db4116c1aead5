#pragma once
// The physics of one World: a Box2D world stepped once per fixed step, the transform sync, the
// contact, trigger and joint-break reports (delivered after the step, never from inside it), the
// 32×32 layer collision matrix and the queries. 1 unit = 1 metre; gravity (0, -9.81).
//
// Each step: FixedUpdate has run; then bodies moved by code are teleported, kinematic bodies
// are swept towards their transforms, changed definitions and layers are applied, joint motors
// and springs are driven; Box2D steps; dynamic bodies write their pose to their transforms;
// broken joints are taken out; then the reports go out.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {

namespace physics_internal {
struct WorldImpl;
}

class Collider;

class PhysicsWorld : public WorldSystem {
public:
    // Box2D moves a body at most this far in one step (and turns it at most a quarter turn):
    // 120 m/s and 15 turns per second at 60 steps per second.
    static constexpr float kMaxTranslationPerStep = 2.0f;        // metres
    static constexpr float kMaxRotationPerStep = 1.5707963f;     // radians
    static constexpr float kLongestRay = 10000.0f;                // metres

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, made on first use.
    static PhysicsWorld& of(World& world);

    World& world() const { return world_; }

    Vec3 gravity() const;  // m/s²
    void set_gravity(Vec3 gravity);

    // Solver passes per step. Defaults: 12 velocity, 8 position: a two-link limb with stiff
    // springs (5000 N·m/rad on 1 kg) settles in a third of a second at these, against two at 10.
    int velocity_iterations() const;
    int position_iterations() const;
    void set_iterations(int velocity, int position);

    // Layer collision matrix, symmetric, every pair on at first. Changes apply to existing
    // contacts at the next step.
    void set_layer_collision(int layer_a, int layer_b, bool collide);
    void ignore_layer_collision(int layer_a, int layer_b, bool ignore = true) {
        set_layer_collision(layer_a, layer_b, !ignore);
    }
    bool layers_collide(int layer_a, int layer_b) const;
    LayerMask collision_mask(int layer) const;  // the layers `layer` collides with

    // Whether queries report triggers when they do not say (QueryTriggers::UseGlobal).
    bool queries_hit_triggers = true;

    // Colliders whose shape overlaps the disc. Each collider once, in no particular order. A disc
    // of radius 0 is a point: the colliders that hold it (a blast's first step finds what sits
    // right at its centre).
    std::vector<Collider*> overlap_circle(Vec3 centre, float radius, LayerMask layers = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::vector<Collider*> overlap_sphere(Vec3 centre, float radius, LayerMask layers = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::UseGlobal) const {
        return overlap_circle(centre, radius, layers, triggers);
    }
    // Whether a collider that `accept` takes overlaps the disc: the same answer as testing each
    // collider overlap_circle finds, but `accept` is asked first, so only the colliders it takes
    // get their shapes tested, and the search ends at the first one found.
    using ColliderTest = bool (*)(const Collider&);
    bool any_overlap_circle(Vec3 centre, float radius, ColliderTest accept, LayerMask layers = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // The nearest hit along the ray (direction need not be unit length), or none. A collider
    // that contains the origin is not hit. Distances beyond kLongestRay are cut to it. Colliders
    // of `ignore` (a body casting from inside itself) are passed through.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float max_distance = std::numeric_limits<float>::infinity(),
                                      LayerMask layers = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal,
                                      const Rigidbody* ignore = nullptr) const;
    // Every collider along the ray, nearest first, each once (at its nearest hit).
    std::vector<RaycastHit> raycast_all(Vec3 origin, Vec3 direction,
                                        float max_distance = std::numeric_limits<float>::infinity(),
                                        LayerMask layers = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    // Counts, for tests and the debug overlay.
    int body_count() const;       // Box2D bodies, the static ones included
    // Wall-clock seconds spent inside Box2D's own solver (b2World::Step) since the world began:
    // what a step costs without our bookkeeping, contact reports and game behaviours (benches).
    double solver_seconds() const { return solver_seconds_; }
    int joint_count() const;      // Box2D joints, the constraint holders included
    int touching_pairs() const;   // collider pairs in contact now

    void fixed_step() override;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Joint;
    friend class HingeJoint;

    physics_internal::WorldImpl& impl() const { return *impl_; }
    void step(float dt);

    World& world_;
    std::unique_ptr<physics_internal::WorldImpl> impl_;
    double solver_seconds_ = 0;
};

}  // namespace engine
