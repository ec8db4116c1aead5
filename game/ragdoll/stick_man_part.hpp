#pragma once
// One body part of the stickman: a rigid body with a hinge to the part it hangs from (none for
// the top part), a sprite, a ground probe (the base class), and the part's damage, tearing and
// springs. Contacts turn into damage; hazards call `_TakeDamage` directly. A registered hit and
// a tear are announced through `_Hit` and `Tear`, which the owning stickman listens to.

#include <string>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/sequence/scheduler.hpp"
#include "game/ragdoll/ground_check.hpp"
#include "game/ragdoll/notification.hpp"

namespace engine {
class ParticleSystem;
class Renderer;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class RandomAudio;
class StickMan;
class TweenSpriteAlpha;
class TweenSpriteColor;

class StickManPart : public GroundCheck {
public:
    // Found on the part when it is first enabled.
    engine::Ref<engine::SpriteRenderer> _thisSprite;
    engine::Color _ColorDefault{1, 1, 1, 1};  // the tint at start; the hit flash returns to it
    engine::Ref<engine::HingeJoint> _hingleJoint;  // joint to the parent part; none for the top part
    engine::JointSpring _Joint;                    // the hinge's spring at start, restored by ClearSpring
    engine::Ref<engine::Rigidbody> _rigi;
    engine::Ref<TweenSpriteColor> _tweenColor;
    engine::Ref<TweenSpriteAlpha> _tweenAlphaBone;  // on `_bone`'s object

    engine::Ref<StickMan> _stickMan;  // owner, set when the stickman is created
    Notification<StickManPart&, int> _Hit;  // (part, weighted damage) on a registered hit
    Notification<StickManPart&> Tear;       // once, when the part tears off

    bool _IsTeared = false;
    bool _IsHaveJoint = false;  // the part had a hinge at start

    // Template values.
    engine::Ref<engine::Renderer> _bone;        // bone sprite shown on a break
    float DmgMultiplier = 1;                    // damage weight of this part; positive
    std::vector<engine::Ref<TweenSpriteColor>> _ListTweenColor;  // further sprites that flash with it
    engine::Ref<RandomAudio> _SoundBodyHit;     // where this part's hit sounds play
    engine::Ref<RandomAudio> _SoundBoneBreak;   // where its bone-break sounds play
    std::string _desc;                          // part kind: "Head", "Spine", "Arm", "Leg"

    // Blood emitters on both sides of the tear, made when the part is first enabled.
    engine::Ref<engine::ParticleSystem> _tearBlood;
    engine::Ref<engine::ParticleSystem> _parentTearBlood;

    const std::string& Desc() const { return _desc; }
    void Init(StickMan* stickMan);

    // The only damage entry point: `dmg` raw damage, `Position` the hit points (world),
    // `bloodAmount` a factor on the blood sprayed.
    void _TakeDamage(int dmg, const std::vector<engine::Vec3>& Position, float bloodAmount);

    // Springs of the hinge; each does nothing when the part has no hinge (or it tore off).
    // Back to the template spring; whether the spring acts stays as it is.
    void ClearSpring();
    // Holds the current angle: spring on, (springForce N·m/rad, damper) aimed at the angle now.
    void StartSpring(float springForce, float damper);
    void StartSpring(const engine::JointSpring& jointSpring);
    // Cycles through `spring`, holding each for `springduration` seconds of game time, forever.
    // Nothing when the two lists differ in length or are empty.
    void StartSpring(const std::vector<engine::JointSpring>& spring, const std::vector<float>& springduration);
    bool has_spring_sequence() const { return spring_sequence_.running(); }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void set_up();
    void make_tear_emitters();
    void flash();
    void show_bone_break();
    void spray_blood(const std::vector<engine::Vec3>& points, int weighted, float bloodAmount) const;
    void tear_off();
    engine::HingeJoint* hinge() const;
    engine::Sequence run_springs(std::vector<engine::JointSpring> spring, std::vector<float> springduration);

    bool set_up_ = false;
    engine::SequenceHandle spring_sequence_;
};

}  // namespace game
