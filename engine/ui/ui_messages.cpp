/*
 * Keeps a map from type name and operation name to a callable, and runs the match on a component.
 * knows() and send() both go through find(), so they agree on which spellings of a type name
 * match. The name helpers at the end supply the full and bare spellings it compares.
 */
#include "engine/ui/ui_messages.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/game_object.hpp"

namespace engine {

UiMessages& UiMessages::global() {
    // Built on first use, so code that registers from another static initialiser finds it ready.
    static UiMessages registry;
    return registry;
}

void UiMessages::add(std::string type_name, std::string operation, Operation call) {
    if (!call) {
        log::warn("UI operation '", operation, "' of ", type_name, " has no call; not added");
        return;
    }
    // Adding the same pair again replaces the earlier call.
    operations_[Key{std::move(type_name), std::move(operation)}] = std::move(call);
}

bool UiMessages::remove(std::string_view type_name, std::string_view operation) {
    auto it = operations_.find(Key{std::string(type_name), std::string(operation)});
    if (it == operations_.end()) return false;
    operations_.erase(it);
    return true;
}

const UiMessages::Operation* UiMessages::lookup(std::string_view type_name, std::string_view operation) const {
    auto it = operations_.find(Key{std::string(type_name), std::string(operation)});
    return it == operations_.end() ? nullptr : &it->second;
}

const UiMessages::Operation* UiMessages::find(std::string_view type_name, std::string_view operation) const {
    if (const Operation* full = lookup(type_name, operation)) return full;
    // A full name falls back to the bare key: "a::Menu" can match "Menu" but not "b::Menu". A bare
    // name goes on to the scan below, where the first match in key order wins.
    std::string_view bare = bare_name(type_name);
    if (bare != type_name) return lookup(bare, operation);
    // Registered under a full name, asked for by the bare one.
    for (const auto& [key, call] : operations_)
        if (key.second == operation && bare_name(key.first) == type_name) return &call;
    return nullptr;
}

bool UiMessages::knows(const Component& target, std::string_view operation) const {
    return find(target.type_name(), operation) != nullptr;
}

bool UiMessages::send(Component& target, std::string_view operation) const {
    std::string type = target.type_name();
    const Operation* call = find(type, operation);
    if (!call) {
        log::warn("no UI operation '", operation, "' on ", type, " of '", target.game_object().name(), "'; skipped");
        return false;
    }
    Operation run = *call;  // the operation may take itself out of the registry
    run(target);
    return true;
}

std::string UiMessages::readable_type_name(const std::type_info& type) {
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : type.name();
}

std::string_view UiMessages::bare_name(std::string_view type_name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < type_name.size(); ++i) {
        char c = type_name[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        // Separators inside brackets don't count: "game::Box<ns::Item>" sets start to 6 and gives
        // "Box<ns::Item>".
        if (depth == 0 && c == ':' && i + 1 < type_name.size() && type_name[i + 1] == ':') start = i + 2;
    }
    return type_name.substr(start);
}

}  // namespace engine
