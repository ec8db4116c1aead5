// The map: its values as templates write them, the props it lists when made, restoring its loose props at every reset whatever the
// last run left, its prop slots, and the hazards it resets and starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_components.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/core/world.hpp"
#include "game/level/ground.hpp"
#include "game/level/map.hpp"
#include "game/level/map_hooks.hpp"
#include "game/level/prop.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// Each test builds a small map in a real engine world: children go under a root object first, a
// Map component is added to the root last, and then the map or one of its slots is driven
// directly. MapReset, Spawner and PropPlace act on what the map finds below its root and on its
// parallel lists of prop templates and placements. Destroying an object takes effect at the next
// world tick, so the tests tick to see what really remains, or hold the tick back to check that
// objects already marked for destruction are ignored. The fake hazards write their calls into a
// shared log, which gives the order of the calls.
constexpr double kFrame = 1.0 / 60.0;

// Writes down what the map asked of it, in one log shared by every hazard of a test.
struct HazardLog {
    // Entries read "method object", in the order the calls came. Comparing the whole list
    // therefore checks the order and also that nobody else was called.
    std::vector<std::string> calls;
    // Has to be filled in by the test once the map exists, since the hazards are added before it.
    // ResetSpawn reads through it without a null check.
    const Map* map = nullptr;
    std::size_t props_at_reset_spawn = 0;  // the map's props when the last ResetSpawn came
};

// Both a component, so that it can sit on an object, and a MapSpawner, so that the map can call
// it. Its log has to be set before the map is reset or started, as both methods use it unchecked.
class FakeSpawner : public engine::Component, public MapSpawner {
public:
    HazardLog* log = nullptr;
    void Spawn() override { log->calls.push_back("Spawn " + game_object().name()); }
    void ResetSpawn() override {
        log->calls.push_back("ResetSpawn " + game_object().name());
        // Taken at the moment of the call: a map that reset its spawners before rebuilding its
        // props would leave the old count here.
        log->props_at_reset_spawn = log->map->_AllProp.size();
    }
};

class FakeArrowZone : public engine::Component, public ArrowZoneReset {
public:
    HazardLog* log = nullptr;
    void ResetArrowZone() override { log->calls.push_back("ResetArrowZone " + game_object().name()); }
};

// The member order matters: the template library is built from the resources and the registry
// above it, and the world, declared last of these, is torn down before them.
struct MapFixture : ::testing::Test {
    engine::ComponentRegistry registry;
    engine::Resources resources{TW_LEVEL_FIXTURES};
    engine::TemplateLibrary templates{resources, registry};
    engine::World world;
    // Where child(), prop() and map_at() put things. A test may point it at another object to
    // build a second map in the same world.
    engine::GameObject* root = nullptr;

    MapFixture() {
        engine::register_engine_components(registry);
        register_game_components(registry);
        world.time().set_fixed_delta(kFrame);
    }

    engine::TemplateRef ref(const std::string& path) { return engine::TemplateRef(path, templates); }

    engine::GameObject& child(const std::string& name, engine::Vec3 at, float degrees = 0) {
        engine::GameObject& made = world.create(name, root);
        // Positions here are local to the root, so they hold when map_at() later moves and turns
        // the map.
        made.transform().set_local_position(at);
        made.transform().set_local_rotation(degrees);
        return made;
    }
    // A copy of a fixture prop standing under the map, as a level template puts its props.
    engine::GameObject& prop(const std::string& path, engine::Vec3 at) {
        engine::GameObject* copy = templates.instantiate(path, world, root);
        copy->transform().set_local_position(at);
        return *copy;
    }
    // The map's root with its Map added last, so the Map wakes with its children in place.
    Map& map_at(engine::Vec3 at, float degrees = 0) {
        Map& map = root->add_component<Map>();
        // The root is moved after the Map has woken. The children are carried along, so their
        // world places change while their local ones stay as the test wrote them.
        root->transform().set_position(at);
        root->transform().set_rotation(degrees);
        return map;
    }
    void SetUp() override { root = &world.create("Map"); }

