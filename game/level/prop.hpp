#pragma once
// Props: the loose things of a level (crates) and the things the player puts into its slots
// from the shop (bombs, saws...). Every prop template's root carries a Prop, so maps and slots
// can find and clear them.

#include <cstdint>

#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class ClickArea;
class GameObject;
}  // namespace engine

namespace game {

class Prop : public engine::Component {};

// The Prop of a fresh copy of a prop template. A copy without one gets one (with a warning
// naming the template), so whoever placed it can still find and clear it.
Prop& prop_of_copy(engine::GameObject& copy);

// One prop slot of a map: a direct child of the map where the player's chosen prop stands.
// The run shows the slots only while the player places props; a tap on a slot's click area
// (Props/Parts/PropSlot gives every level's slots one, with the target marker it matches) hands
// the slot to the run, which opens the prop choice for it. A slot made without a click area
// gets a default one, so a slot can always be tapped.
class PropHolder : public engine::Component {
public:
    static constexpr float kDefaultTapSize = 4;  // metres: a finger's width at the prop view's zoom

    engine::TemplateRef _PropPrefabs;  // the chosen prop; none until one is chosen
    engine::Ref<Prop> _PropCurrent;    // the copy standing in the slot now

    // Chooses `prop` for this slot and puts a copy of it there.
    void GetProp(const engine::TemplateRef& prop);
    // Clears the slot; then, unless `IsDesTroy`, puts a fresh copy of the chosen prop in it.
    // The copy stands at the WORLD point whose coordinates are the slot's LOCAL position (its
    // place relative to the map), unturned, and then becomes a child of the map, keeping that
    // world placement. The game has always placed slot props so; with the map at the origin,
    // as every level is, the two agree.
    void Reset(bool IsDesTroy);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ClickArea> click_area_;
    std::uint64_t click_listener_ = 0;
};

}  // namespace game
