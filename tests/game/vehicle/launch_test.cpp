// Start and launch: the part registry, centres of mass, ground-probe links, kinematic bodies
// handed to the physics and the wheel motors.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"
#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

// Builds a small vehicle and checks what the first step and the launch make of it. The calls must
// come in order: build() creates the objects and closes their construction, a step lets the
// components start, and AddForce then launches. Tests that look at the state between these stages
// leave out the later calls. Parts are created chassis first, then back, front and spare, and the
// tests expect the registry and the motor list in that order.
class LaunchTest : public VehicleTest {
public:
    Vehicle* car = nullptr;
    VehiclePart* chassis = nullptr;
    VehicalWheel* back = nullptr;
    VehicalWheel* front = nullptr;
    VehicalWheel* spare = nullptr;  // not driven
    VehiclePart* stowed = nullptr;  // on an inactive object

    // The wheels' lowest points at `height`.
    void build(float height = 2) {
        // The id 7 is what each collected part must report later as its grip vehicle id.
        car = &vehicle(7);
        car->_MaxTorque = 800;
        car->_Speed = 20;
        chassis = &part("chassis", {0, height + 1, 0});
        engine::Rigidbody* axle = chassis->get_component<engine::Rigidbody>();
        back = &wheel("back", {-0.8f, height + 0.5f, 0}, axle, 1.5f);
        front = &wheel("front", {0.8f, height + 0.5f, 0}, axle, 2.0f);
        // A torque of 0 makes this wheel undriven: it is still collected and listed with the
        // torqued wheels, but its motor must stay off.
        spare = &wheel("spare", {0, height + 1.5f, 0}, axle, 0.0f);
        stowed = &part("stowed", {3, height + 1, 0});
        // It has to be inactive before finish() and the first step, or it would start with the
        // others and join the registry.
        stowed->game_object().set_active(false);
        finish();
    }
};

TEST_F(LaunchTest, StartCollectsTheActivePartsAndOwnsThem) {
    build();
    // With no root, part() puts the new object outside the vehicle's tree, so the search through
    // that tree can't reach it. It needs its own construction bracket because finish() has already
    // run for the vehicle.
    root = nullptr;  // built outside any vehicle
    world.begin_construction();
    VehiclePart& loose = part("loose", {6, 3, 0});
    world.end_construction(loose.game_object());
    step();
    const std::vector<const VehiclePart*> expected{chassis, back, front, spare};
    std::vector<const VehiclePart*> found;
    for (const auto& each : car->_AllPart) found.push_back(each.get());
    // The comparison covers order as well as membership, and an extra entry such as the stowed or
    // loose part would fail it too.
    EXPECT_EQ(found, expected);
    for (const VehiclePart* each : expected) {
        EXPECT_EQ(each->_vehicle.get(), car);
        EXPECT_EQ(each->grip_vehicle_id(), 7);
    }
    EXPECT_EQ(stowed->grip_vehicle_id(), VehicleGrip::kNoVehicle);
    EXPECT_EQ(loose.grip_vehicle_id(), VehicleGrip::kNoVehicle);
    // Speed-up ground is refused by a part for either of two reasons: it belongs to no vehicle, as
    // here, or it is broken, as the chassis is below.
    EXPECT_TRUE(loose.speed_up_blocked());
    EXPECT_FALSE(chassis->speed_up_blocked());
    chassis->_IsBroken = true;
    EXPECT_TRUE(chassis->speed_up_blocked());
}

TEST_F(LaunchTest, PartsTakeTheirBodiesAndOnlyPlainPartsMoveTheirCentreOfMass) {
    car = &vehicle();
    chassis = &part("chassis", {0, 3, 0});
    world.create("centre", &chassis->game_object()).transform().set_local_position({0.3f, -0.1f, 0});
    chassis->_centerMass = chassis->game_object().find("centre");
    // The wheel gets a centre object too, at an offset of (0.2, 0.2), so that the zero centre
    // expected at the end shows the wheel ignoring it.
    back = &wheel("back", {-0.8f, 2.5f, 0}, chassis->get_component<engine::Rigidbody>());
    world.create("centre", &back->game_object()).transform().set_local_position({0.2f, 0.2f, 0});
    back->_centerMass = back->game_object().find("centre");
    finish();
    step();
    car->AddForce(1);  // a kinematic body has no centre of mass of its own
    step();
    ASSERT_EQ(chassis->_rigidbody.get(), chassis->get_component<engine::Rigidbody>());
    const engine::Vec3 centre = chassis->_rigidbody->center_of_mass();
    EXPECT_NEAR(centre.x, 0.3f, 1e-5f);
    EXPECT_NEAR(centre.y, -0.1f, 1e-5f);
    ASSERT_EQ(back->_rigidbody.get(), back->get_component<engine::Rigidbody>());
    EXPECT_EQ(back->_hingeJoint.get(), back->get_component<engine::HingeJoint>());
    EXPECT_EQ(back->_sphereCollider.get(), back->get_component<engine::CircleCollider>());
    const engine::Vec3 wheel_centre = back->_rigidbody->center_of_mass();
    EXPECT_NEAR(wheel_centre.x, 0, 1e-5f);
    EXPECT_NEAR(wheel_centre.y, 0, 1e-5f);
}

