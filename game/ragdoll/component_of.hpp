#pragma once
// GameObject::get_component<T>() for the per-step paths (contacts, queries near the body): the
// same answer, but whether a component's type is a T is worked out once per type, since it
// depends on the type alone, instead of walking the class tree with a dynamic_cast for every
// component of every object asked about, each step.

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"

namespace game {

template <class T>
bool is_of_type(const engine::Component& component) {
    static std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& entry : known)
        if (entry.first == type) return entry.second;
    const bool match = dynamic_cast<const T*>(&component) != nullptr;
    known.emplace_back(type, match);
    return match;
}

// The component get_component<T>() finds, or nullptr.
template <class T>
T* component_of(const engine::GameObject& object) {
    for (std::size_t i = 0; i < object.component_count(); ++i)
        if (is_of_type<T>(object.component(i))) return object.template get_component<T>();
    return nullptr;
}

}  // namespace game
