#pragma once
// Template and scene files as read and checked, kept for every world of the process that reads
// the same resource folder with the same component registry. Each simulated run, test or bench
// makes a world of its own, and without this each of them would read and check every file
// again; with it the second world builds its copies from the trees the first one read.
//
// What is kept is immutable: an object tree holds only values to write into new copies (a
// template field keeps its path and is bound to the library of the world a copy is built in),
// so nothing a world does to its objects reaches the next one. A file that failed is kept as
// failed, with its errors, and is not read again. Files are never re-read while the process
// runs: the folder is the game's content, which does not change under a running game.
//
// Thread-safe; the registry must outlive the cache.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

class ComponentRegistry;
class ObjectTree;

class ParseCache {
public:
    explicit ParseCache(const ComponentRegistry& registry) : registry_(registry) {}
    ParseCache(const ParseCache&) = delete;
    ParseCache& operator=(const ParseCache&) = delete;

    // The one the app's worlds share, for the global registry.
    static ParseCache& process();

    const ComponentRegistry& registry() const { return registry_; }

    enum class Kind { Template, Scene };

    // One file as its first reader found it (a missing file is not kept: the next world looks).
    struct Parsed {
        std::shared_ptr<const ObjectTree> tree;  // null: it did not load
        std::string file;                        // "Props/Bomb.json"
        std::vector<std::string> errors;         // why it did not load
    };

    // What a world reading `path` under `root` found before; null when none has read it.
    std::shared_ptr<const Parsed> find(Kind kind, const std::filesystem::path& root, std::string_view path) const;
    // Keeps what a world found; the first reader's result stays when two raced.
    std::shared_ptr<const Parsed> keep(Kind kind, const std::filesystem::path& root, std::string_view path,
                                       Parsed parsed);

    std::size_t size() const;
    void clear();

private:
    using Key = std::tuple<Kind, std::string, std::string>;
    static Key key_of(Kind kind, const std::filesystem::path& root, std::string_view path);

    const ComponentRegistry& registry_;
    mutable std::mutex mutex_;
    std::map<Key, std::shared_ptr<const Parsed>> kept_;
};

}  // namespace engine