// A part links its probe as soon as it is created; a wheel only once it starts.
TEST_F(LaunchTest, ProbesLinkPartsWhenCreatedAndWheelsWhenTheyStart) {
    car = &vehicle();
    chassis = &part("chassis", {0, 3, 0});
    VehiclePart& bumper = part("bumper", {1, 3, 0});
    bumper.game_object().add_component<engine::HingeJoint>().connected_body = chassis->get_component<engine::Rigidbody>();
    back = &wheel("back", {-0.8f, 2.5f, 0}, chassis->get_component<engine::Rigidbody>());
    finish();
    // Before any step the hinge from bumper to chassis has already made one link, held by both
    // ends. The wheel's hinge adds the chassis's second link only after the step.
    ASSERT_EQ(bumper._links.size(), 1u);
    EXPECT_EQ(bumper._links[0]->Parent.get(), chassis);
    EXPECT_TRUE(back->_links.empty());
    EXPECT_EQ(chassis->_links.size(), 1u);
    step();
    ASSERT_EQ(back->_links.size(), 1u);
    EXPECT_EQ(back->_links[0]->Parent.get(), chassis);
    EXPECT_EQ(back->_links[0]->Child.get(), back);
    EXPECT_EQ(chassis->_links.size(), 2u);
}

TEST_F(LaunchTest, LaunchHandsTheBodiesToThePhysics) {
    build();
    step();
    for (const auto& each : car->_AllPart) EXPECT_TRUE(each->_rigidbody->is_kinematic) << each->game_object().name();
    const float start_y = chassis->transform().position().y;
    car->AddForce(0.5f);
    EXPECT_TRUE(car->_IsStart);
    // The amount is kept as given, and the ramp's start follows from it: 10 steps / 5 × 0.5 = 1.
    EXPECT_FLOAT_EQ(car->_amount, 0.5f);
    EXPECT_FLOAT_EQ(car->abc, 1.0f);  // a fifth of the 10-step ramp per full bar
    for (const auto& each : car->_AllPart) EXPECT_FALSE(each->_rigidbody->is_kinematic) << each->game_object().name();
    // Launch goes through _AllPart alone, so a part that was inactive at the start stays
    // kinematic.
    EXPECT_TRUE(stowed->get_component<engine::Rigidbody>()->is_kinematic);
    step(20);
    // Twenty steps are a third of a second, in which free fall covers about half a metre; asking
    // for 0.1 m leaves a wide margin.
    EXPECT_LT(chassis->transform().position().y, start_y - 0.1f);  // falls under gravity now
}

// Each wheel draws its own factor in 0.9..1.1, in tree order; the torque runs from a quarter
// of _MaxTorque at an empty bar to all of it at a full one (and no further).
TEST_F(LaunchTest, LaunchStartsEachDrivenWheelsMotor) {
    struct Case {
        float amount;
        float torque;  // lerp(0.25 × 800, 800, amount clamped)
    };
    for (const Case& c : {Case{0, 200}, Case{0.5f, 500}, Case{1, 800}, Case{1.5f, 800}}) {
        SCOPED_TRACE(c.amount);
        build();
        step();
        // This copy of the generator must be taken right before AddForce. Launch then draws from
        // the world's generator while the test replays the same numbers from the copy; a draw in
        // between would put the two out of step.
        engine::Random draws = world.random();
        car->AddForce(c.amount);
        const std::vector<const VehicalWheel*> expected{back, front, spare};
        ASSERT_EQ(car->_torquedWheels.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(car->_torquedWheels[i].get(), expected[i]);
            // The draw comes before the undriven wheel is skipped. The spare is last in the list,
            // so no expected force depends on whether it uses up a draw.
            const float r = draws.range(0.9f, 1.1f);
            const engine::HingeJoint& hinge = *expected[i]->_hingeJoint;
            if (expected[i]->_Torque <= 0) {
                EXPECT_FALSE(hinge.use_motor);
                continue;
            }
            EXPECT_TRUE(hinge.use_motor);
            // At half a bar the torque is 500, so the back wheel with its factor of 1.5 gets 750 ×
            // r, somewhere from 675 to 825.
            EXPECT_FLOAT_EQ(hinge.motor.force, expected[i]->_Torque * r * c.torque);
            EXPECT_FLOAT_EQ(hinge.motor.target_velocity, -1200.0f);
            EXPECT_TRUE(hinge.motor.free_spin);
            EXPECT_FLOAT_EQ(expected[i]->motor_target_speed(), -1200.0f);
        }
        // Removed at once rather than at the end of a frame, so the old vehicle is gone before the
        // next case builds its own.
        world.destroy_immediate(*root);
    }
}

TEST_F(LaunchTest, MotorsDriveTheWheelsForward) {
    ground(0);
    // The wheels start 1 cm above the ground and settle on it almost at once.
    build(0.01f);
    // Switched off before the first step, which leaves the chassis to ride on the two driven
    // wheels.
    spare->game_object().set_active(false);
    step();
    car->AddForce(1);
    const float start_x = chassis->transform().position().x;
    step(90);
    // Motor targets are in degrees per second and AngularSpeed() in radians, so -1200 becomes
    // about -20.9.
    EXPECT_NEAR(back->AngularSpeed(), -1200 * engine::kDegToRad, 1.0f);  // clockwise, at the motor's speed
    EXPECT_GT(chassis->transform().position().x, start_x + 3);
}

TEST_F(LaunchTest, WheelWithoutAHingeOrDriveIgnoresTheMotor) {
    build();
    step();
    spare->SetMotor(100, 20);
    EXPECT_FALSE(spare->_hingeJoint->use_motor);
    // Only the wheel's own reference is cleared. The joint component stays on the object, which is
    // why the check below fetches it again, and front has a torque of 2, so the missing reference
    // alone must stop the motor.
    front->_hingeJoint = nullptr;
    front->SetMotor(100, 20);
    EXPECT_FALSE(front->get_component<engine::HingeJoint>()->use_motor);
    EXPECT_EQ(front->motor_target_speed(), 0.0f);
}

}  // namespace
}  // namespace game::testing
