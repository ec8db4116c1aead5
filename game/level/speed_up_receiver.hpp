#pragma once
// What speed-up ground needs from a vehicle: the ground finds this on an object that touches it
// and asks for a push. Vehicle parts and wheels implement it; the level knows no vehicle type.

namespace game {

class SpeedUpReceiver {
public:
    virtual ~SpeedUpReceiver() = default;

    // True when the part broke off (or belongs to no vehicle): it gets no push.
    virtual bool speed_up_blocked() const = 0;
    // The ground's push: `force` as the ground holds it, `frame` physics steps, after `time`
    // seconds of real time. The vehicle ignores it while a ground push of its own still runs.
    virtual void speed_up_push(float force, int frame, float time) = 0;
};

}  // namespace game
