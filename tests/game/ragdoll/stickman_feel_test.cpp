// How the shipped stickman feels, with its real template and real physics, ten seeds each (the
// seed also picks which of the ten stickmen and which pose on foot): a fall from 2 m breaks no
// bone, a full-force launch into a wall breaks one, a bomb's blast next to a limb tears it off,
// ordinary landings never tear, and three seconds in the air pay a few air ticks and, as the
// body tumbles, flips. Each test prints its worst case against the template's threshold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "shipped_world.hpp"

namespace game::testing {
namespace {

constexpr std::uint32_t kSeeds = 10;
const char* const kRoster[] = {"Stickman", "CrashDummy", "Ninja",  "Knight", "Pirate",
                               "Astronaut", "Robot",     "Clown", "Zombie", "Chef"};
const char* const kPoses[] = {"1_Stand_NoVehicleNeck", "2_Superman_NoVehicle", "3_Cannonball_NoVehicle",
                              "4_Starfish_NoVehicle"};

std::string roster(std::uint32_t seed) { return std::string("StickMan/") + kRoster[(seed - 1) % 10]; }

// Each physics step: the most any hinge of the body had to hold in the last one.
class HingeLoads : public engine::Component {
public:
    engine::Ref<StickMan> stick;
    float peak_force = 0;   // N
    float peak_torque = 0;  // N·m
    std::string peak_part;

    void FixedUpdate() override {
        StickMan* body = stick.get();
        if (!body) return;
        for (auto& [name, part] : body->_AllStickPart) {
            engine::HingeJoint* hinge = part->_hingleJoint.get();
            if (!joint_exists(hinge)) continue;
            const float force = hinge->current_force().length(), torque = std::fabs(hinge->current_torque());
            if (force > peak_force) peak_part = name;
            peak_force = std::max(peak_force, force);
            peak_torque = std::max(peak_torque, torque);
        }
    }
};

// What happened to one body: its hardest registered hit (raw damage, as the bone test reads
// it) and the loads on its hinges.
struct Watch {
    float hardest_hit = 0;
    std::string hardest_part;
    HingeLoads* loads = nullptr;
};

Watch& watch(ShippedWorld& shipped, StickMan& stick, Watch& out) {
    for (auto& [name, part] : stick._AllStickPart)
        part->_Hit.add([&out](StickManPart& hit, int weighted) {
            const float raw = static_cast<float>(weighted) / hit.DmgMultiplier;
            if (raw > out.hardest_hit) out.hardest_part = hit.game_object().name();
            out.hardest_hit = std::max(out.hardest_hit, raw);
        });
    out.loads = &shipped.world.create("Hinge loads").add_component<HingeLoads>();
    out.loads->stick = &stick;
    return out;
}

// Launched where it hangs: dynamic, no push.
void let_go(StickMan& stick) {
    stick._ArrowEnd->set_active(false);
    stick._AddArowForce(0);
}

const char* posed(ShippedWorld& shipped, StickMan& stick) {
    const char* pose = kPoses[shipped.world.random().whole(0, 3)];
    stick.SetPose(pose);
    shipped.run_for(0.5);  // the pose blends in before the body is let go
    return pose;
}

// The blast a bomb makes (its defaults at 60 steps a second): six steps of explosion impulses,
// 100 N·s falling to 17 over a radius growing from 0 to 12.5 m, lifted 0.25, and half the force
// as damage to every body part inside. Here centred inside the limb, halfway from its joint to
// its middle. Returns the parts at the centre, which take the first, full-strength step (in a
// side view a limb shares its place with its twin on the other side).
std::vector<StickManPart*> blast_next_to(ShippedWorld& shipped, StickManPart& limb) {
    const engine::Vec3 middle = limb._rigi->world_center_of_mass();
    const engine::Vec3 along = middle - limb.transform().position();
    const engine::Vec3 centre = limb.transform().position() + along * 0.5f;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(shipped.world);
    std::vector<StickManPart*> at_centre;
    for (int step = 0; step < 6; ++step) {
        const float radius = 2.5f * static_cast<float>(step);
        const float force = 100.0f * (1.0f - static_cast<float>(step) / 6.0f);
        for (engine::Collider* collider : physics.overlap_sphere(centre, std::max(radius, 0.01f))) {
            engine::Rigidbody* body = collider->attached_rigidbody();
            if (!body || body->is_kinematic) continue;
            body->add_explosion_force(force, centre, radius, 0.25f, engine::ForceMode::Impulse);
            auto* part = body->get_component<StickManPart>();
            if (!part) continue;
            part->_TakeDamage(static_cast<int>(0.5f * force), {part->transform().position()}, 1);
            if (step == 0) at_centre.push_back(part);
        }
        shipped.run_for(ShippedWorld::kStep);
    }
    return at_centre;
}

bool is_torn(const StickMan& stick, const std::string& name) {
    return std::find(stick.TearedParts.begin(), stick.TearedParts.end(), name) != stick.TearedParts.end();
}

// Off the body: the limb part, or the part of the same limb it hangs from, tore (a blown-off
// forearm may take the upper arm with it).
bool torn_off(const StickMan& stick, const StickManPart& limb) {
    for (const engine::GameObject* at = &limb.game_object(); at; at = at->parent()) {
        const auto* part = at->get_component<StickManPart>();
        if (!part || part->Desc() != limb.Desc()) return false;
        if (is_torn(stick, at->name())) return true;
    }
    return false;
}

TEST(StickmanFeel, AFallFromTwoMetresBreaksNoBone) {
    float worst = 0;
    int breaks_above = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        ShippedWorld shipped(seed);
        StickMan& stick = *shipped.spawn_standing(roster(seed), 0, 2.0f);
        const char* pose = posed(shipped, stick);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << roster(seed) << " in " << pose);
        Watch seen;
        watch(shipped, stick, seen);
        let_go(stick);
        shipped.run_for(4);
        EXPECT_EQ(stick._TotalBoneBreak, 0) << "hardest hit " << seen.hardest_hit << " on " << seen.hardest_part;
        EXPECT_GT(seen.hardest_hit, stick.MinDmg) << "it landed hard enough to hurt";
        EXPECT_TRUE(stick.TearedParts.empty());
        worst = std::max(worst, seen.hardest_hit);
        breaks_above = stick.BreakDmg;
    }
    std::printf("[feel] 2 m falls: hardest hit %.0f; bones break above %d\n", worst, breaks_above);
}

