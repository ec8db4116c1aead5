#pragma once
// Named operations buttons can call: ("TypeName", "OperationName") → a call on a component of
// that type. Game code registers its handlers once:
//
//   engine::UiMessages::global().add<MainMenuCTL>("BtnPlay", &MainMenuCTL::BtnPlay);
//
// A type is known by its readable name with namespaces ("game::MainMenuCTL", what add<T> uses)
// or by its bare name ("MainMenuCTL"); a lookup for a component tries both.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/base/log.hpp"
#include "engine/core/component.hpp"

namespace engine {

class UiMessages {
public:
    using Operation = std::function<void(Component&)>;

    // The registry game code fills at start-up.
    static UiMessages& global();

    void add(std::string type_name, std::string operation, Operation call);
    template <class T>
    void add(std::string operation, void (T::*method)());
    template <class T>
    void add(std::string operation, std::function<void(T&)> call);
    bool remove(std::string_view type_name, std::string_view operation);
    void clear() { operations_.clear(); }
    std::size_t size() const { return operations_.size(); }

    // The operation for a component of that type (full or bare name), or nullptr.
    const Operation* find(std::string_view type_name, std::string_view operation) const;
    bool knows(const Component& target, std::string_view operation) const;
    // Runs the operation on `target`; an unknown one is logged and skipped (false).
    bool send(Component& target, std::string_view operation) const;

    // Readable name of a type, as Component::type_name() spells it.
    template <class T>
    static std::string name_of() { return readable_type_name(typeid(T)); }
    static std::string readable_type_name(const std::type_info& type);
    // "game::MainMenuCTL" → "MainMenuCTL" (template arguments kept whole).
    static std::string_view bare_name(std::string_view type_name);

private:
    using Key = std::pair<std::string, std::string>;
    const Operation* lookup(std::string_view type_name, std::string_view operation) const;
    std::map<Key, Operation, std::less<>> operations_;
};

template <class T>
void UiMessages::add(std::string operation, void (T::*method)()) {
    add<T>(std::move(operation), std::function<void(T&)>([method](T& target) { (target.*method)(); }));
}

template <class T>
void UiMessages::add(std::string operation, std::function<void(T&)> call) {
    std::string type = name_of<T>();
    add(type, operation, [call = std::move(call), type, operation](Component& target) {
        if (T* typed = dynamic_cast<T*>(&target)) {
            call(*typed);
            return;
        }
        log::warn("UI operation '", operation, "' of ", type, " sent to a ", target.type_name(), "; skipped");
    });
}

}  // namespace engine
