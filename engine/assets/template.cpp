/*
 * Both classes build world objects by handing a shared, checked tree to ObjectTree::build, along
 * with the library that serves the copies' template fields. The build calls are const and leave
 * the tree as it is, so one template or scene can be built many times.
 */
#include "engine/assets/template.hpp"

#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"

namespace engine {

Template::Template(std::string path, std::string file, std::shared_ptr<const ObjectTree> tree, TemplateLibrary* library)
    : path_(std::move(path)), file_(std::move(file)), tree_(std::move(tree)), library_(library) {}

GameObject* Template::instantiate(World& world, GameObject* parent) const {
    std::vector<GameObject*> roots = tree_->build(world, parent, nullptr, path_, library_.get());
    return roots.empty() ? nullptr : roots.front();
}

GameObject* Template::instantiate_at(World& world, Vec3 world_position, float world_rotation_degrees,
                                     GameObject* parent) const {
    return instantiate_at(world, Placement{world_position, world_rotation_degrees}, parent);
}

GameObject* Template::instantiate_at(World& world, const Placement& placement, GameObject* parent) const {
    // The placement stands in for the one in the file; instantiate() passes null here to keep the
    // file's own.
    std::vector<GameObject*> roots = tree_->build(world, parent, &placement, path_, library_.get());
    return roots.empty() ? nullptr : roots.front();
}

SceneData::SceneData(std::string path, std::string file, std::shared_ptr<const ObjectTree> tree,
                     TemplateLibrary* library)
    : path_(std::move(path)), file_(std::move(file)), tree_(std::move(tree)), library_(library) {}

std::vector<GameObject*> SceneData::build(World& world) const {
    // No parent and no placement, and an empty path where a template passes its own.
    return tree_->build(world, nullptr, nullptr, {}, library_.get());
}

}  // namespace engine
