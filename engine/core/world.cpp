/*
 * Owns the object tree, runs the frame and takes objects down. Enabling a component enters it in
 * the lists of the callbacks it overrides and queues its Start; tick then walks these lists
 * between the scheduler and the systems. Disabling leaves a null hole in a list, so a pass under
 * way keeps its indices, and the hole is closed after the pass. Destroying normally only marks and
 * queues, and flush_destroyed frees at the end of the tick, while tear_down does it at once.
 * Callbacks can destroy almost anything, so queues hold Refs that are checked before use.
 */
#include "engine/core/world.hpp"

#include <chrono>

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/core/guarded_call.hpp"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World(std::uint32_t seed) : random_(seed), previous_current_(g_current) { g_current = this; }

// Objects go before systems, so OnDisable and OnDestroy can still use the systems.
World::~World() {
    // Everything gets its OnDisable and OnDestroy, as when the app quits.
    while (!roots_.empty()) tear_down(*roots_.back());
    // First to last, as they were added; a system's destructor that asks for another finds
    // the live ones only.
    for (auto& system : systems_) {
        // Emptied before every reset, so an entry made during one destructor cannot outlast the
        // system it points to.
        system_cache_.clear();
        system.reset();
    }
    system_cache_.clear();
    systems_.clear();
    if (g_current == this) g_current = previous_current_;
}

World* World::current() { return g_current; }

GameObject& World::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    // Set directly because set_parent expects the object to be in a list already.
    created.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    created.refresh_active(true);
    return created;
}

// Constructions can nest: with two open, the inner end lowers the count to 1 and only records its
// root, and the outer end refreshes both. The list is swapped out first because an Awake may
// construct more, and an earlier root's callbacks may destroy a later one.
void World::end_construction(GameObject& root) {
    constructed_roots_.emplace_back(&root);
    if (constructing_ > 0) --constructing_;
    if (constructing_ > 0) return;
    std::vector<Ref<GameObject>> finished;
    finished.swap(constructed_roots_);
    for (const Ref<GameObject>& ref : finished)
        if (GameObject* built = ref.get()) built->refresh_active(true);
}

GameObject* World::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first || root->destroy_pending()) continue;
        if (slash == std::string_view::npos) return root.get();
        // When the rest of the path fails here, the search goes on to the next root of the same
        // name.
        if (GameObject* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::awaken(Component& component) {
    // Set before the call, so a refresh from inside Awake does not run it again.
    component.awoken_ = true;
    guarded_call(component, "Awake", [&] { component.Awake(); });
}

void World::enable(Component& component) {
    // The flag and list entries come before OnEnable, so a disable from inside it finds them and
    // can undo them.
    component.enable_called_ = true;
    if (component.callbacks_ & Component::kUpdate) register_in(kUpdateList, component);
    if (component.callbacks_ & Component::kFixedUpdate) register_in(kFixedList, component);
    if (component.callbacks_ & Component::kLateUpdate) register_in(kLateList, component);
    if (!component.started_) pending_start_.emplace_back(&component);
    guarded_call(component, "OnEnable", [&] { component.OnEnable(); });
}

void World::disable(Component& component) {
    component.enable_called_ = false;
    // Done before OnDisable, so the component leaves the lists even if the callback throws.
    unregister(component);
    guarded_call(component, "OnDisable", [&] { component.OnDisable(); });
}

void World::register_in(List list, Component& component) {
    if (component.slots_[list] >= 0) return;
    // The slot remembers the index in the list, which lets unregister clear the entry without a
    // search; negative means not listed.
    component.slots_[list] = static_cast<int>(lists_[list].size());
    lists_[list].push_back(&component);
}

void World::unregister(Component& component) {
    for (int list = 0; list < 3; ++list) {
        int& slot = component.slots_[list];
        if (slot < 0) continue;
        // Erasing would shift later entries under a running dispatch. If A's Update disables B in
        // A, B, C, the list becomes A, null, C and C still gets its turn.
        lists_[list][slot] = nullptr;
        list_has_holes_[list] = true;
        slot = -1;
    }
}

void World::compact(List list) {
    auto& entries = lists_[list];
    std::erase(entries, nullptr);
    // Closing the hole in A, null, C moves C from slot 2 to 1, so the slots must be rewritten.
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->slots_[list] = static_cast<int>(i);
    list_has_holes_[list] = false;
}

template <class Call>
void World::dispatch(List list, const char* what, Call call) {
    auto& entries = lists_[list];
    const std::size_t count = entries.size();  // components enabled during the pass wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = entries[i];
        // A component enabled during Update is already in the late list, but it is skipped there
        // until its Start has run.
        if (component && component->started_) guarded_call(*component, what, [&] { call(*component); });
    }
    if (list_has_holes_[list]) compact(list);
}

void World::run_pending_starts() {
    std::vector<Ref<Component>> starting;
    // Components enabled by a Start go into the emptied queue and wait for the next call.
    starting.swap(pending_start_);
    for (const Ref<Component>& ref : starting) {
        Component* component = ref.get();
        // Disabling and enabling before Start queues a component twice, and started_ drops the
        // second entry. One that is disabled now is queued again by its next enable.
        if (!component || component->started_ || !component->enable_called_) continue;
        component->started_ = true;
        guarded_call(*component, "Start", [&] { component->Start(); });
    }
}

