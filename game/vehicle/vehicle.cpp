// Vehicle: the part registry, launch, the pushes, the drive, the speed mission and the engine
// sound's speed.

#include "game/vehicle/vehicle.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/time/time.hpp"
#include "game/ragdoll/rounding.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/seams/run_hooks.hpp"
#include "game/vehicle/engine_audio.hpp"
#include "game/vehicle/vehical_wheel.hpp"
#include "game/vehicle/vehicle_part.hpp"

namespace game {
namespace {

constexpr int kLaunchPushSteps = 10;
constexpr float kGroundPushShare = 3;      // a ground push is a third of the drive force
constexpr float kRampEndAmount = 0.8f;     // the least drive once the ramp ends
constexpr float kEmptyBarTorque = 0.25f;   // motor torque at an empty bar, share of the full
constexpr float kStallReach = 1;           // metres the move body must get from where it was...
constexpr double kStallSeconds = 2;        // ...this long ago, or the engine stalls

}  // namespace

void Vehicle::Start() {
    _AllPart.clear();
    for (VehiclePart* part : game_object().get_components_in_children<VehiclePart>()) {
        _AllPart.emplace_back(part);
        part->Init(this);
    }
}

void Vehicle::AddForce(float amount) {
    _IsStart = true;
    _amount = amount;
    abc = _Frame / 5 * amount;
    stalled_ = false;
    stall_track_.clear();
    stall_riders_.clear();
    for (const engine::Ref<VehiclePart>& part : _AllPart)
        if (part && part->_rigidbody) part->_rigidbody->is_kinematic = false;
    if (_pushBody && game_object().active_in_hierarchy())
        start_sequence(_PushForce({_PushBodyForce.x * amount, _PushBodyForce.y * amount, 0}, kLaunchPushSteps, 0, false));
    // One draw per wheel, in tree order, so a seed gives the same launch.
    const float torque = engine::lerp(kEmptyBarTorque * _MaxTorque, _MaxTorque, engine::clamp01(amount));
    for (VehicalWheel* wheel : game_object().get_components_in_children<VehicalWheel>()) {
        _torquedWheels.emplace_back(wheel);
        const float r = random().range(0.9f, 1.1f);
        wheel->SetMotor(r * torque, _Speed);
    }
}

void Vehicle::PushForce(float /*force*/, int frame, float time) {
    if (PushForceecec.running() || !_pushBody || !game_object().active_in_hierarchy()) return;
    PushForceecec = start_sequence(
        _PushForce({_MoveForce.x / kGroundPushShare, _MoveForce.y / kGroundPushShare, 0}, frame, time, true));
}

engine::Sequence Vehicle::_PushForce(engine::Vec3 force, int frames, float timedelay, bool record) {
    co_await engine::wait_real(timedelay);
    for (int i = 0; i < frames; ++i) {
        engine::Rigidbody* body = _pushBody.get();
        if (!body) break;
        const float left = 1.0f - static_cast<float>(i) / static_cast<float>(frames);
        body->add_force(force * left, engine::ForceMode::Force);
        co_await engine::next_fixed_step();
    }
    if (record) PushForceecec = {};
}

bool Vehicle::CheckHaveWheel() const {
    return std::all_of(_torquedWheels.begin(), _torquedWheels.end(),
                       [](const engine::Ref<VehicalWheel>& wheel) { return wheel && !wheel->_IsBroken; });
}

void Vehicle::FixedUpdate() {
    // The menu showcase's vehicle is left to play.
    if (const engine::Rigidbody* body = _MoveBody.get();
        body && _IsStart && !stalled_ && !run_hooks::showcase_playing(world()))
        stalled_ = stalls(*body);
    if (stalled_) let_go_riders();
    drive();
    feed_speed_mission();
}

// The drive ramps up one step at a time from the launch's start (a fifth of the ramp per full
// bar) and jumps to full, at no less than 0.8 of the force, once two thirds of it are done.
void Vehicle::drive() {
    engine::Rigidbody* body = _MoveBody.get();
    if (!body || !_IsStart || stalled_ || !(_isUseMoveForce || CheckHaveWheel())) return;
    if (abc >= 2 * _Frame / 3) {
        abc = _Frame;
        _amount = std::max(_amount, kRampEndAmount);
    } else {
        abc += 1;
    }
    const float ramp = _Frame > 0 ? engine::lerp(0, 1, engine::clamp01(abc / _Frame)) : 1.0f;
    body->add_relative_force(engine::Vec3{_MoveForce.x, _MoveForce.y, 0} * ramp * _amount);
}

// Keeps the move body's positions over the last two seconds (driving or not: a vehicle that
// lost a wheel may still hold a shaking rider); when it is within a metre of where it was two
// seconds ago, it has stalled: the drive and every wheel motor stop. (Measured end to end, so a
// vehicle a piston juggles up and down on one spot stalls too.)
bool Vehicle::stalls(const engine::Rigidbody& body) {
    const auto window = static_cast<std::size_t>(kStallSeconds / time().fixed_delta() + 0.5);
    stall_track_.push_back(body.position());
    if (stall_track_.size() <= window) return false;
    stall_track_.pop_front();
    if ((stall_track_.back() - stall_track_.front()).length() > kStallReach) return false;
    for (const engine::Ref<VehicalWheel>& wheel : _torquedWheels)
        if (wheel) wheel->stop_motor();
    const engine::GameObject* top = &game_object();
    while (top->parent()) top = top->parent();
    for (StickMan* rider : top->get_components_in_children<StickMan>()) stall_riders_.emplace_back(rider);
    stall_track_.clear();
    return true;
}

// A rider moving on a stalled vehicle lets go of it, whenever he moves: held by his grips, a
// rider squeezed between his vehicle and the ground (his legs through the floor of a truck stuck
// on a lip) or on a vehicle a piston juggles was shaken for ever. One at rest rides on.
void Vehicle::let_go_riders() {
    for (const engine::Ref<StickMan>& rider : stall_riders_)
        if (StickMan* held = rider.get(); held && !held->_IsSleep) held->let_go_of(game_object());
    std::erase_if(stall_riders_, [&](const engine::Ref<StickMan>& rider) {
        return !rider || !rider->holds(game_object());
    });
}

void Vehicle::feed_speed_mission() {
    if (run_hooks::showcase_playing(world()) || !run_hooks::velocity_mission_active(world())) return;
    const engine::Rigidbody* body = _MoveBody.get();
    if (!body) return;
    const float speed = body->velocity().x;
    if (speed > static_cast<float>(run_hooks::vehicle_mission(world()))) run_hooks::set_vehicle_mission(world(), truncate_to_int(speed));
}

// The sound takes last frame's speed, then the speed is measured anew for the next frame.
void Vehicle::Update() {
    EngineAudio* audio = _engineAudio.get();
    if (!audio || run_hooks::sound_off(world()) || !_IsStart || run_hooks::showcase_playing(world())) return;
    audio->set_value(_engineAudioSound);
    measure_engine_speed();
}

// The engine follows the attached wheel whose motor aims lowest; with every driven wheel
// gone it falls silent for good (or follows the move body, if it may).
void Vehicle::measure_engine_speed() {
    const engine::Rigidbody* body = nullptr;
    if (!_engineBroken && !_torquedWheels.empty()) {
        _notBrokentorquedWheels.clear();
        for (const engine::Ref<VehicalWheel>& wheel : _torquedWheels)
            if (wheel && !wheel->_IsBroken) _notBrokentorquedWheels.push_back(wheel);
        if (_notBrokentorquedWheels.empty()) {
            _engineBroken = true;
            _engineAudioSound = -1;
            return;
        }
        std::stable_sort(_notBrokentorquedWheels.begin(), _notBrokentorquedWheels.end(),
                         [](const engine::Ref<VehicalWheel>& a, const engine::Ref<VehicalWheel>& b) {
                             return a->motor_target_speed() < b->motor_target_speed();
                         });
        body = _notBrokentorquedWheels.front()->_rigidbody.get();
    } else if (_isUseMoveBodyEngine) {
        body = _MoveBody.get();
    } else {
        return;
    }
    if (body) _engineAudioSound = body->velocity().x;
}

}  // namespace game
