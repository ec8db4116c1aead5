#pragma once
// The component types templates can name, and their fields.
//
// Each room registers its types once, at start-up, from a plain function (no static
// initialisers, so no start-up order to get wrong):
//
//   void register_hazard_components(engine::ComponentRegistry& registry) {
//       registry.add_enum<SawMode>("SawMode", {{"Spin", SawMode::Spin}, {"Swing", SawMode::Swing}});
//       registry.add<DamageRow>("DamageRow").field("speed", &DamageRow::speed).field("damage", &DamageRow::damage);
//       registry.add<Saw>("Saw")
//           .field("_Damage", &Saw::_Damage)
//           .field("_Mode", &Saw::_Mode)
//           .field("_Rows", &Saw::_Rows);
//   }
//
// add<T> takes a component (derived from engine::Component, default-constructible: templates
// add it to objects) or a plain struct (a table inside a component). A field's type must be one
// field_codec.hpp can read; anything else fails to compile. Enums and nested structs may be
// registered before or after the types that use them; problems() lists any still missing.
// Tests build a registry of their own instead of using global().

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/field_codec.hpp"
#include "engine/assets/reflection.hpp"
#include "engine/core/log.hpp"

namespace engine {

// Whether an asset name is acceptable: nullopt when it is, else why not ("no sprite sheet has it").
using NameCheck = std::function<std::optional<std::string>(std::string_view name)>;

template <class T>
class TypeBuilder;

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The registry the game fills at start-up and loads its templates with.
    static ComponentRegistry& global();

    // Registers a component or plain struct type under the name templates use. A second
    // registration of the name or of the type is refused with a logged error (its fields are
    // then ignored).
    template <class T>
    TypeBuilder<T> add(std::string name);

    // Registers an enum's names; in JSON the field is one of the names, or its number.
    template <class E>
    void add_enum(std::string name, std::initializer_list<std::pair<const char*, E>> values);

    // Installs the check for one kind of asset name: set_name_check<SpriteRef>(...).
    template <class NameType>
    void set_name_check(NameCheck check) {
        name_checks_[std::type_index(typeid(typename NameType::KindTag))] = std::move(check);
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const EnumInfo* find_enum(std::type_index type) const;
    const NameCheck* name_check(std::type_index kind) const;
    // The registered name of a type, else its C++ name.
    std::string name_of(const std::type_info& type) const;

    // Fields whose enum or struct types were never registered: "Saw._Rows needs the struct
    // DamageRow registered". Empty when every template field can be read.
    std::vector<std::string> problems() const;
    std::vector<std::string> type_names() const;

private:
    template <class T>
    friend class TypeBuilder;

    TypeInfo* insert(std::unique_ptr<TypeInfo> type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> by_name_;
    std::map<std::type_index, TypeInfo*> by_type_;
    std::map<std::type_index, EnumInfo> enums_;
    std::map<std::type_index, NameCheck> name_checks_;
};

// Adds fields to a type just registered, one call per field.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* type) : type_(type) {}

    // `member` may belong to a base class of T.
    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        static_assert(!std::is_function_v<M>, "fields are data members, not functions");
        static_assert(supported_field<M>(), "this field type cannot be read from a template");
        if (!type_) return *this;
        if (type_->field(name)) {
            log::error("component registry: ", type_->name, " already has a field \"", name, "\"; keeping the first");
            return *this;
        }
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](const Json& json, LoadContext& context) -> std::optional<Apply> {
            std::optional<Setter<M>> set = read_field_value<M>(json, context);
            if (!set) return std::nullopt;
            return Apply([member, set = std::move(*set)](void* owner, const Instance& instance) {
                set(static_cast<T*>(owner)->*member, instance);
            });
        };
        collect_needs<M>(info.needs);
        type_->fields.push_back(std::move(info));
        return *this;
    }

private:
    TypeInfo* type_;  // null when the registration was refused
};

template <class T>
TypeBuilder<T> ComponentRegistry::add(std::string name) {
    static_assert(std::is_class_v<T>, "components and structs are classes");
    static_assert(std::is_default_constructible_v<T>, "templates make their types with no arguments");
    auto type = std::make_unique<TypeInfo>(std::move(name), std::type_index(typeid(T)));
    if constexpr (std::is_base_of_v<Component, T>) {
        type->attach = [](GameObject& object) {
            T& added = object.add_component<T>();
            return Attached{&added, static_cast<void*>(&added)};
        };
        type->throw_as_pointer = [] { throw static_cast<T*>(nullptr); };
    } else {
        static_assert(field_kind<T>() == FieldKind::Struct, "plain structs must be copy-assignable");
    }
    return TypeBuilder<T>(insert(std::move(type)));
}

template <class E>
void ComponentRegistry::add_enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>, "add_enum takes an enum type");
    const std::type_index key(typeid(E));
    if (enums_.count(key)) {
        log::error("component registry: the enum ", name, " is already registered; keeping the first");
        return;
    }
    EnumInfo info{std::move(name), {}};
    for (const auto& [label, value] : values) info.values.emplace_back(label, static_cast<long long>(value));
    enums_.emplace(key, std::move(info));
}

}  // namespace engine
