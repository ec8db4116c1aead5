/*
 * Turns a relative resource path into a file under the root and reads it whole. Both read and
 * exists put the path through path_problem before locate, so a refused path never reaches the file
 * system. read logs why it came back empty, while exists stays silent.
 */
#include "engine/assets/resources.hpp"

#include <fstream>

#include "engine/assets/game_files.hpp"
#include "engine/base/log.hpp"

namespace engine {

std::filesystem::path Resources::built_in_root() { return game_files().assets; }

std::optional<std::string> Resources::path_problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "the path is absolute; resource paths are relative to the resource folder";
    if (path.find('\\') != std::string_view::npos) return "the path has a backslash; steps are separated by \"/\"";
    if (path.find('\0') != std::string_view::npos) return "the path has a NUL character";
    if (path.size() > 1 && path[1] == ':') return "the path names a drive; resource paths are relative";
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        // For "a/" the second pass starts at 2, the end of the path, so the step is empty and the
        // path is refused.
        std::string_view step = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (step.empty()) return "the path has an empty step";
        if (step == "..") return "\"..\" steps are not allowed";
        if (step == ".") return "\".\" steps are not allowed";
        if (slash == std::string_view::npos) return std::nullopt;
        start = slash + 1;
    }
}

std::optional<std::string> Resources::locate(std::string_view path) const {
    for (const char* suffix : {".json", ".txt", ""}) {
        std::string name = std::string(path) + suffix;
        std::error_code error;
        // The error_code overload makes a failed lookup count as "not a file" instead of throwing,
        // and the next suffix is tried.
        if (std::filesystem::is_regular_file(root_ / name, error)) return name;
    }
    return std::nullopt;
}

bool Resources::exists(std::string_view path) const { return !path_problem(path) && locate(path); }

std::optional<Resources::Text> Resources::read(std::string_view path) const {
    if (auto problem = path_problem(path)) {
        log::error("resources: refusing \"", path, "\": ", *problem);
        return std::nullopt;
    }
    std::optional<std::string> file = locate(path);
    if (!file) {
        log::warn("resources: no resource \"", path, "\" in ", root_.string(), " (looked for ", path, ".json, ", path,
                  ".txt and ", path, ")");
        return std::nullopt;
    }
    ++files_read_;
    // In one read of the size the file has, not character by character.
    std::ifstream in(root_ / *file, std::ios::binary | std::ios::ate);
    std::string text;
    if (in.is_open()) {
        // Opening at the end makes tellg give the size. An empty file skips the read and yields
        // empty text, which is not a failure.
        const std::streamoff size = in.tellg();
        in.seekg(0);
        if (size > 0) {
            text.resize(static_cast<std::size_t>(size));
            in.read(text.data(), size);
            // A file that shrank after it was measured gives fewer bytes, so the text is cut to
            // what arrived. Such a short read sets eof and fail but not bad, so it passes the test
            // below.
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    if (!in.is_open() || in.bad()) {
        log::warn("resources: cannot read \"", path, "\" from ", (root_ / *file).string());
        return std::nullopt;
    }
    return Text{std::move(text), *file};
}

std::optional<std::string> Resources::load_text(std::string_view path) const {
    std::optional<Text> found = read(path);
    if (!found) return std::nullopt;
    return std::move(found->text);
}

}  // namespace engine