    // The map's children with a Prop that are not on their way out.
    std::vector<engine::GameObject*> standing_props() const {
        std::vector<engine::GameObject*> found;
        // A destroyed child can still hang under the root until the next tick, hence the check for
        // pending ones. Without it, counts made right after a reset would include the old copies.
        for (std::size_t i = 0; i < root->child_count(); ++i)
            if (!root->child(i).destroy_pending() && root->child(i).get_component<Prop>()) found.push_back(&root->child(i));
        return found;
    }
};

TEST_F(MapFixture, TemplatesSetTheLevelsValues) {
    // Checked first, because a component that failed to register would otherwise show up below as
    // a puzzling wrong value.
    EXPECT_TRUE(registry.problems().empty()) << ::testing::PrintToString(registry.problems());
    const char* text = R"({
      "name": "Level",
      "components": [{"type": "Map", "fields": {
          "ID": 7, "_CameraPropPosi": [40, 2, -10], "_CameraPropOrthoSize": 18, "_ZoonBornQuadBG": [150, 60],
          "_PropPrefabs": ["Props/Box", "Props/Ball"], "_ListTranForm": ["A", "B"], "_PosiCenterToCreateBG": "Centre"}}],
      "children": [
        {"name": "A", "position": [1, 0.5]}, {"name": "B", "position": [2, 0.5]}, {"name": "Centre", "position": [60, 5]},
        {"name": "Slot", "components": [{"type": "PropHolder", "fields": {"_PropPrefabs": "Props/Ball"}}]},
        {"name": "Floor", "components": [{"type": "Ground", "fields": {
            "_particleName": "gravel", "_minForceToParticle": 12, "_UseSpeedUp": true, "_force": 3, "frame": 20, "time": 0.5}}]},
        {"template": "Props/Box", "position": [1, 0.5]}
      ]
    })";
    auto made = templates.parse_template("Level", text);
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(templates.last_errors());
    engine::GameObject* copy = made->instantiate(world);
    ASSERT_NE(copy, nullptr);
    const Map& map = *copy->get_component<Map>();
    EXPECT_EQ(map.ID, 7);
    EXPECT_EQ(map._CameraPropPosi, (engine::Vec3{40, 2, -10}));
    EXPECT_EQ(map._CameraPropOrthoSize, 18);
    // The template gives two numbers; the third coordinate comes out as 0.
    EXPECT_EQ(map._ZoonBornQuadBG, (engine::Vec3{150, 60, 0}));
    ASSERT_EQ(map._PropPrefabs.size(), 2u);
    EXPECT_EQ(map._PropPrefabs[1].path(), "Props/Ball");
    ASSERT_EQ(map._ListTranForm.size(), 2u);
    // Names in the template become references to the objects of this very copy, so the test
    // compares addresses and not names.
    EXPECT_EQ(map._ListTranForm[1].get(), copy->find("B"));
    EXPECT_EQ(map._PosiCenterToCreateBG.get(), copy->find("Centre"));
    ASSERT_EQ(map._AllProp.size(), 1u) << "the nested prop, listed when the level woke";
    // Unlike the map's field of the same name, a slot's holds a single template, written as a
    // plain string.
    EXPECT_EQ(copy->find("Slot")->get_component<PropHolder>()->_PropPrefabs.path(), "Props/Ball");
    const Ground& floor = *copy->find("Floor")->get_component<Ground>();
    EXPECT_EQ(floor._particleName, "gravel");
    EXPECT_EQ(floor._minForceToParticle, 12);
    EXPECT_TRUE(floor._UseSpeedUp);
    EXPECT_EQ(floor._force, 3);
    EXPECT_EQ(floor.frame, 20);
    EXPECT_EQ(floor.time, 0.5f);
}

