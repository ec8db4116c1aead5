/*
 * Keeps a static name-to-effect map that Get can search without a manager at hand. Awake fills it
 * from the effects below the manager, and OnDestroy takes out those that go with it.
 */
#include "game/level/particles_manager.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/level/particle_element.hpp"

namespace game {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

ParticleElement* ParticlesManager::Get(std::string_view particleName) {
    // Names are lowered the same way when registered, so the lookup ignores case.
    auto found = _elements.find(lower(particleName));
    return found == _elements.end() ? nullptr : found->second;
}

void ParticlesManager::StopAllEffect() {
    for (auto& [name, element] : _elements)
        if (element) element->StopEffect();
}

void ParticlesManager::Awake() {
    if (!_instance) _instance = this;
    // Every manager rebuilds the registry from its own effects, even a second one.
    _elements.clear();
    for (ParticleElement* element : game_object().get_components_in_children<ParticleElement>()) {
        // An effect on the manager's own object is not registered.
        if (&element->game_object() == &game_object()) continue;
        // emplace leaves an existing entry untouched, so the first effect of a name wins.
        auto [at, fresh] = _elements.emplace(lower(element->game_object().name()), element);
        if (!fresh) engine::log::warn("two effects are named \"", element->game_object().name(), "\"; keeping the first");
    }
}

void ParticlesManager::OnDestroy() {
    // A manager that is not the current instance leaves the pointer alone when it goes.
    if (_instance == this) _instance = nullptr;
    // The effects die with their manager; nobody may find them afterwards.
    for (auto it = _elements.begin(); it != _elements.end();)
        it = it->second && it->second->game_object().transform().is_child_of(transform()) ? _elements.erase(it)
                                                                                           : std::next(it);
}

}  // namespace game
