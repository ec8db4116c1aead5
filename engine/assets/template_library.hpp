#pragma once
// Loads templates ("Props/Bomb") and scenes ("Scenes/Game") from the resources, checks them
// against the component registry and keeps the templates for reuse. A file that has any error
// does not load: every error is logged as "<file>: <JSON pointer>: <what>", kept in
// last_errors(), and the call returns null so the game goes on without it.
//
// The library must outlive the templates' copies only as far as their TemplateRef fields go
// (those read as empty once it is gone); the registry and resources must outlive the library.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_document.hpp"
#include "engine/assets/template.hpp"
#include "engine/base/handle.hpp"

namespace engine {

class ComponentRegistry;
class Resources;
class World;

class TemplateLibrary : public Object {
public:
    TemplateLibrary(const Resources& resources, const ComponentRegistry& registry);

    const Resources& resources() const { return resources_; }
    const ComponentRegistry& registry() const { return registry_; }

    // The template at a resource path, read on first use and kept; a failure is kept too (logged
    // once), until forget() or clear().
    std::shared_ptr<const Template> load(std::string_view path);
    // A new copy of the template at `path`; null when it does not load.
    GameObject* instantiate(std::string_view path, World& world, GameObject* parent = nullptr);
    // Whether a resource exists at the path (templates refer to others only if so).
    bool exists(std::string_view path) const;

    // For object trees nesting the template at `path`: loads it like load() but logs nothing
    // (the outer file reports); when it does not load, `errors` gets why.
    std::shared_ptr<const Template> load_nested(std::string_view path, std::vector<std::string>& errors);
    // While templates are being read inside one another: the chain that nesting `path` now
    // would close ("Effects/A -> Effects/B -> Effects/A"), or nullopt when it closes none.
    std::optional<std::string> cycle_through(std::string_view path) const;

    // A template from text instead of a file, not kept (tools, tests). Errors name `path`.json.
    std::shared_ptr<const Template> parse_template(std::string_view path, std::string_view text);

    // A scene, read afresh each time (scenes are large and loaded rarely).
    std::shared_ptr<const SceneData> load_scene(std::string_view path);
    std::shared_ptr<const SceneData> parse_scene(std::string_view path, std::string_view text);
    // The steps of a scene load, for loading over several frames: parse the text of `file`,
    // then read the scene from the parsed JSON.
    std::optional<Json> parse(const std::string& file, std::string_view text);
    std::shared_ptr<const SceneData> read_scene(std::string_view path, const std::string& file, const Json& json);

    // The errors of the last load that failed (empty after one that worked).
    const std::vector<std::string>& last_errors() const { return last_errors_; }
    void forget(std::string_view path);
    void clear() {
        cache_.clear();
        failures_.clear();
    }
    std::size_t cached_count() const { return cache_.size(); }

private:
    std::shared_ptr<const Template> make_template(std::string_view path, const std::string& file,
                                                  std::string_view text);
    void fail(std::vector<std::string> errors);

    const Resources& resources_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;  // null: failed to load
    std::map<std::string, std::vector<std::string>, std::less<>> failures_;     // why, for those
    std::vector<std::string> last_errors_;
    std::vector<std::string> reading_;  // templates being read, outermost first
    int nested_loads_ = 0;              // nested loads under way: their errors are not logged
};

}  // namespace engine