TEST_F(MapFixture, WhenMadeItListsItsDirectChildPropsInChildOrder) {
    engine::GameObject& first = prop("Props/Box", {1, 0, 0});
    child("Ground", {0, -1, 0});
    engine::GameObject& second = prop("Props/Ball", {2, 0, 0});
    // A prop inside another object is that object's business, not the map's.
    templates.instantiate("Props/Box", world, &child("Shelf", {5, 0, 0}));
    Map& map = map_at({});
    ASSERT_EQ(map._AllProp.size(), 2u);
    EXPECT_EQ(&map._AllProp[0]->game_object(), &first);
    EXPECT_EQ(&map._AllProp[1]->game_object(), &second);
}

// What the last run left, and what a reset must make of it: exactly one copy per listed prop,
// in its placement, whatever stood, fell or blew up before.
struct Leftover {
    const char* what;
    int authored;     // props the template put under the map
    int extra;        // props added under the map since (they are listed too: a stray copy)
    int blown_up;     // of the authored ones, destroyed during the run before the reset
    bool moved_away;  // the authored props were carried away from the map meanwhile
};

class MapResetCases : public MapFixture, public ::testing::WithParamInterface<Leftover> {};

TEST_P(MapResetCases, RestoreExactlyTheListedPropsInTheirPlacements) {
    const Leftover& c = GetParam();
    struct Placement {
        engine::Vec3 at;
        float degrees;
    };
    // The positions and angles all differ, so a prop put in another's placement fails. The last
    // angle must read back as -30, not as the equivalent 330.
    const std::vector<Placement> placements = {{{3, 0.5f, 0}, 0}, {{4.1f, 0.5f, 0}, 15}, {{3.5f, 1.5f, 0}, -30}};
    std::vector<engine::GameObject*> places;
    for (std::size_t k = 0; k < placements.size(); ++k)
        places.push_back(&child("Place" + std::to_string(k), placements[k].at, placements[k].degrees));
    // Authored props start at height 9, well above the highest placement at 1.5. An old copy kept
    // in the list instead of being replaced would fail the position checks.
    for (int i = 0; i < c.authored; ++i) prop("Props/Box", {static_cast<float>(i), 9, 0});
    // With the map moved and turned, local and world coordinates disagree, so a reset that mixes
    // them up is caught.
    Map& map = map_at({10, -2, 0}, 20);
    for (engine::GameObject* place : places) map._ListTranForm.emplace_back(place);
    // The first and third entries share a template, so the reset must make one copy per entry, not
    // one per distinct template.
    map._PropPrefabs = {ref("Props/Box"), ref("Props/Ball"), ref("Props/Box")};
    for (int i = 0; i < c.extra; ++i) map._AllProp.emplace_back(&prop_of_copy(prop("Props/Ball", {0, 7, 0})));
    // The authored props come first in the list because the map listed them on waking. No case
    // blows up more than it authors, so the index stays in range.
    for (int i = 0; i < c.blown_up; ++i) world.destroy(map._AllProp[static_cast<std::size_t>(i)]->game_object());
    // Once detached, these props are no longer among the map's children. A reset that swept the
    // children alone would leave them in the world, which the last check of this test would show.
    if (c.moved_away)
        for (auto& listed : map._AllProp)
            if (listed) listed->game_object().set_parent(nullptr, true);
    // Completes the destruction, so the reset meets empty references in the list as well as live
    // ones.
    world.tick(kFrame);

    map.MapReset();
    // Stops the test here on a wrong count, since the loop below indexes the list by placement.
    ASSERT_EQ(map._AllProp.size(), placements.size()) << c.what;
    for (std::size_t k = 0; k < placements.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << c.what << ", prop " << k);
        ASSERT_TRUE(map._AllProp[k]);
        engine::GameObject& made = map._AllProp[k]->game_object();
        EXPECT_EQ(made.parent(), root);
        EXPECT_EQ(made.template_path(), map._PropPrefabs[k].path());
        EXPECT_NEAR(made.transform().local_position().x, placements[k].at.x, 1e-5f);
        EXPECT_NEAR(made.transform().local_position().y, placements[k].at.y, 1e-5f);
        EXPECT_NEAR(made.transform().local_rotation(), placements[k].degrees, 1e-4f);
    }
    world.tick(kFrame);
    EXPECT_EQ(standing_props().size(), placements.size()) << c.what;
    // Nothing of what was there before is left anywhere in the world.
    EXPECT_EQ(world.find_objects_of_type<Prop>(true).size(), placements.size()) << c.what;
}

