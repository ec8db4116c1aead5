// Dust where a driven wheel spins on the ground faster than it rolls.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "vehicle_fixture.hpp"

namespace game::testing {
namespace {

class WheelDustTest : public VehicleTest {
public:
    Vehicle* car = nullptr;
    VehicalWheel* tyre = nullptr;
    engine::GameObject* floor = nullptr;

    // A 2 kg wheel of radius 0.5 pinned to the world just above the ground.
    void build(float height = 0.52f) {
        floor = &ground(0);
        car = &vehicle();
        car->_Speed = 10;
        car->_MaxTorque = 40;
        tyre = &wheel("tyre", {0, height, 0}, nullptr, 1, 2, 0.5f);
        finish();
        step();
    }

    // What the wheel makes of one step of contact with `other` while it moves at `velocity`
    // and spins at `spin` rad/s, the contact closing at `closing` m/s.
    std::optional<Burst> stay(engine::GameObject& other, float velocity, float spin, float closing = 3.7f,
                              bool with_points = true) {
        tyre->_rigidbody->set_velocity({velocity, 0, 0});
        tyre->_rigidbody->set_angular_velocity(spin);
        engine::Collision contact;
        contact.collider = other.get_component<engine::Collider>();
        contact.game_object = &other;
        contact.relative_velocity = {-closing, 0, 0};
        if (with_points) contact.contacts.push_back(engine::ContactPoint{{0.4f, 0.02f, 0}, {0, 1, 0}});
        rest(*dust);
        tyre->OnCollisionStay(contact);
        return burst_of(*dust);
    }
};

// r is the rolling speed over the rim speed (radius 0.5); strength (1 − r) × (2 kg + whole
// closing speed) / 20, which the effect cuts at 0.
TEST_F(WheelDustTest, DustGrowsWithTheSlip) {
    struct Case {
        float velocity;
        float spin;
        std::optional<float> strength;  // none: no dust
    };
    const std::vector<Case> cases{
        {2, -4, 0.0f},         // r = 1: rolls cleanly
        {1, -4, 0.125f},       // r = 0.5: (0.5 × 5) / 20
        {0, 10, 0.25f},        // spinning in place, either way round
        {3, -4, 0.0f},         // r = 1.5: the last that still bursts, at nothing
        {3.2f, -4, std::nullopt},  // r = 1.6: sliding along, no dust
        {2, 0, std::nullopt},  // not turning: no dust, and no division by nothing
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.velocity << " m/s at " << c.spin << " rad/s");
        const std::optional<Burst> burst = stay(*floor, c.velocity, c.spin);
        ASSERT_EQ(burst.has_value(), c.strength.has_value());
        if (!burst) continue;
        EXPECT_NEAR(burst->strength, *c.strength, 1e-5f);
        EXPECT_EQ(burst->position, (engine::Vec3{0.4f, 0.02f, 0}));
    }
}

TEST_F(WheelDustTest, NoDustOffTheGroundUndrivenFrozenOrWithoutPoints) {
    build();
    engine::GameObject& crate = world.create("crate");
    crate.add_component<engine::BoxCollider>();
    EXPECT_FALSE(stay(crate, 0, 10));
    EXPECT_FALSE(stay(*floor, 0, 10, 3.7f, false));
    world.time().set_time_scale(0);
    EXPECT_FALSE(stay(*floor, 0, 10));
    world.time().set_time_scale(1);
    tyre->_Torque = 0;
    EXPECT_FALSE(stay(*floor, 0, 10));
    tyre->_Torque = 1;
    tyre->_particleName = "no such effect";
    EXPECT_FALSE(stay(*floor, 0, 10));
    tyre->_particleName = "wheeldust";
    EXPECT_TRUE(stay(*floor, 0, 10));
}

// A wheel pinned in place and driven spins against the ground: dust at the contact, every step.
TEST_F(WheelDustTest, SpinningWheelRaisesDustWhereItTouches) {
    build(0.5f);
    car->AddForce(1);
    step(20);
    rest(*dust);
    step();
    const std::optional<Burst> burst = burst_of(*dust);
    ASSERT_TRUE(burst);
    EXPECT_NEAR(burst->position.x, 0, 0.05f);
    EXPECT_NEAR(burst->position.y, 0, 0.05f);
    // r near 0; closing speed the rim's 600°/s × 0.5 m = 5.2 m/s, 5 whole.
    EXPECT_NEAR(burst->strength, (2 + 5) / 20.0f, 0.03f);
}

}  // namespace
}  // namespace game::testing
