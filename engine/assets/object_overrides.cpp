// Overrides: a file that nests a template changes objects of its copy in place, so one template
// can have variants that differ only where they say (the stickmen share one body and differ in
// looks):
//
//   {"template": "StickMan/Body", "name": "Ninja",
//    "overrides": {
//      "":          {"StickMan": {"ID": 3}},
//      "spine1":    {"ShapeRenderer": {"fillColor": "#3B3350"}},
//      "spine1/spine2/spine3/head": {"children": [{"name": "Band", ...}]}}}
//
// Each key is the path of an object inside the copy ("" for its root); its value may set the
// object's own values (active, layer, position, rotation, scale), append components and children,
// and set fields of the object's one component of a type. Everything is checked like the rest of
// the file; references in the values are paths of the file that writes them.

#include "engine/assets/component_registry.hpp"
#include "engine/assets/field_readers.hpp"
#include "engine/assets/object_tree.hpp"
#include "engine/assets/template.hpp"

namespace engine {
namespace {

constexpr std::string_view kOverrideKeys =
    "active, layer, position, rotation, scale, components, children, or a component type's fields";

}  // namespace

bool ObjectTree::read_overrides(const Json& json, const Template& copied, int frame, LoadContext& context) {
    if (!json.is_object())
        return expected(context, "an object of paths inside the copy and their changes ({\"Arm/Blade\": {...}})", json);
    // A copy: children read below may nest templates of their own, which adds frames.
    const std::vector<int> placed = frames_[static_cast<std::size_t>(frame)];
    bool all_read = true;
    for (const auto& [path, change] : json.items()) {
        auto step = context.at(path);
        std::string why;
        const int inside = copied.tree().resolve(path, why);  // as the nested file names its objects
        if (inside < 0) {
            context.error("in the copy of \"" + copied.path() + "\": " + why);
            all_read = false;
            continue;
        }
        all_read = read_override(change, placed[static_cast<std::size_t>(inside)], context) && all_read;
    }
    return all_read;
}

bool ObjectTree::read_override(const Json& json, int target, LoadContext& context) {
    if (!json.is_object()) return expected(context, "an object of changes ({\"position\": ..., \"SomeType\": {...}})", json);
    const std::size_t at = static_cast<std::size_t>(target);
    bool all_read = true;
    // nodes_ grows while children are read: index it afresh every time.
    for (const auto& [key, value] : json.items()) {
        auto step = context.at(key);
        bool read = true;
        if (key == "layer") {
            int layer = 0;
            read = read_value(value, context, layer);
            if (read && (layer < 0 || layer > 31)) read = expected(context, "a layer from 0 to 31", value);
            if (read) nodes_[at].layer = layer;
        } else if (key == "active") read = read_value(value, context, nodes_[at].active);
        else if (key == "position") read = read_value(value, context, nodes_[at].position);
        else if (key == "rotation") read = read_value(value, context, nodes_[at].rotation);
        else if (key == "scale") read = read_value(value, context, nodes_[at].scale);
        else if (key == "components") read = read_components(value, target, context);
        else if (key == "children") {
            if (!value.is_array()) read = expected(context, "an array of objects", value);
            for (std::size_t i = 0; value.is_array() && i < value.size(); ++i) {
                auto child = context.at(i);
                read = read_node(value[i], target, context) && read;
            }
        } else {
            read = read_override_fields(key, value, target, context);
        }
        all_read = read && all_read;
    }
    return all_read;
}

// The fields of the object's one component of the named type, written after the template's.
bool ObjectTree::read_override_fields(const std::string& type_name, const Json& json, int target, LoadContext& context) {
    const TypeInfo* type = context.registry().find(type_name);
    if (!type || !type->is_component()) {
        context.error("\"" + type_name + "\" is not a component type (an override sets " + std::string(kOverrideKeys) + ")");
        return false;
    }
    ObjectNode& node = nodes_[static_cast<std::size_t>(target)];
    ObjectNode::Part* found = nullptr;
    int count = 0;
    for (ObjectNode::Part& part : node.components)
        if (part.type == type) {
            found = found ? found : &part;
            ++count;
        }
    const std::string object = node.name.empty() ? "the object" : "\"" + node.name + "\"";
    if (count != 1) {
        context.error(object + " has " + (count == 0 ? std::string("no ") : std::to_string(count) + " ") + type->name +
                      (count == 0 ? "" : " components; an override needs it to have exactly one"));
        return false;
    }
    std::optional<std::vector<Apply>> fields = read_fields(*type, json, context);
    if (!fields) return false;
    found->overlays.push_back({std::move(*fields), -1});
    return true;
}

}  // namespace engine
