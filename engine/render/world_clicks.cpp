/*
 * Turns presses that fell through the UI into clicks on world objects. The down event stores the
 * area under the pointer, and the up event looks again and compares the two. Between them presses_
 * holds at most one entry per pointer id. Cameras are collected and sorted afresh for each lookup,
 * so a change of depth, layer or enabled state counts at once.
 */
#include "engine/render/world_clicks.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/click_area.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"

namespace engine {

WorldClicks::WorldClicks(World& world) : world_(world) { world_.install_instance<UiFallthrough>(*this); }

WorldClicks::~WorldClicks() { world_.uninstall_instance<UiFallthrough>(*this); }

Vec2 WorldClicks::frame_size() const {
    // Points arrive in the UI input's pixels, so its size wins once known; the virtual size is the
    // last resort when the world has no render system either.
    if (const UiInput* input = world_.system<UiInput>(); input && input->has_screen_size()) return input->screen_size();
    if (const RenderSystem* render = world_.system<RenderSystem>()) return render->frame_size();
    return UiCanvas::kVirtualSize;
}

std::vector<Camera*> WorldClicks::cameras_by_depth() const {
    std::vector<Camera*> cameras = world_.find_objects_of_type<Camera>();
    std::erase_if(cameras, [](const Camera* camera) { return !camera->is_active_and_enabled(); });
    // Highest depth first, so the first camera that sees an object is the one drawing it; the
    // stable sort keeps cameras of equal depth in the order the world listed them.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() > b->depth(); });
    return cameras;
}

Camera* WorldClicks::camera_for(const GameObject& object) const {
    const float z = object.transform().position().z;
    for (Camera* camera : cameras_by_depth())
        if (camera->sees_layer(object.layer()) && camera->sees_depth(z)) return camera;
    return nullptr;
}

ClickArea* WorldClicks::area_at(Vec2 screen_point) const {
    const Vec2 frame = frame_size();
    const std::vector<Camera*> cameras = cameras_by_depth();
    ClickArea* best = nullptr;
    int best_depth = 0;
    for (ClickArea* area : world_.find_objects_of_type<ClickArea>()) {
        if (!area->is_active_and_enabled()) continue;
        const GameObject& object = area->game_object();
        const float z = object.transform().position().z;
        auto seen = std::find_if(cameras.begin(), cameras.end(), [&](const Camera* camera) {
            return camera->sees_layer(object.layer()) && camera->sees_depth(z);
        });
        if (seen == cameras.end()) continue;
        // The point is projected at the area's own z, through its drawing camera only; a lower
        // camera that also sees the area gets no second try.
        if (!area->contains((*seen)->frame_to_world(screen_point, frame, z))) continue;
        const int depth = (*seen)->depth();
        // Later areas in the tree draw later, so they win ties.
        if (!best || depth > best_depth || (depth == best_depth && area->order >= best->order)) {
            best = area;
            best_depth = depth;
        }
    }
    return best;
}

void WorldClicks::forget(int pointer_id) {
    std::erase_if(presses_, [pointer_id](const Press& press) { return press.pointer_id == pointer_id; });
}

void WorldClicks::fallthrough_down(int pointer_id, Vec2 screen_point) {
    // A repeated down for the same id replaces the old press, even when the new one hits nothing.
    forget(pointer_id);
    if (ClickArea* area = area_at(screen_point)) presses_.push_back({pointer_id, area});
}

void WorldClicks::fallthrough_up(int pointer_id, Vec2 screen_point, bool dragged) {
    auto found = std::find_if(presses_.begin(), presses_.end(), [pointer_id](const Press& p) { return p.pointer_id == pointer_id; });
    if (found == presses_.end()) return;
    // Copied out first, because forget erases the element that `found` points to.
    Ref<ClickArea> pressed = found->area;
    forget(pointer_id);
    if (dragged || !pressed || !pressed->is_active_and_enabled()) return;
    if (area_at(screen_point) == pressed.get()) pressed->click();
}

void WorldClicks::fallthrough_cancel(int pointer_id) { forget(pointer_id); }

std::optional<Vec2> WorldClicks::screen_point_of(const GameObject& object) const {
    const ClickArea* area = object.get_component<ClickArea>();
    if (!area || !area->is_active_and_enabled()) return std::nullopt;
    const Camera* camera = camera_for(object);
    if (!camera) return std::nullopt;
    const Vec2 frame = frame_size();
    const Vec3 centre = area->world_centre();
    const Vec2 at = camera->world_to_frame(centre, frame);
    // Points exactly on the frame's edge still count as on screen.
    if (at.x < 0 || at.y < 0 || at.x > frame.x || at.y > frame.y) return std::nullopt;
    return at;
}

}  // namespace engine
