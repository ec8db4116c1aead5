/*
 * Tests a world point against a box in the object's own units, and runs a click: the subclass hook
 * first, then the listeners.
 */
#include "engine/render/click_area.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

bool ClickArea::contains(Vec3 world_point) const {
    const Vec3 at = transform().position();
    const Vec3 local = transform().inverse_transform_point({world_point.x, world_point.y, at.z});
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

Vec3 ClickArea::world_centre() const { return transform().transform_point({offset.x, offset.y, 0}); }

void ClickArea::click() {
    Ref<ClickArea> self(this);  // a listener may destroy the object
    on_click();
    // on_click() may already have destroyed the object, and `clicked` with it.
    if (self) clicked.invoke(*this);
}

}  // namespace engine
