// The vehicle's components as templates name them: a tiny vehicle read through the template
// library with this room's registration, then launched.

#include <gtest/gtest.h>

#include "engine/assets/assets.hpp"
#include "engine/audio/register_audio_components.hpp"
#include "engine/physics/register_physics_components.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "game/effects/register_effects_components.hpp"
#include "game/level/register_level_components.hpp"
#include "game/vehicle/register_vehicle_components.hpp"
#include "game/vehicle/velocity_angle.hpp"
#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

// The base constructor has already added ParticleSystem and handed this same registry to Assets.
// The registrations here run after that, but before a case instantiates a template.
class TemplateTest : public VehicleTest {
public:
    TemplateTest() {
        engine::register_physics_components(registry);
        engine::register_audio_components(registry);
        engine::register_ui_components(registry);
        register_effects_components(registry);
        register_level_components(registry);
        register_vehicle_components(registry);
    }
};

TEST_F(TemplateTest, EveryTypeIsRegisteredWithReadableFields) {
    EXPECT_TRUE(registry.problems().empty());
    for (const char* type : {"Vehicle", "VehiclePart", "VehicalWheel", "EngineAudio", "VelocityAngle"})
        EXPECT_NE(registry.find(type), nullptr) << type;
}

TEST_F(TemplateTest, TinyVehicleLoadsAndLaunches) {
    ground(0);
    // Everything below dereferences what is found in this copy, so a template that fails to load
    // must stop the case at the assertion.
    engine::GameObject* copy = engine::Assets::of(world).templates().instantiate("Vehicle/Tiny", world);
    ASSERT_NE(copy, nullptr);
    Vehicle& car = *copy->get_component<Vehicle>();
    engine::GameObject& chassis_object = *copy->find("chassis");
    engine::Rigidbody& chassis = *chassis_object.get_component<engine::Rigidbody>();
    EXPECT_EQ(car.ID, 3);
    EXPECT_EQ(car._pushBody.get(), &chassis);
    EXPECT_EQ(car._MoveBody.get(), &chassis);
    EXPECT_EQ(car._PushBodyForce, (engine::Vec2{200, 100}));
    EXPECT_EQ(car._MoveForce, (engine::Vec2{300, 0}));
    EXPECT_EQ(car._Frame, 12);
    EXPECT_EQ(car._Speed, 10);
    EXPECT_EQ(car._MaxTorque, 50);
    EXPECT_TRUE(car._isUseMoveBodyEngine);
    EXPECT_TRUE(car._IsUseHolderFoot);
    EXPECT_FALSE(car._isUseMoveForce);
    EngineAudio& hum = *copy->find("engine")->get_component<EngineAudio>();
    EXPECT_EQ(car._engineAudio.get(), &hum);
    EXPECT_EQ(hum._AudioSource.get(), copy->find("engine")->get_component<engine::AudioSource>());
    EXPECT_FLOAT_EQ(hum._MaxPitch, 1.8f);
    VehiclePart& body = *chassis_object.get_component<VehiclePart>();
    EXPECT_EQ(body._centerMass.get(), copy->find("chassis/centre"));
    EXPECT_EQ(body._AudioCrash.get(), chassis_object.get_component<RandomAudio>());
    EXPECT_EQ(body._BreakPosition, (engine::Vec3{0, -0.2f, 0}));
    VehicalWheel& tyre = *copy->find("wheel")->get_component<VehicalWheel>();
    EXPECT_EQ(tyre._Torque, 2);
    EXPECT_EQ(copy->find("fan")->get_component<VelocityAngle>()->_velocity, 4);

    // The part list, the grip id, the wheel's collider and its links are read after one tick, not
    // straight after loading. The grip id of 3 is the ID the template gave the vehicle.
    step();
    EXPECT_EQ(car._AllPart.size(), 2u);
    EXPECT_EQ(body.grip_vehicle_id(), 3);
    EXPECT_EQ(tyre._sphereCollider.get(), copy->find("wheel")->get_component<engine::CircleCollider>());
    ASSERT_EQ(tyre._links.size(), 1u);
    // Drawing from a copy predicts the launch's random factor without advancing the world's own
    // generator. It matches only if the wheel's torque takes the first draw after this point.
    const engine::Random before = world.random();
    engine::Random draws = before;
    car.AddForce(1);
    EXPECT_FALSE(chassis.is_kinematic);
    // Template torque 2 times the draw times _MaxTorque 50: a draw of 1 gives 100, and the range
    // allows 90 to 110.
    EXPECT_FLOAT_EQ(tyre._hingeJoint->motor.force, 2 * draws.range(0.9f, 1.1f) * 50);
    // Negative spin is what rolls a wheel towards positive x.
    EXPECT_FLOAT_EQ(tyre._hingeJoint->motor.target_velocity, -600);
    // Taken after the launch but before the next step, so the distance covers just the 60 steps,
    // one second of game time.
    const float start_x = chassis.position().x;
    step(60);
    EXPECT_GT(chassis.position().x, start_x + 0.5f);  // pushed, driven and rolling forward
    // The fan's spin has to settle at the _velocity of 4 read from the template, which shows that
    // the loaded value reaches the body.
    EXPECT_NEAR(copy->find("fan")->get_component<engine::Rigidbody>()->angular_velocity(), 4, 1e-3f);
    EXPECT_GT(hum.Value(), 0.9f);
}

}  // namespace
}  // namespace game::testing
