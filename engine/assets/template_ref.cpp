/*
 * A path that becomes a template on first use: both instantiate calls go through get(), which asks
 * the library and keeps what it returns.
 */
#include "engine/assets/template_ref.hpp"

#include "engine/assets/template.hpp"
#include "engine/assets/template_library.hpp"

namespace engine {

TemplateRef::TemplateRef(std::string path, TemplateLibrary& library) : path_(std::move(path)), library_(&library) {}
TemplateRef::TemplateRef(std::string path, TemplateLibrary* library) : path_(std::move(path)), library_(library) {}

std::shared_ptr<const Template> TemplateRef::get() const {
    // Once loaded, the template is held here, so it outlasts the library and its forget(). A
    // failure leaves loaded_ null, so the next call asks again and gets the library's kept null.
    if (loaded_ || path_.empty()) return loaded_;
    if (TemplateLibrary* library = library_.get()) loaded_ = library->load(path_);
    return loaded_;
}

GameObject* TemplateRef::instantiate(World& world, GameObject* parent) const {
    std::shared_ptr<const Template> loaded = get();
    return loaded ? loaded->instantiate(world, parent) : nullptr;
}

GameObject* TemplateRef::instantiate_at(World& world, Vec3 world_position, float world_rotation_degrees,
                                        GameObject* parent) const {
    std::shared_ptr<const Template> loaded = get();
    return loaded ? loaded->instantiate_at(world, world_position, world_rotation_degrees, parent) : nullptr;
}

}  // namespace engine
