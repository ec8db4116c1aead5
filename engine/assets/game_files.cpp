/*
 * Finds the folders the game reads its data from, starting at the path of the running program. An
 * installed layout is tried first, then a note file in a folder above the program, then relative
 * paths with an empty found_in. game_files() does this on its first call and keeps the answer for
 * the life of the process.
 */
#include "engine/assets/game_files.hpp"

#include <fstream>
#include <optional>
#include <system_error>

namespace engine {
namespace {

bool is_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<GameFiles> installed_next_to(const std::filesystem::path& program) {
    // Resolves ".." in the text alone: /usr/bin/game gives /usr/share/tumblewreck.
    const std::filesystem::path share = (program.parent_path() / ".." / kInstalledData).lexically_normal();
    // The build list is what every start reads first; without it this is no game folder.
    if (!is_file(share / "Scenes" / "build.json")) return std::nullopt;
    return GameFiles{share, share / "atlas", share / "sound", share / kWindowIcon, "installed in " + share.string()};
}

// The note's three folders, or none when the note lacks one of them.
std::optional<GameFiles> read_note(const std::filesystem::path& note) {
    std::ifstream in(note);
    GameFiles files;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::filesystem::path value = line.substr(equals + 1);
        if (key == "assets") files.assets = value;
        if (key == "atlas") files.atlas = value;
        if (key == "sound") files.sound = value;
        if (key == "icon") files.icon = value;
    }
    // The icon may be missing; the other three may not.
    if (files.assets.empty() || files.atlas.empty() || files.sound.empty()) return std::nullopt;
    files.found_in = "the build folder " + note.parent_path().string();
    return files;
}

std::optional<GameFiles> build_tree_above(const std::filesystem::path& program) {
    for (std::filesystem::path folder = program.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        // The nearest note ends the search, even when it is incomplete and gives nullopt.
        if (is_file(folder / kBuildTreeNote)) return read_note(folder / kBuildTreeNote);
        // The root's parent is the root itself, so without this break the loop would not end.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

}  // namespace

GameFiles locate_game_files(const std::filesystem::path& program) {
    if (auto installed = installed_next_to(program)) return *installed;
    if (auto built = build_tree_above(program)) return *built;
    return GameFiles{"assets", "assets/atlas", "sound", "", ""};
}

const GameFiles& game_files() {
    static const GameFiles files = [] {
        std::error_code error;
        // The error_code overload keeps a failed lookup from throwing; the relative paths are used
        // instead.
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? GameFiles{"assets", "assets/atlas", "sound", "", ""} : locate_game_files(program);
    }();
    return files;
}

}  // namespace engine
