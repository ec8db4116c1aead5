#pragma once
// The vehicle the stickman rides: a root object with this component over a tree of parts
// (VehiclePart) held together by breakable joints, some of them wheels (VehicalWheel) spun by
// hinge motors. Before launch the template's bodies are kinematic; launch hands them to the
// physics, gives the push body a kick and starts the wheel motors. From then on each physics
// step drives the move body along its own axes (ramping up over the first steps) while the
// wheels hold, and feeds the speed mission; each frame the engine sound follows the slowest
// wheel still attached. A launched vehicle no more than a metre from where it was two seconds
// before has stalled: the drive and the wheel motors stop for good, and a rider lets go of it
// whenever he is not at rest. (Driving on, a truck stuck on a lip spun its wheels and shook its rider,
// squeezed between the truck and the ground, for ever: the run never ended.)

#include <deque>
#include <string>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

class EngineAudio;
class StickMan;
class VehicalWheel;
class VehiclePart;

class Vehicle : public engine::Component {
public:
    int ID = 0;  // catalogue ID (the shop's vehicle table)

    // Every part of the tree, found when the vehicle starts.
    std::vector<engine::Ref<VehiclePart>> _AllPart;
    // The wheels still attached, slowest motor first; rebuilt each frame for the engine sound.
    std::vector<engine::Ref<VehicalWheel>> _notBrokentorquedWheels;
    // The wheels whose motors the launch started, in tree order.
    std::vector<engine::Ref<VehicalWheel>> _torquedWheels;

    // The launch push: `_PushBodyForce` (world axes, newtons, before scaling by the launch
    // amount) on `_pushBody` over ten physics steps, fading out. Speed-up ground pushes it too.
    engine::Ref<engine::Rigidbody> _pushBody;
    engine::Vec2 _PushBodyForce{};
    // The drive: `_MoveForce` (newtons, in the move body's own axes, at full drive) each step.
    engine::Ref<engine::Rigidbody> _MoveBody;
    engine::Vec2 _MoveForce{};

    float _Frame = 10;     // physics steps of the drive's ramp at a full launch
    float _Speed = 0;      // wheel motor speed; the motors aim at -60 × this, degrees per second
    float _MaxTorque = 0;  // motor torque factor at a full launch (a quarter at an empty one)
    float _amount = 0;     // launch amount; at least 0.8 once the ramp ends
    int _TotalBreak = 0;   // joints of the vehicle broken so far
    std::string _CrashParticleName = "Crash";  // effect at a broken joint
    engine::Ref<EngineAudio> _engineAudio;     // none: the vehicle is silent
    float _engineAudioSound = 0;               // engine speed measured last frame, m/s (-1: engine lost)
    bool _isUseMoveBodyEngine = false;  // the engine sound follows the move body when no wheel does
    bool _IsStart = false;              // launched
    bool _engineBroken = false;         // every driven wheel broke off
    bool _IsUseHolderFoot = false;      // the rider's feet are tied on too
    bool _isUseMoveForce = false;       // drives even with a wheel broken off
    float abc = 0;                      // the drive's ramp counter, in steps
    engine::SequenceHandle PushForceecec;  // the ground push running, if any

    // The object name of the part each time one of its joints breaks, in order (the run's report).
    std::vector<std::string> broken_parts;

    // Launch with the force bar's fill `amount` (0..1 for the bar; the ramp and the push scale
    // with it, the motor torque takes it clamped to 0..1).
    void AddForce(float amount);
    // A speed-up ground's push: a third of `_MoveForce` (world axes) on the push body over
    // `frame` steps, after `time` seconds of real time. Nothing while another ground push runs.
    // `force`, the ground's own number, is not used on purpose: one strip of ground serves every
    // vehicle, from a 2.4 kg skateboard to an 82 kg bulldozer, and `_MoveForce` is each
    // vehicle's own drive force (its drag × mass × cruise speed), so a third of it speeds each
    // one up alike where a number of newtons from the ground would fling the light ones and
    // leave the heavy ones as they were. The ground still hands its number over, so a vehicle
    // that wants it can read it.
    void PushForce(float force, int frame, float time);
    // `force` (world axes, newtons) on the push body for `frames` physics steps, falling
    // linearly from full, after `timedelay` seconds of real time. Ends early when the push body
    // is gone. A `record`ed push is the one PushForceecec tracks; it clears the handle at its end.
    engine::Sequence _PushForce(engine::Vec3 force, int frames, float timedelay, bool record);
    // Every driven wheel still exists and none broke off (true with no driven wheels).
    bool CheckHaveWheel() const;
    // The drive stopped for good: the vehicle got nowhere (see above).
    bool stalled() const { return stalled_; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void drive();
    bool stalls(const engine::Rigidbody& body);
    void let_go_riders();
    void feed_speed_mission();
    void measure_engine_speed();

    std::deque<engine::Vec3> stall_track_;           // the move body's last positions, one a step
    std::vector<engine::Ref<StickMan>> stall_riders_;  // who may still hold on once it stalled
    bool stalled_ = false;
};

}  // namespace game
