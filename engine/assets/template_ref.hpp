#pragma once
// A field that names another template by resource path ("Props/Bomb"). The path is checked when
// the file that holds it loads (it must name a resource); the template itself is read only when
// first asked for, through the library that loaded the field.

#include <memory>
#include <string>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"

namespace engine {

class GameObject;
class Template;
class TemplateLibrary;
class World;

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, TemplateLibrary& library);
    // `library` may be null: the path stays readable, the template never loads.
    TemplateRef(std::string path, TemplateLibrary* library);

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }

    // The template, loaded on first use; null when empty, when the library is gone or when the
    // template does not load (logged by the library).
    std::shared_ptr<const Template> get() const;

    // A new copy; null when get() is null. See Template::instantiate.
    GameObject* instantiate(World& world, GameObject* parent = nullptr) const;
    GameObject* instantiate_at(World& world, Vec3 world_position, float world_rotation_degrees,
                               GameObject* parent = nullptr) const;

private:
    std::string path_;
    Ref<TemplateLibrary> library_;
    mutable std::shared_ptr<const Template> loaded_;
};

}  // namespace engine
