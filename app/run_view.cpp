/*
 * Measures, frame by frame, how large the stickman appears through the follow camera and whether
 * the run screen's widgets cover him. watch() is the per-frame entry; it works from lists of
 * parts, colliders and widgets that gather() caches, and refreshes them when needed. A frame
 * without a camera, a centre or a visible body part adds to no tally, so the counts share
 * flight_frames as their total. to_json() reports them.
 */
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

// A fixed frame keeps the pixel figures independent of the window. The body's box in these pixels
// is intersected with the widgets' layout rectangles, so both must stay in the same units.
constexpr engine::Vec2 kFramePixels{1280, 720};
// Parts farther than this from the middle of the back have come off with a torn joint, metres.
constexpr float kBodyReach = 2.5f;

// A widget that draws something the player sees: a sprite, a picture or a label with text.
bool draws(const engine::Widget& widget, bool label) {
    // Either alpha at 0.05 or below counts as invisible. The cast to UiLabel is valid only because
    // gather() sets the label flag from a dynamic_cast.
    const engine::WidgetLayout& at = widget.layout();
    if (!at.visible || at.fully_clipped() || at.world_alpha <= 0.05f || widget.color().a <= 0.05f) return false;
    return !label || !static_cast<const engine::UiLabel&>(widget).text().empty();
}

// The run screen's canvas object: the root above the start button.
const engine::GameObject* run_screen(const game::GamePlayCTL& run) {
    // Climbs from the button to the nearest object with a canvas; null when there is no button or
    // no canvas above it.
    const engine::GameObject* at = run._ButtonStart.get();
    while (at && !at->get_component<engine::UiCanvas>()) at = at->parent();
    return at;
}

const engine::Camera* follow_camera(const game::GamePlayCTL& run) {
    const game::CameraFl* follow = run._CameraFl.get();
    return follow ? follow->game_object().get_component<engine::Camera>() : nullptr;
}

}  // namespace

// Rebuilds the cached lists from scratch. Parts keep their name, to be matched against the torn
// ones later, and only their non-trigger colliders.
void ViewTally::gather(const game::GamePlayCTL& run) {
    gathered_for_ = &run;
    frames_since_gathering_ = 0;
    parts_.clear();
    if (const game::StickMan* stickman = run._StickManCurrent.get()) {
        for (const auto& [name, part] : stickman->_AllStickPart) {
            if (!part) continue;
            PartColliders entry{name, &part->game_object(), {}};
            for (engine::Collider* collider : part->game_object().get_components<engine::Collider>())
                if (!collider->is_trigger) entry.colliders.emplace_back(collider);
            parts_.push_back(std::move(entry));
        }
    }
    widgets_.clear();
    screen_ = run_screen(run);
    if (!screen_) return;
    // Whether a widget is active is tested in watch() on every frame, as it can change between two
    // gatherings.
    for (engine::Widget* widget : screen_->get_components_in_children<engine::Widget>(true)) {
        const bool label = dynamic_cast<const engine::UiLabel*>(widget) != nullptr;
        if (label || dynamic_cast<const engine::UiSprite*>(widget) || dynamic_cast<const engine::UiPicture*>(widget))
            widgets_.push_back({widget, label});
    }
}

void ViewTally::watch(const game::GamePlayCTL& run) {
    // A different run gathers at once; the same run gathers again on the 60th call after the last
    // time, so objects added in between wait until then.
    if (gathered_for_ != &run || ++frames_since_gathering_ >= 60) gather(run);
    const engine::Camera* camera = follow_camera(run);
    const game::StickMan* stickman = run._StickManCurrent.get();
    const engine::GameObject* centre = stickman ? stickman->_TargetFollowCam.get() : nullptr;
    if (!camera || !centre) return;

    // The body's box on the frame, y down: its attached parts' solid colliders.
    const engine::Vec3 middle = centre->transform().position();
    const auto& torn = stickman->TearedParts;
    std::optional<engine::Rect> body;
    for (const PartColliders& entry : parts_) {
        const engine::GameObject* part = entry.part.get();
        if (!part || std::find(torn.begin(), torn.end(), entry.name) != torn.end()) continue;
        const engine::Vec3 at = part->transform().position();
        const float dx = at.x - middle.x, dy = at.y - middle.y;
        // Compares squares to avoid a root: the limit is 6.25, so a part 2 across and 1.5 up still
        // counts, while 2 across and 2 up gives 8 and is dropped.
        if (dx * dx + dy * dy > kBodyReach * kBodyReach) continue;  // a limb flying on its own
        for (const auto& held : entry.colliders) {
            const engine::Collider* collider = held.get();
            if (!collider) continue;
            const engine::ColliderBounds bounds = collider->bounds();
            const engine::Vec2 a = camera->world_to_frame(bounds.min(), kFramePixels);
            const engine::Vec2 b = camera->world_to_frame(bounds.max(), kFramePixels);
            // World y runs up and frame y down, so the projected corners swap: (600, 400) and
            // (640, 330) become a box from (600, 330) to (640, 400).
            const engine::Rect here{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
            body = body ? body->united(here) : here;
        }
    }
    if (!body) return;

    // Size comes from the standing height at the camera's scale, so a curled-up pose does not
    // change it.
    const float drawn = kStandingMetres * camera->pixels_per_unit(0, kFramePixels);
    // The first counted frame sets the minimum outright, which is why flight_frames is raised only
    // afterwards.
    smallest = flight_frames == 0 ? drawn : std::min(smallest, drawn);
    largest = std::max(largest, drawn);
    ++flight_frames;
    if (drawn >= kReadablePixels) ++readable_frames;
    // Judges the actual pose by the longer side of its box, so a 30 by 80 box counts as 80.
    if (std::max(body->width(), body->height()) >= kReadablePixels) ++readable_box_frames;
    if (screen_ && screen_->active_in_hierarchy()) {
        for (const SeenWidget& seen : widgets_) {
            const engine::Widget* widget = seen.widget.get();
            if (!widget || !widget->game_object().active_in_hierarchy() || !draws(*widget, seen.label)) continue;
            // One overlapping widget is enough; leaving the loop keeps a frame from being counted
            // twice.
            if (!widget->layout().screen_visible_rect.intersect(*body).empty()) {
                ++covered_frames;
                break;
            }
        }
    }
}

// The ordered JSON type writes the keys in the order listed here.
nlohmann::ordered_json ViewTally::to_json() const {
    return {{"flight_frames", flight_frames}, {"readable_frames", readable_frames},
            {"readable_box_frames", readable_box_frames}, {"covered_frames", covered_frames},
            {"smallest_px", smallest}, {"largest_px", largest}};
}

}  // namespace app
