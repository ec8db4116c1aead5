#pragma once
// The follow camera: keeps the stickman's follow point in view with a smoothed lag, and widens
// the view the further the point runs ahead of the smoothed position, so a fast flight shows
// more of what is coming. Sits on the main (orthographic) camera's object.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class CameraFl : public engine::Component {
public:
    static constexpr float kCameraZ = -10;
    static constexpr float kBaseOrtho = 8;  // half the visible height with no lag, metres
    static constexpr float kShakeMost = 0.3f;     // how far a full-strength shake throws the view, metres
    static constexpr float kShakeSeconds = 0.3f;  // game time a shake takes to die away

    engine::Ref<engine::GameObject> _Target;  // point followed
    bool _IsTargetFollow = true;
    engine::Vec3 _Velocity{};   // state of the position smoothing
    engine::Vec3 _newPosi{};    // smoothed position of the last frame
    float _time = 1;            // smoothing time for position and size, seconds
    float _newOrtho = 0;        // size aimed at
    float _originOrtho = 0;     // size with no lag
    float _zoom = 0.1f;         // size growth per metre of lag
    float _maxOrtho = 0;        // the widest the lag may take the size; 0 leaves it open
    float _orthoVelocity = 0;   // state of the size smoothing

    // The main camera's orthographic size (half the visible height); 0 without a camera.
    float OrthoSize() const;
    void set_ortho_size(float size);

    // Follows `target` from now on, snapping to it; none stops following where the camera is.
    void SetTarGet(engine::GameObject* target);

    // A short shake of the view, `strength` 0..1 of the strongest; a stronger one takes over a
    // weaker one still going. It moves only what is drawn: the following goes on beneath it.
    void shake(float strength);
    engine::Vec2 shake_offset() const { return shake_offset_; }
    bool shaking() const { return shake_left_ > 0; }

    // One frame of following over `dt` seconds of game time (LateUpdate does this).
    void follow(float dt);
    void LateUpdate() override;

private:
    engine::Camera* camera() const;
    engine::Vec2 next_shake(float dt);

    float shake_left_ = 0;      // game seconds of the shake still to come
    float shake_strength_ = 0;
    float shake_phase_ = 0;
    engine::Vec2 shake_offset_{};
};

}  // namespace game
