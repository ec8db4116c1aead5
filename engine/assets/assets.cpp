/*
 * Builds a world's content services at most once through install, and hands them back through of,
 * which throws when there are none.
 */
#include "engine/assets/assets.hpp"

#include <stdexcept>

namespace engine {

// Members initialise in the header's declaration order, which must stay: the library reads through
// resources_, and the pool and scenes take *templates_.
Assets::Assets(World& world, std::filesystem::path root, const ComponentRegistry& registry, ParseCache* shared)
    : resources_(std::make_unique<Resources>(std::move(root))),
      templates_(std::make_unique<TemplateLibrary>(*resources_, registry, shared)),
      pool_(ObjectPool::install(world, *templates_)),
      scenes_(SceneManager::install(world, *templates_)) {}

Assets& Assets::install(World& world, std::filesystem::path root, const ComponentRegistry& registry,
                        ParseCache* shared) {
    // A repeat call changes nothing: its root, registry and cache are ignored.
    if (Assets* existing = find(world)) return *existing;
    return world.add_system<Assets>(world, std::move(root), registry, shared);
}

Assets& Assets::of(World& world) {
    if (Assets* installed = find(world)) return *installed;
    throw std::logic_error("the world has no content services; call engine::Assets::install at start-up");
}

}  // namespace engine
