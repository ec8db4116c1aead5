// The hazards as the game ships them: every prop of the shop has a template the player can put
// in a slot, and every kind of hazard is met in at least two maps.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/assets/json_view.hpp"
#include "engine/assets/template.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/level/ground.hpp"
#include "game/level/prop.hpp"
#include "tests/game/hazards/hazard_world.hpp"
#include "tests/game/level/shipped_level_names.hpp"

namespace game {
namespace {

using testing::HazardWorld;

// One row of the Data/Props table. The name doubles as the template's file name: the test loads
// "Props/" + name, so a row whose name has no template fails there.
struct ShopProp {
    int id;
    std::string name;
};

// Gives an empty list when the table does not load. The caller therefore checks the size first;
// without that check a lost table would leave its loop with nothing to test.
std::vector<ShopProp> shop_props(HazardWorld& w) {
    std::vector<ShopProp> props;
    auto table = engine::load_json(engine::Assets::of(w.world).resources(), "Data/Props");
    if (!table) return props;
    const engine::JsonView rows = table->view();
    // Only IDs from 1 up count as shop props. The fallback of -1 fails that test too, so a row
    // without an ID is left out.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]["ID"].integer(-1) >= 1) props.push_back({rows[i]["ID"].integer(-1), rows[i]["Name"].text()});
    return props;
}

bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Flat ground whose top is 0.5 m under the origin, as a slot stands above the ground.
void slot_ground(HazardWorld& w) {
    engine::GameObject& ground = w.world.create("Ground");
    auto& edge = ground.add_component<engine::EdgeCollider>();
    edge.points = {{-30, -0.5f}, {30, -0.5f}};
    ground.add_component<Ground>();
}

// Each prop gets a world of its own, so that one going off or rolling away cannot disturb the
// next. The probe world serves only to read the table.
TEST(ShippedProps, EveryShopPropStandsInASlotWithoutFallingThroughOrGoingOff) {
    HazardWorld probe;
    const std::vector<ShopProp> props = shop_props(probe);
    ASSERT_GE(props.size(), 14u);
    for (const ShopProp& prop : props) {
        SCOPED_TRACE("prop " + std::to_string(prop.id) + " " + prop.name);
        HazardWorld w;
        slot_ground(w);
        // Puts the run in its state before the launch, which is when a prop has to stand still in
        // its slot.
        w.run.launched = false;
        engine::GameObject* copy = w.templates().instantiate("Props/" + prop.name, w.world);
        ASSERT_TRUE(copy) << "Props/" << prop.name << " does not load";
        EXPECT_TRUE(copy->get_component<Prop>()) << "the root carries no Prop";
        // A Ref can be asked after the run whether its object still exists; the raw pointer could
        // not tell a destroyed prop from a standing one.
        engine::Ref<engine::GameObject> root(copy);
        w.run_for(6.0);
        ASSERT_TRUE(root) << "the prop destroyed itself standing in its slot (a bomb went off?)";
        for (engine::Rigidbody* body : root->get_components_in_children<engine::Rigidbody>(true)) {
            const engine::Vec3 at = body->position();
            ASSERT_TRUE(finite(at)) << body->game_object().name();
            // The ground's top is at -0.5, which leaves a body's position 0.1 m of slack before it
            // counts as fallen through.
            EXPECT_GT(at.y, -0.6f) << body->game_object().name() << " fell through the ground";
            // The slot is at the origin, so the length of the position is the distance strayed
            // from it.
            EXPECT_LT(std::hypot(at.x, at.y), 12.0f) << body->game_object().name() << " left its slot";
        }
    }
}

// Component kinds that make a level dangerous or lively.
const char* const kHazardKinds[] = {"Saw",       "SlowOnHit", "SoundHit",  "Bouncy",       "SpeedBost",
                                    "Steam",     "Conveyor",  "Bomb",      "BrickWall",    "ChainBall",
                                    "BowTurret", "Spawner",   "Lever",     "ArrowShotZone", "Piston"};

// Gathers, for each component kind, the set of level names it occurs in. Being a set, it counts a
// level with ten saws once, so the size is the number of maps and not of hazards.
TEST(ShippedLevels, MeetEveryKindOfHazardInAtLeastTwoMaps) {
    HazardWorld w;
    std::map<std::string, std::set<std::string>> maps_with;
    for (const char* level : testing::kShippedLevels) {
        engine::GameObject* copy = w.templates().instantiate(std::string("Level/") + level, w.world);
        ASSERT_TRUE(copy) << level << " does not load";
        // typeid of the dereferenced pointer gives the component's actual class, not Component,
        // and the registry turns that into the name the table of kinds uses.
        for (engine::Component* component : copy->get_components_in_children<engine::Component>(true))
            maps_with[w.registry.name_of(typeid(*component))].insert(level);
        // All levels share this world, so each is destroyed and a frame stepped before the next
        // one is loaded.
        w.world.destroy(*copy);
        w.step();
    }
    // Indexing the map with a kind that was never met makes an empty set, so a misspelt or unused
    // kind fails with a count of 0 instead of throwing.
    for (const char* kind : kHazardKinds) {
        std::string where;
        for (const std::string& level : maps_with[kind]) where += " " + level;
        EXPECT_GE(maps_with[kind].size(), 2u) << kind << " is met only in:" << where;
    }
}

}  // namespace
}  // namespace game
