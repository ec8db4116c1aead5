#pragma once
// One launch of a shipped vehicle with its rider, as the game does it, watched step by step: the
// grips the launch makes, the first hard impact on the ground or a wall, when the rider lets go,
// when the first vehicle part breaks off, and whether any body ever leaves the numbers. Also the
// check that a posed rider and its vehicle start apart. Shared by the feel tests and the
// vehicle_probe program.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace game {
class StickMan;
class Vehicle;
}  // namespace game

namespace game::testing {

class VehicleWorld;

// On the ground and the wall: the time and closing speed of every contact that begins there.
class ImpactLog : public engine::Component {
public:
    struct Impact {
        double time = 0;  // game time, seconds
        float speed = 0;  // closing speed, m/s
    };
    std::vector<Impact> impacts;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

struct RideSetup {
    std::string vehicle;                      // template path, "Vehicle/Skateboard"
    std::string rider = "StickMan/Stickman";  // template path
    std::string pose;                         // the rider's pose; empty: none played
    std::uint32_t seed = 1;
    float wall_face = 0;                      // > 0: a wall with its face this far ahead of the hips, metres
    float bar = 1;                            // force bar fill at launch, 0..1
    double seconds = 30;                      // longest ride, game time
};

struct RideResult {
    bool loaded = false;
    std::string load_errors;
    int hand_grips = 0, foot_grips = 0;  // weld joints the launch made
    int wheel_grips = 0;                 // of those, welded to a wheel (which spins under them)
    double first_hard_impact = -1;       // game time after launch of the first ground or wall impact of 8 m/s or more
    float first_hard_speed = 0;          // its closing speed, m/s
    double let_go = -1;                  // game time after launch when the last hand grip went (-1: never)
    double first_break = -1;             // game time after launch of the first vehicle part break (-1: none)
    std::string first_broken;            // the part that broke first
    int parts_broken = 0;                // vehicle joints broken by the end
    int bones_broken = 0;
    bool not_finite = false;             // some body had a NaN or infinite position or velocity
    float launch_speed = 0;              // vehicle's push body ten steps after launch, m/s
    float top_speed = 0;                 // push body, m/s
    float distance = 0;                  // push body's x at the end, metres
    double seconds = 0;                  // ride length: until the rider rests, or the longest ride

    // The rider was still holding on when the first hard impact came (or never let go).
    bool held_until_impact() const { return let_go < 0 || (first_hard_impact >= 0 && let_go >= first_hard_impact); }
};

// The ride as the game does it: vehicle and rider spawned, the pose played and blended in, the
// feet tied when the vehicle asks, the rider launched along the arrow and then the vehicle. It
// ends when the rider has rested for half a second (the run's end) or after `setup.seconds`.
RideResult ride(const RideSetup& setup);

// Where a posed rider, spawned with its vehicle and not launched, reaches into the vehicle: the
// rider colliders that have a point within 2 mm of a solid vehicle collider. Empty when apart.
std::vector<std::string> overlaps_at_start(const RideSetup& setup);

// The pose names of the shop vehicle `vehicle_name` (Data/Pose), in cycling order.
std::vector<std::string> poses_of(VehicleWorld& shipped, const std::string& vehicle_name);

// A vehicle of the shop (Data/VehicleShop), named by its template: "Vehicle/" and its name
// without spaces.
struct ShopVehicle {
    int id = 0;
    std::string name;  // "Shopping Cart"
    std::string path;  // "Vehicle/ShoppingCart"
};
// The shop's vehicles, on foot (ID 0) left out.
std::vector<ShopVehicle> shop_vehicles(VehicleWorld& shipped);

}  // namespace game::testing
