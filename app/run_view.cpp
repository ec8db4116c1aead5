#include "app/run_view.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "engine/ui/widget.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/game_play_ctl.hpp"

namespace app {
namespace {

constexpr engine::Vec2 kFramePixels{1280, 720};
// Parts farther than this from the middle of the back have come off with a torn joint, metres.
constexpr float kBodyReach = 2.5f;

// The body's box on the frame, y down; none without a stickman or a camera.
std::optional<engine::Rect> body_on_frame(const game::GamePlayCTL& run) {
    const game::StickMan* stickman = run._StickManCurrent.get();
    const game::CameraFl* follow = run._CameraFl.get();
    const engine::Camera* camera = follow ? follow->game_object().get_component<engine::Camera>() : nullptr;
    if (!stickman || !camera) return std::nullopt;
    const engine::GameObject* centre = stickman->_TargetFollowCam.get();
    if (!centre) return std::nullopt;
    const engine::Vec3 middle = centre->transform().position();
    std::optional<engine::Rect> box;
    for (const auto& [name, part] : stickman->_AllStickPart) {
        if (!part) continue;
        const auto& torn = stickman->TearedParts;
        if (std::find(torn.begin(), torn.end(), name) != torn.end()) continue;
        const engine::Vec3 at = part->game_object().transform().position();
        const float dx = at.x - middle.x, dy = at.y - middle.y;
        if (dx * dx + dy * dy > kBodyReach * kBodyReach) continue;  // a limb flying on its own
        for (const engine::Collider* collider : part->game_object().get_components<engine::Collider>()) {
            if (collider->is_trigger) continue;
            const engine::ColliderBounds bounds = collider->bounds();
            const engine::Vec2 a = camera->world_to_frame(bounds.min(), kFramePixels);
            const engine::Vec2 b = camera->world_to_frame(bounds.max(), kFramePixels);
            const engine::Rect here{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
            box = box ? box->united(here) : here;
        }
    }
    return box;
}

// A widget that draws something the player sees: a sprite, a picture or a label with text.
bool draws(const engine::Widget& widget) {
    const engine::WidgetLayout& at = widget.layout();
    if (!at.visible || at.fully_clipped() || at.world_alpha <= 0.05f || widget.color().a <= 0.05f) return false;
    if (auto* label = dynamic_cast<const engine::UiLabel*>(&widget)) return !label->text().empty();
    return dynamic_cast<const engine::UiSprite*>(&widget) || dynamic_cast<const engine::UiPicture*>(&widget);
}

// The run screen's canvas object: the root above the start button.
const engine::GameObject* run_screen(const game::GamePlayCTL& run) {
    const engine::GameObject* at = run._ButtonStart.get();
    while (at && !at->get_component<engine::UiCanvas>()) at = at->parent();
    return at;
}

bool covered(const game::GamePlayCTL& run, const engine::Rect& body) {
    const engine::GameObject* screen = run_screen(run);
    if (!screen || !screen->active_in_hierarchy()) return false;
    for (const engine::Widget* widget : screen->get_components_in_children<engine::Widget>()) {
        if (!widget->game_object().active_in_hierarchy() || !draws(*widget)) continue;
        if (!widget->layout().screen_visible_rect.intersect(body).empty()) return true;
    }
    return false;
}

}  // namespace

void ViewTally::watch(const game::GamePlayCTL& run) {
    const std::optional<engine::Rect> body = body_on_frame(run);
    const game::CameraFl* follow = run._CameraFl.get();
    const engine::Camera* camera = follow ? follow->game_object().get_component<engine::Camera>() : nullptr;
    if (!body || !camera) return;
    const float drawn = kStandingMetres * camera->pixels_per_unit(0, kFramePixels);
    smallest = flight_frames == 0 ? drawn : std::min(smallest, drawn);
    largest = std::max(largest, drawn);
    ++flight_frames;
    if (drawn >= kReadablePixels) ++readable_frames;
    if (std::max(body->width(), body->height()) >= kReadablePixels) ++readable_box_frames;
    if (covered(run, *body)) ++covered_frames;
}

nlohmann::ordered_json ViewTally::to_json() const {
    return {{"flight_frames", flight_frames}, {"readable_frames", readable_frames},
            {"readable_box_frames", readable_box_frames}, {"covered_frames", covered_frames},
            {"smallest_px", smallest}, {"largest_px", largest}};
}

}  // namespace app
