#pragma once
// The scene runtime: every live game object, the lifecycle dispatch, deferred destruction, the
// clocks, the sequences and the systems (physics, rendering) that hook into the frame.
//
// One frame (tick):
//   1. pending Start calls
//   2. physics steps, as many as the accumulator holds (capped): FixedUpdate, each system's
//      fixed_step (physics; contact callbacks), sequences waiting for a step
//   3. Update, then sequences and delayed calls waiting in frames or seconds
//   4. LateUpdate, each system's frame_end (drawing)
//   5. destruction of everything destroyed this frame, then the frame-end hooks (save commit)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/time/time.hpp"

namespace engine {

// A part of the engine that takes its turn in the frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void fixed_step() {}           // after FixedUpdate, once per physics step
    virtual void frame_end() {}            // after LateUpdate, once per frame
    virtual void application_paused(bool /*paused*/) {}
};

class World : public Object {
public:
    explicit World(std::uint32_t seed = 1);
    ~World() override;

    // The world the app runs; set by the newest world created and cleared when it ends.
    static World* current();

    Time& time() { return time_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }

    // A new empty object, active, at the local origin of its parent (the scene root if none).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Destroys the object (with its subtree) or component at the end of the frame, or after
    // `delay` seconds of game time.
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component);
    // Destroys at once, outside of any callback of the object itself (scene changes, tests).
    void destroy_immediate(GameObject& object);

    // Building subtrees from templates: callbacks are held back until the outermost
    // construction ends, then Awake/OnEnable run down every finished root in the order the
    // roots were ended, each in tree order. Constructions nest; each root is ended once.
    void begin_construction() { ++constructing_; }
    void end_construction(GameObject& root);
    bool constructing() const { return constructing_ > 0; }

    // True while tick() runs a frame; between frames (scene changes, tests) false.
    bool in_tick() const { return in_tick_; }

    // Moves on whenever an object is put under another parent: equal counts, no object of the
    // world changed its depth (the physics writes parents' poses before their children's).
    unsigned reparentings() const { return reparentings_; }

    std::size_t root_count() const { return roots_.size(); }
    GameObject& root(std::size_t index) const { return *roots_[index]; }
    // The root object of that name, or the object at a "/" path below a root.
    GameObject* find(std::string_view path) const;

    template <class T>
    T* find_object_of_type(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const;

    // Runs one frame that lasted `real_seconds` of real time.
    // Wall-clock seconds spent in physics steps since the world began: every FixedUpdate, the
    // systems' steps (the physics world and its contact reports) and the sequences waiting for
    // a step. For benches that weigh the game's step against the physics engine's own.
    double fixed_step_seconds() const { return fixed_step_seconds_; }
    void tick(double real_seconds);
    // OnApplicationPause(paused) to every component and system.
    void set_application_paused(bool paused);

    // Destroys every root object not kept across loads, at once.
    void clear_scene();

    template <class T, class... Args>
    T& add_system(Args&&... args);
    template <class T>
    T* system() const;
    // Single instances: the one object of a kind this world answers for (the run controller,
    // the saved-state holder, the main menu), under its own class or an interface it
    // implements. The object installs itself and uninstalls itself when it goes; the world
    // holds no ownership. None when nothing of that kind is installed here.
    template <class T>
    T* instance() const;
    // `object` answers for T from now on, replacing an earlier one.
    template <class T>
    void install_instance(T& object);
    // Forgets `object` as T's instance, when it still is (a later one may have replaced it).
    template <class T>
    void uninstall_instance(const T& object);

    // The game asks to be closed (the main menu's quit, once the player confirmed it). The app's
    // frame loop ends after the frame it was asked in; the save commits at that frame's end.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Runs after each frame's destruction step (the save commits here).
    void on_frame_end(std::function<void()> hook) { frame_end_hooks_.push_back(std::move(hook)); }

    // How many components take Update calls now (benchmarks, tests).
    std::size_t update_count() const;

private:
    friend class GameObject;
    friend class Component;

    enum List { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

    void awaken(Component& component);
    void enable(Component& component);
    void disable(Component& component);
    void register_in(List list, Component& component);
    void unregister(Component& component);
    void run_pending_starts();
    template <class Call>
    void dispatch(List list, const char* what, Call call);
    void compact(List list);
    void flush_destroyed();
    void tear_down(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }

    Time time_;
    Random random_;
    Scheduler scheduler_{time_};
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> lists_[3];
    bool list_has_holes_[3] = {false, false, false};
    std::vector<Ref<Component>> pending_start_;
    std::vector<Ref<GameObject>> destroy_objects_;
    std::vector<Ref<Component>> destroy_components_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    // system<T>() answers, by a number each system type gets on first use: a look-up happens
    // on every physics call, and walking the systems with dynamic_cast each time showed up in
    // profiles. Emptied whenever a system is added.
    struct CachedSystem {
        bool known = false;
        WorldSystem* system = nullptr;
    };
    mutable std::vector<CachedSystem> system_cache_;
    static std::size_t next_system_type();
    // instance<T>() answers by a number each instance type gets on first use, as systems do.
    std::vector<void*> instances_;
    static std::size_t next_instance_type();
    template <class T>
    static std::size_t instance_type();
    std::vector<std::function<void()>> frame_end_hooks_;
    int constructing_ = 0;
    std::vector<Ref<GameObject>> constructed_roots_;
    bool in_tick_ = false;
    unsigned reparentings_ = 0;
    bool quit_requested_ = false;
    double fixed_step_seconds_ = 0;
    World* previous_current_ = nullptr;
};

template <class T>
T* World::find_object_of_type(bool include_inactive) const {
    for (const auto& root : roots_)
        if (T* found = root->get_component_in_children<T>(include_inactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> World::find_objects_of_type(bool include_inactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
        std::vector<T*> below = root->get_components_in_children<T>(include_inactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T, class... Args>
T& World::add_system(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    systems_.push_back(std::move(system));
    system_cache_.clear();
    return added;
}

template <class T>
T* World::system() const {
    static const std::size_t type = next_system_type();
    if (type < system_cache_.size() && system_cache_[type].known) return static_cast<T*>(system_cache_[type].system);
    T* found = nullptr;
    for (const auto& system : systems_)
        if ((found = dynamic_cast<T*>(system.get()))) break;
    if (type >= system_cache_.size()) system_cache_.resize(type + 1);
    system_cache_[type] = {true, found};
    return found;
}

template <class T>
std::size_t World::instance_type() {
    static const std::size_t type = next_instance_type();
    return type;
}

template <class T>
T* World::instance() const {
    const std::size_t type = instance_type<T>();
    return type < instances_.size() ? static_cast<T*>(instances_[type]) : nullptr;
}

template <class T>
void World::install_instance(T& object) {
    const std::size_t type = instance_type<T>();
    if (type >= instances_.size()) instances_.resize(type + 1, nullptr);
    instances_[type] = &object;
}

template <class T>
void World::uninstall_instance(const T& object) {
    const std::size_t type = instance_type<T>();
    if (type < instances_.size() && instances_[type] == static_cast<const void*>(&object)) instances_[type] = nullptr;
}

}  // namespace engine
