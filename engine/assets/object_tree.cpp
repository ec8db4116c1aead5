/*
 * Reads the JSON of a template or scene into a flat list of nodes, and builds game objects from
 * it. Nodes refer to each other by index, and a parent always comes before its children. read_node
 * adds a node, splices in the template it nests, then reads its own values and its overrides; once
 * the whole file is read, check_references turns the paths written in fields into indexes. Each
 * nested copy gets a frame, a table from its file's indexes to this tree's, so that build can hand
 * its fields the right objects. Errors collect in the LoadContext, and a single one makes the read
 * return nothing.
 */
#include "engine/assets/object_tree.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/assets/field_readers.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// Only the text of an error; the keys really accepted are the branches of read_node_values, so a
// new key has to be added in both places.
constexpr std::string_view kObjectKeys =
    "name, template, overrides, layer, active, position, rotation, scale, components, children";

// Objects may nest this deep in one tree (the shipped ones nest 7 deep). Reading a tree walks it
// recursively, so a file nesting thousands of levels would overflow the stack: it is refused.
constexpr int kMostObjectDepth = 64;
// Scales up to here keep a collider of a few metres within the physics engine's reach.
constexpr double kMostScale = 1e3;

// A slash is refused because resolve splits paths at it, so an object with one in its name could
// not be reached.
bool read_name(const Json& json, LoadContext& context, std::string& out) {
    if (!json.is_string() || json.get_ref<const std::string&>().empty()) return expected(context, "a name", json);
    if (json.get_ref<const std::string&>().find('/') != std::string::npos) {
        context.error("the name " + describe_json(json) + " has a \"/\"; paths between objects use it");
        return false;
    }
    out = json.get<std::string>();
    return true;
}

// Writes `out` only when the layer is good: 31 is taken, while 32 is an error and leaves the
// node's earlier layer in place.
bool read_layer(const Json& json, LoadContext& context, int& out) {
    int layer = 0;
    if (!read_value(json, context, layer)) return false;
    if (layer < 0 || layer > 31) return expected(context, "a layer from 0 to 31", json);
    out = layer;
    return true;
}

// Splits "a/b/c" into its steps.
std::vector<std::string_view> steps_of(std::string_view path) {
    // Empty steps are kept, for resolve to refuse: "a//b" gives "a", "", "b", and "a/" gives "a",
    // "". The pieces are views into `path` and live no longer than its text.
    std::vector<std::string_view> steps;
    while (true) {
        std::size_t slash = path.find('/');
        steps.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return steps;
        path = path.substr(slash + 1);
    }
}

}  // namespace

std::optional<ObjectTree> ObjectTree::read_object(const Json& json, LoadContext& context) {
    ObjectTree tree;
    // The result can be ignored, since whatever fails also records an error in the context.
    tree.read_node(json, -1, context);
    // Paths are checked only in a tree read without errors. After a failure, objects may be
    // missing and would cause misleading follow-on errors, and there may be no root at all for
    // resolve to start from.
    if (!context.failed()) tree.check_references(context);
    if (context.failed()) return std::nullopt;
    tree.templates_ = context.templates();
    return tree;
}

std::optional<ObjectTree> ObjectTree::read_scene(const Json& json, LoadContext& context) {
    ObjectTree tree;
    tree.scene_ = true;
    if (!json.is_object()) {
        expected(context, "a scene ({\"objects\": [...]})", json);
        return std::nullopt;
    }
    // Reading goes on after a bad key or object, so one load reports as many errors as it can. A
    // scene without "objects" is valid and gives an empty tree.
    for (const auto& [key, value] : json.items()) {
        auto step = context.at(key);
        if (key != "objects") {
            context.error("unknown key \"" + key + "\" (a scene has objects)");
        } else if (!value.is_array()) {
            expected(context, "an array of objects", value);
        } else {
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto element = context.at(i);
                tree.read_node(value[i], -1, context);
            }
        }
    }
    if (!context.failed()) tree.check_references(context);
    if (context.failed()) return std::nullopt;
    tree.templates_ = context.templates();
    return tree;
}

