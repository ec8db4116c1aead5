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
}

void CameraFl::follow(float dt) {
    engine::GameObject* target = _Target.get();
    if (!target || !_IsTargetFollow || dt <= 0) return;
    engine::Transform& self = game_object().transform();
    const engine::Vec3 goal = target->transform().position();
    const engine::Vec3 p = smooth_damp(self.position(), goal, _Velocity, _time, dt);
    _newPosi = p;
    self.set_position({p.x, p.y, kCameraZ});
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
