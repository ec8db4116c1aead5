#pragma once
// The critically damped smoothing step: moves `current` towards `goal` over about
// `smooth_time` seconds, carrying `velocity` from call to call, with no speed limit. It never
// overshoots: a step that would pass the goal lands on it and stops.

#include "engine/base/math.hpp"

namespace game {

inline float smooth_damp(float current, float goal, float& velocity, float smooth_time, float dt) {
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float tmp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * tmp) * e;
    float result = goal + (change + tmp) * e;
    if ((goal - current > 0.0f) == (result > goal)) {
        result = goal;
        velocity = 0;
    }
    return result;
}

inline engine::Vec3 smooth_damp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity, float smooth_time,
                                float dt) {
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - goal;
    const engine::Vec3 tmp = (velocity + change * omega) * dt;
    velocity = (velocity - tmp * omega) * e;
    engine::Vec3 result = goal + (change + tmp) * e;
    const engine::Vec3 to_goal = goal - current, past = result - goal;
    if (to_goal.x * past.x + to_goal.y * past.y + to_goal.z * past.z > 0.0f) {
        result = goal;
        velocity = {};
    }
    return result;
}

}  // namespace game