bool ObjectTree::read_node(const Json& json, int parent, LoadContext& context) {
    if (!json.is_object()) return expected(context, "an object ({\"name\": ...})", json);
    // Counts this object and its ancestors: with 63 above it the depth is 64 and passes, with 64
    // above it is refused. The walk uses the parents in the tree, so a child that an override adds
    // deep inside a copy counts the copy's levels too.
    int depth = 1;
    for (int above = parent; above >= 0; above = nodes_[static_cast<std::size_t>(above)].parent) {
        if (++depth > kMostObjectDepth) {
            context.error("the objects nest deeper than " + std::to_string(kMostObjectDepth) + " levels");
            return false;
        }
    }
    // The node is added before its children are read. That puts every parent ahead of its children
    // in nodes_, an order build depends on.
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back().parent = parent;
    (parent >= 0 ? nodes_[static_cast<std::size_t>(parent)].children : roots_).push_back(index);
    bool all_read = true;
    // A nested template goes in first: the node's own values override its root's, and its own
    // components and children come after the template's.
    const auto nested = json.find("template");
    std::shared_ptr<const Template> copied;
    // Taken before splicing, because splice appends the copy's own frame first and the frames
    // nested inside it after that. Children read later add more frames, so the size could not be
    // used afterwards.
    const int frame = static_cast<int>(frames_.size());  // the copy's, once spliced
    if (nested != json.end()) {
        auto step = context.at("template");
        copied = read_nested(*nested, index, context);
        all_read = copied != nullptr;
    } else if (!json.contains("name")) {
        context.error("an object needs a \"name\"");
        all_read = false;
    }
    // Read even when the template failed, so that errors in the node's own values are reported in
    // the same pass.
    const bool values_read = read_node_values(json, index, context);
    // Overrides last, so the copy they change is complete.
    const auto overrides = json.find("overrides");
    if (overrides == json.end()) return values_read && all_read;
    auto step = context.at("overrides");
    if (nested == json.end()) {
        context.error("only a copy of a template has overrides: this object names no \"template\"");
        return false;
    }
    if (!copied) return false;  // the template's own errors say why
    // read_overrides stands first in the chain so that it runs, and reports its errors, even when
    // earlier values were bad.
    return read_overrides(*overrides, *copied, frame, context) && values_read && all_read;
}

bool ObjectTree::read_node_values(const Json& json, int index, LoadContext& context) {
    const std::size_t at = static_cast<std::size_t>(index);
    bool all_read = true;
    // nodes_ grows while children are read: index it afresh every time.
    for (const auto& [key, value] : json.items()) {
        // read_node handles these two itself, at fixed points before and after this loop, so their
        // place among the keys makes no difference.
        if (key == "template" || key == "overrides") continue;
        auto step = context.at(key);
        bool read = true;
        if (key == "name") read = read_name(value, context, nodes_[at].name);
        else if (key == "layer") read = read_layer(value, context, nodes_[at].layer);
        else if (key == "active") read = read_value(value, context, nodes_[at].active);
        else if (key == "position")
            read = numbers_within(value, context, -kMostMetres, kMostMetres) &&
                   read_value(value, context, nodes_[at].position);
        else if (key == "rotation") read = read_value(value, context, nodes_[at].rotation);
        else if (key == "scale")
            read = numbers_within(value, context, -kMostScale, kMostScale) && read_value(value, context, nodes_[at].scale);
        else if (key == "components") read = read_components(value, index, context);
        else if (key == "children") {
            if (!value.is_array()) read = expected(context, "an array of objects", value);
            // The array test is repeated because size() is not 0 for other kinds: an object gives
            // its member count and a number gives 1. The read_node call stands before `&& read` so
            // that a bad child does not stop the next ones from being read.
            for (std::size_t i = 0; value.is_array() && i < value.size(); ++i) {
                auto child = context.at(i);
                read = read_node(value[i], index, context) && read;
            }
        } else {
            context.error("unknown key \"" + key + "\" (an object has " + std::string(kObjectKeys) + ")");
            read = false;
        }
        all_read = read && all_read;
    }
    return all_read;
}

