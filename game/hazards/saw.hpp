#pragma once
// A spinning saw blade. It turns about its own z axis every frame (on game time, so slow motion
// slows it), and whatever body touches it is dragged along the blade's edge, twisted and, if it
// is a body part, cut: a flat 25 plus `_Damage` per m/s of impact speed, on the first touch and
// on every physics step the touch lasts; a deep enough cut takes the limb off. Its sound follows the game's time scale and switches
// between an idle hum and a cutting whine.

#include <limits>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class StickManPart;

class Saw : public engine::Component {
public:
    float _force = 100;          // newtons of push along the edge, and N·m of twist
    float _rotateSpeed = -1000;  // degrees per second about the own z axis; its sign sets the push side
    float _Damage = 0;           // damage per m/s of impact speed, over the flat 25
    // The blade drags what it touches up to this speed along its edge (m/s) and no faster: the
    // push is never more than it takes to bring the body there within the step. So a light limb
    // is not shot off at hundreds of metres a second, and a body that something else keeps
    // pressing onto the blade (a conveyor, a pile) is not driven on until it leaves the level.
    // No limit unless set: the full push on every report.
    float max_drag_speed = std::numeric_limits<float>::infinity();
    // Likewise the twist spins a body up to this speed (rad/s) and no faster.
    float max_twist_speed = std::numeric_limits<float>::infinity();
    // A cut of at least this much damage goes through the part's joint: the limb comes off (the
    // body tears it as it does when a hinge gives way). No cut goes through unless set.
    float cut_through_damage = std::numeric_limits<float>::infinity();
    engine::Ref<engine::AudioSource> _audioSource;  // plays the clips; found on the own object at start
    float _Pitch = 1;            // pitch at time scale 1
    // Sound hold, seconds of game time: while above 0 no clip is switched. The active clip sets
    // it to ActiveSoundTime; Update runs it down by the scaled frame time, and when it reaches 0
    // with nothing touching the blade any more the idle clip comes back (so a short touch never
    // leaves the cutting sound on). The name is the templates'; it hides Component::time(), so
    // code here reaches the clock through world().time().
    float time = 0;
    engine::ClipRef _IdleAudio;   // while nothing touches the blade
    engine::ClipRef ActiveAudio;  // when something hits it
    float ActiveSoundTime = 0.2f;  // seconds of hold after the active clip starts

    // Push, twist and damage for one contact report; contacts with bodiless colliders are ignored.
    void Hit(const engine::Collision& collision);
    void PlayActive();
    void PlayIdle();

    // Bodies touching the blade now (bodiless contacts are not counted).
    int touching() const;
    // The blade jams on what it cannot throw off: once bodies have touched it for 3 s in a row
    // (gaps under half a second count as touching), it stops turning, pushing and cutting until
    // it is enabled again (the next try). A body lying in a pit against a saw in a slot was
    // dragged into its housing and cut every step for ever (and scored 200,000 points).
    bool jammed() const { return jammed_; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void switch_clip(const engine::ClipRef& clip);
    void cut_through(StickManPart& part);

    std::vector<engine::Ref<engine::Collider>> touching_;  // one entry per contact begun and not ended
    double touched_since_ = 0;     // game time the current spell of touching began
    double last_touched_ = -1e9;   // game time of the last contact report with a body
    bool jammed_ = false;
};

}  // namespace game
