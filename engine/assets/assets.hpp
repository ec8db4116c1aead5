#pragma once
// The world's packaged content in one place, for game code and the app:
//
//   engine::Assets::install(world, engine::Resources::built_in_root());   // once, at start-up
//   engine::Assets& assets = engine::Assets::of(world());
//   assets.resources().load_text("Data/Map");
//   assets.templates().instantiate("Props/Bomb", world(), parent);
//   assets.pool().spawn("Props/Arrow", position, parent);
//   assets.scenes().load_scene_async(1);
//
// It owns the resources and the template library, and installs the scene manager and the
// object pool that read through them. Worlds that pass one ParseCache read each file once
// between them (the app's do: engine::ParseCache::process()).

#include <filesystem>
#include <memory>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/object_pool.hpp"
#include "engine/assets/parse_cache.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/scene_manager.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"

namespace engine {

class Assets : public WorldSystem {
public:
    // Installs the content services in `world`, reading from `root` with `registry` (which must
    // outlive the world), and taking what `shared` (may be null) holds of the files under `root`.
    // Between frames only.
    static Assets& install(World& world, std::filesystem::path root,
                           const ComponentRegistry& registry = ComponentRegistry::global(),
                           ParseCache* shared = nullptr);
    // The installed services; an error (a programming fault) when none were installed.
    static Assets& of(World& world);
    static Assets* find(World& world) { return world.system<Assets>(); }

    Assets(World& world, std::filesystem::path root, const ComponentRegistry& registry, ParseCache* shared = nullptr);

    Resources& resources() { return *resources_; }
    TemplateLibrary& templates() { return *templates_; }
    ObjectPool& pool() { return pool_; }
    SceneManager& scenes() { return scenes_; }

private:
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<TemplateLibrary> templates_;
    ObjectPool& pool_;
    SceneManager& scenes_;
};

}  // namespace engine
