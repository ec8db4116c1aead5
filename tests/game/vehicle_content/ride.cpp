/*
 * Spawns a vehicle and a rider in a fresh world and poses them, then either launches them and
 * samples their bodies after every step, or probes where their colliders overlap without a launch.
 * Both paths go through spawn_posed and report a failed load with the templates' last errors.
 * ImpactLog components on the ground and wall gather contacts while the world steps, and ride
 * reads them once its loop is over. Two table readers turn JSON resources into pose names and shop
 * entries, whose paths have the form a RideSetup takes.
 */
#include "ride.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/json_view.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/vehicle_grip.hpp"
#include "game/vehicle/vehical_wheel.hpp"
#include "vehicle_world.hpp"

namespace game::testing {
namespace {

constexpr float kHardImpact = 8;       // m/s of closing speed: a landing or a crash, not a bump
constexpr float kRestSpeed = 3;        // m/s of the hips, as the body's own rest test
constexpr int kRestSteps = 30;         // half a second at rest ends the ride
constexpr float kTouchRadius = 0.002f; // metres: a rider point this close to a vehicle collider overlaps it

bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Asks joint_exists about each entry instead of trusting the list's length, so ride can tell a
// list of lost grips from one that still holds.
int joints_holding(const std::vector<engine::Ref<engine::FixedJoint>>& joints) {
    return static_cast<int>(std::count_if(joints.begin(), joints.end(), [](const auto& j) { return joint_exists(j.get()); }));
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << line << "\n";
    return out.str();
}

// Either pointer is null when its template did not load, so callers check both before use.
struct Spawned {
    Vehicle* vehicle = nullptr;
    StickMan* rider = nullptr;
};

// The vehicle where its file puts it, the rider with its hips at (0, 0), the pose blended in as
// while the player charges the bar.
Spawned spawn_posed(VehicleWorld& shipped, const RideSetup& setup) {
    // Braced initialisers run left to right, so the vehicle is spawned before the rider.
    Spawned made{shipped.spawn_vehicle(setup.vehicle), shipped.spawn_rider(setup.rider)};
    if (!made.vehicle || !made.rider) return made;
    if (!setup.pose.empty()) made.rider->SetPose(setup.pose);
    shipped.run_for(0.5);
    return made;
}

// Points filling a collider's shape, in its object's local frame.
std::vector<engine::Vec3> local_samples(const engine::Collider& collider) {
    std::vector<engine::Vec3> points;
    // Seven by seven points, edges included: i / 3 - 1 runs from -1 to 1, so a half width of 0.6
    // puts columns 0.2 apart.
    auto grid = [&](engine::Vec3 centre, float half_w, float half_h) {
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j)
                points.push_back({centre.x + half_w * (i / 3.0f - 1), centre.y + half_h * (j / 3.0f - 1), 0});
    };
    // The centre plus 16 directions at half and full radius, 33 points in all.
    auto disc = [&](engine::Vec3 centre, float radius) {
        points.push_back(centre);
        for (int k = 0; k < 16; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 16.0f;
            for (float r : {radius * 0.5f, radius})
                points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a), 0});
        }
    };
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        grid(box->center, box->size.x / 2, box->size.y / 2);
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(&collider)) {
        disc(circle->center, circle->radius);
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        // Distance from the middle to each cap's centre: height 2 and radius 0.5 give 0.5. A
        // capsule shorter than its own diameter is clamped to 0 and sampled as a circle.
        const float half = std::max(0.0f, capsule->height / 2 - capsule->radius);
        const bool along_x = capsule->direction == 0;
        const engine::Vec3 axis = along_x ? engine::Vec3{1, 0, 0} : engine::Vec3{0, 1, 0};
        disc(capsule->center + axis * half, capsule->radius);
        disc(capsule->center - axis * half, capsule->radius);
        grid(capsule->center, along_x ? half : capsule->radius, along_x ? capsule->radius : half);
    }
    // A collider of another shape yields no points, so it adds nothing to the overlap check.
    return points;
}

}  // namespace

void ImpactLog::OnCollisionEnter(const engine::Collision& collision) {
    // The time is absolute, and ride subtracts the launch time later. The speed is the length of
    // the whole relative velocity, not just the part along the contact normal.
    impacts.push_back({time().time(), collision.relative_velocity.length()});
}

std::vector<std::string> poses_of(VehicleWorld& shipped, const std::string& vehicle_name) {
    std::vector<std::string> names;
    const auto table = engine::load_json(engine::Assets::of(shipped.world).resources(), "Data/Pose");
    if (!table) return names;
    const engine::JsonView rows = table->view();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]["Name"].text() != vehicle_name) continue;
        // A cell such as "sit-stand-lie" gives three names in that order, and further rows for the
        // same vehicle append to them.
        std::stringstream list(rows[i]["NameAnim"].text());
        for (std::string name; std::getline(list, name, '-');) names.push_back(name);
    }
    return names;
}

std::vector<ShopVehicle> shop_vehicles(VehicleWorld& shipped) {
    std::vector<ShopVehicle> found;
    const auto table = engine::load_json(engine::Assets::of(shipped.world).resources(), "Data/VehicleShop");
    if (!table) return found;
    const engine::JsonView rows = table->view();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShopVehicle entry{rows[i]["ID"].integer(), rows[i]["NameVehicle"].text(), ""};
        if (entry.id == 0) continue;
        // Spaces are stripped from a copy, so entry.name keeps the table's spelling.
        std::string bare = entry.name;
        bare.erase(std::remove(bare.begin(), bare.end(), ' '), bare.end());
        entry.path = "Vehicle/" + bare;
        found.push_back(entry);
    }
    return found;
}

