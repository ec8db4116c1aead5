#pragma once
// A bomb: a hard enough knock lights its fuse; the blast then grows over a few physics steps,
// throwing every body inside away from it, hurting the stickman's parts and lighting the other
// bombs it reaches. The bomb's visible and solid body sit on the child `_BombChild`, its own
// Rigidbody on its object; the explosion effect and sound are set by the template.
//
// Timing, all in game time (slow motion slows the fuse and the blast too): a knock starts
// Blowwwww(_blowDelay), which waits _blowDelay and starts BlowSequence, which waits _blowDelay
// again and then blasts for _blowTime, one growth step per physics step, and removes the bomb
// 2 s after the blast.

#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/level/dust_damping.hpp"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Bomb : public engine::Component, public DustDamping {
public:
    // Set when a knock lights the fuse, when another blast lights it, and when the blast begins.
    // A bomb with it set ignores knocks and is left alone by other blasts.
    bool _IsBum = false;
    float _triggerForce = 10;  // least relative speed of a knock that lights the fuse, m/s
    float _blowForce = 100;    // explosion force at the start of the blast, newtons (for one step)
    float _blowRadius = 15;    // blast radius at the end of its growth, metres
    float _blowTime = 0.1f;    // duration of the growth, seconds of game time
    float _blowDelay = 0;      // fuse delay, seconds of game time (waited twice after a knock)
    float _radius = 0;         // blast radius now, metres
    float _force = 0;          // explosion force now, newtons
    engine::Vec3 _pos{};       // centre of the push: where the bomb was when the blast began (world)

    // Template references.
    engine::Ref<engine::ParticleSystem> _blowParticles;  // its first child: the extra effect, hidden in the showcase
    engine::Ref<engine::GameObject> _BombChild;          // holds the visible and the solid body
    std::vector<engine::Ref<engine::GameObject>> _RocketChild;  // hidden when the blast begins

    // Found when the bomb starts.
    engine::Ref<engine::SpriteRenderer> _Spriterenderer;  // on _BombChild
    engine::Ref<engine::Collider> _collider;              // on _BombChild
    engine::Ref<engine::Rigidbody> _rigi;                 // the bomb's own body, which its blast leaves alone
    engine::Ref<engine::AudioSource> _audioSource;        // the explosion sound; none: a silent blast

    // Lights the fuse for `blowTime` seconds of game time (for level objects).
    void Blow(float blowTime);
    // The fuse: waits `blowTime` seconds of game time, then the blast.
    engine::Sequence Blowwwww(float blowTime);
    // The blast: waits _blowDelay, shows the explosion, grows for _blowTime, then removes the bomb.
    engine::Sequence BlowSequence();

    float dust_factor() const override { return 0.1f; }

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void begin_blast();
    void blast_step(float t);
    void hit(engine::Rigidbody& body, float t);
};

}  // namespace game
