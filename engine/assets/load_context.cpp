/*
 * Keeps the place in the file as a stack of JSON pointer steps, so an error raised deep in a read
 * can be written with its full path. Each at() pushes a step that the returned Step pops when it
 * dies, so a caller must hold the Step in a variable for as long as it reads below that key.
 */
#include "engine/assets/load_context.hpp"

#include <algorithm>

namespace engine {

LoadContext::LoadContext(const ComponentRegistry& registry, std::string file, TemplateLibrary* library)
    : registry_(registry), file_(std::move(file)), library_(library) {}

LoadContext::Step LoadContext::at(std::string_view key) {
    steps_.push_back(json_pointer_step(key));
    return Step(*this);
}

LoadContext::Step LoadContext::at(std::size_t index) {
    steps_.push_back(std::to_string(index));
    return Step(*this);
}

std::string LoadContext::pointer() const {
    std::string out;
    // "fields" and then 0 gives "/fields/0"; with no steps the pointer is empty and error_at()
    // leaves it out of the line.
    for (const std::string& step : steps_) out += "/" + step;
    return out;
}

void LoadContext::error(std::string_view message) { error_at(pointer(), message); }

void LoadContext::error_at(const std::string& pointer, std::string_view message) {
    std::string line = file_ + ": ";
    if (!pointer.empty()) line += pointer + ": ";
    line += message;
    errors_.push_back(std::move(line));
}

void LoadContext::add_error_lines(const std::vector<std::string>& lines) {
    errors_.insert(errors_.end(), lines.begin(), lines.end());
}

std::shared_ptr<const int> LoadContext::refer_to_object(std::string path, const std::type_info* component,
                                                        std::function<bool(const TypeInfo&)> accepts) {
    // One int shared by the caller and the recorded reference: it stays -1 until
    // ObjectTree::check_references writes the found index through it.
    auto target = std::make_shared<int>(-1);
    object_refs_.push_back(ObjectRef{pointer(), std::move(path), target, component, std::move(accepts)});
    return target;
}

void LoadContext::note_template(const std::string& path) {
    if (std::find(templates_.begin(), templates_.end(), path) == templates_.end()) templates_.push_back(path);
}

}  // namespace engine
