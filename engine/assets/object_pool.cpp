/*
 * Hands out copies of templates, reusing waiting ones before building new ones, and takes them
 * back. The spawn overloads all end in spawn_copy, which finds the template's record by path,
 * wakes the idle copy added last or instantiates a new one, and lists it as out. recycle goes the
 * other way, from the out list to the idle list, and parks the object under the inactive pool
 * root. Both reach the record through copies_of, which first drops copies that were destroyed in
 * the meantime.
 */
#include "engine/assets/object_pool.hpp"

#include <algorithm>

#include "engine/assets/template_library.hpp"
#include "engine/base/log.hpp"

namespace engine {
namespace {

void drop_dead(std::vector<Ref<GameObject>>& copies) {
    std::erase_if(copies, [](const Ref<GameObject>& copy) { return !copy || copy->destroy_pending(); });
}

bool holds(const std::vector<Ref<GameObject>>& copies, const GameObject& object) {
    return std::any_of(copies.begin(), copies.end(), [&](const Ref<GameObject>& copy) { return copy.get() == &object; });
}

}  // namespace

ObjectPool::ObjectPool(World& world, TemplateLibrary& library) : world_(world), library_(library) {}

ObjectPool& ObjectPool::install(World& world, TemplateLibrary& library) {
    return world.add_system<ObjectPool>(world, library);
}

GameObject& ObjectPool::root() {
    if (GameObject* existing = root_.get(); existing && !existing->destroy_pending()) return *existing;
    GameObject& made = world_.create("[Pool]");
    made.set_active(false);
    made.keep_across_loads();
    root_ = &made;
    return made;
}

ObjectPool::Copies& ObjectPool::copies_of(std::string_view template_path) {
    auto it = copies_.find(template_path);
    // Asking about an unknown path, even just for a count, leaves an empty record behind.
    // References to map entries stay valid when others are added, so callers may keep theirs while
    // callbacks spawn other templates.
    if (it == copies_.end()) it = copies_.emplace(std::string(template_path), Copies{}).first;
    drop_dead(it->second.idle);
    drop_dead(it->second.out);
    return it->second;
}

GameObject* ObjectPool::spawn(std::string_view template_path, Vec3 world_position, GameObject* parent) {
    // The empty rotation tells spawn_copy to keep the one written in the template.
    return spawn_copy(template_path, nullptr, Placement{world_position, {}}, parent);
}

GameObject* ObjectPool::spawn(std::string_view template_path, Vec3 world_position, float world_rotation_degrees,
                              GameObject* parent) {
    return spawn_copy(template_path, nullptr, Placement{world_position, world_rotation_degrees}, parent);
}

GameObject* ObjectPool::spawn(const std::shared_ptr<const Template>& source, Vec3 world_position,
                              GameObject* parent) {
    if (!source) return nullptr;
    return spawn_copy(source->path(), source, Placement{world_position, {}}, parent);
}

GameObject* ObjectPool::spawn(const std::shared_ptr<const Template>& source, Vec3 world_position,
                              float world_rotation_degrees, GameObject* parent) {
    if (!source) return nullptr;
    return spawn_copy(source->path(), source, Placement{world_position, world_rotation_degrees}, parent);
}

GameObject* ObjectPool::spawn_copy(std::string_view template_path, std::shared_ptr<const Template> source,
                                   const Placement& placement, GameObject* parent) {
    Copies& copies = copies_of(template_path);
    // A template passed in replaces the one on record. A path goes to the library only while the
    // record has none.
    if (source) copies.source = std::move(source);
    if (!copies.source) copies.source = library_.load(template_path);
    if (!copies.source) return nullptr;

    Ref<GameObject> copy;
    if (!copies.idle.empty()) {
        copy = copies.idle.back();
        copies.idle.pop_back();
        // Placed like a new copy before it wakes, so OnEnable sees where it is.
        const ObjectNode& as_written = copies.source->root();
        // The parent comes first, since the world position and rotation set below are worked out
        // against it.
        copy->set_parent(parent, false);
        copy->transform().set_local_rotation(as_written.rotation);
        copy->transform().set_local_scale(as_written.scale);
        copy->transform().set_position(placement.position);
        if (placement.rotation) copy->transform().set_rotation(*placement.rotation);
        copy->set_active(true);
    } else {
        copy = copies.source->instantiate_at(world_, placement, parent);
        // A template may be written inactive, but a spawned copy is promised active.
        if (copy && !copy->active_self()) copy->set_active(true);
    }
    if (!copy || copy->destroy_pending()) return nullptr;  // its own Awake or OnEnable threw it away
    copies.out.push_back(copy);
    return copy.get();
}

void ObjectPool::recycle(GameObject& object) {
    if (object.destroy_pending()) return;
    if (object.template_path().empty()) {
        log::warn("pool: '", object.name(), "' was not made from a template and cannot be reused; destroying it");
        world_.destroy(object);
        return;
    }
    Copies& copies = copies_of(object.template_path());
    // Recycling twice must not list the object twice, or two later spawns would hand out the same
    // one.
    if (holds(copies.idle, object)) return;
    // An object made from the template outside the pool is not in this list; nothing is erased and
    // the pool adopts it.
    std::erase_if(copies.out, [&](const Ref<GameObject>& copy) { return copy.get() == &object; });
    object.set_active(false);
    object.set_parent(&root(), false);
    copies.idle.emplace_back(object);
}

void ObjectPool::recycle_all(std::string_view template_path) {
    // A copy of the list, because recycle erases from the original during the loop.
    std::vector<Ref<GameObject>> out = copies_of(template_path).out;
    for (const Ref<GameObject>& copy : out)
        if (GameObject* object = copy.get()) recycle(*object);
}

std::size_t ObjectPool::idle_count(std::string_view template_path) { return copies_of(template_path).idle.size(); }

std::size_t ObjectPool::out_count(std::string_view template_path) { return copies_of(template_path).out.size(); }

}  // namespace engine
