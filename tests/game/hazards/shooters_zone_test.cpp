// The arrow zone: the set it lays out, the volley when a body part enters (in order, with the
// delay, skipping gone arrows), once per set, and a fresh set after each reset (also through the
// map's reset).

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/assets.hpp"
#include "game/hazards/arrow_shot_zone.hpp"
#include "game/level/ground.hpp"
#include "game/level/map.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "shooters_fixture.hpp"

namespace game::testing {
namespace {

constexpr int kCount = 5;
constexpr float kDelay = 0.2f;
const engine::Vec3 kTarget{2, 9, 0};
const engine::Vec3 kSize{4, 2, 0};

class ZoneTest : public ::testing::Test {
protected:
    // A zone at the origin (under `parent` when given): a 4 m trigger round (0, 2), arrows
    // pointing down over a 4 m × 2 m rectangle round (2, 9), a floor of ground at y = -0.5.
    ArrowShotZone& make_zone(engine::GameObject* parent = nullptr) {
        shooters.wall("Floor", {0, -1, 0}, {40, 1, 1}).add_component<Ground>();
        engine::GameObject& object = shooters.world.create("Zone", parent);
        object.set_active(false);
        auto& volume = object.add_component<engine::BoxCollider>();
        volume.is_trigger = true;
        volume.size = {4, 4, 1};
        volume.center = {0, 2, 0};
        engine::GameObject& target = shooters.world.create("Target", &object);
        target.transform().set_local_position(kTarget);
        ArrowShotZone& zone = object.add_component<ArrowShotZone>();
        zone._ArrowPrefabs = shooters.ref("Props/Parts/Arrow");
        zone._ArrowAngle = 90;
        zone._TargetZone = &target;
        zone.Zone = kSize;
        zone._TimeDelayShot = kDelay;
        zone._ArrowCount = kCount;
        object.set_active(true);
        return zone;
    }

    // A body part: a box carrying a StickManPart, out of the zone until moved in.
    engine::Rigidbody& make_part() {
        engine::Rigidbody& body = shooters.box("Part", {10, 2, 0}, 1.0f, false, 9);
        body.game_object().add_component<StickManPart>();
        return body;
    }

    void enter(engine::Rigidbody& part) {
        part.set_position({0, 2, 0});
        shooters.step();
    }

    int shot_count(const ArrowShotZone& zone) {
        int count = 0;
        for (const auto& held : zone._AllArrow)
            if (const Arrow* arrow = held.get(); arrow && !unshot(*arrow)) ++count;
        return count;
    }

    // Exactly kCount arrows, unshot, children of the zone, turned as asked, inside the rectangle.
    void expect_fresh_set(const ArrowShotZone& zone) {
        ASSERT_EQ(zone._AllArrow.size(), static_cast<std::size_t>(kCount));
        for (const auto& held : zone._AllArrow) {
            const Arrow* arrow = held.get();
            ASSERT_NE(arrow, nullptr);
            EXPECT_TRUE(unshot(*arrow));
            EXPECT_EQ(arrow->game_object().parent(), &zone.game_object());
            EXPECT_TRUE(arrow->game_object().active_in_hierarchy());
            const engine::Vec3 at = arrow->transform().local_position();
            EXPECT_LE(std::abs(at.x - kTarget.x), kSize.x / 2);
            EXPECT_LE(std::abs(at.y - kTarget.y), kSize.y / 2);
            EXPECT_FLOAT_EQ(at.z, -15);
            EXPECT_FLOAT_EQ(arrow->transform().local_rotation(), 90);
        }
        EXPECT_TRUE(zone.get_component<engine::Collider>()->enabled());
    }

