/*
 * Keeps the tables that lead from a name in a file, or from a C++ type, to the description used to
 * read it. types_ owns the descriptions, while by_name_ and by_type_ only point at them, so a type
 * and its aliases share one entry. Registration logs and refuses clashes instead of throwing, and
 * lookups answer null for what is unknown. Entries are not removed here, so a pointer handed out
 * stays good as long as the registry does.
 */
#include "engine/assets/component_registry.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

namespace {

std::string demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free,
    // not delete. On failure the mangled name is returned as it stands.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

std::string readable_type_name(const std::type_info& type) { return demangled(type.name()); }

ComponentRegistry& ComponentRegistry::global() {
    // Built on the first call, so it is ready however early that call comes.
    static ComponentRegistry registry;
    return registry;
}

TypeInfo* ComponentRegistry::insert(std::unique_ptr<TypeInfo> type) {
    // Both checks run before any table changes, so a refused type leaves no trace. The null result
    // makes the TypeBuilder skip the fields chained after it.
    if (by_name_.count(type->name)) {
        log::error("component registry: the name \"", type->name, "\" is already registered; keeping the first");
        return nullptr;
    }
    if (auto it = by_type_.find(type->type); it != by_type_.end()) {
        log::error("component registry: ", demangled(type->type.name()), " is already registered as \"",
                   it->second->name, "\"; not also as \"", type->name, "\"");
        return nullptr;
    }
    // The maps keep this raw pointer. It stays valid when types_ grows, because only the owning
    // pointers move, not the TypeInfo they hold.
    TypeInfo* added = type.get();
    by_name_.emplace(added->name, added);
    by_type_.emplace(added->type, added);
    types_.push_back(std::move(type));
    return added;
}

void ComponentRegistry::add_alias(std::string alias, std::string_view registered) {
    auto target = by_name_.find(registered);
    if (target == by_name_.end()) {
        log::error("component registry: no type named \"", registered, "\" to call \"", alias, "\" too");
        return;
    }
    if (by_name_.count(alias)) {
        log::error("component registry: the name \"", alias, "\" is already registered; keeping the first");
        return;
    }
    // The alias maps to the same TypeInfo, whose own name is unchanged, which is why messages show
    // the registered one.
    by_name_.emplace(std::move(alias), target->second);
}

const TypeInfo* ComponentRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

const EnumInfo* ComponentRegistry::find_enum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const NameCheck* ComponentRegistry::name_check(std::type_index kind) const {
    auto it = name_checks_.find(kind);
    return it == name_checks_.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::name_of(const std::type_info& type) const {
    if (const TypeInfo* found = find(std::type_index(type))) return found->name;
    if (const EnumInfo* found = find_enum(std::type_index(type))) return found->name;
    return readable_type_name(type);
}

std::vector<std::string> ComponentRegistry::problems() const {
    std::vector<std::string> found;
    for (const auto& type : types_)
        for (const FieldInfo& field : type->fields)
            for (const TypeNeed& need : field.needs) {
                // Enums and structs live in separate tables, so the flag picks which to search.
                // Fields inside a nested struct need no descent: once registered, that struct is
                // itself in types_.
                bool registered = need.is_enum ? find_enum(need.type) != nullptr : find(need.type) != nullptr;
                if (!registered)
                    found.push_back(type->name + "." + field.name + " needs the " + (need.is_enum ? "enum " : "struct ") +
                                    need.readable + " registered");
            }
    return found;
}

std::vector<std::string> ComponentRegistry::type_names() const {
    std::vector<std::string> names;
    // Walks the name map, so aliases are listed too, in sorted order.
    for (const auto& [name, type] : by_name_) names.push_back(name);
    return names;
}

}  // namespace engine