std::shared_ptr<const Template> ObjectTree::read_nested(const Json& json, int index, LoadContext& context) {
    if (!json.is_string()) {
        expected(context, "a template path (\"Effects/Blood\")", json);
        return nullptr;
    }
    const std::string& path = json.get_ref<const std::string&>();
    if (std::optional<std::string> problem = Resources::path_problem(path)) {
        context.error("bad template path " + describe_json(json) + ": " + *problem);
        return nullptr;
    }
    TemplateLibrary* library = context.library();
    if (!library) {
        context.error("template " + describe_json(json) + " cannot be nested outside a template library");
        return nullptr;
    }
    if (!library->exists(path)) {
        context.error("no template " + describe_json(json) + " in the resources");
        return nullptr;
    }
    // Has to come before loading: with A nesting B and B nesting A, each load would start the
    // other without end.
    if (std::optional<std::string> cycle = library->cycle_through(path)) {
        context.error("the templates nest in a cycle: " + *cycle);
        return nullptr;
    }
    // The nested file's errors are collected apart and passed on unchanged, since they already
    // name their own file and pointer.
    std::vector<std::string> nested_errors;
    std::shared_ptr<const Template> loaded = library->load_nested(path, nested_errors);
    if (!loaded) {
        context.error("the template " + describe_json(json) + " does not load");
        context.add_error_lines(nested_errors);
        return nullptr;
    }
    splice(loaded->tree(), index);
    // Templates that the copy's fields refer to now belong to this file as well, so whoever loads
    // it can warm them too.
    for (const std::string& referred : loaded->tree().templates()) context.note_template(referred);
    return loaded;
}

// Copies the nodes of a loaded template into this tree, with its root merged into the node at
// `index`. The nested tree needs a root at index 0, which read_object ensures.
void ObjectTree::splice(const ObjectTree& nested, int index) {
    // Where each object of the nested file goes in this tree: its root is the node itself, the
    // rest are new nodes, parents before children as the file has them.
    std::vector<int> placed(nested.nodes_.size());
    placed[0] = index;
    const int frame = static_cast<int>(frames_.size());
    // A part's frame says which file's indexes its fields use, -1 being the tree's own file. With
    // 2 frames here already, the copy becomes frame 2: a part marked -1 turns into 2, and one
    // marked 0 turns into 3, where the loop at the end puts the copy's first inner frame.
    auto frame_here = [frame](int nested_frame) { return nested_frame < 0 ? frame : frame + 1 + nested_frame; };
    auto adopt = [&](std::vector<ObjectNode::Part> parts) {
        for (ObjectNode::Part& part : parts) {
            part.frame = frame_here(part.frame);
            for (ObjectNode::Part::Overlay& overlay : part.overlays) overlay.frame = frame_here(overlay.frame);
        }
        return parts;
    };
    {
        const ObjectNode& root = nested.nodes_.front();
        ObjectNode& node = nodes_[static_cast<std::size_t>(index)];  // before nodes_ grows
        node.name = root.name;
        node.layer = root.layer;
        node.active = root.active;
        node.position = root.position;
        node.rotation = root.rotation;
        node.scale = root.scale;
        node.components = adopt(root.components);
    }
    // Example: a template with root, Arm and Arm/Blade, spliced at node 5 of a 6-node tree, gives
    // placed = {5, 6, 7}. The copied child lists hold the nested file's indexes, so they are
    // cleared and each child adds itself to its new parent.
    for (std::size_t i = 1; i < nested.nodes_.size(); ++i) {
        ObjectNode copy = nested.nodes_[i];
        copy.parent = placed[static_cast<std::size_t>(copy.parent)];
        copy.children.clear();
        copy.components = adopt(std::move(copy.components));
        placed[i] = static_cast<int>(nodes_.size());
        nodes_[static_cast<std::size_t>(copy.parent)].children.push_back(placed[i]);
        nodes_.push_back(std::move(copy));
    }
    frames_.push_back(placed);
    // Inner frames point into the nested tree and are passed through `placed`: in the example
    // above, {1, 2} becomes {6, 7}. They must follow the copy's own frame in the same order, as
    // frame_here counts on it.
    for (const std::vector<int>& inner : nested.frames_) {
        std::vector<int> composed;
        composed.reserve(inner.size());
        for (int k : inner) composed.push_back(placed[static_cast<std::size_t>(k)]);
        frames_.push_back(std::move(composed));
    }
}

