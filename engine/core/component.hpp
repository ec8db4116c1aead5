#pragma once
// A behaviour attached to a game object. The runtime calls, in this order: Awake when the
// component is created on an active object (or when its object first becomes active), OnEnable,
// Start before its first Update or FixedUpdate, then Update every rendered frame and FixedUpdate
// every physics step, the contact, trigger and joint-break callbacks, LateUpdate after every
// Update, OnDisable, OnDestroy; OnApplicationPause when the app pauses or resumes.

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/base/handle.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/sequence/sequence.hpp"

namespace engine {

class GameObject;
class Transform;
class World;
class Time;
class Random;
struct Collision;  // physics: one contact report
class Collider;    // physics: a collider

class Component : public Object {
public:
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    Time& time() const;
    Random& random() const;

    // A disabled component gets no Update, FixedUpdate or LateUpdate; its sequences go on.
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool is_active_and_enabled() const;
    // Destroyed at the end of this frame (on its own or with its object).
    bool destroy_pending() const;

    // The type's readable name, for logs ("GamePlayCTL").
    std::string type_name() const;

    template <class T>
    T* get_component() const;

    // Timed sequences owned by this component; see engine/sequence/sequence.hpp.
    SequenceHandle start_sequence(Sequence sequence);
    void stop_all_sequences();

    // Calls `call` once after `delay` seconds of game time (then every `repeat_every` seconds if
    // that is above 0). Survives deactivation; ends when this component is destroyed.
    void invoke(std::string key, double delay, std::function<void()> call, double repeat_every = 0);
    // Cancels the delayed calls with this key; every one of them when the key is empty.
    void cancel_invoke(const std::string& key = {});
    bool is_invoking(const std::string& key = {}) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // A joint on this object broke; `force` is the reaction force that broke it, newtons.
    virtual void OnJointBreak(float /*force*/) {}

    // Whether the concrete type overrides the contact callback of this kind (0 enter, 1 stay,
    // 2 exit), so the physics builds and sends reports only to those that listen.
    bool hears_contact(bool trigger, int kind) const {
        return (callbacks_ & ((trigger ? kTriggerEnter : kCollisionEnter) << kind)) != 0;
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;

    // Which per-frame and contact callbacks the concrete type overrides; only those get called.
    enum Callback : unsigned {
        kUpdate = 1,
        kFixedUpdate = 2,
        kLateUpdate = 4,
        kCollisionEnter = 8,  // then stay and exit, in that order
        kTriggerEnter = 64,   // likewise
    };
    SequenceOwner sequence_owner() const;

    GameObject* owner_ = nullptr;
    unsigned callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
    bool pending_destroy_ = false;
    int slots_[3] = {-1, -1, -1};  // index in the world's Update / FixedUpdate / LateUpdate lists
};

// The callback mask of a concrete type, found at compile time: a type that does not override
// Update has `&T::Update` of type `void (Component::*)()`.
template <class T>
constexpr unsigned overridden_callbacks() {
    unsigned mask = 0;
    using Plain = void (Component::*)();
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) mask |= 1;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) mask |= 2;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) mask |= 4;
    using OnContact = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnContact>) mask |= 8;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), OnContact>) mask |= 16;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), OnContact>) mask |= 32;
    using OnTrigger = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger>) mask |= 64;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger>) mask |= 128;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>) mask |= 256;
    return mask;
}

}  // namespace engine
