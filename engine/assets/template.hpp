#pragma once
// Checked object files ready to build: a Template (one object tree, "Props/Bomb") and the
// objects of a scene ("Scenes/Game"). Both come from a TemplateLibrary; see docs/formats.md.
// They build through the component registry they were read with, which must outlive them.
// The tree may be shared with other worlds' libraries (engine/assets/parse_cache.hpp); the
// template fields of a copy are bound to this one's library, so they load in its world.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/object_tree.hpp"
#include "engine/base/handle.hpp"

namespace engine {

class GameObject;
class TemplateLibrary;
class World;

class Template {
public:
    // `library` (may be null: template fields then read as empty) serves the copies' template fields.
    Template(std::string path, std::string file, std::shared_ptr<const ObjectTree> tree, TemplateLibrary* library);

    const std::string& path() const { return path_; }  // "Props/Bomb"
    const std::string& file() const { return file_; }  // "Props/Bomb.json"
    // The root object as the file has it (name, placement, ...).
    const ObjectNode& root() const { return tree_->nodes().front(); }
    const ObjectTree& tree() const { return *tree_; }

    // A new copy under `parent` (the scene root if null), its root placed as the file says,
    // relative to the parent. Awake and OnEnable run once the whole copy, with every field and
    // reference, is in place; the root records this template's path. Null only when the copy's
    // own Awake destroyed its root at once.
    GameObject* instantiate(World& world, GameObject* parent = nullptr) const;
    // The same, with the root at this world position and world rotation (degrees about z).
    GameObject* instantiate_at(World& world, Vec3 world_position, float world_rotation_degrees,
                               GameObject* parent = nullptr) const;
    GameObject* instantiate_at(World& world, const Placement& placement, GameObject* parent = nullptr) const;

private:
    std::string path_;
    std::string file_;
    std::shared_ptr<const ObjectTree> tree_;
    Ref<TemplateLibrary> library_;
};

class SceneData {
public:
    SceneData(std::string path, std::string file, std::shared_ptr<const ObjectTree> tree, TemplateLibrary* library);

    const std::string& path() const { return path_; }  // "Scenes/Game"
    const std::string& file() const { return file_; }
    const ObjectTree& tree() const { return *tree_; }

    // Builds every root object of the scene; their Awake/OnEnable run once all are built.
    std::vector<GameObject*> build(World& world) const;

private:
    std::string path_;
    std::string file_;
    std::shared_ptr<const ObjectTree> tree_;
    Ref<TemplateLibrary> library_;
};

}  // namespace engine
