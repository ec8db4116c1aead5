// Stickman, each physics step after launch: rest, air time, flips, vehicle proximity and the
// choice of pose state, all read from the reference part "spine1".

#include <cmath>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/level/ground.hpp"
#include "game/ragdoll/carried_by.hpp"
#include "game/ragdoll/name_list.hpp"
#include "game/ragdoll/rounding.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/ragdoll/vehicle_grip.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {
namespace {

constexpr float kRestSpeed = 3;           // m/s of "spine1" below which the body is at rest
constexpr double kAirTickSeconds = 0.5;   // game time
constexpr float kFlipUnits = 360;         // spin sum (rad/s summed per step) of one flip
constexpr float kVehicleNearRadius = 2.4f;
constexpr float kLookAheadSeconds = 0.5f;
constexpr float kLookAheadRadius = 1.6f;
constexpr float kBraceSpeed = 3;          // m/s of the head above which the body braces


float speed_of(const StickManPart& part) { return part._rigi ? part._rigi->velocity().length() : 0.0f; }

bool belongs_to_vehicle(const engine::Collider& collider) { return vehicle_part_of(collider) != nullptr; }
bool carries_ground(const engine::Collider& collider) { return carried_by<Ground>(collider) != nullptr; }

}  // namespace

void StickMan::FixedUpdate() {
    if (!_IsStart) return;
    StickManPart* spine1 = spine1_.get();
    StickManPart* head = head_.get();
    if (!spine1 || !head || !spine1->_rigi || !head->_rigi) {
        if (!warned_missing_parts_)
            engine::log::error("stickman '", game_object().name(), "' lacks \"spine1\" or \"head\"; it cannot fly");
        warned_missing_parts_ = true;
        return;
    }
    if (!rest(*spine1)) return;
    ground_and_air(*spine1);
    flips(*spine1);
    const bool near = vehicle_near(*spine1);
    SetAnim(choose_pose(*spine1, *head, near));
    if (!_CheckHolder()) run_hooks::enable_eject(world(), false);
}

bool StickMan::rest(StickManPart& spine1) {
    const float speed = speed_of(spine1);
    if (speed < kRestSpeed) {
        if (run_hooks::showcase_playing(world())) return false;
        if (!_IsSleep) {
            _IsSleep = true;
            run_hooks::end(world());
        }
    } else if (_IsSleep) {
        _IsSleep = false;
        run_hooks::stop_end(world());
    }
    return true;
}

// An air phase starts at take-off; every half second of game time in the air pays
// `_AirScore` × 1, × 2, × 3, ... and lets the feet go.
void StickMan::ground_and_air(StickManPart& spine1) {
    const bool was = _IsGround;
    _IsGround = spine1.CheckForGround();
    const double now = time().time();
    if (was && !_IsGround) {
        _StartAirTime = static_cast<float>(now);
        _AirCount = 0;
    }
    if (_IsGround) {
        _IsScreamPlay = false;
        return;
    }
    if (now - _StartAirTime > kAirTickSeconds) {
        _StartAirTime = static_cast<float>(now);
        run_hooks::add_score(world(), round_half_even(static_cast<double>(_AirScore) * (_AirCount + 1)), ScoreEnum::Air);
        _AirCount += 1;
        const int scream_at = random().whole(2, 3);
        if (_AirCount == static_cast<float>(scream_at) && _AnimType == Type::Fly)
            Scream(random().range(_ScreamSoundMinPitch, _ScreamSoundMaxPitch));
        Scream(1);
        _BreakJoinFoot();
    }
    _AirTime += static_cast<float>(time().fixed_delta());
}

// The spin sum is the angular velocity summed once per step (not times the step): at 60 steps
// a second a flip pays after about 344 degrees of net turn.
void StickMan::flips(StickManPart& spine1) {
    _rotation += spine1._rigi->angular_velocity();
    if (std::fabs(_rotation) > kFlipUnits && !contains(TearedParts, "spine3") && !contains(TearedParts, "spine2")) {
        _rotation = 0;
        run_hooks::add_score(world(), round_half_even(static_cast<double>(_FlipScore) * (_FlipCount + 1)), ScoreEnum::Flip);
        _FlipCount += 1;
    }
}

// Near once any vehicle collider is within reach; once the body has been far from all of them
// it never counts as near again.
bool StickMan::vehicle_near(StickManPart& spine1) {
    if (_IsLeftVehicle) return false;
    const bool near = engine::PhysicsWorld::of(world()).any_overlap_circle(spine1.transform().position(),
                                                                          kVehicleNearRadius, belongs_to_vehicle);
    if (!near) _IsLeftVehicle = true;
    return near;
}

StickMan::Type StickMan::choose_pose(StickManPart& spine1, StickManPart& head, bool near) {
    if (_BrokenBones.count("head") || contains(TearedParts, "head") || contains(TearedParts, "spine3") ||
        contains(TearedParts, "spine2"))
        return Type::Relax;
    if (near && (_IsHolderVehicle || _HolderJoint.empty())) return Type::OnVehicle;
    const engine::Vec3 ahead = head.transform().position() + spine1._rigi->velocity() * kLookAheadSeconds;
    // On the ground already, nothing needs to be looked for ahead.
    const bool ground_near =
        _IsGround || engine::PhysicsWorld::of(world()).any_overlap_circle(ahead, kLookAheadRadius, carries_ground);
    if (ground_near) return speed_of(head) > kBraceSpeed ? Type::Defend : Type::Relax;
    return Type::Fly;
}

}  // namespace game
