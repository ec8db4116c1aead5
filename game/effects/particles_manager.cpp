/*
 * Keeps a map from lower-case object names to particle effects, held by the world's manager
 * instance. Awake fills it, Get reads it, and OnDestroy removes the entries that belong to the
 * dying manager. Names are lowered both on storing and on lookup, which is what makes the search
 * ignore case.
 */
#include "game/effects/particles_manager.hpp"

#include <algorithm>
#include <cctype>

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "game/effects/particle_element.hpp"

namespace game {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

ParticleElement* ParticlesManager::Get(const engine::World& world, std::string_view particleName) {
    const ParticlesManager* manager = world.instance<ParticlesManager>();
    if (!manager) return nullptr;
    auto found = manager->_elements.find(lower(particleName));
    return found == manager->_elements.end() ? nullptr : found->second;
}

void ParticlesManager::StopAllEffect() {
    for (auto& [name, element] : _elements)
        if (element) element->StopEffect();
}

void ParticlesManager::Awake() {
    ParticlesManager* instance = world().instance<ParticlesManager>();
    if (!instance) {
        world().install_instance(*this);
        instance = this;
    }
    // Every manager rebuilds the registry from its own effects, even a second one.
    std::map<std::string, ParticleElement*>& registry = instance->_elements;
    // Effects of an earlier manager drop out here, since the registry holds just one manager's set
    // at a time.
    registry.clear();
    for (ParticleElement* element : game_object().get_components_in_children<ParticleElement>()) {
        // An effect on the manager's own object is not registered, only those below it.
        if (&element->game_object() == &game_object()) continue;
        // emplace leaves an existing entry alone, so of "Dust" and "dust" the one found first
        // stays.
        auto [at, fresh] = registry.emplace(lower(element->game_object().name()), element);
        if (!fresh) engine::log::warn("two effects are named \"", element->game_object().name(), "\"; keeping the first");
    }
}

void ParticlesManager::OnDestroy() {
    world().uninstall_instance(*this);
    ParticlesManager* instance = world().instance<ParticlesManager>();
    // With no instance left there is no registry to tidy.
    if (!instance) return;
    // The effects die with their manager; nobody may find them afterwards.
    std::map<std::string, ParticleElement*>& registry = instance->_elements;
    // erase returns the next valid iterator, so the walk can go on after a removal. Null entries
    // and effects outside this manager's subtree stay.
    for (auto it = registry.begin(); it != registry.end();)
        it = it->second && it->second->game_object().transform().is_child_of(transform()) ? registry.erase(it)
                                                                                           : std::next(it);
}

}  // namespace game
