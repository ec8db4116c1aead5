#pragma once
// A game object: name, layer, active flag, transform, ordered children and components.
// Objects are made and destroyed through their World; they own their components and children.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Layer 0..31; the physics layer matrix and the cameras read it.
    int layer() const { return layer_; }
    void set_layer(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Activating runs Awake (first time) and OnEnable down the subtree; deactivating runs
    // OnDisable and stops the subtree's sequences.
    void set_active(bool active);

    // Destroyed at the end of the frame; every Ref to it reads as none afterwards.
    bool destroy_pending() const { return pending_destroy_; }

    // Kept when another scene is loaded (root objects only; a child is moved to the root).
    void keep_across_loads();
    bool kept_across_loads() const { return kept_across_loads_; }

    // The template this object was made from ("Props/Bomb"), empty when made by code.
    const std::string& template_path() const { return template_path_; }
    void set_template_path(std::string path) { template_path_ = std::move(path); }

    template <class T, class... Args>
    T& add_component(Args&&... args);

    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // This object first, then its descendants depth-first in child order. Inactive objects are
    // searched only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    // This object first, then each parent up to the root.
    template <class T>
    T* get_component_in_parent() const;

    std::size_t component_count() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index]; }

    GameObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_[index]; }
    GameObject* find(std::string_view path) const;  // "/"-separated child names
    int sibling_index() const;
    void set_sibling_index(int index);
    // See Transform::set_parent.
    void set_parent(GameObject* parent, bool keep_world = true);

private:
    friend class World;
    friend class Component;

    Component& attach(std::unique_ptr<Component> component, unsigned callbacks);
    void refresh_active(bool run_callbacks);
    void update_active_flags();
    void sync_components();
    std::vector<std::unique_ptr<GameObject>>& sibling_list() const;

    World* world_;
    std::string name_;
    std::string template_path_;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool pending_destroy_ = false;
    bool kept_across_loads_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component), overridden_callbacks<T>());
    return added;
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& component : components_)
        if (component->alive() && !component->pending_destroy_)
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (!component->pending_destroy_)
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* found = get_component<T>()) return found;
    for (const auto& child : children_)
        if (T* found = child->get_component_in_children<T>(include_inactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> found;
    if (!include_inactive && !active_in_hierarchy_) return found;
    found = get_components<T>();
    for (const auto& child : children_) {
        std::vector<T*> below = child->get_components_in_children<T>(include_inactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* object = this; object; object = object->parent_)
        if (T* found = object->get_component<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

}  // namespace engine
