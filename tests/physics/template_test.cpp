// The physics components read from a template: every registered value arrives, and the copy
// simulates as its file says.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/physics/register_physics_components.hpp"
#include "physics_test_support.hpp"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Every test starts with its own copy of the cart, not yet stepped. The constructor registers the
// component types first, because the library needs them when SetUp reads the template.
class PhysicsTemplate : public PhysicsTest {
protected:
    PhysicsTemplate() { register_physics_components(registry); }

    void SetUp() override {
        cart = library.instantiate("Rigs/Cart", world);
        // This check belongs in SetUp, not in the constructor: ASSERT returns from its function,
        // which a constructor does not allow, and a fatal failure here keeps the test body from
        // using a null cart.
        ASSERT_NE(cart, nullptr) << ::testing::PrintToString(library.last_errors());
    }

    template <class T>
    T& on(const std::string& path) {
        // An empty path means the cart itself; other paths are looked up from it. The EXPECT below
        // only records a missing object and carries on, so the pointer is tested again. With no
        // component there is nothing to refer to, hence the exception, which gtest reports as a
        // failure of that test.
        GameObject* object = path.empty() ? cart : cart->find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->get_component<T>() : nullptr;
        if (!component) throw std::runtime_error("no component at " + path);
        return *component;
    }

    ComponentRegistry registry;
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/physics"};
    // Built from resources and registry, so it must be declared after both; they then also outlive
    // it, as members are destroyed in reverse order.
    TemplateLibrary library{resources, registry};
    GameObject* cart = nullptr;
};

// ElementsAre() without arguments matches only an empty list, and a failure prints the problems
// found.
TEST_F(PhysicsTemplate, EveryEnumAndStructIsRegistered) { EXPECT_THAT(registry.problems(), ElementsAre()); }