    ShootersWorld shooters;
};

TEST_F(ZoneTest, LaysOutASetWhenFirstActive) {
    ArrowShotZone& zone = make_zone();
    shooters.step();
    expect_fresh_set(zone);
}

TEST_F(ZoneTest, AStickmanPartEnteringFiresTheSetInOrderWithTheDelay) {
    ArrowShotZone& zone = make_zone();
    engine::Rigidbody& part = make_part();
    shooters.steps(2);
    EXPECT_EQ(shot_count(zone), 0);
    enter(part);
    EXPECT_FALSE(zone.get_component<engine::Collider>()->enabled());
    // Counted half-way between two shots.
    std::vector<int> shot{shot_count(zone)};
    shooters.run_for(kDelay / 2);
    for (int i = 0; i < kCount; ++i) {
        shot.push_back(shot_count(zone));
        shooters.run_for(kDelay);
    }
    EXPECT_EQ(shot, (std::vector<int>{1, 1, 2, 3, 4, 5}));
}

TEST_F(ZoneTest, AnythingButABodyPartLeavesItArmed) {
    ArrowShotZone& zone = make_zone();
    engine::Rigidbody& crate = shooters.box("Crate", {10, 2, 0});
    shooters.step();
    enter(crate);
    shooters.run_for(1);
    EXPECT_EQ(shot_count(zone), 0);
    EXPECT_TRUE(zone.get_component<engine::Collider>()->enabled());
}

TEST_F(ZoneTest, GoneArrowsAreSkippedWithoutAWait) {
    ArrowShotZone& zone = make_zone();
    engine::Rigidbody& part = make_part();
    shooters.step();
    for (int gone : {1, 2}) shooters.world.destroy(zone._AllArrow[static_cast<std::size_t>(gone)]->game_object());
    shooters.step();
    enter(part);
    EXPECT_EQ(shot_count(zone), 1);
    shooters.run_for(kDelay * 1.5);
    // Arrow 3 goes right after arrow 0's wait; arrow 4 one wait later.
    EXPECT_EQ(shot_count(zone), 2);
    EXPECT_FALSE(unshot(*zone._AllArrow[3]));
    EXPECT_TRUE(unshot(*zone._AllArrow[4]));
}

TEST_F(ZoneTest, FiresOncePerSet) {
    ArrowShotZone& zone = make_zone();
    engine::Rigidbody& part = make_part();
    shooters.step();
    enter(part);
    shooters.run_for(kDelay * kCount + 1);  // every arrow has landed in the floor
    for (const auto& held : zone._AllArrow) ASSERT_FALSE(held->_isFlying);
    // Out and in again: nothing is shot a second time.
    part.set_position({10, 2, 0});
    shooters.step();
    enter(part);
    shooters.run_for(0.5);
    for (const auto& held : zone._AllArrow) EXPECT_FALSE(held->_isFlying);
}

TEST_F(ZoneTest, AfterAResetItHoldsAFreshSetFromThePoolAndFiresAgain) {
    ArrowShotZone& zone = make_zone();
    engine::Rigidbody& part = make_part();
    shooters.step();
    enter(part);
    shooters.run_for(kDelay * 2.5);  // mid-volley: some stuck in the floor, some not yet shot
    part.set_position({10, 2, 0});
    shooters.step();

    zone.ResetArrowZone();
    shooters.step();
    expect_fresh_set(zone);
    engine::ObjectPool& pool = engine::Assets::of(shooters.world).pool();
    EXPECT_EQ(pool.out_count("Props/Parts/Arrow"), static_cast<std::size_t>(kCount)) << "the old set went back";
    EXPECT_EQ(pool.idle_count("Props/Parts/Arrow"), 0u) << "and was handed out again";
    // The stopped volley shoots nothing more.
    shooters.run_for(1);
    EXPECT_EQ(shot_count(zone), 0);

    enter(part);
    shooters.run_for(kDelay * kCount);
    EXPECT_EQ(shot_count(zone), kCount);
}

TEST_F(ZoneTest, TheMapResetRearmsIt) {
    engine::GameObject& level = shooters.world.create("Level");
    Map& map = level.add_component<Map>();
    ArrowShotZone& zone = make_zone(&level);
    engine::Rigidbody& part = make_part();
    shooters.step();
    enter(part);
    shooters.run_for(2);
    EXPECT_EQ(shot_count(zone), kCount);
    part.set_position({10, 2, 0});
    shooters.step();
    map.MapReset();
    shooters.step();
    expect_fresh_set(zone);
}

}  // namespace
}  // namespace game::testing