std::size_t World::next_system_type() {
    static std::size_t next = 0;
    return next++;
}

std::size_t World::next_instance_type() {
    static std::size_t next = 0;
    return next++;
}

void World::tick(double real_seconds) {
    in_tick_ = true;
    // May be 0, in which case no FixedUpdate runs but Update and LateUpdate still do.
    const int steps = time_.begin_frame(real_seconds);
    run_pending_starts();
    for (int step = 0; step < steps; ++step) {
        const auto step_start = std::chrono::steady_clock::now();
        time_.begin_fixed_step();
        dispatch(kFixedList, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
        // Systems step after all FixedUpdate calls, so they work on what the components set in
        // this step.
        for (auto& system : systems_) system->fixed_step();
        time_.end_fixed_step();
        scheduler_.after_fixed_step();
        fixed_step_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - step_start).count();
        // Lets components enabled in this step start before the next step or Update.
        run_pending_starts();
    }
    dispatch(kUpdateList, "Update", [](Component& c) { c.Update(); });
    scheduler_.after_update();
    dispatch(kLateList, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    for (auto& system : systems_) system->frame_end();
    // Comes after every pass, so objects destroyed during the frame stay valid until here.
    flush_destroyed();
    in_tick_ = false;
    for (auto& hook : frame_end_hooks_) hook();
}

void World::destroy(GameObject& object, double delay) {
    if (delay > 0) {
        // Held as a Ref because the object may be gone before the timer fires.
        Ref<GameObject> target(object);
        scheduler_.add_timer(SequenceOwner{this, object.life(), "destroy of '" + object.name() + "'"}, delay, 0,
                             [this, target] {
                                 if (GameObject* alive = target.get()) destroy(*alive);
                             },
                             {});
        return;
    }
    if (object.pending_destroy_) return;
    // Only marked: unlike a component destroyed by itself, its components stay enabled and keep
    // their callbacks until the flush.
    object.pending_destroy_ = true;
    destroy_objects_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.pending_destroy_) return;
    if (component.enable_called_) disable(component);
    component.pending_destroy_ = true;
    destroy_components_.emplace_back(&component);
}

void World::destroy_immediate(GameObject& object) { tear_down(object); }

void World::flush_destroyed() {
    // An OnDestroy may queue more, so rounds repeat until both queues are empty.
    while (!destroy_objects_.empty() || !destroy_components_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroy_components_);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.get();
            if (!component) continue;
            scheduler_.stop_owned_by(component);
            if (component->awoken_) guarded_call(*component, "OnDestroy", [&] { component->OnDestroy(); });
            auto& owned = component->owner_->components_;
            std::erase_if(owned, [component](const auto& c) { return c.get() == component; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroy_objects_);
        for (const Ref<GameObject>& ref : objects)
            if (GameObject* object = ref.get()) tear_down(*object);
    }
}

// OnDisable reaches the whole subtree before the first OnDestroy, and memory is freed only after
// both.
void World::tear_down(GameObject& object) {
    // Collect first: callbacks may change the tree while it is being taken down.
    std::vector<Ref<Component>> doomed;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->pending_destroy_ = true;
        for (auto& component : at->components_) doomed.emplace_back(component.get());
        // Pushed in reverse so that children pop in order: for A and B, A and all below it come
        // before B.
        for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (const Ref<Component>& ref : doomed)
        if (Component* component = ref.get()) {
            if (component->enable_called_) disable(*component);
            scheduler_.stop_owned_by(component);
        }
    for (const Ref<Component>& ref : doomed)
        if (Component* component = ref.get(); component && component->awoken_) {
            component->awoken_ = false;  // OnDestroy runs once
            guarded_call(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    if (!object.alive()) return;
    // Looked up only now, since a callback may have moved the object to another parent.
    auto& list = object.sibling_list();
    // From the back: scene teardown takes the last object first.
    auto it = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.rend()) return;
    std::unique_ptr<GameObject> gone = std::move(*it);
    // A reverse iterator's base is one past its element, so for the last of three, next(it).base()
    // is index 2.
    list.erase(std::next(it).base());
    // Freed after leaving the list, so destructors find the list already consistent.
    gone.reset();
}

void World::set_application_paused(bool paused) {
    for (Component* component : find_objects_of_type<Component>())
        if (component->awoken_) guarded_call(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
    for (auto& system : systems_) system->application_paused(paused);
}

void World::clear_scene() {
    // Collected first because tear_down erases from roots_ and callbacks may remove other roots.
    std::vector<Ref<GameObject>> leaving;
    for (const auto& root : roots_)
        if (!root->kept_across_loads()) leaving.emplace_back(root.get());
    for (const Ref<GameObject>& ref : leaving)
        if (GameObject* object = ref.get()) tear_down(*object);
}

std::size_t World::update_count() const {
    // Holes stay until the next compact, so the list's size could be too high.
    return static_cast<std::size_t>(std::count_if(lists_[kUpdateList].begin(), lists_[kUpdateList].end(),
                                                  [](const Component* c) { return c != nullptr; }));
}

}  // namespace engine
