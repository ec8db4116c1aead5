/*
 * A mutex-guarded map of parse results, handed out as shared pointers to const. A reader is
 * expected to call find first and, on a miss, parse the file and pass the result to keep. Parsing
 * happens outside the lock, so two threads can parse one file at once, and keep then settles on a
 * single result for both.
 */
#include "engine/assets/parse_cache.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/assets/object_tree.hpp"

namespace engine {

ParseCache& ParseCache::process() {
    static ParseCache shared(ComponentRegistry::global());
    return shared;
}

ParseCache::Key ParseCache::key_of(Kind kind, const std::filesystem::path& root, std::string_view path) {
    // "assets/" and "assets" are one folder; anything else that differs is another one.
    std::string folder = root.lexically_normal().generic_string();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return {kind, std::move(folder), std::string(path)};
}

std::shared_ptr<const ParseCache::Parsed> ParseCache::find(Kind kind, const std::filesystem::path& root,
                                                           std::string_view path) const {
    const Key key = key_of(kind, root, path);
    std::lock_guard lock(mutex_);
    auto it = kept_.find(key);
    return it == kept_.end() ? nullptr : it->second;
}

std::shared_ptr<const ParseCache::Parsed> ParseCache::keep(Kind kind, const std::filesystem::path& root,
                                                           std::string_view path, Parsed parsed) {
    Key key = key_of(kind, root, path);
    std::lock_guard lock(mutex_);
    // The null slot goes in only when the key is new; a reader that lost the race has its own
    // `parsed` dropped and gets the first result.
    auto [it, added] = kept_.try_emplace(std::move(key), nullptr);
    if (added) it->second = std::make_shared<const Parsed>(std::move(parsed));
    return it->second;
}

std::size_t ParseCache::size() const {
    std::lock_guard lock(mutex_);
    return kept_.size();
}

void ParseCache::clear() {
    std::lock_guard lock(mutex_);
    // Results already handed out live on through their shared pointers.
    kept_.clear();
}

}  // namespace engine
