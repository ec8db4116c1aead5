#pragma once
// Reading a field of any supported C++ type from JSON, chosen at compile time from the type:
//   bool, int, float, double, std::string, Vec2, Vec3, Color    plain values
//   enums                                                       registered with add_enum
//   SpriteRef, ClipRef (AssetName<Kind>)                        a name
//   TemplateRef                                                 a resource path
//   Ref<GameObject>, Ref<SomeComponent>                         a path in the same file
//   std::vector<T> of any of these                              an array
//   std::map<std::string, T> of any of these                    an object: name -> value
//   plain structs registered with ComponentRegistry::add        an object of their fields
// Reading gives a Setter: the value, already checked, to write into each new copy.

#include <functional>
#include <map>
#include <string>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/field_readers.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

// Runs once for each copy, so it must not use up what it captured. The instance supplies that
// copy's own objects, which only references need.
template <class T>
using Setter = std::function<void(T& out, const Instance& instance)>;

// Only declared here: the registry's header includes this one, so including it back would be
// circular.
std::string readable_type_name(const std::type_info& type);

namespace field_detail {

// These traits take a container or reference type apart. The primary template answers false and
// the specialisation matches the real thing, whatever its allocator.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
// The key must be exactly std::string; a map with another key does not count as a Map.
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsAssetName : std::false_type {};
template <class Kind>
struct IsAssetName<AssetName<Kind>> : std::true_type {};

// Compares exact types, so a long or unsigned field is not plain and ends up Unsupported.
template <class T>
constexpr bool kPlain = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                        std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
                        std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

// Whether a component of registered type `type` is a C (C may be a base class).
template <class C>
bool type_is(const TypeInfo& type) {
    // The exact match is answered first, which spares the common case a throw.
    if (type.type == std::type_index(typeid(C))) return true;
    // Plain structs have no thrower, as only components get one in ComponentRegistry::add.
    if (!type.throw_as_pointer) return false;
    try {
        // Throws a null T*, and the handler for const C* catches it exactly when T* converts to
        // C*. That tests for a base class at run time, where T is known only through its TypeInfo.
        // No object is needed.
        type.throw_as_pointer();
    } catch (const C*) {
        return true;
    } catch (...) {
    }
    return false;
}

}  // namespace field_detail

enum class FieldKind { Plain, Enum, AssetName, Template, ObjectRef, List, Map, Struct, Unsupported };

template <class T>
constexpr FieldKind field_kind() {
    using namespace field_detail;
    // The order matters: strings, vectors, maps, asset names and references are classes too, so
    // Struct must come last or it would claim them.
    if constexpr (kPlain<T>) return FieldKind::Plain;
    else if constexpr (std::is_enum_v<T>) return FieldKind::Enum;
    else if constexpr (IsAssetName<T>::value) return FieldKind::AssetName;
    else if constexpr (std::is_same_v<T, TemplateRef>) return FieldKind::Template;
    else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        // A reference may point at an object or at a component, nothing else. The base class test
        // needs the full definition of the target, so a forward declaration is not enough.
        if constexpr (std::is_same_v<Target, GameObject> || std::is_base_of_v<Component, Target>)
            return FieldKind::ObjectRef;
        else return FieldKind::Unsupported;
    } else if constexpr (IsVector<T>::value) return FieldKind::List;
    else if constexpr (IsStringMap<T>::value) return FieldKind::Map;
    else if constexpr (std::is_class_v<T> && !std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> &&
                       std::is_copy_assignable_v<T>)
        return FieldKind::Struct;
    else return FieldKind::Unsupported;
}

template <class T>
constexpr bool supported_field() {
    // Containers are as supported as what they hold, at any depth: a vector of vectors of int
    // passes, a vector of raw pointers does not.
    if constexpr (field_kind<T>() == FieldKind::List) return supported_field<typename T::value_type>();
    else if constexpr (field_kind<T>() == FieldKind::Map) return supported_field<typename T::mapped_type>();
    else return field_kind<T>() != FieldKind::Unsupported;
}

// The enums and structs a field of type T needs registered.
template <class T>
void collect_needs(std::vector<TypeNeed>& needs) {
    // Containers are unwrapped down to the enum or struct inside. A struct adds only itself, since
    // its own fields were collected when it was registered.
    if constexpr (field_kind<T>() == FieldKind::List) collect_needs<typename T::value_type>(needs);
    else if constexpr (field_kind<T>() == FieldKind::Map) collect_needs<typename T::mapped_type>(needs);
    else if constexpr (field_kind<T>() == FieldKind::Enum)
        needs.push_back(TypeNeed{typeid(T), true, readable_type_name(typeid(T))});
    else if constexpr (field_kind<T>() == FieldKind::Struct)
        needs.push_back(TypeNeed{typeid(T), false, readable_type_name(typeid(T))});
}

