// How each shipped vehicle rides, with its real template, the real stickman and real physics, ten
// seeds each (the seed also picks the stickman of the shop): every pose of its list starts clear
// of the vehicle and grips it; launched at a full bar in the first pose of its list the rider
// holds on until the first hard impact and nothing breaks before it; a full-bar launch into a
// wall breaks a part on at least half the seeds; no body ever leaves the numbers. Each test
// prints its measured figures (medians over the seeds) for docs/content.md ("Vehicles").

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ride.hpp"
#include "vehicle_world.hpp"

namespace game::testing {
namespace {

constexpr std::uint32_t kSeeds = 10;
constexpr float kWallFace = 10;  // metres ahead of the hips: hit in the air, a second into the flight
const char* const kRoster[] = {"Stickman", "CrashDummy", "Ninja",  "Knight", "Pirate",
                               "Astronaut", "Robot",     "Clown", "Zombie", "Chef"};
// Poses where letting go with a hand is the point; one hand still holds.
const std::set<std::string> kOneHanded = {"Bike_NoHands", "Seat_Wave", "Car_Wave"};

std::string rider_of(std::uint32_t seed) { return std::string("StickMan/") + kRoster[(seed - 1) % 10]; }

// The value that comes up most often (the first of them in sorted order on a tie).
std::string most_often(std::vector<std::string> values) {
    std::sort(values.begin(), values.end());
    std::string best;
    std::size_t best_count = 0;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j < values.size() && values[j] == values[i]) ++j;
        if (j - i > best_count) {
            best = values[i];
            best_count = j - i;
        }
        i = j;
    }
    return best;
}

template <class T>
T median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Subject {
    ShopVehicle vehicle;
    std::vector<std::string> poses;
    bool feet_tied = false;
};

Subject subject(int id) {
    VehicleWorld shipped(1);
    Subject found;
    for (const ShopVehicle& entry : shop_vehicles(shipped))
        if (entry.id == id) found.vehicle = entry;
    found.poses = poses_of(shipped, found.vehicle.name);
    if (Vehicle* vehicle = shipped.spawn_vehicle(found.vehicle.path)) found.feet_tied = vehicle->_IsUseHolderFoot;
    return found;
}

class VehicleFeel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        shop = subject(GetParam());
        ASSERT_FALSE(shop.vehicle.path.empty()) << "no shop vehicle has ID " << GetParam();
        ASSERT_FALSE(shop.poses.empty()) << shop.vehicle.name << " has no poses in Data/Pose";
    }
    RideSetup setup(std::uint32_t seed, const std::string& pose) const {
        RideSetup made;
        made.vehicle = shop.vehicle.path;
        made.rider = rider_of(seed);
        made.pose = pose;
        made.seed = seed;
        return made;
    }
    Subject shop;
};

// Overlapping bodies explode apart at launch, so every pose must start clear; and the launch
// ties both hands (one in the poses where a hand is off) and, where the vehicle asks, both feet,
// none of them to a wheel, which would spin the limb round with it.
TEST_P(VehicleFeel, EveryPoseStartsClearOfTheVehicleAndGripsIt) {
    for (const std::string& pose : shop.poses) {
        SCOPED_TRACE(shop.vehicle.name + " in " + pose);
        RideSetup posed = setup(1, pose);
        EXPECT_EQ(overlaps_at_start(posed), std::vector<std::string>{});
        posed.seconds = 0.05;
        const RideResult launch = ride(posed);
        ASSERT_TRUE(launch.loaded) << launch.load_errors;
        if (kOneHanded.count(pose)) {
            EXPECT_GE(launch.hand_grips, 1);
        } else {
            EXPECT_EQ(launch.hand_grips, 2);
        }
        EXPECT_EQ(launch.foot_grips, shop.feet_tied ? 2 : 0);
        EXPECT_EQ(launch.wheel_grips, 0);
    }
}

// Over open ground: the rider rides the launch, the flight and everything up to the first hard
// impact (a landing or a crash at 8 m/s or more), and no part of the vehicle gives way before it.
TEST_P(VehicleFeel, TheRiderHoldsOnAndNothingBreaksUntilTheFirstHardImpact) {
    std::vector<float> launch, impact_at, impact_speed, top, distance;
    int landings_breaking = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << shop.vehicle.name << " in " << shop.poses.front() << ", seed " << seed << ", "
                                          << rider_of(seed));
        const RideResult r = ride(setup(seed, shop.poses.front()));
        ASSERT_TRUE(r.loaded) << r.load_errors;
        EXPECT_FALSE(r.not_finite);
        ASSERT_GE(r.first_hard_impact, 0) << "a full-bar launch comes down hard";
        EXPECT_TRUE(r.held_until_impact()) << "let go at " << r.let_go << " s, first hard impact at " << r.first_hard_impact;
        if (r.first_break >= 0) {
            EXPECT_GE(r.first_break, r.first_hard_impact - VehicleWorld::kStep)
                << r.first_broken << " broke before the first hard impact";
        }
        landings_breaking += r.parts_broken > 0 ? 1 : 0;
        launch.push_back(r.launch_speed);
        impact_at.push_back(static_cast<float>(r.first_hard_impact));
        impact_speed.push_back(r.first_hard_speed);
        top.push_back(r.top_speed);
        distance.push_back(r.distance);
    }
    std::printf("[vehicles] %-13s open ground: launch %4.1f m/s, first hard impact at %4.2f s (%4.1f m/s), top %4.1f m/s, "
                "%5.0f m, parts broken on %d of %u\n",
                shop.vehicle.name.c_str(), median(launch), median(impact_at), median(impact_speed), median(top),
                median(distance), landings_breaking, kSeeds);
}

// Into a wall 10 m ahead: the rider still holds on until the crash, and the crash breaks a part
// of the vehicle on at least half the seeds.
TEST_P(VehicleFeel, AWallCrashBreaksAPartOnAtLeastHalfTheSeeds) {
    int broken = 0;
    std::vector<int> parts;
    std::vector<std::string> first;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << shop.vehicle.name << ", seed " << seed << ", " << rider_of(seed));
        RideSetup crash = setup(seed, shop.poses.front());
        crash.wall_face = kWallFace;
        const RideResult r = ride(crash);
        ASSERT_TRUE(r.loaded) << r.load_errors;
        EXPECT_FALSE(r.not_finite);
        EXPECT_TRUE(r.held_until_impact()) << "let go at " << r.let_go << " s, first hard impact at " << r.first_hard_impact;
        const bool crash_broke = r.first_break >= 0 && r.first_break >= r.first_hard_impact - VehicleWorld::kStep;
        broken += crash_broke ? 1 : 0;
        parts.push_back(r.parts_broken);
        if (crash_broke) first.push_back(r.first_broken);
    }
    EXPECT_GE(broken, static_cast<int>(kSeeds) / 2) << shop.vehicle.name << ": a crash breaks it on half the tries";
    std::printf("[vehicles] %-13s wall crash: a part broke on %d of %u, median %d parts, most often first to go: %s\n",
                shop.vehicle.name.c_str(), broken, kSeeds, median(parts), first.empty() ? "-" : most_often(first).c_str());
}

INSTANTIATE_TEST_SUITE_P(ShopVehicles, VehicleFeel, ::testing::Range(1, 19),
                         [](const ::testing::TestParamInfo<int>& info) { return "Id" + std::to_string(info.param); });

}  // namespace
}  // namespace game::testing
