#pragma once
// One body of a vehicle: a rigid body held to the rest by breakable joints, a ground probe (the
// base class), something the rider's hands can grip and something speed-up ground can push.
// When one of its joints breaks it scores the break, bursts the vehicle's crash effect, plays
// a crash and moves itself and its direct children to the broken-parts layer.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "game/level/speed_up_receiver.hpp"
#include "game/ragdoll/ground_check.hpp"
#include "game/ragdoll/vehicle_grip.hpp"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class RandomAudio;
class Vehicle;

class VehiclePart : public GroundCheck, public VehicleGrip, public SpeedUpReceiver {
public:
    // Physics layer of broken-off parts.
    static constexpr int kBrokenLayer = 15;

    engine::Ref<engine::Rigidbody> _rigidbody;   // the part's own body, taken when it starts
    engine::Ref<Vehicle> _vehicle;               // owner, set when the vehicle starts
    bool _IsBroken = false;                      // one of its joints broke
    engine::Ref<RandomAudio> _AudioCrash;        // where the crash sounds play
    engine::Ref<engine::GameObject> _centerMass; // its local position becomes the body's centre of mass
    engine::Vec3 _BreakPosition{};               // crash effect offset from the part, world axes

    void Init(Vehicle* vehicle);

    // The owning vehicle's catalogue ID; kNoVehicle with none.
    int grip_vehicle_id() const override;
    bool speed_up_blocked() const override;
    void speed_up_push(float force, int frame, float time) override;

    // How hard a joint broke, for a reaction force `force` (newtons) on a part of `mass`
    // kilograms: a quarter of the mass, plus twice the force's excess over 1.1e9 N in 1e7 N.
    // The break scores 100 points per unit; the crash effect bursts at this strength.
    static float break_strength(float force, float mass);

    void Awake() override;
    void Start() override;
    void OnJointBreak(float force) override;

protected:
    // The part's body: the one taken at start, else the one on its object.
    engine::Rigidbody* body() const;
    void take_own_body();
};

}  // namespace game