// Whether a value read from the file may leave parts of the old one standing: a struct keeps
// the members the file leaves out, a Vec3 written [x, y] keeps its z. Properties read the old
// value through their getter only for these.
template <class T>
constexpr bool keeps_unwritten_parts() {
    // False for a vector of structs: a list is replaced whole, so its old value is of no use.
    return field_kind<T>() == FieldKind::Struct || std::is_same_v<T, Vec3>;
}

template <class T>
Setter<T> assign(T value) {
    // The Setter owns the value and copies it out on each call; moving it out would leave later
    // copies empty.
    return [value = std::move(value)](T& out, const Instance&) { out = value; };
}

template <class T>
std::optional<Setter<T>> read_field_value(const Json& json, LoadContext& context) {
    static_assert(supported_field<T>(), "this field type cannot be read from a template");
    constexpr FieldKind kind = field_kind<T>();
    if constexpr (kind == FieldKind::Plain) {
        T value{};
        if (!read_value(json, context, value)) return std::nullopt;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (json.size() == 2)  // [x, y]: the z stays what the copy has (1 for a scale)
                return Setter<T>([x = value.x, y = value.y](Vec3& out, const Instance&) {
                    out.x = x;
                    out.y = y;
                });
        }
        return assign(std::move(value));
    } else if constexpr (kind == FieldKind::Enum) {
        long long raw = 0;
        if (!read_enum(json, context, typeid(T), typeid(T), raw)) return std::nullopt;
        return assign(static_cast<T>(raw));
    } else if constexpr (kind == FieldKind::AssetName) {
        using Kind = typename T::KindTag;
        std::string name;
        if (!read_asset_name(json, context, typeid(Kind), Kind::kLabel, name)) return std::nullopt;
        return assign(T(std::move(name)));
    } else if constexpr (kind == FieldKind::Template) {
        TemplateRef ref;
        if (!read_template_ref(json, context, ref)) return std::nullopt;
        // Only the path is kept: each copy's field loads through the library of the world the
        // copy is built in, so one read file serves the worlds that share it.
        if (ref.empty()) return assign(TemplateRef());
        return Setter<T>([path = ref.path()](TemplateRef& out, const Instance& instance) {
            out = TemplateRef(path, instance.library);
        });
    } else if constexpr (kind == FieldKind::ObjectRef) {
        using Target = typename field_detail::IsRef<T>::Target;
        constexpr bool kObject = std::is_same_v<Target, GameObject>;
        auto slot = read_object_ref(json, context, kObject ? nullptr : &typeid(Target),
                                    kObject ? std::function<bool(const TypeInfo&)>{} : &field_detail::type_is<Target>);
        if (!slot) return std::nullopt;
        return Setter<T>([slot = *slot](T& out, const Instance& instance) {
            GameObject* object = slot && *slot >= 0 ? instance.objects[static_cast<std::size_t>(*slot)] : nullptr;
            if constexpr (kObject) out = object;
            else out = object ? object->get_component<Target>() : nullptr;
        });
    } else if constexpr (kind == FieldKind::List) {
        using Element = typename T::value_type;
        if (!json.is_array()) {
            expected(context, "an array", json);
            return std::nullopt;
        }
        std::vector<Setter<Element>> elements;
        bool all_read = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto step = context.at(i);
            if (auto element = read_field_value<Element>(json[i], context)) elements.push_back(std::move(*element));
            else all_read = false;
        }
        if (!all_read) return std::nullopt;
        return Setter<T>([elements = std::move(elements)](T& out, const Instance& instance) {
            out.clear();
            out.reserve(elements.size());
            for (const Setter<Element>& set : elements) {
                Element element{};
                set(element, instance);
                out.push_back(std::move(element));
            }
        });
    } else if constexpr (kind == FieldKind::Map) {
        using Value = typename T::mapped_type;
        if (!json.is_object()) {
            expected(context, "an object of names and values", json);
            return std::nullopt;
        }
        std::vector<std::pair<std::string, Setter<Value>>> entries;
        bool all_read = true;
        for (const auto& [key, value] : json.items()) {
            auto step = context.at(key);
            if (auto entry = read_field_value<Value>(value, context)) entries.emplace_back(key, std::move(*entry));
            else all_read = false;
        }
        if (!all_read) return std::nullopt;
        return Setter<T>([entries = std::move(entries)](T& out, const Instance& instance) {
            out.clear();
            for (const auto& [key, set] : entries) set(out[key], instance);
        });
    } else {
        const TypeInfo* type = find_struct(context, typeid(T), typeid(T));
        if (!type) return std::nullopt;
        if (type->read_short && !json.is_object()) {
            std::optional<Apply> whole = type->read_short(json, context);
            if (!whole) return std::nullopt;
            return Setter<T>([whole = std::move(*whole)](T& out, const Instance& instance) { whole(&out, instance); });
        }
        std::optional<std::vector<Apply>> fields = read_fields(*type, json, context);
        if (!fields) return std::nullopt;
        return Setter<T>([fields = std::move(*fields)](T& out, const Instance& instance) {
            for (const Apply& apply : fields) apply(&out, instance);
        });
    }
}

}  // namespace engine