std::vector<std::string> overlaps_at_start(const RideSetup& setup) {
    VehicleWorld shipped(setup.seed);
    const Spawned made = spawn_posed(shipped, setup);
    // A failed load comes back as an entry, because an empty list would mean the two are apart.
    if (!made.vehicle || !made.rider) return {"the templates do not load:\n" + joined(shipped.templates().last_errors())};
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(shipped.world);
    std::vector<std::string> found;
    for (auto& [name, part] : made.rider->_AllStickPart)
        for (const engine::Collider* mine : part->game_object().get_components<engine::Collider>())
            for (const engine::Vec3& local : local_samples(*mine)) {
                const engine::Vec3 point = mine->transform().transform_point(local);
                for (engine::Collider* theirs : physics.overlap_circle(point, kTouchRadius, engine::kAllLayers,
                                                                      engine::QueryTriggers::Ignore)) {
                    if (!vehicle_part_of(*theirs)) continue;
                    const engine::Rigidbody* body = theirs->attached_rigidbody();
                    // Named after the body where there is one, so many touching points and several
                    // colliders of one body collapse into a single entry.
                    const std::string pair = name + " ~ " + (body ? body->game_object() : theirs->game_object()).name();
                    if (std::find(found.begin(), found.end(), pair) == found.end()) found.push_back(pair);
                }
            }
    return found;
}

RideResult ride(const RideSetup& setup) {
    RideResult result;
    VehicleWorld shipped(setup.seed);
    if (setup.wall_face > 0) shipped.wall(setup.wall_face).add_component<ImpactLog>();
    // The logs are in place before the half second of posing, so they also catch contacts from
    // before the launch, which are filtered out at the end.
    shipped.ground->add_component<ImpactLog>();
    const Spawned made = spawn_posed(shipped, setup);
    Vehicle* vehicle = made.vehicle;
    StickMan* rider = made.rider;
    if (!vehicle || !rider) {
        result.load_errors = joined(shipped.templates().last_errors());
        return result;
    }
    result.loaded = true;

    rider->_IsUseHolderFoot = vehicle->_IsUseHolderFoot;  // as the run does when the vehicle is chosen
    rider->_AddArowForce(setup.bar);
    vehicle->AddForce(setup.bar);
    const double launched = shipped.world.time().time();
    // Counted before the first step after launch, so grips lost during the ride still count as
    // made.
    result.hand_grips = static_cast<int>(rider->_HolderJoint.size());
    result.foot_grips = static_cast<int>(rider->_HolderJoinFoot.size());
    for (const auto* grips : {&rider->_HolderJoint, &rider->_HolderJoinFoot})
        for (const engine::Ref<engine::FixedJoint>& grip : *grips) {
            // An empty reference or a weld without a connected body must not be dereferenced;
            // neither counts as a wheel grip.
            const engine::Rigidbody* held = grip ? grip->connected_body.get() : nullptr;
            if (held && held->get_component<VehicalWheel>()) ++result.wheel_grips;
        }

    engine::Rigidbody* push = vehicle->_pushBody.get();
    engine::Rigidbody* hips = rider->part("spine1")->_rigi.get();
    std::vector<engine::Rigidbody*> bodies = vehicle->game_object().get_components_in_children<engine::Rigidbody>();
    for (auto& [name, part] : rider->_AllStickPart) bodies.push_back(part->_rigi.get());

    int steps = 0, resting = 0;
    while (shipped.world.time().time() - launched < setup.seconds) {
        shipped.run_for(VehicleWorld::kStep);  // one physics step, in slow motion too
        ++steps;
        const double now = shipped.world.time().time() - launched;
        for (engine::Rigidbody* body : bodies)
            if (body && (!finite(body->position()) || !finite(body->velocity()))) result.not_finite = true;
        // Leaves before this step's speeds, breaks and rest are recorded from broken numbers.
        if (result.not_finite) break;
        if (push) {
            result.top_speed = std::max(result.top_speed, push->velocity().length());
            if (steps == 10) result.launch_speed = push->velocity().length();
        }
        // Being negative marks the time as unset, so the first step without a hand grip is the one
        // kept. A rider who never had one stays at -1.
        if (result.let_go < 0 && !rider->_HolderJoint.empty() && joints_holding(rider->_HolderJoint) == 0) result.let_go = now;
        if (result.first_break < 0 && vehicle->_TotalBreak > 0) {
            result.first_break = now;
            result.first_broken = vehicle->broken_parts.empty() ? "" : vehicle->broken_parts.front();
        }
        // Counts consecutive slow steps: one step at 3 m/s or more starts it again from 0. Without
        // hips it stays 0 and the ride runs its full length.
        resting = hips && hips->velocity().length() < kRestSpeed ? resting + 1 : 0;
        // Even a rider at rest from the first step is watched for 31 steps.
        if (steps > kRestSteps && resting >= kRestSteps) break;
    }
    result.seconds = shipped.world.time().time() - launched;
    for (const ImpactLog* log : shipped.world.find_objects_of_type<ImpactLog>())
        for (const ImpactLog::Impact& impact : log->impacts) {
            const double at = impact.time - launched;
            if (at < 0 || impact.speed < kHardImpact) continue;
            // Ground and wall keep separate logs, so the earliest impact has to be searched for
            // across both rather than taken from the first log.
            if (result.first_hard_impact < 0 || at < result.first_hard_impact) {
                result.first_hard_impact = at;
                result.first_hard_speed = impact.speed;
            }
        }
    result.parts_broken = vehicle->_TotalBreak;
    result.bones_broken = rider->_TotalBoneBreak;
    if (push) result.distance = push->position().x;
    return result;
}

}  // namespace game::testing
