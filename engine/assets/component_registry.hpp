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
//           .field("_Rows", &Saw::_Rows)
//           .property("tint", &Saw::tint, &Saw::set_tint);   // a value behind accessors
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
#include "engine/base/log.hpp"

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

    // Another name files may write for a type already registered ("SphereCollider" for
    // "CircleCollider", one C++ type). Errors still use the registered name.
    void add_alias(std::string alias, std::string_view registered);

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

namespace registry_detail {

// The value type a setter takes as its last argument: `void (C::*)(V)` member functions,
// `void (*)(T&, V)` functions and lambdas `[](T&, V) {...}` (not generic ones).
template <class F>
struct SetterTraits : SetterTraits<decltype(&F::operator())> {};
template <class R, class S, class A>
struct SetterTraits<R (*)(S, A)> {
    using Value = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct SetterTraits<R (C::*)(A)> {
    using Value = std::remove_cvref_t<A>;
};
template <class L, class R, class S, class A>
struct SetterTraits<R (L::*)(S, A) const> {
    using Value = std::remove_cvref_t<A>;
};
template <class L, class R, class S, class A>
struct SetterTraits<R (L::*)(S, A)> {
    using Value = std::remove_cvref_t<A>;
};

}  // namespace registry_detail

// Adds fields to a type just registered, one call per field. Fields are written into a new copy
// in the order they are registered here (whatever order the file writes them in), so a setter
// may rely on the ones registered before it.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* type) : type_(type) {}

    // A data member; `member` may belong to a base class of T.
    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        static_assert(!std::is_function_v<M>, "fields are data members, not functions");
        static_assert(supported_field<M>(), "this field type cannot be read from a template");
        return add_value<M>(std::move(name), [member](T& object, const Setter<M>& set, const Instance& instance) {
            set(object.*member, instance);
        });
    }

    // A value behind accessors, read like a field of the getter's type:
    //   .property("text", &UiLabel::text, &UiLabel::set_text)
    //   .property("loop", [](const AudioSource& s) { return s.loop(); }, [](AudioSource& s, bool on) { s.set_loop(on); })
    // `getter(const T&)` gives the value (by value or reference), `setter(T&, value)` takes it;
    // either may be a member function of T or of a base, or a lambda. A struct value is read
    // from the getter, has the file's members written over it and goes to the setter (a Vec3
    // written [x, y] likewise keeps its z); any other value is replaced whole (the getter is not
    // called).
    template <class Get, class Set>
    TypeBuilder& property(std::string name, Get getter, Set setter) {
        static_assert(std::is_invocable_v<const Get&, const T&>, "the getter is called with a const T&");
        using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const T&>>;
        static_assert(supported_field<V>(), "this property type cannot be read from a template");
        static_assert(std::is_invocable_v<const Set&, T&, V&&>, "the setter is called with a T& and the getter's type");
        if constexpr (keeps_unwritten_parts<V>()) {
            return add_value<V>(std::move(name), [getter, setter](T& object, const Setter<V>& set, const Instance& instance) {
                V value = std::invoke(getter, std::as_const(object));
                set(value, instance);
                std::invoke(setter, object, std::move(value));
            });
        } else {
            (void)getter;
            return add_setter<V>(std::move(name), std::move(setter));
        }
    }

    // A value with a setter only (nothing to read it back from); a struct or Vec3 value starts
    // from its type's defaults. The value type is the setter's last parameter:
    //   .property("target", [](UiMessageButton& b, const MessageTarget& t) { ... })
    template <class Set>
    TypeBuilder& property(std::string name, Set setter) {
        using V = typename registry_detail::SetterTraits<Set>::Value;
        static_assert(supported_field<V>(), "this property type cannot be read from a template");
        static_assert(std::is_invocable_v<const Set&, T&, V&&>, "the setter is called with a T& and its value");
        return add_setter<V>(std::move(name), std::move(setter));
    }

    // Plain structs: another way to write the struct than an object of its members, tried for
    // any JSON that is not an object. `read(json, context, out)` fills `out` and returns whether
    // it read, recording errors through the context (field_readers.hpp has the readers):
    //   registry.add<FloatRange>("FloatRange").field("min", &FloatRange::min).field("max", &FloatRange::max)
    //       .short_form([](const Json& json, LoadContext& context, FloatRange& out) { ... });
    // so `3`, `[2, 4]` and `{"min": 2, "max": 4}` all read. A short form holds no references.
    template <class Read>
    TypeBuilder& short_form(Read read) {
        static_assert(!std::is_base_of_v<Component, T>, "only plain structs have a short form");
        static_assert(std::is_invocable_r_v<bool, const Read&, const Json&, LoadContext&, T&>,
                      "the reader is called as read(json, context, out) and returns whether it read");
        if (!type_) return *this;
        type_->read_short = [read](const Json& json, LoadContext& context) -> std::optional<Apply> {
            T value{};
            if (!read(json, context, value)) return std::nullopt;
            return Apply([value](void* owner, const Instance&) { *static_cast<T*>(owner) = value; });
        };
        return *this;
    }

    // Narrows the field just added: every number its value holds (a number, a vector's numbers,
    // a list of vectors) must lie within least..most, or the file is refused with the pointer of
    // each one outside. For what the physics engine cannot take at any size, such as positions
    // and sizes far beyond the levels (kMostMetres):
    //   .field("size", &BoxCollider::size).within(-kMostMetres, kMostMetres)
    TypeBuilder& within(double least, double most) {
        if (!type_ || !last_field_) return *this;
        FieldInfo& field = type_->fields[*last_field_];
        field.read = [read = std::move(field.read), least, most](const Json& json,
                                                                 LoadContext& context) -> std::optional<Apply> {
            if (!numbers_within(json, context, least, most)) return std::nullopt;
            return read(json, context);
        };
        return *this;
    }

private:
    // A value the file gives whole, handed to `setter(object, value)`.
    template <class V, class Set>
    TypeBuilder& add_setter(std::string name, Set setter) {
        return add_value<V>(std::move(name), [setter](T& object, const Setter<V>& set, const Instance& instance) {
            V value{};
            set(value, instance);
            std::invoke(setter, object, std::move(value));
        });
    }

    // Registers a value of type V that `write(object, set, instance)` puts into an object.
    template <class V, class Write>
    TypeBuilder& add_value(std::string name, Write write) {
        last_field_.reset();
        if (!type_) return *this;
        if (type_->field(name)) {
            log::error("component registry: ", type_->name, " already has a field \"", name, "\"; keeping the first");
            return *this;
        }
        FieldInfo info;
        info.name = std::move(name);
        info.read = [write](const Json& json, LoadContext& context) -> std::optional<Apply> {
            std::optional<Setter<V>> set = read_field_value<V>(json, context);
            if (!set) return std::nullopt;
            return Apply([write, set = std::move(*set)](void* owner, const Instance& instance) {
                write(*static_cast<T*>(owner), set, instance);
            });
        };
        collect_needs<V>(info.needs);
        type_->fields.push_back(std::move(info));
        last_field_ = type_->fields.size() - 1;
        return *this;
    }

    TypeInfo* type_;  // null when the registration was refused
    std::optional<std::size_t> last_field_;  // the field within() narrows; none when refused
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
