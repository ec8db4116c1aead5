// Body part: the hinge springs the pose states drive.

#include "engine/sequence/sequence.hpp"
#include "game/ragdoll/joint_state.hpp"
#include "game/ragdoll/stick_man_part.hpp"

namespace game {

// A running cycle writes the hinge's spring at every step, so it is stopped before the template
// spring goes back; otherwise its next step would overwrite it.
void StickManPart::ClearSpring() {
    engine::HingeJoint* joint = hinge();
    if (!joint) return;
    spring_sequence_.stop();
    joint->spring = _Joint;
}

void StickManPart::StartSpring(float springForce, float damper) {
    engine::HingeJoint* joint = hinge();
    if (!joint) return;
    spring_sequence_.stop();
    joint->use_spring = true;
    // The target is the angle at this moment, so the joint stiffens where it is instead of
    // swinging to a preset pose.
    joint->spring = engine::JointSpring{springForce, damper, joint->angle()};
}

void StickManPart::StartSpring(const engine::JointSpring& jointSpring) {
    engine::HingeJoint* joint = hinge();
    if (!joint) return;
    joint->use_spring = true;
    joint->spring = jointSpring;
}

void StickManPart::StartSpring(const std::vector<engine::JointSpring>& spring, const std::vector<float>& springduration) {
    engine::HingeJoint* joint = hinge();
    // run_springs relies on this test: an empty list would make its modulo divide by zero, and a
    // shorter duration list would be read past its end.
    if (!joint || spring.empty() || spring.size() != springduration.size()) return;
    // One cycle at a time: a second one would fight the first over the same hinge.
    spring_sequence_.stop();
    joint->use_spring = true;
    spring_sequence_ = start_sequence(run_springs(spring, springduration));
}

// Takes the lists by value because the sequence outlives the call that started it.
engine::Sequence StickManPart::run_springs(std::vector<engine::JointSpring> spring, std::vector<float> springduration) {
    for (std::size_t i = 0;; i = (i + 1) % spring.size()) {
        // Looked up again after every wait, since the hinge can break in between; the cycle then
        // ends.
        engine::HingeJoint* joint = hinge();
        if (!joint) co_return;
        joint->spring = spring[i];
        co_await engine::wait_seconds(springduration[i]);
    }
}

}  // namespace game
