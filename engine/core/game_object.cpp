/*
 * Keeps the object tree in order and tells the world which component callbacks its changes call
 * for. A new active flag or parent ends in refresh_active, which recomputes the subtree's flags
 * and then compares them with what each component has already been told. An object is owned by its
 * parent's children or by the world's roots, and sibling_list picks between them, so moving it
 * means moving one unique_ptr. While the world is constructing, only the flags change and the
 * callbacks wait.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Components go before children, while the subtree is still whole.
    components_.clear();
    children_.clear();
}

void GameObject::set_layer(int layer) {
    // A LayerMask has 32 bits and layer_bit gives 0 outside them, so an object on layer 32 would
    // match no mask.
    if (layer < 0 || layer > 31) {
        log::error("layer ", layer, " of '", name_, "' is outside 0..31; keeping ", layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active(true);
}

void GameObject::keep_across_loads() {
    if (parent_) {
        log::warn("'", name_, "' is kept across loads only as a root object; moving it to the root");
        // clear_scene looks for the kept flag on roots only, so a child has to move out first.
        set_parent(nullptr, true);
    }
    kept_across_loads_ = true;
}

// The owner and callback bits are set before Awake, which may look up sibling components, and
// before enable, which reads the bits. On an inactive object the component is only stored, and a
// later refresh_active awakens it.
Component& GameObject::attach(std::unique_ptr<Component> component, unsigned callbacks) {
    component->owner_ = this;
    component->callbacks_ = callbacks;
    Component& added = *component;
    components_.push_back(std::move(component));
    if (!world_->constructing() && active_in_hierarchy_) {
        world_->awaken(added);
        // Checked again because Awake may have disabled or destroyed the component, switched the
        // object off, or already caused OnEnable.
        if (added.enabled_ && active_in_hierarchy_ && !added.enable_called_ && !added.pending_destroy_)
            world_->enable(added);
    }
    return added;
}

// Brings the flags of the subtree in line with the parents first, so every callback sees the
// whole subtree's final state (a parent's Awake finds its active children), then the components
// in line with the flags, in tree order: Awake and OnEnable on the way in, OnDisable and stopped
// sequences on the way out. Idempotent.
void GameObject::refresh_active(bool run_callbacks) {
    update_active_flags();
    if (run_callbacks && !world_->constructing()) sync_components();
}

void GameObject::update_active_flags() {
    // Reads the parent's flag, so parents must be updated before their children.
    active_in_hierarchy_ = active_self_ && (parent_ ? parent_->active_in_hierarchy_ : true);
    for (auto& child : children_) child->update_active_flags();
}

void GameObject::sync_components() {
    // Indexed with the size read anew, since a callback may add components and reallocate the
    // vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.pending_destroy_) continue;
        if (active_in_hierarchy_) {
            if (!component.awoken_) world_->awaken(component);
            if (active_in_hierarchy_ && component.enabled_ && !component.enable_called_) world_->enable(component);
        } else {
            if (component.enable_called_) world_->disable(component);
            // Also done for components that were not enabled, as they may still own sequences.
            world_->scheduler().stop_owned_by(&component);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->sync_components();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::sibling_list() const {
    return parent_ ? parent_->children_ : world_->roots();
}

// For "Arm/Hand" the first round looks for "Arm" and leaves "Hand" for the second; an empty path
// gives this object. Among children of the same name only the first is followed, even if the rest
// of the path fails there.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name_ == step && !child->pending_destroy_) {
                next = child.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

int GameObject::sibling_index() const {
    const auto& list = sibling_list();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::set_sibling_index(int index) {
    auto& list = sibling_list();
    int from = sibling_index();
    // The target counts positions after the removal: in A, B, C, D, moving A to 2 gives B, C, A,
    // D, and index 9 becomes 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> moving = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    for (GameObject* up = new_parent; up; up = up->parent_)
        if (up == this) {
            log::error("'", name_, "' cannot be put under its own descendant '", new_parent->name_, "'");
            return;
        }
    if (new_parent && new_parent->world_ != world_) {
        log::error("'", name_, "' cannot be put under an object of another world");
        return;
    }
    // Read while the old parent still applies; afterwards the same calls would go through the new
    // one.
    const Vec3 world_position = transform_.position();
    const float world_rotation = transform_.rotation();
    const Vec3 world_scale = transform_.lossy_scale();

    // sibling_list follows parent_, so the old list must be taken before parent_ changes.
    auto& from = sibling_list();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = new_parent;
    ++world_->reparentings_;
    transform_.forget_world();
    if (new_parent) kept_across_loads_ = false;
    sibling_list().push_back(std::move(self));

    if (keep_world) {
        transform_.set_position(world_position);
        transform_.set_rotation(world_rotation);
        Vec3 above = new_parent ? new_parent->transform_.lossy_scale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5; under a scale of 0 the world
        // value is used as it is.
        auto divide = [](float v, float s) { return s != 0 ? v / s : v; };
        transform_.set_local_scale(
            {divide(world_scale.x, above.x), divide(world_scale.y, above.y), divide(world_scale.z, above.z)});
    }
    refresh_active(true);
}

}  // namespace engine