bool ObjectTree::read_components(const Json& json, int node, LoadContext& context) {
    if (!json.is_array()) return expected(context, "an array of components", json);
    bool all_read = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto step = context.at(i);
        // Added to the node only if it was read whole. Components are appended, so those of a
        // nested template stay and come first.
        ObjectNode::Part part;
        if (read_component(json[i], part, context)) nodes_[static_cast<std::size_t>(node)].components.push_back(std::move(part));
        else all_read = false;
    }
    return all_read;
}

bool ObjectTree::read_component(const Json& json, ObjectNode::Part& part, LoadContext& context) {
    if (!json.is_object()) return expected(context, "a component ({\"type\": ...})", json);
    // Looked up ahead of the other keys, wherever it stands in the JSON, because the fields can
    // only be read against a known type.
    auto type = json.find("type");
    if (type == json.end()) {
        context.error("a component needs a \"type\"");
        return false;
    }
    {
        // The block ends this step before the loop below, so errors in other keys are not reported
        // under "type".
        auto step = context.at("type");
        if (!type->is_string()) return expected(context, "a component type name", *type);
        part.type = context.registry().find(type->get_ref<const std::string&>());
        if (!part.type) {
            context.error("no component type named " + describe_json(*type));
            return false;
        }
        if (!part.type->is_component()) {
            context.error(part.type->name + " is a struct, not a component");
            return false;
        }
    }
    bool all_read = true;
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        auto step = context.at(key);
        if (key == "enabled") {
            all_read = read_value(value, context, part.enabled) && all_read;
        } else if (key == "fields") {
            std::optional<std::vector<Apply>> fields = read_fields(*part.type, value, context);
            if (fields) part.fields = std::move(*fields);
            else all_read = false;
        } else {
            context.error("unknown key \"" + key + "\" (a component has type, enabled, fields)");
            all_read = false;
        }
    }
    return all_read;
}

// Resolves the references written in this file, from its own root. Those inside a nested template
// were settled when that file was read, and keep its indexes.
void ObjectTree::check_references(LoadContext& context) {
    for (const LoadContext::ObjectRef& ref : context.object_refs()) {
        std::string why;
        const int found = resolve(ref.path, why);
        if (found < 0) {
            context.error_at(ref.pointer, why);
            continue;
        }
        // A component reference needs at least one component of an accepted type on the object;
        // several are fine.
        if (ref.accepts) {
            bool has_one = false;
            for (const ObjectNode::Part& part : nodes_[static_cast<std::size_t>(found)].components)
                has_one = has_one || ref.accepts(*part.type);
            if (!has_one) {
                context.error_at(ref.pointer, "the object at \"" + ref.path + "\" has no " +
                                                  context.registry().name_of(*ref.component));
                continue;
            }
        }
        *ref.target = found;
    }
}

// Finds an object by the names on the way down, or returns -1 and says why. In a template the path
// starts below the root, so "Body/Head" is the child Head of the root's child Body. In a scene the
// first step names one of the top objects.
int ObjectTree::resolve(std::string_view path, std::string& why) const {
    if (path.empty() || path == ".") {
        if (!scene_) return roots_.front();
        why = "a scene has no single root: start the path with the name of one of its objects";
        return -1;
    }
    int at = scene_ ? -1 : roots_.front();
    std::string walked;
    for (std::string_view step : steps_of(path)) {
        if (step.empty()) {
            why = "the path \"" + std::string(path) + "\" has an empty step";
            return -1;
        }
        const std::vector<int>& candidates = at < 0 ? roots_ : nodes_[static_cast<std::size_t>(at)].children;
        // Siblings may share a name as long as no path goes through it; the count lets an
        // ambiguous path fail instead of picking one of them.
        int match = -1, matches = 0;
        for (int candidate : candidates)
            if (nodes_[static_cast<std::size_t>(candidate)].name == step) {
                match = candidate;
                ++matches;
            }
        const std::string owner = at < 0 ? "the scene" : walked.empty() ? "the root" : "\"" + walked + "\"";
        if (matches == 0) {
            why = "no object at \"" + std::string(path) + "\": " + owner + " has no child \"" + std::string(step) + "\"";
            return -1;
        }
        if (matches > 1) {
            why = "the path \"" + std::string(path) + "\" is ambiguous: " + owner + " has " + std::to_string(matches) +
                  " children named \"" + std::string(step) + "\"";
            return -1;
        }
        walked += (walked.empty() ? "" : "/") + std::string(step);
        at = match;
    }
    return at;
}

