#include "game/run/camera_fl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/time/time.hpp"
#include "game/run/smooth_damp.hpp"

namespace game {

engine::Camera* CameraFl::camera() const { return game_object().get_component<engine::Camera>(); }

float CameraFl::OrthoSize() const {
    const engine::Camera* main = camera();
    return main ? main->orthographic_size() : 0.0f;
}

void CameraFl::set_ortho_size(float size) {
    if (engine::Camera* main = camera()) main->set_orthographic_size(size);
}

void CameraFl::SetTarGet(engine::GameObject* target) {
    _Target = target;
    if (!target) return;
    const engine::Vec3 at = target->transform().position();
    game_object().transform().set_position({at.x, at.y, kCameraZ});
    _originOrtho = kBaseOrtho;
    shake_left_ = 0;
    shake_offset_ = {};
}

void CameraFl::shake(float strength) {
    strength = engine::clamp01(strength);
    const float still = shake_left_ > 0 ? shake_strength_ * shake_left_ / kShakeSeconds : 0.0f;
    if (strength <= still) return;
    shake_strength_ = strength;
    shake_left_ = kShakeSeconds;
}

// A fixed wobble, not a random one: the shake draws nothing from the world's random numbers, so
// a seeded run plays the same with or without it.
engine::Vec2 CameraFl::next_shake(float dt) {
    if (shake_left_ <= 0) return {};
    shake_left_ = std::max(0.0f, shake_left_ - dt);
    shake_phase_ += dt;
    const float amplitude = kShakeMost * shake_strength_ * shake_left_ / kShakeSeconds;
    constexpr float kRate = 55;  // radians per second
    return {amplitude * std::sin(shake_phase_ * kRate), amplitude * std::cos(shake_phase_ * kRate * 1.37f)};
}

void CameraFl::follow(float dt) {
    engine::GameObject* target = _Target.get();
    if (!target || !_IsTargetFollow || dt <= 0) return;
    engine::Transform& self = game_object().transform();
    const engine::Vec3 goal = target->transform().position();
    const engine::Vec3 here = self.position() - engine::Vec3{shake_offset_.x, shake_offset_.y, 0};
    const engine::Vec3 p = smooth_damp(here, goal, _Velocity, _time, dt);
    _newPosi = p;
    shake_offset_ = next_shake(dt);
    self.set_position({p.x + shake_offset_.x, p.y + shake_offset_.y, kCameraZ});
    const engine::Vec3 ahead = goal - p;
    const float lag = std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y);
    _newOrtho = _originOrtho * (lag * _zoom + 1);
    // Past the cap the body would shrink to a speck on a fast flight. Only the aim is capped: a
    // wider view set by someone else (the prop view) comes back at the smoothing's pace.
    if (_maxOrtho > 0) _newOrtho = std::min(_newOrtho, std::max(_maxOrtho, _originOrtho));
    set_ortho_size(smooth_damp(OrthoSize(), _newOrtho, _orthoVelocity, _time, dt));
}

void CameraFl::LateUpdate() { follow(static_cast<float>(time().delta_time())); }

}  // namespace game
