/*
 * Ties one body of a vehicle to its owner and turns a broken joint into score, effects and a
 * change of layer. Init sets the owner, Start picks up the body, and grip and speed-up calls are
 * answered through that owner. OnJointBreak raises _IsBroken, which from then on reports the part
 * as blocked to speed-up ground and takes a wheel out of the owner's drive and engine checks.
 */
#include "game/vehicle/vehicle_part.hpp"

#include <algorithm>
#include <cfloat>

#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/effects/random_audio.hpp"
#include "game/ragdoll/rounding.hpp"
#include "game/seams/run_hooks.hpp"
#include "game/vehicle/vehicle.hpp"

namespace game {

void VehiclePart::Init(Vehicle* vehicle) { _vehicle = vehicle; }

int VehiclePart::grip_vehicle_id() const {
    const Vehicle* vehicle = _vehicle.get();
    return vehicle ? vehicle->ID : kNoVehicle;
}

bool VehiclePart::speed_up_blocked() const { return _IsBroken || !_vehicle; }

void VehiclePart::speed_up_push(float force, int frame, float time) {
    if (Vehicle* vehicle = _vehicle.get()) vehicle->PushForce(force, frame, time);
}

float VehiclePart::break_strength(float force, float mass) {
    // A force of 1.2e9 on 4 kg gives 2 × (120 − 110) + 1 = 21, scored as 2100 points; at 1.1e9 or
    // less the clamp leaves the mass share alone, here 1.
    return 2 * std::clamp(force / 10000000.0f - 110.0f, 0.0f, FLT_MAX) + 0.25f * mass;
}

engine::Rigidbody* VehiclePart::body() const {
    if (engine::Rigidbody* taken = _rigidbody.get()) return taken;
    return get_component<engine::Rigidbody>();
}

void VehiclePart::take_own_body() {
    if (auto* own = get_component<engine::Rigidbody>()) _rigidbody = own;
}

void VehiclePart::Awake() { GroundCheck::Awake(); }

void VehiclePart::Start() {
    take_own_body();
    engine::Rigidbody* own = _rigidbody.get();
    if (own && _centerMass) own->set_center_of_mass(_centerMass->transform().local_position());
}

// Counts per joint, not per part: a second broken joint scores again and lists the name again.
// Without an owner the break still scores and changes the layer.
void VehiclePart::OnJointBreak(float force) {
    _IsBroken = true;
    const engine::Rigidbody* own = body();
    const float strength = break_strength(force, own ? own->mass : 0.0f);
    run_hooks::add_score(world(), round_half_even(strength * 100), ScoreEnum::VehicleBreak);
    if (Vehicle* vehicle = _vehicle.get()) {
        vehicle->_TotalBreak += 1;
        vehicle->broken_parts.push_back(game_object().name());
        if (ParticleElement* crash = ParticlesManager::Get(world(), vehicle->_CrashParticleName))
            crash->Emit(transform().position() + _BreakPosition, 0, strength);
    }
    // Broken-off pieces go to their own layer; the layer matrix decides what they still hit.
    game_object().set_layer(kBrokenLayer);
    for (std::size_t i = 0; i < game_object().child_count(); ++i) game_object().child(i).set_layer(kBrokenLayer);
    if (RandomAudio* crash = _AudioCrash.get(); crash && !run_hooks::showcase_playing(world())) crash->Play(1.0f);
}

}  // namespace game
