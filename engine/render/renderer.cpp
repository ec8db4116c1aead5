/*
 * Ties a renderer's lifetime to the RenderSystem's list, joining in Awake() and leaving in the
 * destructor, and supplies its depth and its transform flattened to 2D.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

float Renderer::depth() const { return transform().position().z; }

void Renderer::Awake() {
    if (auto* system = world().system<RenderSystem>()) system->add_renderer(*this);
}

Renderer::~Renderer() {
    if (registered_with_) registered_with_->remove_renderer(*this);
}

Affine2 Renderer::world_from_local() const {
    const Transform& t = transform();
    // Subtracting the mapped origin removes the translation, leaving where the unit axes land;
    // their z is dropped.
    const Vec3 origin = t.transform_point({0, 0, 0});
    const Vec3 x_axis = t.transform_point({1, 0, 0}) - origin;
    const Vec3 y_axis = t.transform_point({0, 1, 0}) - origin;
    return {x_axis.x, x_axis.y, y_axis.x, y_axis.y, origin.x, origin.y};
}

}  // namespace engine
