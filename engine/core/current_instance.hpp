#pragma once
// A class-wide `_instance` field that reads the object of its class the current world has
// installed (World::current(): the newest world alive), and none when there is no world or no
// such object, so it never outlives what it points at. Code that runs inside a world asks that
// world (world().instance<T>()) instead: two worlds alive in one process then never reach
// each other's objects.
//
//   class Func : public engine::Component {
//   public:
//       static inline engine::CurrentInstance<Func> _instance;
//   };
//   if (Func* saved = Func::_instance) ...

#include "engine/core/world.hpp"

namespace engine {

template <class T>
class CurrentInstance {
public:
    T* get() const {
        const World* world = World::current();
        return world ? world->instance<T>() : nullptr;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};

}  // namespace engine
