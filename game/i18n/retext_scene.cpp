#include "game/i18n/retext_scene.hpp"

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/i18n/language_listener.hpp"
#include "game/i18n/ui_text_language_update.hpp"

namespace game {
namespace {

// Labels by key only where active (hidden ones refill when enabled); listeners everywhere, since
// nothing else would bring a hidden caption that code filled up to date.
void collect(engine::GameObject& object, std::vector<engine::Ref<UITextLanguageUpdate>>& labels,
             std::vector<engine::Ref<engine::Component>>& listeners) {
    for (std::size_t i = 0; i < object.component_count(); ++i) {
        engine::Component& component = object.component(i);
        if (component.destroy_pending()) continue;
        if (auto* label = dynamic_cast<UITextLanguageUpdate*>(&component))
            if (object.active_in_hierarchy() && component.enabled()) labels.emplace_back(label);
        if (dynamic_cast<LanguageListener*>(&component)) listeners.emplace_back(&component);
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) collect(object.child(i), labels, listeners);
}

}  // namespace

void retext_scene(engine::World& world) {
    // Gathered first: a listener may show or hide objects while it rewrites.
    std::vector<engine::Ref<UITextLanguageUpdate>> labels;
    std::vector<engine::Ref<engine::Component>> listeners;
    for (std::size_t i = 0; i < world.root_count(); ++i) collect(world.root(i), labels, listeners);
    for (const auto& label : labels)
        if (UITextLanguageUpdate* update = label.get()) update->ChangeLanguage();
    for (const auto& listener : listeners)
        if (auto* target = dynamic_cast<LanguageListener*>(listener.get())) target->language_changed();
}

}  // namespace game