TEST(StickmanFeel, AFullForceLaunchIntoAWallBreaksABone) {
    constexpr float kWallFace = 6;  // metres ahead of the hips
    float mildest = 1e9f;
    int fewest = 1000, breaks_above = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << roster(seed));
        ShippedWorld shipped(seed);
        shipped.wall(kWallFace);
        StickMan& stick = *shipped.spawn_standing(roster(seed), 0);
        stick.SetPose(kPoses[0]);
        shipped.run_for(0.3);
        Watch seen;
        watch(shipped, stick, seen);
        stick._AddArowForce(1);
        // Nothing breaks on the way there: the breaks are the wall's doing. (A part can cover
        // 0.7 m in a step: until every part is farther than that from the wall, none touched it.)
        auto front = [&] {
            float x = -1e9f;
            for (auto& [name, part] : stick._AllStickPart) x = std::max(x, part->transform().position().x);
            return x;
        };
        while (front() < kWallFace - 0.7f && shipped.world.time().time() < 2) {
            ASSERT_EQ(stick._TotalBoneBreak, 0) << "hit " << seen.hardest_hit << " on " << seen.hardest_part << " at "
                                                << shipped.world.time().time();
            shipped.run_for(ShippedWorld::kStep);
        }
        shipped.run_for(2);
        EXPECT_GE(stick._TotalBoneBreak, 1) << "hardest hit " << seen.hardest_hit;
        EXPECT_FALSE(shipped.run.of(ScoreEnum::BoneBreak).empty());
        mildest = std::min(mildest, seen.hardest_hit);
        fewest = std::min(fewest, stick._TotalBoneBreak);
        breaks_above = stick.BreakDmg;
    }
    std::printf("[feel] wall crashes: mildest hardest hit %.0f (bones break above %d), fewest breaks %d\n", mildest,
                breaks_above, fewest);
}

TEST(StickmanFeel, ABlastNextToALimbTearsItOff) {
    int named_off = 0;
    const char* const limbs[] = {"armLL", "armRL", "armLU", "armRU", "legLL", "legRL", "legLU", "legRU", "footL", "footR"};
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const char* limb = limbs[seed - 1];
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << roster(seed) << ", " << limb);
        ShippedWorld shipped(seed);
        StickMan& stick = *shipped.spawn_standing(roster(seed), 0);
        stick.SetPose(kPoses[0]);
        shipped.run_for(0.3);
        stick._AddArowForce(1);
        shipped.run_for(0.5);  // in the air, flailing
        ASSERT_TRUE(stick.TearedParts.empty());
        const std::vector<StickManPart*> at_centre = blast_next_to(shipped, *stick.part(limb));
        ASSERT_NE(std::find(at_centre.begin(), at_centre.end(), stick.part(limb)), at_centre.end());
        shipped.run_for(0.5);
        const bool limb_off = std::any_of(at_centre.begin(), at_centre.end(), [&](StickManPart* part) {
            return part->Desc() != "Spine" && torn_off(stick, *part);
        });
        EXPECT_TRUE(limb_off) << ::testing::PrintToString(stick.TearedParts);
        named_off += torn_off(stick, *stick.part(limb)) ? 1 : 0;
        EXPECT_EQ(shipped.run.of(ScoreEnum::Dismembered).size(), stick.TearedParts.size());
    }
    std::printf("[feel] blasts: the limb aimed at came off %d times in %u, its twin at the same place the others\n",
                named_off, kSeeds);
}

