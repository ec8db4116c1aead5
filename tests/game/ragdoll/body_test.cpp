// The body layout and the builder; anti-tunnelling of a body part.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/base/log.hpp"
#include "engine/render/animator.hpp"
#include "game/ragdoll/dont_go_through_things.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "ragdoll_fixture.hpp"

namespace game::testing {
namespace {

using engine::Vec3;

TEST_F(RagdollTest, BuiltBodyHasTheFourteenNamedPartsEachHingedToItsParent) {
    StickMan& stick = stickman();
    const std::map<std::string, std::string> kinds{
        {"head", "Head"},  {"spine1", "Spine"}, {"spine2", "Spine"}, {"spine3", "Spine"}, {"armLU", "Arm"},
        {"armLL", "Arm"},  {"armRU", "Arm"},    {"armRL", "Arm"},    {"legLU", "Leg"},    {"legLL", "Leg"},
        {"legRU", "Leg"},  {"legRL", "Leg"},    {"footL", "Leg"},    {"footR", "Leg"}};
    ASSERT_EQ(stick._AllStickPart.size(), kinds.size());
    for (const BodyPartLayout& layout : stickman_body_layout()) {
        const std::string name(layout.name);
        SCOPED_TRACE(name);
        StickManPart& p = part(stick, name);
        EXPECT_EQ(p.Desc(), kinds.at(name));
        EXPECT_EQ(p._stickMan.get(), &stick);
        EXPECT_TRUE(p._rigi->is_kinematic);
        EXPECT_EQ(p._IsHaveJoint, !layout.parent.empty());
        if (layout.parent.empty()) continue;
        EXPECT_EQ(p._hingleJoint->connected_body.get(), part(stick, std::string(layout.parent))._rigi.get());
        EXPECT_EQ(p._hingleJoint->break_force, 30000);
        EXPECT_EQ(p._hingleJoint->break_torque, 30000);
        ASSERT_EQ(p._links.size() >= 1, true);
    }
    EXPECT_EQ(stick._Holder.size(), 2u);
    EXPECT_EQ(stick._HolderFoot.size(), 2u);
    EXPECT_TRUE(stick._IsGround);
    EXPECT_NE(stick._Animator->state(kStandPose), nullptr);
    // The arrow's tip touches the small of the back, spine1 and spine2, and nothing else.
    std::set<std::string> at_tip;
    for (const engine::Collider* found : physics.overlap_sphere(stick._ArrowEnd->transform().position(), 0.1f))
        at_tip.insert(found->game_object().name());
    EXPECT_EQ(at_tip, (std::set<std::string>{"spine1", "spine2"}));
}

TEST_F(RagdollTest, LayoutCheckNamesEveryDifference) {
    StickMan& stick = stickman();
    EXPECT_TRUE(body_layout_mismatches(stick).empty());
    part(stick, "footL").game_object().set_parent(&part(stick, "legRL").game_object());
    part(stick, "head")._desc = "Spine";
    part(stick, "armRL")._hingleJoint->limits.max = 10;
    stick._HolderFoot.pop_back();
    const std::vector<std::string> found = body_layout_mismatches(stick);
    // The differences come in the checker's own order, not that of the edits: footL was moved
    // first but is listed third. The foot holder removed by pop_back is the one on footR, so the
    // order of _HolderFoot matters here.
    EXPECT_EQ(found, (std::vector<std::string>{"head: kind \"Spine\", not \"Head\"", "armRL: hinge limits differ",
                                               "footL: hangs from legRL, not legLL", "HolderFootR: not a grip point on footR"}));
}

TEST_F(RagdollTest, BodyStandsBeforeLaunchAndFallsInOnePieceAfter) {
    ground({0, -0.5f, 0});
    StickMan& stick = stickman({0, 3, 0});
    const Vec3 head_at = part(stick, "head").transform().position();
    // The parts are kinematic until launch, so the head must keep exactly the same position,
    // without a tolerance.
    step(60);
    EXPECT_EQ(part(stick, "head").transform().position(), head_at);
    launch_in_place(stick);
    step(240);
    for (auto& [name, each] : stick._AllStickPart) {
        SCOPED_TRACE(name);
        const Vec3 at = each->transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_GT(at.y, -0.5f);  // on the ground, not through it
        EXPECT_LT(at.y, 3.0f);
        if (each->_IsHaveJoint) {
            // Hinges give way at a force or torque of 30000; a plain fall from this height must
            // stay below that and leave every hinge in place.
            EXPECT_TRUE(joint_exists(each->_hingleJoint.get()));
        }
    }
    EXPECT_TRUE(stick.TearedParts.empty());
    EXPECT_TRUE(stick._IsGround);
}

// In free fall nothing touches anything: overlapping neighbours in the layout must not hit
// each other, or the body would bruise itself at launch.
TEST_F(RagdollTest, PartsNeverHitEachOther) {
    StickMan& stick = stickman({0, 50, 0});
    launch_in_place(stick);
    step(30);
    EXPECT_TRUE(stick._BrokenBones.empty());
    for (auto& [name, each] : stick._AllStickPart) EXPECT_EQ(each->_collider.get(), nullptr) << name;
    // Contacts are switched off for the whole layer pair, so parts of two different stickmen pass
    // through each other as well.
    EXPECT_FALSE(physics.layers_collide(kRagdollLayer, kRagdollLayer));
}

TEST_F(RagdollTest, TwoPartsOfOneNameKeepTheFirst) {
    engine::log::set_capture(true);
    engine::log::clear_captured();
    world.begin_construction();
    engine::GameObject& root = world.create("Twins");
    // The StickMan is added before its parts exist and can collect them only once end_construction
    // is reached with the tree complete.
    auto& stick = root.add_component<StickMan>();
    engine::GameObject& first = world.create("arm", &root);
    first.set_layer(kRagdollLayer);
    auto& kept = first.add_component<StickManPart>();
    engine::GameObject& second = world.create("arm", &first);
    second.set_layer(kRagdollLayer);
    second.add_component<StickManPart>();
    engine::GameObject& loose = world.create("loose", &root);
    engine::GameObject& hidden = world.create("hidden", &loose);  // under a child without a part
    hidden.add_component<StickManPart>();
    world.end_construction(root);
    // The collecting walk goes down through objects that carry a part: it reaches the second "arm"
    // below the first and reports it, but does not get past "loose" to "hidden". One entry is
    // left, the outer "arm".
    ASSERT_EQ(stick._AllStickPart.size(), 1u);
    EXPECT_EQ(stick.part("arm"), &kept);
    EXPECT_NE(engine::log::captured().find("two parts named \"arm\""), std::string::npos);
    engine::log::set_capture(false);
}

class AntiTunnelTest : public RagdollTest {
public:
    // A thin wall at x = 5 on layer 3, and a weightless part on the ragdoll layer at the origin.
    AntiTunnelTest() {
        engine::GameObject& wall = world.create("wall");
        wall.set_layer(3);
        wall.transform().set_position({5, 0, 0});
        wall.add_component<engine::BoxCollider>().size = {0.1f, 4, 1};
    }
    DontGoThroughThings& part_at(Vec3 at, int mask, bool kinematic = false) {
        world.begin_construction();
        engine::GameObject& object = world.create("part");
        object.set_layer(kRagdollLayer);
        object.transform().set_position(at);
        auto& body = object.add_component<engine::Rigidbody>();
        body.use_gravity = false;
        body.is_kinematic = kinematic;
        object.add_component<engine::BoxCollider>().size = {0.4f, 0.4f, 1};
        auto& guard = object.add_component<DontGoThroughThings>();
        guard.layerMask = mask;
        world.end_construction(object);
        return guard;
    }
};

TEST_F(AntiTunnelTest, ExtentsComeFromTheColliderBounds) {
    DontGoThroughThings& guard = part_at({0, 0, 0}, 1 << 3);
    // The box is 0.4 x 0.4 x 1, so its half sizes are 0.2, 0.2 and 0.5 and the smallest is 0.2.
    // The partial extent is nine tenths of it, 0.18, and the square is 0.04.
    EXPECT_FLOAT_EQ(guard.minimumExtent, 0.2f);
    EXPECT_FLOAT_EQ(guard.partialExtent, 0.18f);
    EXPECT_FLOAT_EQ(guard.sqrMinimumExtent, 0.04f);
    EXPECT_EQ(guard.previousPosition, (Vec3{0, 0, 0}));
}

// A part carried past the wall in one step is put back in front of it: its origin the clearance
// short of the hit point, its skin just inside the wall for the solver to push out.
TEST_F(AntiTunnelTest, PartThatPassedAWallIsPutBackInFrontOfIt) {
    struct Case {
        const char* what;
        int mask;
        bool kinematic;
        float jump_to;
        float expected_x;
    };
    // In the first case the origin lands at 4.77, which puts the part's right side at 4.97, 0.02
    // inside the wall face. In the short move 0.15 squared is 0.0225, below the 0.04 limit, so no
    // ray is cast.
    const Case cases[] = {
        {"wall on a solid layer", 1 << 3, false, 10, 5 - 0.05f - 0.18f},
        {"wall on another layer", 1 << 4, false, 10, 10},
        {"short move, no ray", 1 << 3, false, 0.15f, 0.15f},
        {"kinematic: left alone", 1 << 3, true, 10, 10},
        {"no wall in the way, its own collider does not stop it", 1 << 3 | 1 << kRagdollLayer, false, 3, 3},
    };
    // Heights run from 0 to 2 in steps of 0.5. The case that must be stopped comes first, level
    // with the wall's middle; the last one is at the wall's upper edge, so mind this when
    // reordering.
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DontGoThroughThings& guard = part_at({0, y, 0}, c.mask, c.kinematic);
        // This step lets the guard note the starting point; the one after the jump compares the
        // new position with it.
        step();
        guard.myRigidbody->set_position({c.jump_to, y, 0});  // as if the step had carried it
        step();
        // The tolerance leaves room for the solver to push the 0.02 overlap back out.
        EXPECT_NEAR(guard.myRigidbody->position().x, c.expected_x, 0.03f);
        world.destroy_immediate(guard.game_object());
        y += 0.5f;
    }
}

// A part flying at a thin wall is held on its side by its own ray, not by Box2D's bullet sweep:
// the physics leaves it out of its fast-body rule while the guard is on. The heavy loose wall is
// the case Box2D would not sweep an ordinary body against; the tumbling part turns as it flies.
TEST_F(AntiTunnelTest, FastPartStaysOnItsSideOfAThinWallWithoutBeingABullet) {
    struct Case {
        const char* what;
        bool loose_wall;
        float spin;  // rad/s
    };
    const Case cases[] = {
        {"fixed wall", false, 0},
        {"loose heavy wall", true, 0},
        {"loose heavy wall, tumbling part", true, 30},
    };
    float y = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& wall = world.create("thin wall");
        wall.set_layer(3);
        wall.transform().set_position({5, y, 0});
        wall.add_component<engine::BoxCollider>().size = {0.1f, 2, 1};
        if (c.loose_wall) {
            auto& wall_body = wall.add_component<engine::Rigidbody>();
            wall_body.mass = 500;
            wall_body.use_gravity = false;
        }
        DontGoThroughThings& guard = part_at({0, y, 0}, 1 << 3);
        engine::Rigidbody& body = *guard.myRigidbody;
        EXPECT_TRUE(body.sweeps_itself());
        body.set_velocity({110, 0, 0});  // 1.8 m a step, over four times the part's size
        body.set_angular_velocity(c.spin);
        // The guard looks back at the last step before the next one: a step may leave the part
        // past the wall, the next one starts with it put back in front.
        bool was_past = false;
        for (int i = 0; i < 30; ++i) {
            step();
            const bool past = body.position().x > wall.transform().position().x;
            ASSERT_FALSE(past && was_past) << "after step " << i;
            was_past = past;
        }
        EXPECT_LT(body.position().x, wall.transform().position().x);
        EXPECT_LT(std::fabs(body.velocity().x), 20.0f);  // stopped by the wall, not flying on
        world.destroy_immediate(guard.game_object());
        world.destroy_immediate(wall);
        y += 5;
    }
}

// A torn part's guard is switched off: the physics' fast-body rule looks after it again.
TEST_F(AntiTunnelTest, SwitchedOffGuardHandsTheBodyBackToTheFastBodyRule) {
    DontGoThroughThings& guard = part_at({0, 0, 0}, 1 << 3);
    engine::Rigidbody& body = *guard.myRigidbody;
    ASSERT_TRUE(body.sweeps_itself());
    guard.set_enabled(false);
    EXPECT_FALSE(body.sweeps_itself());
    guard.set_enabled(true);
    EXPECT_TRUE(body.sweeps_itself());
}

TEST_F(AntiTunnelTest, TriggersAreNotSolid) {
    engine::GameObject& zone = world.create("zone");
    zone.set_layer(3);
    zone.transform().set_position({2, 10, 0});
    auto& box = zone.add_component<engine::BoxCollider>();
    box.size = {0.1f, 4, 1};
    box.is_trigger = true;
    DontGoThroughThings& guard = part_at({0, 10, 0}, 1 << 3);
    step();
    guard.myRigidbody->set_position({4, 10, 0});
    step();
    EXPECT_NEAR(guard.myRigidbody->position().x, 4, 1e-3f);
}

}  // namespace
}  // namespace game::testing