// Works in passes: create the objects and components, write the fields, place the roots, then let
// the callbacks run. They therefore see finished objects, with references set and roots in place.
std::vector<GameObject*> ObjectTree::build(World& world, GameObject* parent, const Placement* placement,
                                           const std::string& template_path, TemplateLibrary* library) const {
    // Leaves before construction begins, because a tree with no roots would never reach an
    // end_construction.
    if (nodes_.empty()) return {};
    Instance instance;
    instance.objects.resize(nodes_.size());
    instance.library = library;
    // owners[i][c] belongs to component c of node i; the field pass below relies on the same
    // order.
    std::vector<std::vector<void*>> owners(nodes_.size());

    world.begin_construction();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ObjectNode& node = nodes_[i];
        // The parent's object is already there, because parents come first in nodes_. Roots go
        // under the parent given by the caller.
        GameObject* up = node.parent >= 0 ? instance.objects[static_cast<std::size_t>(node.parent)] : parent;
        GameObject& object = world.create(node.name, up);
        object.set_layer(node.layer);
        object.transform().set_local_position(node.position);
        object.transform().set_local_rotation(node.rotation);
        object.transform().set_local_scale(node.scale);
        if (!node.active) object.set_active(false);
        for (const ObjectNode::Part& part : node.components) {
            Attached attached = part.type->attach(object);
            attached.component->set_enabled(part.enabled);
            owners[i].push_back(attached.owner);
        }
        instance.objects[i] = &object;
    }
    // Each nested copy sees its own objects, indexed as its file has them.
    std::vector<Instance> nested(frames_.size());
    for (std::size_t f = 0; f < frames_.size(); ++f) {
        nested[f].library = library;
        for (int k : frames_[f]) nested[f].objects.push_back(instance.objects[static_cast<std::size_t>(k)]);
    }
    // Every object exists before any field is written, so references may point forward.
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (std::size_t c = 0; c < nodes_[i].components.size(); ++c) {
            const ObjectNode::Part& part = nodes_[i].components[c];
            auto frame = [&](int f) -> const Instance& { return f < 0 ? instance : nested[static_cast<std::size_t>(f)]; };
            // The part's own fields go first and the overlays after them in the order they were
            // added, so the last override wins. Each overlay has its own frame: an override's
            // paths mean objects of the file that wrote it, not of the template it changes.
            for (const Apply& apply : part.fields) apply(owners[i][c], frame(part.frame));
            for (const ObjectNode::Part::Overlay& overlay : part.overlays)
                for (const Apply& apply : overlay.fields) apply(owners[i][c], frame(overlay.frame));
        }

    // Refs rather than pointers, since the callbacks run below may destroy a root.
    std::vector<Ref<GameObject>> roots;
    for (int root : roots_) {
        GameObject& object = *instance.objects[static_cast<std::size_t>(root)];
        // The placement is in world terms and replaces the position written in the file for each
        // root. The rotation is replaced only if one was given, and the scale stays as written.
        if (placement) {
            object.transform().set_position(placement->position);
            if (placement->rotation) object.transform().set_rotation(*placement->rotation);
        }
        if (!template_path.empty()) object.set_template_path(template_path);
        roots.emplace_back(object);
    }
    // One end per root; the callbacks of all of them run at the last end, root by root, so no
    // root can be gone before its turn.
    for (std::size_t i = 1; i < roots.size(); ++i) world.begin_construction();
    for (const Ref<GameObject>& root : roots) world.end_construction(*root.get());
    // Roots destroyed by their own callbacks are left out, so the result can be shorter than the
    // list of roots, or empty.
    std::vector<GameObject*> alive;
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.get()) alive.push_back(object);
    return alive;
}

}  // namespace engine
