/*
 * Describes the vehicle components to the registry, giving each a type name and pairing field
 * names with pointers to members. Vehicle, EngineAudio and VelocityAngle list their fields
 * directly, while parts and wheels first go through with_part_fields so that both share one list.
 * The names are plain strings, separate from the C++ identifiers, so renaming a member doesn't
 * rename its field.
 */
#include "game/vehicle/register_vehicle_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/effects/random_audio.hpp"
#include "game/vehicle/engine_audio.hpp"
#include "game/vehicle/vehical_wheel.hpp"
#include "game/vehicle/vehicle.hpp"
#include "game/vehicle/vehicle_part.hpp"
#include "game/vehicle/velocity_angle.hpp"

namespace game {
namespace {

// The fields every part has, wheels included.
template <class T>
engine::TypeBuilder<T> with_part_fields(engine::TypeBuilder<T> builder) {
    // The pointers name VehiclePart's members whatever T is, so T has to be VehiclePart or derive
    // from it.
    builder.field("_rigidbody", &VehiclePart::_rigidbody)
        .field("_vehicle", &VehiclePart::_vehicle)
        .field("_IsBroken", &VehiclePart::_IsBroken)
        .field("_AudioCrash", &VehiclePart::_AudioCrash)
        .field("_centerMass", &VehiclePart::_centerMass)
        .field("_BreakPosition", &VehiclePart::_BreakPosition);
    // Handing the builder back lets the caller chain further fields, as the wheel registration
    // does.
    return builder;
}

}  // namespace

void register_vehicle_components(engine::ComponentRegistry& registry) {
    // Field names match their members except the last: "BrokenParts" maps to broken_parts.
    registry.add<Vehicle>("Vehicle")
        .field("ID", &Vehicle::ID)
        .field("_AllPart", &Vehicle::_AllPart)
        .field("_notBrokentorquedWheels", &Vehicle::_notBrokentorquedWheels)
        .field("_torquedWheels", &Vehicle::_torquedWheels)
        .field("_pushBody", &Vehicle::_pushBody)
        .field("_PushBodyForce", &Vehicle::_PushBodyForce)
        .field("_MoveBody", &Vehicle::_MoveBody)
        .field("_MoveForce", &Vehicle::_MoveForce)
        .field("_Frame", &Vehicle::_Frame)
        .field("_Speed", &Vehicle::_Speed)
        .field("_MaxTorque", &Vehicle::_MaxTorque)
        .field("_amount", &Vehicle::_amount)
        .field("_TotalBreak", &Vehicle::_TotalBreak)
        .field("_CrashParticleName", &Vehicle::_CrashParticleName)
        .field("_engineAudio", &Vehicle::_engineAudio)
        .field("_engineAudioSound", &Vehicle::_engineAudioSound)
        .field("_isUseMoveBodyEngine", &Vehicle::_isUseMoveBodyEngine)
        .field("_IsStart", &Vehicle::_IsStart)
        .field("_engineBroken", &Vehicle::_engineBroken)
        .field("_IsUseHolderFoot", &Vehicle::_IsUseHolderFoot)
        .field("_isUseMoveForce", &Vehicle::_isUseMoveForce)
        .field("abc", &Vehicle::abc)
        .field("BrokenParts", &Vehicle::broken_parts);
    with_part_fields(registry.add<VehiclePart>("VehiclePart"));
    // A wheel whose _Torque is 0 or less ignores SetMotor and raises no dust. _hingeJoint and
    // _sphereCollider are looked up again in the wheel's Start, which replaces whatever was set
    // through these fields.
    with_part_fields(registry.add<VehicalWheel>("VehicalWheel"))
        .field("_Torque", &VehicalWheel::_Torque)
        .field("_hingeJoint", &VehicalWheel::_hingeJoint)
        .field("_sphereCollider", &VehicalWheel::_sphereCollider)
        .field("_particleName", &VehicalWheel::_particleName);
    // Two names differ only in case: _Pitch is the pitch at rest, while _pitch is the result that
    // set_value overwrites. A source given through _AudioSource is kept, since Awake looks for one
    // only when it is unset.
    registry.add<EngineAudio>("EngineAudio")
        .field("_Pitch", &EngineAudio::_Pitch)
        .field("_MaxPitch", &EngineAudio::_MaxPitch)
        .field("_AudioSource", &EngineAudio::_AudioSource)
        .field("_pitch", &EngineAudio::_pitch);
    // Listed directly, because with_part_fields covers only VehiclePart's members.
    registry.add<VelocityAngle>("VelocityAngle")
        .field("_rigidbody", &VelocityAngle::_rigidbody)
        .field("_velocity", &VelocityAngle::_velocity);
}

}  // namespace game
