#pragma once
// A box on a world object that the player can tap (WorldClicks routes the taps): its size and
// offset are in the object's own units (metres on an unscaled object) and it turns and scales
// with the object. A press and a release on the same area, without a drag between, click it.
//
//   auto& area = slot.add_component<engine::ClickArea>();
//   area.size = {1.4f, 1.4f};
//   area.clicked.add([](engine::ClickArea&) { ... });
//
// Only active, enabled areas take taps; where areas overlap, the one drawn by the camera with the
// highest depth wins, then the higher `order`, then the later one in the tree.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class ClickArea : public Component {
public:
    Vec2 size{1, 1};   // width, height in the object's units
    Vec2 offset{};     // the box's centre from the object's origin, the object's units
    int order = 0;     // higher wins among overlapping areas seen by the same camera

    // Called on every click, in the order the listeners were added.
    UiEvent<ClickArea&> clicked;
    // A subclass may react here instead of listening; it runs before the listeners.
    virtual void on_click() {}

    // Whether the world point (x, y; z ignored) lies inside the box.
    bool contains(Vec3 world_point) const;
    // The box's centre, world coordinates.
    Vec3 world_centre() const;

    // WorldClicks calls this for a finished tap.
    void click();
};

}  // namespace engine
