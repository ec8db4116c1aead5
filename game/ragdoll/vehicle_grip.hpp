#pragma once
// What the stickman needs from a vehicle, so that hands and feet can grip one and the body can
// tell it still rides one. The vehicle's parts implement it:
//
//   class VehiclePart : public GroundCheck, public VehicleGrip { ... };
//
// A collider counts as part of a vehicle when its own object or its parent object carries a
// VehicleGrip (a vehicle's colliders may sit on child objects of its part bodies).

namespace engine {
class Collider;
}

namespace game {

class VehicleGrip {
public:
    static constexpr int kNoVehicle = -1;

    virtual ~VehicleGrip() = default;

    // Catalogue ID of the vehicle this part belongs to; kNoVehicle while it belongs to none.
    virtual int grip_vehicle_id() const = 0;
};

// The vehicle part a collider belongs to (its own object's, else its parent object's), or nullptr.
VehicleGrip* vehicle_part_of(const engine::Collider& collider);

}  // namespace game
