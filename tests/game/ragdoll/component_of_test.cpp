// component_of: the per-step stand-in for get_component, answering as it does.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/ragdoll/component_of.hpp"
#include "game/ragdoll/vehicle_grip.hpp"

namespace game::testing {
namespace {

class Plain : public engine::Component {};
class Probe : public engine::Component {};
class DeepProbe : public Probe {};
class Grip : public engine::Component, public VehicleGrip {
public:
    int grip_vehicle_id() const override { return 7; }
};

// The same objects asked twice (the second time from what the first learnt of the types), each
// answer the one get_component gives, a base class and a second interface included.
TEST(ComponentOf, AnswersAsGetComponentDoes) {
    engine::World world;
    engine::GameObject& none = world.create("none");
    none.add_component<Plain>();
    engine::GameObject& derived = world.create("derived");
    derived.add_component<Plain>();
    auto& deep = derived.add_component<DeepProbe>();
    derived.add_component<Probe>();
    engine::GameObject& gripping = world.create("gripping");
    gripping.add_component<Plain>();
    auto& grip = gripping.add_component<Grip>();
    engine::GameObject& going = world.create("going");
    auto& leaving = going.add_component<Probe>();
    auto& staying = going.add_component<Probe>();
    world.destroy(leaving);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(component_of<Probe>(none), nullptr);
        EXPECT_EQ(component_of<Probe>(derived), &deep);
        EXPECT_EQ(component_of<DeepProbe>(derived), &deep);
        EXPECT_EQ(component_of<VehicleGrip>(gripping), static_cast<VehicleGrip*>(&grip));
        EXPECT_EQ(component_of<VehicleGrip>(derived), nullptr);
        EXPECT_EQ(component_of<Probe>(going), &staying);  // one whose destruction is pending is passed over
        for (engine::GameObject* object : {&none, &derived, &gripping, &going}) {
            EXPECT_EQ(component_of<Probe>(*object), object->get_component<Probe>());
            EXPECT_EQ(component_of<VehicleGrip>(*object), object->get_component<VehicleGrip>());
        }
    }
}

}  // namespace
}  // namespace game::testing