// Falls from 2 m and 5 m in a pose, a launch at an empty bar, and one at a full bar over open
// ground, each to a standstill: every hinge holds.
TEST(StickmanFeel, OrdinaryLandingsNeverTear) {
    struct Landing {
        const char* what;
        float lift;  // soles over the ground, metres
        float bar;   // < 0: let go, no push
    };
    const Landing landings[] = {{"fall from 2 m", 2, -1}, {"fall from 5 m", 5, -1}, {"empty-bar launch", 0.05f, 0},
                                {"full-bar launch", 0.05f, 1}};
    float peak_force = 0, peak_torque = 0, holds = 0;
    std::string where;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        for (const Landing& landing : landings) {
            ShippedWorld shipped(seed);
            StickMan& stick = *shipped.spawn_standing(roster(seed), 0, landing.lift);
            const char* pose = posed(shipped, stick);
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << roster(seed) << ", " << landing.what << " in " << pose);
            Watch seen;
            watch(shipped, stick, seen);
            if (landing.bar < 0) let_go(stick);
            else stick._AddArowForce(landing.bar);
            shipped.run_for(landing.bar > 0.5f ? 6.5 : 4);
            EXPECT_TRUE(stick.TearedParts.empty()) << ::testing::PrintToString(stick.TearedParts);
            for (auto& [name, part] : stick._AllStickPart)
                if (part->_IsHaveJoint) {
                    EXPECT_TRUE(joint_exists(part->_hingleJoint.get())) << name;
                }
            if (seen.loads->peak_force > peak_force) where = std::string(landing.what) + " (" + seen.loads->peak_part + ")";
            peak_force = std::max(peak_force, seen.loads->peak_force);
            peak_torque = std::max(peak_torque, seen.loads->peak_torque);
            holds = stick._BreakForce;
        }
    }
    std::printf("[feel] landings: peak hinge force %.0f N in a %s, peak torque %.0f N·m; hinges hold %.0f\n", peak_force,
                where.c_str(), peak_torque, holds);
}

// Take-off to touch-down of the first air phase after a full-bar launch over open ground.
TEST(StickmanFeel, ThreeSecondsInTheAirPayAFewAirTicksAndTumblingPaysFlips) {
    double shortest = 1e9;
    std::size_t fewest_ticks = 1000, fewest_flips = 1000;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        ShippedWorld shipped(seed);
        StickMan& stick = *shipped.spawn_standing(roster(seed), 0);
        const char* pose = posed(shipped, stick);
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << roster(seed) << " in " << pose);
        stick._AddArowForce(1);
        engine::Transform& hips = stick.part("spine1")->transform();
        double took_off = -1, landed = -1;
        float turned = 0, last = hips.rotation();  // degrees, unwrapped
        while (landed < 0 && shipped.world.time().time() < 10) {
            shipped.run_for(ShippedWorld::kStep);
            if (took_off < 0 && !stick._IsGround) took_off = shipped.world.time().time();
            if (took_off >= 0 && stick._IsGround) landed = shipped.world.time().time();
            turned += engine::wrap_degrees(hips.rotation() - last);
            last = hips.rotation();
        }
        ASSERT_GE(took_off, 0);
        ASSERT_GE(landed - took_off, 3.0) << "a full bar flies three seconds";
        const std::vector<int> ticks = shipped.run.of(ScoreEnum::Air);
        const std::vector<int> flips = shipped.run.of(ScoreEnum::Flip);
        // A tick every half second in the air, each worth one more _AirScore than the last.
        EXPECT_GE(ticks.size(), 5u);
        EXPECT_LE(static_cast<double>(ticks.size()), (landed - took_off) / 0.5 + 1);
        for (std::size_t k = 0; k < ticks.size(); ++k)
            EXPECT_EQ(ticks[k], static_cast<int>(std::lround(stick._AirScore * static_cast<float>(k + 1))));
        // A flip for every 6 radians (about 344 degrees) the hips turned, net, in the air; the spin
        // sum may run up to one flip ahead, from the jolt the launch gives the hips alone.
        const double by_turn = std::fabs(turned) / (6.0 * 180.0 / 3.14159265358979);
        EXPECT_GE(flips.size(), 1u) << "turned " << turned << " degrees";
        EXPECT_GE(static_cast<double>(flips.size()), std::floor(by_turn)) << "turned " << turned << " degrees";
        EXPECT_LE(static_cast<double>(flips.size()), by_turn + 1.5) << "turned " << turned << " degrees";
        for (std::size_t k = 0; k < flips.size(); ++k)
            EXPECT_EQ(flips[k], static_cast<int>(std::lround(stick._FlipScore * static_cast<float>(k + 1))));
        shortest = std::min(shortest, landed - took_off);
        fewest_ticks = std::min(fewest_ticks, ticks.size());
        fewest_flips = std::min(fewest_flips, flips.size());
    }
    std::printf("[feel] flights: shortest %.2f s, fewest air ticks %zu, fewest flips %zu\n", shortest, fewest_ticks,
                fewest_flips);
}

}  // namespace
}  // namespace game::testing
