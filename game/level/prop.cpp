/*
 * Keeps at most one prop copy standing in a slot and links taps on the slot to the run. A choice
 * arrives through GetProp(), which stores the template and lets Reset() replace the standing copy;
 * later resets reuse the stored template.
 */
#include "game/level/prop.hpp"

#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/click_area.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {

Prop& prop_of_copy(engine::GameObject& copy) {
    if (Prop* prop = copy.get_component<Prop>()) return *prop;
    engine::log::warn("the prop template '", copy.template_path(), "' has no Prop on its root; one is added");
    return copy.add_component<Prop>();
}

void PropHolder::Awake() {
    engine::ClickArea* area = game_object().get_component<engine::ClickArea>();
    if (!area) {
        area = &game_object().add_component<engine::ClickArea>();
        area->size = {kDefaultTapSize, kDefaultTapSize};
    }
    click_area_ = area;
    // The callback captures this slot, so the listener's id is kept for OnDestroy() to remove it;
    // the area could otherwise call into a dead slot.
    click_listener_ = area->clicked.add([this](engine::ClickArea&) { run_hooks::get_posi_set_prop(world(), *this); });
}

void PropHolder::OnDestroy() {
    if (engine::ClickArea* area = click_area_.get()) area->clicked.remove(click_listener_);
}

void PropHolder::GetProp(const engine::TemplateRef& prop) {
    _PropPrefabs = prop;
    Reset(false);
}

void PropHolder::Reset(bool IsDesTroy) {
    if (Prop* standing = _PropCurrent.get()) world().destroy(standing->game_object());
    // Cleared before the early returns, so a failed copy or an empty choice leaves the slot
    // reading as empty.
    _PropCurrent.reset();
    if (IsDesTroy || !_PropPrefabs) return;
    const engine::Vec3 at = transform().local_position();
    engine::GameObject* copy = _PropPrefabs.instantiate_at(world(), at, 0);
    if (!copy) return;  // the library logged why
    _PropCurrent = &prop_of_copy(*copy);
    copy->set_parent(game_object().parent(), true);
}

}  // namespace game
