#pragma once
// Handles to runtime objects that read as none once the object is destroyed.
//
// Objects own their components and children; everybody else holds a Ref. A Ref keeps a shared
// life token alive, never the object, so holding one does not extend an object's life.

#include <memory>

namespace engine {

// The shared "is it still there" flag of one object or component.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void mark_dead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object only: a destroyed object's memory is gone, so it has no token to read.
    Ref(T* object) : object_(object), life_(object ? object->life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : object_(other.get()), life_(object_ ? object_->life() : nullptr) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const { return life_ && life_->alive ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { *this = Ref(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
