#pragma once
// What the component registry knows about a registered type: its name, how to add it to an
// object (components) and, per field, how to read the field's JSON into something that writes
// the value into a freshly built object. Game code registers types through ComponentRegistry;
// these records are what templates are checked and built with.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/json_document.hpp"

namespace engine {

class Component;
class GameObject;
class LoadContext;
class TemplateLibrary;

// The objects of one copy of a template being built, indexed like the template's objects, so
// references inside the file resolve to this copy's objects; and the library its template
// fields load through (the world's own; may be null).
struct Instance {
    std::vector<GameObject*> objects;
    TemplateLibrary* library = nullptr;
};

// Writes one read field into the object (component or nested struct) at `owner`.
using Apply = std::function<void(void* owner, const Instance& instance)>;

// A struct or enum type a field needs registered before templates can use it.
struct TypeNeed {
    std::type_index type;
    bool is_enum = false;
    std::string readable;  // the C++ name, for start-up checks
};

// A data member or a property (a value behind a getter and setter); both read alike.
struct FieldInfo {
    std::string name;
    // Reads the field's JSON; nullopt when it is wrong (the context holds why and where).
    std::function<std::optional<Apply>(const Json& value, LoadContext& context)> read;
    std::vector<TypeNeed> needs;
};

// A component the library can add to an object, the pointer fields are written through.
struct Attached {
    Component* component = nullptr;
    void* owner = nullptr;  // the same object as the concrete type, for Apply
};

struct TypeInfo {
    TypeInfo(std::string name_, std::type_index type_) : name(std::move(name_)), type(type_) {}

    std::string name;
    std::type_index type;
    std::vector<FieldInfo> fields;
    // Components only (empty for plain structs): adds a default-made one to the object.
    std::function<Attached(GameObject& object)> attach;
    // Components only: throws a null pointer of the concrete type, so a `catch (const C*)` can
    // tell whether the type is a C without making one (references to base classes).
    void (*throw_as_pointer)() = nullptr;
    // Plain structs only, when registered: reads the struct from JSON that is not an object
    // (a short form such as `3` or `[2, 4]` for a range), with the same error reporting as a field.
    std::function<std::optional<Apply>(const Json& value, LoadContext& context)> read_short;

    bool is_component() const { return static_cast<bool>(attach); }
    const FieldInfo* field(std::string_view field_name) const {
        for (const FieldInfo& f : fields)
            if (f.name == field_name) return &f;
        return nullptr;
    }
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;  // in registration order
};

}  // namespace engine
