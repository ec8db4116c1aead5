#pragma once
// A checked tree of objects read from a template or scene file, and the building of copies of
// it in a world. Reading checks everything up front (keys, component types, fields, values,
// references), so building cannot fail.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/load_context.hpp"
#include "engine/assets/reflection.hpp"
#include "engine/base/math.hpp"

namespace engine {

class GameObject;
class Template;
class TemplateLibrary;
class World;

struct ObjectNode {
    struct Part {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        std::vector<Apply> fields;
        // Which objects the fields' references are indexed by: -1 for the file's own, else a
        // frame of the tree (a nested template's copy; see ObjectTree::frames()).
        int frame = -1;
        // Values a file nesting this part's template writes over it ("overrides"), after
        // `fields`, outermost last; each resolves its references through its own frame.
        struct Overlay {
            std::vector<Apply> fields;
            int frame = -1;
        };
        std::vector<Overlay> overlays;
    };

    std::string name;
    int parent = -1;            // index of the parent node; -1 for a root
    std::vector<int> children;  // node indices, in file order
    int layer = 0;
    bool active = true;
    Vec3 position{};            // local, relative to the parent
    float rotation = 0;         // local, degrees about z
    Vec3 scale{1, 1, 1};
    std::vector<Part> components;
};

// Where a copy's root goes, in world terms (its scale stays the file's).
struct Placement {
    Vec3 position{};
    std::optional<float> rotation;  // degrees about z; none keeps the file's rotation
};

class ObjectTree {
public:
    // A template file: one object and its subtree. References are paths from that object.
    static std::optional<ObjectTree> read_object(const Json& json, LoadContext& context);
    // A scene file: {"objects": [...]}. References start with the name of a root object.
    static std::optional<ObjectTree> read_scene(const Json& json, LoadContext& context);

    // Builds a copy under `parent` (the scene root if null) inside a world construction, so
    // Awake and OnEnable run once every object, field and reference of the copy is in place.
    // A template copy's root records `template_path`; its template fields load through
    // `library` (none: they read as empty). Returns the roots still alive after.
    std::vector<GameObject*> build(World& world, GameObject* parent, const Placement* placement,
                                   const std::string& template_path, TemplateLibrary* library) const;

    const std::vector<ObjectNode>& nodes() const { return nodes_; }
    const std::vector<int>& roots() const { return roots_; }
    // Templates the file refers to (those of nested templates too).
    const std::vector<std::string>& templates() const { return templates_; }
    // The objects of each nested copy as its own file indexes them: frames()[f][i] is the node
    // of this tree that object i of the nested file became. Parts of frame f resolve their
    // references through it, so they point into their own copy.
    const std::vector<std::vector<int>>& frames() const { return frames_; }

private:
    bool read_node(const Json& json, int parent, LoadContext& context);
    bool read_node_values(const Json& json, int index, LoadContext& context);
    // "template": "Effects/Blood" on the node at `index`: it becomes a copy of that template's
    // root, its subtree and all. Returns the template, or null when it does not load.
    std::shared_ptr<const Template> read_nested(const Json& json, int index, LoadContext& context);
    void splice(const ObjectTree& nested, int index);
    // "overrides" on a node that is a copy of `copied` (object_overrides.cpp): changes objects
    // of the copy found by their paths inside it. `frame` is the copy's frame.
    bool read_overrides(const Json& json, const Template& copied, int frame, LoadContext& context);
    bool read_override(const Json& json, int target, LoadContext& context);
    bool read_override_fields(const std::string& type_name, const Json& json, int target, LoadContext& context);
    bool read_components(const Json& json, int node, LoadContext& context);
    bool read_component(const Json& json, ObjectNode::Part& part, LoadContext& context);
    void check_references(LoadContext& context);
    // The node at a reference path, or -1 with why not.
    int resolve(std::string_view path, std::string& why) const;

    std::vector<ObjectNode> nodes_;
    std::vector<int> roots_;
    bool scene_ = false;
    std::vector<std::string> templates_;
    std::vector<std::vector<int>> frames_;
};

}  // namespace engine
