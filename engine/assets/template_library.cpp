/*
 * Turns resource paths into templates and scenes. A template is looked for in this library's
 * cache, then in the shared parse cache, then on file; a scene skips the first. Text becomes JSON,
 * then an object tree, then a template or scene tied to this library. Reading a tree can re-enter
 * load() for nested templates, so the open paths, nesting depth and cycle count are members, and
 * last_errors_ must be copied before another load replaces it.
 */
#include "engine/assets/template_library.hpp"

#include <algorithm>

#include "engine/assets/component_registry.hpp"
#include "engine/base/log.hpp"

namespace engine {
namespace {

constexpr std::size_t kLoggedErrors = 20;  // per file; the rest are counted

// Registries are compared by address: a tree builds through the registry it was read with, so one
// read with another registry is of no use here. Null passes through.
ParseCache* usable_cache(ParseCache* shared, const ComponentRegistry& registry) {
    if (!shared || &shared->registry() == &registry) return shared;
    log::warn("templates: the shared parse cache checks with another component registry; this library reads its own");
    return nullptr;
}

}  // namespace

TemplateLibrary::TemplateLibrary(const Resources& resources, const ComponentRegistry& registry, ParseCache* shared)
    : resources_(resources), registry_(registry), shared_(usable_cache(shared, registry)) {}

bool TemplateLibrary::exists(std::string_view path) const { return resources_.exists(path); }

void TemplateLibrary::fail(std::vector<std::string> errors) {
    if (nested_loads_ > 0) {  // the outer file reports them
        last_errors_ = std::move(errors);
        return;
    }
    // With 23 errors, 20 are logged and then "... and 3 more errors"; last_errors_ still gets all
    // 23.
    for (std::size_t i = 0; i < errors.size() && i < kLoggedErrors; ++i) log::error(errors[i]);
    if (errors.size() > kLoggedErrors) log::error("... and ", errors.size() - kLoggedErrors, " more errors");
    last_errors_ = std::move(errors);
}

std::optional<Json> TemplateLibrary::parse(const std::string& file, std::string_view text) {
    JsonSyntaxError error;
    std::optional<Json> parsed = parse_json(text, &error);
    if (!parsed) fail({file + ": " + (error.pointer.empty() ? "" : error.pointer + ": ") + error.message});
    return parsed;
}

std::shared_ptr<const ObjectTree> TemplateLibrary::read_template_tree(std::string_view path, const std::string& file,
                                                                      std::string_view text) {
    std::optional<Json> json = parse(file, text);
    if (!json) return nullptr;
    LoadContext context(registry_, file, this);
    // On the stack only while its tree is read. It must come off after a failure too, or a later
    // nesting of this path would be taken for a cycle.
    reading_.emplace_back(path);
    std::optional<ObjectTree> tree = ObjectTree::read_object(*json, context);
    reading_.pop_back();
    if (!tree) {
        fail(context.errors());
        return nullptr;
    }
    last_errors_.clear();
    return std::make_shared<const ObjectTree>(std::move(*tree));
}

void TemplateLibrary::share(ParseCache::Kind kind, std::string_view path, std::shared_ptr<const ObjectTree> tree,
                            const std::string& file, int cycles_before) {
    if (!shared_) return;
    // The count moves when a cycle is met anywhere inside the read, nested files included. If A
    // nests B and B nests A, it goes from 0 to 1 while both are open, so neither failure is
    // shared. A tree that loaded is shared regardless.
    if (!tree && cycles_met_ != cycles_before) return;
    ParseCache::Parsed parsed;
    parsed.file = file;
    // Tested before the move below, which leaves `tree` null.
    if (!tree) parsed.errors = last_errors_;
    parsed.tree = std::move(tree);
    shared_->keep(kind, resources_.root(), path, std::move(parsed));
}

std::shared_ptr<const Template> TemplateLibrary::load_kept(const ParseCache::Parsed& kept, std::string_view path) {
    if (kept.tree) {
        last_errors_.clear();
        return std::make_shared<const Template>(std::string(path), kept.file, kept.tree, this);
    }
    fail(kept.errors);  // logged again, as the first reader logged them
    return nullptr;
}

std::shared_ptr<const Template> TemplateLibrary::load(std::string_view path) {
    // A kept null is returned too, so a failed file is not read again; last_errors_ then stays as
    // it was.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::shared_ptr<const Template> loaded;
    if (std::shared_ptr<const ParseCache::Parsed> kept =
            shared_ ? shared_->find(ParseCache::Kind::Template, resources_.root(), path) : nullptr) {
        loaded = load_kept(*kept, path);
    } else if (std::optional<Resources::Text> text = resources_.read(path)) {
        const int cycles_before = cycles_met_;
        std::shared_ptr<const ObjectTree> tree = read_template_tree(path, text->file, text->text);
        if (tree) loaded = std::make_shared<const Template>(std::string(path), text->file, tree, this);
        share(ParseCache::Kind::Template, path, std::move(tree), text->file, cycles_before);
    } else {
        last_errors_ = {std::string(path) + ": no such template"};  // looked for again by the next world
    }
    // Added only after the read, so a template that nests itself is not found in cache_ meanwhile;
    // cycle_through() has to catch that. Each null entry gets its reasons in failures_.
    cache_.emplace(std::string(path), loaded);
    if (!loaded) failures_.insert_or_assign(std::string(path), last_errors_);
    return loaded;
}

std::shared_ptr<const Template> TemplateLibrary::load_nested(std::string_view path, std::vector<std::string>& errors) {
    // A depth, not a flag: when A nests B and B nests C, it goes to 1, to 2, and back to 1 after
    // C, so B's own errors still go unlogged.
    ++nested_loads_;
    std::shared_ptr<const Template> loaded = load(path);
    --nested_loads_;
    if (!loaded)
        if (auto why = failures_.find(path); why != failures_.end()) errors = why->second;
    return loaded;
}

std::optional<std::string> TemplateLibrary::cycle_through(std::string_view path) {
    // The chain starts where `path` was opened, not at the outermost file: with X, A and B open,
    // nesting A gives "A -> B -> A".
    auto first = std::find(reading_.begin(), reading_.end(), path);
    if (first == reading_.end()) return std::nullopt;
    ++cycles_met_;
    std::string chain;
    for (auto it = first; it != reading_.end(); ++it) chain += *it + " -> ";
    return chain + std::string(path);
}

GameObject* TemplateLibrary::instantiate(std::string_view path, World& world, GameObject* parent) {
    std::shared_ptr<const Template> loaded = load(path);
    return loaded ? loaded->instantiate(world, parent) : nullptr;
}

std::shared_ptr<const Template> TemplateLibrary::parse_template(std::string_view path, std::string_view text) {
    const std::string file = std::string(path) + ".json";
    std::shared_ptr<const ObjectTree> tree = read_template_tree(path, file, text);
    return tree ? std::make_shared<const Template>(std::string(path), file, std::move(tree), this) : nullptr;
}

std::shared_ptr<const ObjectTree> TemplateLibrary::read_scene_tree(const std::string& file, const Json& json) {
    LoadContext context(registry_, file, this);
    std::optional<ObjectTree> tree = ObjectTree::read_scene(json, context);
    if (!tree) {
        fail(context.errors());
        return nullptr;
    }
    last_errors_.clear();
    return std::make_shared<const ObjectTree>(std::move(*tree));
}

std::shared_ptr<const SceneData> TemplateLibrary::read_scene(std::string_view path, const std::string& file,
                                                             const Json& json) {
    std::shared_ptr<const ObjectTree> tree = read_scene_tree(file, json);
    return tree ? std::make_shared<const SceneData>(std::string(path), file, std::move(tree), this) : nullptr;
}

std::optional<std::shared_ptr<const SceneData>> TemplateLibrary::kept_scene(std::string_view path) {
    std::shared_ptr<const ParseCache::Parsed> kept =
        shared_ ? shared_->find(ParseCache::Kind::Scene, resources_.root(), path) : nullptr;
    if (!kept) return std::nullopt;
    if (!kept->tree) {
        fail(kept->errors);
        // The optional holds a null scene, which tells load_scene() to give up; nullopt would make
        // it read the file.
        return std::shared_ptr<const SceneData>();
    }
    last_errors_.clear();
    return std::make_shared<const SceneData>(std::string(path), kept->file, kept->tree, this);
}

std::shared_ptr<const SceneData> TemplateLibrary::scene_from_text(std::string_view path, const Resources::Text& text) {
    const int cycles_before = cycles_met_;
    std::shared_ptr<const ObjectTree> tree;
    if (std::optional<Json> json = parse(text.file, text.text)) tree = read_scene_tree(text.file, *json);
    // Runs for text that did not parse as well, so the syntax error is shared. `tree` is copied
    // because the scene below needs it.
    share(ParseCache::Kind::Scene, path, tree, text.file, cycles_before);
    return tree ? std::make_shared<const SceneData>(std::string(path), text.file, std::move(tree), this) : nullptr;
}

std::shared_ptr<const SceneData> TemplateLibrary::load_scene(std::string_view path) {
    if (std::optional<std::shared_ptr<const SceneData>> kept = kept_scene(path)) return *kept;
    std::optional<Resources::Text> text = resources_.read(path);
    if (!text) {
        last_errors_ = {std::string(path) + ": no such scene"};
        return nullptr;
    }
    return scene_from_text(path, *text);
}

std::shared_ptr<const SceneData> TemplateLibrary::parse_scene(std::string_view path, std::string_view text) {
    const std::string file = std::string(path) + ".json";
    std::optional<Json> json = parse(file, text);
    return json ? read_scene(path, file, *json) : nullptr;
}

void TemplateLibrary::forget(std::string_view path) {
    // Both maps drop the path, so no old reasons outlive the entry. Templates already handed out
    // live on through their shared pointers.
    if (auto it = cache_.find(path); it != cache_.end()) cache_.erase(it);
    if (auto it = failures_.find(path); it != failures_.end()) failures_.erase(it);
}

}  // namespace engine
