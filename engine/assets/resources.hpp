#pragma once
// The game's packaged text resources, found by path under one root folder.
//
// A resource path is relative and uses "/" between steps: "Data/Map", "Level/Desert",
// "Props/Bomb", "Language/english". It names `<root>/<path>.json`, then `<root>/<path>.txt`,
// then `<root>/<path>` exactly, the first that is a file winning, so content can be JSON
// without writing ".json" everywhere and a file that carries its own extension still works.
// Paths come partly from content tables, so anything that could leave the root is refused:
// absolute paths, empty steps ("a//b", "a/"), "." and ".." steps, backslashes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // One resource read whole.
    struct Text {
        std::string text;
        std::string file;  // the file it came from, relative to the root: "Props/Bomb.json"
    };

    Resources() = default;
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    // The game's own resource folder, installed or in the build (engine/assets/game_files.hpp);
    // the app uses it when --assets is not given.
    static std::filesystem::path built_in_root();

    const std::filesystem::path& root() const { return root_; }
    void set_root(std::filesystem::path root) { root_ = std::move(root); }

    // The resource's text, or nullopt with a logged error (bad path) or warning (missing, unreadable).
    std::optional<std::string> load_text(std::string_view path) const;
    // The same, with the file it was found in.
    std::optional<Text> read(std::string_view path) const;
    // Whether the path names a resource; logs nothing when it does not.
    bool exists(std::string_view path) const;
    // How many files read() has opened and read whole so far.
    std::size_t files_read() const { return files_read_; }

    // Why a resource path is refused ("\"..\" steps are not allowed"), or nullopt when it is fine.
    static std::optional<std::string> path_problem(std::string_view path);

private:
    // The file name (relative to the root) the path resolves to.
    std::optional<std::string> locate(std::string_view path) const;

    std::filesystem::path root_;
    mutable std::size_t files_read_ = 0;
};

}  // namespace engine