// Each row must end with three props. "More than listed" starts from 4 + 2 = 6 and has to shrink,
// "fewer than listed" starts from 1 and has to grow, and "two blown up" starts with one survivor
// and two empty references.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, MapResetCases,
    ::testing::Values(Leftover{"nothing placed yet", 0, 0, 0, false},
                      Leftover{"the template's props standing", 3, 0, 0, false},
                      Leftover{"more than listed", 4, 2, 0, false},
                      Leftover{"fewer than listed", 1, 0, 0, false},
                      Leftover{"two blown up by an explosion", 3, 0, 2, false},
                      Leftover{"every one blown up", 2, 0, 2, false},
                      Leftover{"knocked off the map", 3, 0, 1, true}));

// No tick separates the resets. The authored box gives way to two copies and those to two more, so
// five copies have existed by the end and two may survive.
TEST_F(MapFixture, TwoResetsInOneFrameLeaveOneSetOfProps) {
    engine::GameObject& place = child("Place", {1, 2, 0});
    prop("Props/Box", {1, 2, 0});
    Map& map = map_at({});
    map._PropPrefabs = {ref("Props/Box"), ref("Props/Box")};
    map._ListTranForm = {&place, &place};
    map.MapReset();
    map.MapReset();
    // The first reset's copies are on their way out; none of them is listed again.
    ASSERT_EQ(map._AllProp.size(), 2u);
    for (const auto& listed : map._AllProp) {
        ASSERT_TRUE(listed);
        EXPECT_FALSE(listed->game_object().destroy_pending());
    }
    EXPECT_EQ(standing_props().size(), 2u);
    // If the second reset had listed a copy from the first, this tick would destroy it, and the
    // checks below would find an empty reference or a short count.
    world.tick(kFrame);
    EXPECT_EQ(standing_props().size(), 2u);
    EXPECT_EQ(world.find_objects_of_type<Prop>().size(), 2u);
    for (const auto& listed : map._AllProp) EXPECT_TRUE(listed);
}

TEST_F(MapFixture, APropTemplateWithoutAPropIsStillClearedByTheNextReset) {
    tw_test_support::LogCapture log;
    engine::GameObject& place = child("Place", {1, 0, 0});
    Map& map = map_at({});
    map._PropPrefabs = {ref("Props/Bare")};
    map._ListTranForm = {&place};
    map.MapReset();
    world.tick(kFrame);
    map.MapReset();
    world.tick(kFrame);
    // standing_props() counts children that have a Prop, so this also asks that the copy has been
    // given one although its template has none.
    EXPECT_EQ(standing_props().size(), 1u);
    std::size_t bare = 0;
    // Counted by name as well, to catch an old copy that standing_props() would miss. One left
    // from the first reset would make this 2.
    for (std::size_t i = 0; i < root->child_count(); ++i) bare += root->child(i).name() == "Bare" ? 1 : 0;
    EXPECT_EQ(bare, 1u);
    EXPECT_GE(log.count("Props/Bare"), 1);
}

TEST_F(MapFixture, APropWithoutAPlacementIsLeftOutAndSaidSo) {
    tw_test_support::LogCapture log;
    engine::GameObject& place = child("Place", {1, 0, 0});
    engine::GameObject& gone = child("Gone", {2, 0, 0});
    Map& map = map_at({});
    map._PropPrefabs = {ref("Props/Box"), ref("Props/Ball"), ref("Props/Box")};
    map._ListTranForm = {&place, &gone};  // one short, and one placement destroyed
    world.destroy(gone);
    // Lets the destruction finish, so the second placement is an empty reference when the reset
    // reads it.
    world.tick(kFrame);
    map.MapReset();
    ASSERT_EQ(map._AllProp.size(), 1u);
    EXPECT_EQ(map._AllProp[0]->game_object().name(), "Box");
    // Of the three templates, the first has a live placement, the second a destroyed one and the
    // third lies past the end of the list: one prop made, two messages.
    EXPECT_EQ(log.count("has no placement"), 2);
}

