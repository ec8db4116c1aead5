// vehicle_probe VEHICLE POSE [SEEDS] [WALL_FACE] [BAR]: rides a shipped vehicle as the feel tests
// do and prints what each seed did, for tuning the vehicle templates.
//   vehicle_probe Vehicle/GoKart Seat_Sit 10 10

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ride.hpp"

// Rides the same setup once for each seed from 1 to SEEDS and prints one line of measurements per
// ride, after listing any overlaps found at the start. One RideSetup is reused and its seed alone
// is changed, so differences between lines come from the seed. Returns 2 when the vehicle or pose
// is missing, 1 when a ride does not load, otherwise 0.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vehicle_probe VEHICLE POSE [SEEDS] [WALL_FACE] [BAR]\n");
        return 2;
    }
    game::testing::RideSetup setup;
    setup.vehicle = argv[1];
    setup.pose = argv[2];
    // atoi gives 0 for text that is not a number; the loop below then makes no ride and the
    // program still returns 0.
    const int seeds = argc > 3 ? std::atoi(argv[3]) : 3;
    setup.wall_face = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 0.0f;
    setup.bar = argc > 5 ? static_cast<float>(std::atof(argv[5])) : 1.0f;
    for (const std::string& clash : game::testing::overlaps_at_start(setup)) std::printf("overlap at start: %s\n", clash.c_str());
    for (int seed = 1; seed <= seeds; ++seed) {
        setup.seed = static_cast<std::uint32_t>(seed);
        const game::testing::RideResult r = game::testing::ride(setup);
        if (!r.loaded) {
            std::printf("does not load:\n%s", r.load_errors.c_str());
            return 1;
        }
        std::printf("seed %2d grips %d+%d | launch %5.1f top %5.1f m/s | hard impact %5.2f s (%4.1f m/s) | let go %5.2f | "
                    "first break %5.2f %-10s parts %d | bones %2d | nan %d | x %6.1f m, %5.2f s\n",
                    seed, r.hand_grips, r.foot_grips, r.launch_speed, r.top_speed, r.first_hard_impact, r.first_hard_speed,
                    r.let_go, r.first_break, r.first_broken.c_str(), r.parts_broken, r.bones_broken, r.not_finite ? 1 : 0,
                    r.distance, r.seconds);
    }
    return 0;
}