TEST_F(PhysicsTemplate, RigidbodyValues) {
    const Rigidbody& body = on<Rigidbody>("");
    EXPECT_FLOAT_EQ(body.mass, 12.5f);
    EXPECT_FLOAT_EQ(body.drag, 0.2f);
    EXPECT_FLOAT_EQ(body.angular_drag, 0.4f);
    EXPECT_FALSE(body.use_gravity);
    // Both flags must arrive together; TheCopySimulatesAsItsFileSays depends on them to hold the
    // cart still.
    EXPECT_EQ(body.constraints, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(body.collision_detection_mode, CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(body.center_of_mass(), Vec3(0.1f, -0.2f, 0));
    // Asked before any step, so the mass has to have reached the simulated body as well as the
    // field by the time instantiate returns.
    EXPECT_FLOAT_EQ(body.simulated_mass(), 12.5f);
    EXPECT_TRUE(on<Rigidbody>("Bumper").is_kinematic);
    EXPECT_FALSE(on<Rigidbody>("Driver").is_kinematic);
    EXPECT_FLOAT_EQ(on<Rigidbody>("Wheel").mass, 2);
}

TEST_F(PhysicsTemplate, ColliderValues) {
    const BoxCollider& box = on<BoxCollider>("");
    EXPECT_EQ(box.size, Vec3(2, 0.5f, 1));  // [x, y] keeps the default z
    EXPECT_EQ(box.center, Vec3(0, 0.1f, 0));
    EXPECT_FLOAT_EQ(box.friction, 0.9f);
    EXPECT_FLOAT_EQ(box.bounciness, 0.3f);
    EXPECT_FLOAT_EQ(box.depth, 0.4f);
    EXPECT_FALSE(box.is_trigger);

    // "SphereCollider" in the file is a CircleCollider.
    const CircleCollider& wheel = on<CircleCollider>("Wheel");
    EXPECT_FLOAT_EQ(wheel.radius, 0.3f);
    EXPECT_EQ(wheel.center, Vec3(0.01f, 0.02f, 0));
    EXPECT_FLOAT_EQ(wheel.friction, 1.2f);
    const CircleCollider& bumper = on<CircleCollider>("Bumper");
    EXPECT_TRUE(bumper.is_trigger);
    EXPECT_FLOAT_EQ(bumper.radius, 0.2f);
    EXPECT_FLOAT_EQ(bumper.depth, 0.1f);

    const CapsuleCollider& capsule = on<CapsuleCollider>("Driver");
    EXPECT_FLOAT_EQ(capsule.radius, 0.15f);
    EXPECT_FLOAT_EQ(capsule.height, 0.9f);
    EXPECT_EQ(capsule.direction, 0);  // "X"
    EXPECT_EQ(capsule.center, Vec3(0, 0.05f, 0));
    EXPECT_TRUE(capsule.is_trigger);

    const PolygonCollider& cargo = on<PolygonCollider>("Cargo");
    EXPECT_THAT(cargo.points, ElementsAre(Vec2(-0.2f, -0.2f), Vec2(0.2f, -0.2f), Vec2(0, 0.3f)));
    EXPECT_EQ(cargo.center, Vec3(0.05f, 0, 0));
    EXPECT_FLOAT_EQ(cargo.bounciness, 0.5f);

    const EdgeCollider& track = on<EdgeCollider>("Track");
    EXPECT_THAT(track.points, ElementsAre(Vec2(-2, -1), Vec2(2, -1), Vec2(2, 1)));
    EXPECT_TRUE(track.loop);
    EXPECT_EQ(track.center, Vec3(0, -0.5f, 0));
    EXPECT_FLOAT_EQ(track.friction, 0.1f);
}

TEST_F(PhysicsTemplate, JointValues) {
    const HingeJoint& hinge = on<HingeJoint>("Wheel");
    // Compares addresses: the reference must lead to the Rigidbody of this very copy of the cart,
    // not merely to one with equal values.
    EXPECT_EQ(hinge.connected_body.get(), &on<Rigidbody>(""));
    EXPECT_EQ(hinge.anchor, Vec3(0.05f, 0, 0));
    EXPECT_EQ(hinge.connected_anchor, Vec3(0.85f, -0.4f, 0));
    EXPECT_FALSE(hinge.auto_configure_connected_anchor);
    EXPECT_TRUE(hinge.use_limits);
    EXPECT_FLOAT_EQ(hinge.limits.min, -45);
    EXPECT_FLOAT_EQ(hinge.limits.max, 60);
    EXPECT_TRUE(hinge.use_spring);
    EXPECT_FLOAT_EQ(hinge.spring.spring, 500);
    EXPECT_FLOAT_EQ(hinge.spring.damper, 12);
    EXPECT_FLOAT_EQ(hinge.spring.target_position, 15);
    EXPECT_TRUE(hinge.use_motor);
    EXPECT_FLOAT_EQ(hinge.motor.target_velocity, 90);
    EXPECT_FLOAT_EQ(hinge.motor.force, 30);
    EXPECT_TRUE(hinge.motor.free_spin);
    EXPECT_FLOAT_EQ(hinge.break_force, 1500);
    EXPECT_EQ(hinge.break_torque, kInfinity);
    EXPECT_TRUE(hinge.enable_collision);

    const FixedJoint& weld = on<FixedJoint>("Driver");
    EXPECT_EQ(weld.connected_body.get(), &on<Rigidbody>(""));
    EXPECT_EQ(weld.anchor, Vec3(0, -0.3f, 0));
    EXPECT_EQ(weld.connected_anchor, Vec3(-0.5f, 0.3f, 0));
    EXPECT_FALSE(weld.auto_configure_connected_anchor);
    EXPECT_FLOAT_EQ(weld.break_force, 800);
    EXPECT_FLOAT_EQ(weld.break_torque, 50);
    EXPECT_TRUE(weld.enable_collision);
}

TEST_F(PhysicsTemplate, TheCopySimulatesAsItsFileSays) {
    const HingeJoint& hinge = on<HingeJoint>("Wheel");
    // Both start at 0, the angle the wheel starts from, so they record how far it strays to either
    // side.
    float lowest = 0, highest = 0;
    // Two seconds. At 90 degrees per second the wheel needs about 0.67 s, or 40 steps, to reach
    // 60, so it presses against the limit for the remaining 80.
    for (int i = 0; i < 120; ++i) {
        step();
        // Sampled after each step, so an overshoot that has settled again by the end still fails
        // the test.
        lowest = std::min(lowest, hinge.angle());
        highest = std::max(highest, hinge.angle());
    }
    // Neither joint may break under the motor's load, though both have finite break forces.
    EXPECT_TRUE(hinge.connected());
    EXPECT_TRUE(on<FixedJoint>("Driver").connected());
    // The motor turns the wheel at 90 degrees per second until the upper limit stops it (Box2D
    // lets a driven limit give by its angular slop, 2 degrees).
    EXPECT_NEAR(hinge.angle(), 60.0f, 2.5f);
    // The limit of 60, the slop of 2 and half a degree to spare.
    EXPECT_LT(highest, 62.5f);
    // The motor drives upwards only, so the wheel should not swing back past its start; the lower
    // limit of -45 is too far off to stop it here.
    EXPECT_GT(lowest, -1.0f);
    // FreezePositionX holds the cart's x; FreezeRotationZ its angle.
    EXPECT_NEAR(on<Rigidbody>("").position().x, 0.0f, 1e-3f);
    // The motor pushes back on the cart while it turns the wheel, so a lost FreezeRotationZ would
    // show up as a tilted cart.
    EXPECT_NEAR(on<Rigidbody>("").rotation(), 0.0f, 1e-3f);
}

// Needs no world and no cart, since it only parses text, so it does without the fixture and builds
// its own registry and library.
TEST(PhysicsTemplateErrors, ObjectsFarAwayOrScaledHugelyAreRefused) {
    ComponentRegistry registry;
    register_physics_components(registry);
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/physics"};
    TemplateLibrary library{resources, registry};
    // The text is given here, yet its errors name a file made from the first argument: "Rigs/Far"
    // is reported as "Rigs/Far.json". The path counts from 0, so /children/0/position/0 is the x
    // of the first child.
    EXPECT_EQ(library.parse_template("Rigs/Far", R"({"name": "Far", "children": [{"name": "Lid", "position": [2e5, 0]}]})"),
              nullptr);
    EXPECT_THAT(library.last_errors(),
                Contains("Rigs/Far.json: /children/0/position/0: expected a number from -100000 to 100000, got 200000.0"));
    EXPECT_EQ(library.parse_template("Rigs/Big", R"({"name": "Big", "scale": [1, 5000]})"), nullptr);
    EXPECT_THAT(library.last_errors(), Contains("Rigs/Big.json: /scale/1: expected a number from -1000 to 1000, got 5000"));
    // Ordinary values with the same keys still parse, a negative scale among them, so the refusals
    // above come from the ranges.
    EXPECT_NE(library.parse_template("Rigs/Near", R"({"name": "Near", "position": [1000, -50], "scale": [-2, 3]})"),
              nullptr);
}

TEST(PhysicsTemplateErrors, WrongValuesNameTheFileAndThePath) {
    struct Case {
        const char* component;
        // Only the tail of the message; the loop puts the file and "/components/0/fields/" in
        // front. A tail ending in "..." asks for a match of the beginning alone.
        const char* error;
    };
    // Each path leads down to the part that is wrong: constraints/0 is the first name in the list,
    // points/1/0 the x of the second point. The numbers are spelled as the message prints them,
    // not as the template has them: -3e6 comes back as -3000000.0.
    const Case cases[] = {
        {R"({"type": "Rigidbody", "fields": {"constraints": "FreezeAll"}})",
         R"(constraints: expected an array, got "FreezeAll")"},
        {R"({"type": "Rigidbody", "fields": {"constraints": ["FreezeAl"]}})",
         R"(constraints/0: expected a RigidbodyConstraints: one of "None", ...)"},
        {R"({"type": "CapsuleCollider", "fields": {"direction": 3}})",
         R"(direction: expected a CapsuleDirection: one of "X", "Y", "Z" (or its number), got 3)"},
        {R"({"type": "HingeJoint", "fields": {"limits": {"min": -10, "maks": 10}}})",
         R"(limits/maks: JointLimits has no field "maks")"},
        {R"({"type": "HingeJoint", "fields": {"breakForce": "Infinite"}})",
         R"(breakForce: expected a number, got "Infinite")"},
        {R"({"type": "HingeJoint", "fields": {"connectedBody": "Lid"}})",
         R"(connectedBody: the object at "Lid" has no Rigidbody)"},
        // Finite but absurd values: each would have reached Box2D's geometry or its solver.
        {R"({"type": "PolygonCollider", "fields": {"points": [[0, 0], [1e20, 0], [0, 1]]}})",
         "points/1/0: expected a number from -100000 to 100000, got 1e+20"},
        {R"({"type": "EdgeCollider", "fields": {"points": [[0, 0], [5, -3e6]]}})",
         "points/1/1: expected a number from -100000 to 100000, got -3000000.0"},
        {R"({"type": "BoxCollider", "fields": {"size": [1, 200000]}})",
         "size/1: expected a number from -100000 to 100000, got 200000"},
        {R"({"type": "CircleCollider", "fields": {"radius": 1e7}})",
         "radius: expected a number from -100000 to 100000, got 10000000.0"},
        {R"({"type": "Rigidbody", "fields": {"mass": 1e8}})", "mass: expected a number from 0 to 1e+06, got 100000000.0"},
        {R"({"type": "Rigidbody", "fields": {"mass": -2}})", "mass: expected a number from 0 to 1e+06, got -2"},
        {R"({"type": "HingeJoint", "fields": {"anchor": [0, 1e12]}})",
         "anchor/1: expected a number from -100000 to 100000, got 1000000000000.0"},
        {R"({"type": "HingeJoint", "fields": {"breakForce": 1e30}})",
         "breakForce: expected a number from -1e9 to 1e9, got 1e+30"},
        {R"({"type": "HingeJoint", "fields": {"spring": {"spring": 5e10}}})",
         "spring/spring: expected a number from -1e9 to 1e9, got 50000000000.0"},
    };
    ComponentRegistry registry;
    register_physics_components(registry);
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/physics"};
    // One library parses all the cases, so last_errors has to be read right after each parse.
    TemplateLibrary library{resources, registry};
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.component);
        // Makes the case the only component of Box, which is why its path starts with
        // /components/0. The Lid child is there for the connectedBody case: the name must be
        // found, and then refused for having no Rigidbody.
        const std::string text = std::string(R"({"name": "Box", "children": [{"name": "Lid"}], "components": [)") +
                                 bad.component + "]}";
        // One wrong field is enough to refuse the whole template.
        EXPECT_EQ(library.parse_template("Rigs/Box", text), nullptr);
        const std::string expected = std::string("Rigs/Box.json: /components/0/fields/") + bad.error;
        if (expected.ends_with("...")) {
            // Cuts off the three dots and compares what comes before them. The constraints/0 case
            // thus ends at "None" and its comma, and the names listed after it can change without
            // breaking the test.
            EXPECT_THAT(library.last_errors(), Contains(::testing::StartsWith(expected.substr(0, expected.size() - 3))));
        } else {
            // The full text must equal one entry of the list; further errors beside it do not
            // matter.
            EXPECT_THAT(library.last_errors(), Contains(expected));
        }
    }
}

}  // namespace
}  // namespace engine::testing