TEST_F(MapFixture, ResetReArmsArrowZonesFirstAndResetsSpawnersAfterThePropsAreBack) {
    HazardLog hazards;
    engine::GameObject& place = child("Place", {0, 0, 0});
    engine::GameObject& turret = child("Turret", {5, 0, 0});
    // Arrow zones count anywhere below the map, inactive ones too.
    engine::GameObject& zone = world.create("Zone", &turret);
    zone.set_active(false);
    zone.add_component<FakeArrowZone>().log = &hazards;
    child("Zone2", {6, 0, 0}).add_component<FakeArrowZone>().log = &hazards;
    child("Dropper", {8, 0, 0}).add_component<FakeSpawner>().log = &hazards;
    // A spawner below another object is that object's: the map only asks its direct children.
    world.create("Nested", &turret).add_component<FakeSpawner>().log = &hazards;
    Map& map = map_at({});
    hazards.map = &map;
    // No props stand under the map beforehand, so a count of 2 at ResetSpawn can come only from
    // props this reset has already made.
    map._PropPrefabs = {ref("Props/Box"), ref("Props/Box")};
    map._ListTranForm = {&place, &place};

    map.MapReset();
    // Zone comes before Zone2 because its parent, Turret, is the earlier child. The spawner named
    // Nested must be absent.
    EXPECT_EQ(hazards.calls, (std::vector<std::string>{"ResetArrowZone Zone", "ResetArrowZone Zone2", "ResetSpawn Dropper"}));
    EXPECT_EQ(hazards.props_at_reset_spawn, 2u);
    EXPECT_EQ(map._AllArrowShotZone.size(), 2u);
    // Emptied so that the next comparison shows the calls of Spawner() alone; starting the hazards
    // must not re-arm the arrow zones again.
    hazards.calls.clear();
    map.Spawner();
    EXPECT_EQ(hazards.calls, (std::vector<std::string>{"Spawn Dropper"}));
}

TEST_F(MapFixture, HazardsOnTheirWayOutAreLeftAlone) {
    HazardLog hazards;
    engine::GameObject& dropper = child("Dropper", {8, 0, 0});
    dropper.add_component<FakeSpawner>().log = &hazards;
    engine::GameObject& turret = child("Turret", {5, 0, 0});
    world.create("Zone", &turret).add_component<FakeArrowZone>().log = &hazards;
    Map& map = map_at({});
    // No call is expected, but if ResetSpawn did come, this lets the test fail on its expectation
    // instead of on a null pointer.
    hazards.map = &map;
    world.destroy(dropper);
    // Takes the zone below the turret along with it. There is no tick before the reset, so the map
    // meets objects that are marked but not yet gone.
    world.destroy(turret);
    map.MapReset();
    map.Spawner();
    EXPECT_TRUE(hazards.calls.empty()) << ::testing::PrintToString(hazards.calls);
}

TEST_F(MapFixture, PropPlaceListsTheSlotsInChildOrderAndAppendsOnEveryCall) {
    Map& bare = map_at({});
    EXPECT_TRUE(bare.PropPlace().empty());

    engine::GameObject& other = world.create("Other");
    // From here the helpers build under the new object; the first map stays in the world and must
    // not affect the second.
    root = &other;
    PropHolder& first = child("Slot1", {1, 0, 0}).add_component<PropHolder>();
    child("Ground", {0, 0, 0});
    PropHolder& second = child("Slot2", {2, 0, 0}).add_component<PropHolder>();
    // Two levels down, so it is not one of the map's own slots.
    world.create("Deep", &child("Group", {0, 0, 0})).add_component<PropHolder>();
    Map& map = map_at({});
    const std::vector<engine::Ref<PropHolder>>& slots = map.PropPlace();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].get(), &first);
    EXPECT_EQ(slots[1].get(), &second);
    // The same two slots are appended again, 2 + 2 = 4. A caller that needs each slot once should
    // call once and keep the result.
    EXPECT_EQ(map.PropPlace().size(), 4u);
}

