#pragma once
// Reusable copies of templates, for things made and thrown away often (sparks, coins, bombs).
//
// A world system, one per world: `auto& pool = engine::ObjectPool::install(world, library);`.
// Idle copies wait inactive under the pool's root object "[Pool]", itself an inactive root kept
// across loads, so they outlive scene changes. A copy handed out belongs where it was put: if
// it is destroyed (by game code or with its scene) the pool forgets it. A reused copy gets
// OnEnable again, never a second Awake; it keeps whatever state it had, so components reset
// themselves in OnEnable.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/core/world.hpp"

namespace engine {

class TemplateLibrary;

class ObjectPool : public WorldSystem {
public:
    ObjectPool(World& world, TemplateLibrary& library);
    static ObjectPool& install(World& world, TemplateLibrary& library);

    // An idle copy of the template, or a new one: under `parent` (the scene root if null), its
    // root at `world_position` with the template's rotation and scale (or the given world
    // rotation, degrees), active. Null when the template does not load.
    GameObject* spawn(std::string_view template_path, Vec3 world_position, GameObject* parent = nullptr);
    GameObject* spawn(std::string_view template_path, Vec3 world_position, float world_rotation_degrees,
                      GameObject* parent = nullptr);
    GameObject* spawn(const std::shared_ptr<const Template>& source, Vec3 world_position,
                      GameObject* parent = nullptr);
    GameObject* spawn(const std::shared_ptr<const Template>& source, Vec3 world_position,
                      float world_rotation_degrees, GameObject* parent = nullptr);

    // Deactivates a copy and moves it under the pool root for reuse. An object not made from a
    // template cannot be reused: it is destroyed instead (logged).
    void recycle(GameObject& object);
    // Takes back every copy of the template that is out.
    void recycle_all(std::string_view template_path);
    void recycle_all(const Template& source) { recycle_all(source.path()); }

    // Copies waiting for reuse / handed out and still alive.
    std::size_t idle_count(std::string_view template_path);
    std::size_t out_count(std::string_view template_path);

    // The object idle copies wait under; made on first use (and again if destroyed).
    GameObject& root();

private:
    struct Copies {
        std::shared_ptr<const Template> source;
        std::vector<Ref<GameObject>> idle;
        std::vector<Ref<GameObject>> out;
    };

    GameObject* spawn_copy(std::string_view template_path, std::shared_ptr<const Template> source,
                           const Placement& placement, GameObject* parent);
    // The record of a template's copies, with dead copies dropped.
    Copies& copies_of(std::string_view template_path);

    World& world_;
    TemplateLibrary& library_;
    Ref<GameObject> root_;
    std::map<std::string, Copies, std::less<>> copies_;
};

}  // namespace engine
