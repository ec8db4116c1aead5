// The vehicles the game ships: one template per vehicle of the shop, with the shop's ID, bodies a
// launch can hand to the physics, and the rider poses the pose table names, inside the body's
// hinge limits.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/json_view.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/animator.hpp"
#include "game/vehicle/vehical_wheel.hpp"
#include "game/vehicle/vehicle.hpp"
#include "game/vehicle/vehicle_part.hpp"
#include "ride.hpp"
#include "vehicle_world.hpp"

namespace game::testing {
namespace {

constexpr int kVehicleLayer = 8;

std::string errors_of(VehicleWorld& shipped) {
    std::ostringstream out;
    for (const std::string& line : shipped.templates().last_errors()) out << line << "\n";
    return out.str();
}

TEST(ShopVehicles, EveryShopVehicleHasATemplateWithItsIdAndBodiesTheLaunchWakes) {
    VehicleWorld shipped(1);
    const std::vector<ShopVehicle> shop = shop_vehicles(shipped);
    ASSERT_EQ(shop.size(), 18u) << "the shop lists vehicles 1 to 18";
    std::set<int> ids;
    for (const ShopVehicle& entry : shop) {
        SCOPED_TRACE(entry.name + " (" + entry.path + ")");
        ids.insert(entry.id);
        Vehicle* vehicle = shipped.spawn_vehicle(entry.path);
        ASSERT_NE(vehicle, nullptr) << errors_of(shipped);
        EXPECT_EQ(vehicle->ID, entry.id);
        EXPECT_NE(vehicle->_pushBody.get(), nullptr);
        EXPECT_NE(vehicle->_MoveBody.get(), nullptr);
        const std::vector<engine::Rigidbody*> bodies = vehicle->game_object().get_components_in_children<engine::Rigidbody>();
        EXPECT_GE(bodies.size(), 2u) << "a vehicle has parts to lose";
        for (const engine::Rigidbody* body : bodies) {
            SCOPED_TRACE(body->game_object().name());
            EXPECT_EQ(body->game_object().layer(), kVehicleLayer);
            EXPECT_TRUE(body->is_kinematic) << "the launch makes the bodies dynamic";
            EXPECT_NE(body->get_component<VehiclePart>(), nullptr) << "a body without a part cannot break off or be held";
        }
        // A wheel turns on a hinge to what it hangs from and knows its rim.
        for (const VehicalWheel* wheel : vehicle->game_object().get_components_in_children<VehicalWheel>()) {
            SCOPED_TRACE(wheel->game_object().name());
            EXPECT_NE(wheel->get_component<engine::HingeJoint>(), nullptr);
            EXPECT_NE(wheel->get_component<engine::CircleCollider>(), nullptr);
        }
        shipped.world.destroy(vehicle->game_object());
        shipped.step();
    }
    EXPECT_EQ(ids.size(), shop.size()) << "IDs are unique";
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 18);
}

// Every pose the table names for any vehicle (and on foot) is a state of the stickman's animator,
// and the rider poses bend each hinge within its limits: a pose past a limit would be snapped back
// by the hinge at launch.
TEST(ShopVehicles, EveryPoseOfThePoseTableIsAnAnimatorStateWithinTheHingeLimits) {
    VehicleWorld shipped(1);
    StickMan* rider = shipped.spawn_rider("StickMan/Stickman");
    ASSERT_NE(rider, nullptr) << errors_of(shipped);
    const engine::Animator* animator = rider->_Animator.get();
    ASSERT_NE(animator, nullptr);
    const auto table = engine::load_json(engine::Assets::of(shipped.world).resources(), "Data/Pose");
    ASSERT_TRUE(table);
    const engine::JsonView rows = table->view();
    ASSERT_EQ(rows.size(), 19u) << "on foot and 18 vehicles";
    int checked = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string vehicle = rows[i]["Name"].text();
        for (const std::string& pose : poses_of(shipped, vehicle)) {
            SCOPED_TRACE(vehicle + ": " + pose);
            const engine::AnimatorState* state = animator->state(pose);
            ASSERT_NE(state, nullptr) << "the stickman has no pose \"" << pose << "\"";
            for (const engine::PartRotation& rotation : state->rotations) {
                const engine::GameObject* part = rider->game_object().find(rotation.part);
                ASSERT_NE(part, nullptr) << rotation.part;
                const auto* hinge = part->get_component<engine::HingeJoint>();
                ASSERT_NE(hinge, nullptr) << rotation.part;
                EXPECT_GE(rotation.degrees, hinge->limits.min) << rotation.part;
                EXPECT_LE(rotation.degrees, hinge->limits.max) << rotation.part;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 4 + 18 * 2);
}

}  // namespace
}  // namespace game::testing