// ---- Prop slots ---------------------------------------------------------------------------

TEST_F(MapFixture, ASlotPropStandsAtTheWorldPointOfTheSlotsLocalPositionUnturnedUnderTheMap) {
    // The map is moved and turned: the slot's local (3, 1) is not its world place.
    PropHolder& slot = child("Slot", {3, 1, 0}, 40).add_component<PropHolder>();
    map_at({100, 50, 0}, 30);
    // Guards the setup: if the slot's world x were also 3, the checks below could not tell local
    // from world coordinates.
    ASSERT_NE(slot.transform().position().x, 3.0f);
    slot.GetProp(ref("Props/Box"));
    ASSERT_TRUE(slot._PropCurrent);
    engine::GameObject& made = slot._PropCurrent->game_object();
    EXPECT_EQ(made.parent(), root);
    EXPECT_NEAR(made.transform().position().x, 3, 1e-4f);
    EXPECT_NEAR(made.transform().position().y, 1, 1e-4f);
    // The slot itself is turned 30 + 40 = 70 degrees in the world, and the prop takes none of it.
    // Wrapping lets a reading of 360 count as 0.
    EXPECT_NEAR(engine::wrap_degrees(made.transform().rotation()), 0, 1e-3f);
}

TEST_F(MapFixture, ASecondChoiceForASlotReplacesTheFirst) {
    PropHolder& slot = child("Slot", {3, 1, 0}).add_component<PropHolder>();
    map_at({});
    slot.GetProp(ref("Props/Box"));
    // A Ref and not a plain pointer, so that it can be asked after the tick whether the first prop
    // is gone.
    engine::Ref<Prop> first = slot._PropCurrent;
    slot.GetProp(ref("Props/Ball"));
    ASSERT_TRUE(slot._PropCurrent);
    EXPECT_NE(slot._PropCurrent.get(), first.get());
    EXPECT_EQ(slot._PropCurrent->game_object().name(), "Ball");
    world.tick(kFrame);
    EXPECT_FALSE(first);
    EXPECT_EQ(standing_props().size(), 1u);
    EXPECT_EQ(slot._PropPrefabs.path(), "Props/Ball");
}

TEST_F(MapFixture, ResettingASlotMakesAFreshCopyOrJustClearsIt) {
    PropHolder& slot = child("Slot", {3, 1, 0}).add_component<PropHolder>();
    PropHolder& empty = child("Empty", {5, 1, 0}).add_component<PropHolder>();
    map_at({});
    slot.GetProp(ref("Props/Box"));
    engine::Ref<Prop> before = slot._PropCurrent;
    before->game_object().transform().set_position({40, -3, 0});  // knocked away during the run
    slot.Reset(false);
    // This slot was given no choice, so there is nothing to copy and it has to stay empty.
    empty.Reset(false);
    world.tick(kFrame);
    EXPECT_FALSE(before);
    ASSERT_TRUE(slot._PropCurrent);
    // Back at the slot's x of 3 and not at 40, where the old copy was knocked to. The map sits at
    // the origin here, so local and world agree.
    EXPECT_NEAR(slot._PropCurrent->game_object().transform().position().x, 3, 1e-5f);
    EXPECT_FALSE(empty._PropCurrent);
    EXPECT_EQ(standing_props().size(), 1u);

    // With true the slot drops its prop and makes no new one, where false above made a fresh copy
    // from the remembered choice.
    slot.Reset(true);
    world.tick(kFrame);
    EXPECT_FALSE(slot._PropCurrent);
    EXPECT_TRUE(standing_props().empty());
    EXPECT_EQ(slot._PropPrefabs.path(), "Props/Box") << "the choice stays for the next run";
}

}  // namespace
}  // namespace game
