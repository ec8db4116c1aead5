#pragma once
// The ragdoll character. Its template is a tree of body parts (StickManPart) under this object.
// Before launch the parts are kinematic and the animator holds a standing pose; launch hands
// them to the physics, pushes the body along the arrow and ties hands (and feet) to the vehicle
// under them. From then on the per-step logic scores air time and flips, starts and cancels the
// end-of-run countdown, and picks the pose state that drives the hinge springs.
//
// Vehicles come in through VehicleGrip (vehicle_grip.hpp): a grip holds on to any collider whose
// object, or parent object, carries one.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/fixed_joint.hpp"

namespace engine {
class Animator;
class Rigidbody;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class RandomAudio;
class StickManPart;

class StickMan : public engine::Component {
public:
    // Pose state: which spring table drives the hinges.
    enum class Type { Fly = 0, Defend = 1, Relax = 2, OnVehicle = 3 };

    // Part registry by object name, filled when the stickman is created.
    std::map<std::string, engine::Ref<StickManPart>> _AllStickPart;
    int ID = 1;  // stickman identity in the catalogue

    // Template references.
    engine::Ref<engine::GameObject> _TargetFollowCam;  // camera target; aim of arrow turrets
    std::vector<engine::Ref<engine::GameObject>> _Holder;      // hand grip points (children of parts)
    std::vector<engine::Ref<engine::GameObject>> _HolderFoot;  // foot grip points
    engine::Ref<engine::GameObject> _ArrowEnd;    // tip of the launch arrow
    engine::Ref<engine::GameObject> _ArrowStart;  // tail of the launch arrow
    engine::Ref<engine::Animator> _Animator;      // pre-launch poses
    engine::Ref<engine::AudioSource> _AudioScream;
    engine::Ref<RandomAudio> _SoundOuch;

    std::vector<engine::Ref<engine::FixedJoint>> _HolderJoint;     // made for `_Holder`
    std::vector<engine::Ref<engine::FixedJoint>> _HolderJoinFoot;  // made for `_HolderFoot`
    bool _IsHolderVehicle = false;  // a hand joint was made and still exists
    bool _IsUseHolderFoot = false;  // the vehicle wants the feet tied too (set by the run)

    bool _IsStart = false;       // launched
    bool _IsGround = false;      // result of the last ground search; true once created
    bool _IsLeftVehicle = false; // has been far from every vehicle part once
    bool _IsSleep = false;       // at rest
    bool _IsScreamPlay = false;  // a scream was started in this air phase

    // Damage (template values; the code needs both thresholds positive).
    engine::Color _ColorTakeDmg{1, 0.25f, 0.25f, 1};  // colour flashed on a hit
    int MinDmg = 10;           // raw damage of a registered hit
    int BreakDmg = 60;         // raw damage above which a bone breaks
    float HitTweenTime = 0.25f;   // seconds of the hit flash
    float BreakTweenTime = 1.0f;  // seconds of the bone fade
    std::string BloodNameParticle = "Blood";
    float BloodStrenght = 1;
    engine::TemplateRef _TearBloodPrefabs;  // emitter at tear points; none: parts never report a tear
    std::vector<std::string> BonesToSlowmo{"Head", "Spine"};  // kinds whose bone break slows time
    float _BreakForce = 30000;  // break force (N) and break torque (N·m) of every part's hinge

    // Launch: force at a full and at an empty bar.
    int _MaxForce = 500;
    int _MinForce = 100;
    // Jumping off the vehicle: a force on "spine1" for one physics step, newtons (world x, y).
    // A body must be given one that suits its masses: pulled at by too much, it tears apart.
    engine::Vec2 eject_force{10000, 50000};
    // Times the riding state's hold springs. A light body with its hands welded to a vehicle
    // swings itself loose on the full springs; its template sets what suits its masses.
    float on_vehicle_spring_scale = 1;

    // Points per air tick and per flip, before the multiplier (template values).
    float _AirScore = 10;
    float _FlipScore = 100;

    // The run so far.
    float _AirTime = 0;      // seconds in the air
    int _TotalBoneBreak = 0;
    float _rotation = 0;     // spin sum: angular velocity (rad/s) summed once per step
    float _StartAirTime = 0; // game time of the start of the current air tick, seconds
    float _AirCount = 0;     // air ticks in this air phase
    float _FlipCount = 0;
    std::map<std::string, int> _BrokenBones;  // parts that had a registered hit; the count stays 0
    std::vector<std::string> TearedParts;     // torn-off parts, in tear order
    Type _AnimType = Type::Fly;

    // Scream.
    float _screamPitch = 0;  // pitch of the current scream at time scale 1
    float _ScreamSoundMinPitch = 0.75f;
    float _ScreamSoundMaxPitch = 1.0f;
    std::vector<engine::ClipRef> _SoundBodyHit;
    std::vector<engine::ClipRef> _SoundBoneBreak;
    std::vector<engine::ClipRef> _SoundOuchHit;

    // The registered part of that name, or nullptr.
    StickManPart* part(const std::string& name) const;

    void SetPose(const std::string& name);
    // Launch with the force bar's fill `amount` (0..1; clamped).
    void _AddArowForce(float amount);
    // Lets go of the vehicle and jumps off it.
    void Eject();
    // Lets go with hands and feet of every part of the vehicle whose root is `vehicle`, without
    // a jump (a stalled vehicle's rider slumps off it). True when something let go.
    bool let_go_of(const engine::GameObject& vehicle);
    // A hand or foot still grips a part of the vehicle whose root is `vehicle`.
    bool holds(const engine::GameObject& vehicle) const;
    void SetAnim(Type type);

    void SetHolder();
    bool _CheckHolder() const;      // a hand joint still exists
    bool _CheckHolderFoot() const;  // a foot joint still exists
    void _BreakJoinFoot();
    void SetPartKinematic(bool kinematic);

    void Scream(float pitch);
    void StopScream();

    void PartOnHit(StickManPart& stickManPart, int damage);
    void PartOnTear(StickManPart& stickManPart);
    void SlowMo();
    engine::Sequence SlowTime(float time);

    // Makes a grip count for the ground search, as a link between the part's probe and the
    // vehicle part's (see stick_man.cpp).
    static void link_grip_for_ground_search(engine::FixedJoint& grip, engine::GameObject& part_object,
                                            engine::Rigidbody& vehicle_body);
    // Break force and torque of a hand grip on the vehicle with that catalogue ID.
    static float hand_hold_strength(int vehicleId);
    static constexpr float kFootHoldStrength = 3000;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct Subscription {
        engine::Ref<StickManPart> part;
        std::uint64_t hit = 0, tear = 0;
    };

    void register_parts(engine::GameObject& under);
    void keep_parts_apart();
    void launch_along_arrow(float amount);
    void grip(const std::vector<engine::Ref<engine::GameObject>>& points, bool feet);

    void destroy_holder_joints(std::vector<engine::Ref<engine::FixedJoint>>& joints);
    bool ouch_allowed(const StickManPart& part, float r);
    // The per-step logic, in its order.
    bool rest(StickManPart& spine1);  // false: the showcase skips the rest of this step
    void ground_and_air(StickManPart& spine1);
    void flips(StickManPart& spine1);
    bool vehicle_near(StickManPart& spine1);
    Type choose_pose(StickManPart& spine1, StickManPart& head, bool near);

    std::vector<Subscription> subscriptions_;
    // The parts each step reads, looked up once the registry is filled.
    engine::Ref<StickManPart> spine1_, head_;
    bool warned_missing_parts_ = false;
    bool warned_default_layer_ = false;
};

}  // namespace game
