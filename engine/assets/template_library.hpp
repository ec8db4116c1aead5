#pragma once
// Loads templates ("Props/Bomb") and scenes ("Scenes/Game") from the resources, checks them
// against the component registry and keeps the templates for reuse. A file that has any error
// does not load: every error is logged as "<file>: <JSON pointer>: <what>", kept in
// last_errors(), and the call returns null so the game goes on without it.
//
// The library must outlive the templates' copies only as far as their TemplateRef fields go
// (those read as empty once it is gone); the registry and resources must outlive the library.
//
// Given a ParseCache (of the same registry), the library takes what another world's library
// already read from the same resource folder instead of reading it again, and leaves there what
// it reads itself; its templates and scenes are its own, built from the shared trees.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_document.hpp"
#include "engine/assets/parse_cache.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/base/handle.hpp"

namespace engine {

class ComponentRegistry;
class World;

class TemplateLibrary : public Object {
public:
    // `shared` (may be null: this library reads every file itself) must outlive the library.
    TemplateLibrary(const Resources& resources, const ComponentRegistry& registry, ParseCache* shared = nullptr);

    const Resources& resources() const { return resources_; }
    const ComponentRegistry& registry() const { return registry_; }

    // The template at a resource path, read on first use and kept; a failure is kept too (logged
    // once), until forget() or clear(), which drop only this library's own: a file the shared
    // cache holds is not read again.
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
    std::optional<std::string> cycle_through(std::string_view path);

    // A template from text instead of a file, not kept (tools, tests). Errors name `path`.json.
    std::shared_ptr<const Template> parse_template(std::string_view path, std::string_view text);

    // A scene, read afresh each time unless the shared cache has it (scenes are large and each
    // world loads them rarely).
    std::shared_ptr<const SceneData> load_scene(std::string_view path);
    std::shared_ptr<const SceneData> parse_scene(std::string_view path, std::string_view text);
    // The steps of a scene load, for loading over several frames: what the shared cache holds
    // for it (nullopt: nothing, so read the file; a null scene: it failed before, logged again),
    // else the scene from the file's text, which the shared cache then keeps.
    std::optional<std::shared_ptr<const SceneData>> kept_scene(std::string_view path);
    std::shared_ptr<const SceneData> scene_from_text(std::string_view path, const Resources::Text& text);
    // Parse the text of `file`, then read the scene from the parsed JSON (nothing is kept).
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
    std::shared_ptr<const ObjectTree> read_template_tree(std::string_view path, const std::string& file,
                                                         std::string_view text);
    std::shared_ptr<const ObjectTree> read_scene_tree(const std::string& file, const Json& json);
    std::shared_ptr<const Template> load_kept(const ParseCache::Parsed& kept, std::string_view path);
    // What this library found for a file it read, for the worlds after it. A failure that met a
    // cycle of nested templates is not kept: its errors depend on where the reading started.
    void share(ParseCache::Kind kind, std::string_view path, std::shared_ptr<const ObjectTree> tree,
               const std::string& file, int cycles_before);
    void fail(std::vector<std::string> errors);

    const Resources& resources_;
    const ComponentRegistry& registry_;
    ParseCache* shared_;  // null, or one of the same registry
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;  // null: failed to load
    std::map<std::string, std::vector<std::string>, std::less<>> failures_;     // why, for those
    std::vector<std::string> last_errors_;
    std::vector<std::string> reading_;  // templates being read, outermost first
    int nested_loads_ = 0;              // nested loads under way: their errors are not logged
    int cycles_met_ = 0;                // cycle_through() calls that found a cycle
};

}  // namespace engine
