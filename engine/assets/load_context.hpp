#pragma once
// The state of reading one data file (a template or a scene): where in it the reader is, as a
// JSON pointer, every error so far, and the references between its objects that can only be
// checked once the whole tree has been read.
//
// Errors read "<file>: <JSON pointer>: <what is wrong>", for example
//   Props/Bomb.json: /children/0/components/1/fields/_Damage: expected a number, got "abc"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/reflection.hpp"

namespace engine {

class ComponentRegistry;
class TemplateLibrary;

class LoadContext {
public:
    // `file` names the file in errors ("Props/Bomb.json"); `library` (may be null) checks and
    // serves the templates the file refers to.
    LoadContext(const ComponentRegistry& registry, std::string file, TemplateLibrary* library = nullptr);
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    const ComponentRegistry& registry() const { return registry_; }
    TemplateLibrary* library() const { return library_; }
    const std::string& file() const { return file_; }

    // One step down into the JSON while it lives: `auto step = context.at("fields");`
    class [[nodiscard]] Step {
    public:
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step() { context_.steps_.pop_back(); }

    private:
        friend class LoadContext;
        explicit Step(LoadContext& context) : context_(context) {}
        LoadContext& context_;
    };
    Step at(std::string_view key);
    Step at(std::size_t index);
    std::string pointer() const;

    // Records an error at the current place in the file.
    void error(std::string_view message);
    void error_at(const std::string& pointer, std::string_view message);
    // Errors of another file this one depends on (a nested template), as they are.
    void add_error_lines(const std::vector<std::string>& lines);
    const std::vector<std::string>& errors() const { return errors_; }
    bool failed() const { return !errors_.empty(); }

    // A reference from a field to an object of the same file, by path from the file's root.
    struct ObjectRef {
        std::string pointer;                    // where the reference is written
        std::string path;                       // "Body/Head"
        std::shared_ptr<int> target;            // the referenced object's index, once checked
        const std::type_info* component = nullptr;       // component refs: the type asked for
        std::function<bool(const TypeInfo&)> accepts;    // component refs: is this type one?
    };
    // Notes a reference for checking after the whole file is read; the returned index is valid
    // once the file has loaded.
    std::shared_ptr<const int> refer_to_object(std::string path, const std::type_info* component = nullptr,
                                               std::function<bool(const TypeInfo&)> accepts = {});
    const std::vector<ObjectRef>& object_refs() const { return object_refs_; }

    // Templates the file refers to, for warming the library before they are needed.
    void note_template(const std::string& path);
    const std::vector<std::string>& templates() const { return templates_; }

private:
    const ComponentRegistry& registry_;
    std::string file_;
    TemplateLibrary* library_;
    std::vector<std::string> steps_;
    std::vector<std::string> errors_;
    std::vector<ObjectRef> object_refs_;
    std::vector<std::string> templates_;
};

}  // namespace engine
