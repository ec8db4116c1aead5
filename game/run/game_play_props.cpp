#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/level/map.hpp"
#include "game/level/prop.hpp"
#include "game/missions/mission_set.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"

// Prop placement before a launch: the prop button takes the camera to the map's view of its
// slots and shows them, a tapped slot opens the prop panel, an owned prop chosen there goes into
// that slot, and the props-done button zooms back to the stickman.

namespace game {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Where the background cameras' field of view goes in the prop view: a random narrowing, so the
// far hills seem to drop back as the view widens.
constexpr float kPropFieldOfViewMin = 15, kPropFieldOfViewMax = 40;

}  // namespace

engine::Camera* GamePlayCTL::main_camera() const {
    CameraFl* follow = _CameraFl.get();
    return follow ? follow->game_object().get_component<engine::Camera>() : nullptr;
}

void GamePlayCTL::show_slots(bool visible) {
    for (const engine::Ref<PropHolder>& slot : _PropHolder)
        if (PropHolder* holder = slot.get()) holder->game_object().set_active(visible);
}

void GamePlayCTL::ClickPropBt() {
    Map* level = MapCurrent.get();
    CameraFl* follow = _CameraFl.get();
    if (!level || !follow) return;
    placing_props_ = true;
    if (MissionSet* missions = world().instance<MissionSet>()) missions->HideStartPanel();
    engine::GameObject& eye = follow->game_object();
    if (!_tweenPositionCamera) {
        _tweenPositionCamera = eye.get_component<engine::TweenPosition>();
        if (!_tweenPositionCamera) {
            // A scene without one still moves: the zoom's own length, eased.
            engine::TweenPosition& added = eye.add_component<engine::TweenPosition>();
            added.set_duration(kPropZoomIn);
            added.set_ease(engine::Ease::QuadInOut);
            _tweenPositionCamera = &added;
        }
    }
    follow->SetTarGet(nullptr);
    if (engine::TweenPosition* move = _tweenPositionCamera.get()) {
        move->set_values(eye.transform().local_position(), level->_CameraPropPosi);
        move->reset_to_beginning();
        move->set_enabled(true);
        move->play_forward();
    }
    _CameraPropOrthoSizeOld = follow->OrthoSize();
    const engine::Camera* far = _1.get();
    _CamFiedOfViewOld = far ? far->field_of_view() : 0.0f;
    LerpAtoB(follow->OrthoSize(), level->_CameraPropOrthoSize, kPropZoomIn, _CamFiedOfViewOld,
             random().range(kPropFieldOfViewMin, kPropFieldOfViewMax));

    engine::set_shown(_ButtonStart, false);
    engine::set_shown(_ButtonPropDone, true);
    show_slots(true);
    engine::set_shown(_ButtonLeft, false);
    run_services::click_button(world());
}

void GamePlayCTL::LerpAtoB(float a, float b, double duration, float fiedCamA, float fiedCamB) {
    prop_zoom_.stop();
    prop_zoom_ = start_sequence(zoom(a, b, duration, fiedCamA, fiedCamB));
}

engine::Sequence GamePlayCTL::zoom(float a, float b, double duration, float fiedCamA, float fiedCamB) {
    float t = 0;
    do {
        t += duration > 0 ? static_cast<float>(world().time().delta_time() / duration) : 1.0f;
        if (CameraFl* follow = _CameraFl.get()) follow->set_ortho_size(lerp(a, b, t));
        for (const engine::Ref<engine::Camera>& background : {_2, _1})
            if (engine::Camera* camera = background.get()) camera->set_field_of_view(lerp(fiedCamA, fiedCamB, t));
        co_await engine::next_frame();
    } while (t < 1);
}

bool GamePlayCTL::CheckClickUi() const {
    engine::UiInput* input = world().system<engine::UiInput>();
    if (!input) return false;
    const std::optional<engine::Vec2> at = input->pointer_position();
    if (!at) return false;
    const engine::UiInput::Hit hit = input->hit_test(*at);
    if (!hit.widget) return false;
    const engine::UiCanvas* lowest = cameraUI.get();
    if (!lowest || hit.canvas == lowest) return true;
    const std::vector<engine::UiCanvas*> order = engine::UiCanvas::canvases_in_draw_order(world());
    const auto hit_at = std::find(order.begin(), order.end(), hit.canvas);
    const auto lowest_at = std::find(order.begin(), order.end(), lowest);
    return lowest_at == order.end() || hit_at > lowest_at;
}

void GamePlayCTL::GetPosiSetProp(PropHolder& PropPlace) {
    if (CheckClickUi()) return;  // the tap belongs to the interface over the slot
    engine::set_shown(_PnlProp, true);
    run_services::check_show_next_buy_prop(world());
    run_services::play_tween_shop(world(), 3);
    _PropCurrent = &PropPlace;
    run_services::click_button(world());
}

void GamePlayCTL::_CrePop(const engine::TemplateRef& prop) {
    if (engine::GameObject* panel = _PnlProp.get()) panel->set_active(!panel->active_self());
    if (PropHolder* slot = _PropCurrent.get()) slot->GetProp(prop);
    run_services::click_button(world());
}

void GamePlayCTL::UnActivePnlProp() { engine::set_shown(_PnlProp, false); }

void GamePlayCTL::DoneProp() {
    engine::set_shown(_ButtonStart, true);
    engine::set_shown(_ButtonPropDone, false);
    leave_prop_view();
    follow_stickman();
    CameraFl* follow = _CameraFl.get();
    const engine::Camera* far = _1.get();
    LerpAtoB(follow ? follow->OrthoSize() : _CameraPropOrthoSizeOld, _CameraPropOrthoSizeOld, kPropZoomOut,
             far ? far->field_of_view() : _CamFiedOfViewOld, _CamFiedOfViewOld);
    engine::set_shown(_ButtonLeft, true);
    run_services::click_button(world());
}

// Out of the prop view, whichever way the player leaves it: the camera stops heading for the
// view, the slots and the prop panel go. Only DoneProp zooms back; a new game start sets the
// sizes itself.
void GamePlayCTL::leave_prop_view() {
    if (engine::TweenPosition* move = _tweenPositionCamera.get()) move->set_enabled(false);
    show_slots(false);
    engine::set_shown(_PnlProp, false);
    placing_props_ = false;
}

// Leaving the run screen or changing the map in the middle of placing props: no zoom back, the
// cameras return to their sizes at once.
void GamePlayCTL::abandon_prop_view() {
    if (!placing_props_) return;
    prop_zoom_.stop();
    leave_prop_view();
    if (CameraFl* follow = _CameraFl.get()) follow->set_ortho_size(_CameraPropOrthoSizeOld);
    for (const engine::Ref<engine::Camera>& background : {_2, _1})
        if (engine::Camera* camera = background.get()) camera->set_field_of_view(_CamFiedOfViewOld);
    engine::set_shown(_ButtonPropDone, false);
    engine::set_shown(_ButtonStart, true);
    engine::set_shown(_ButtonLeft, true);
}

}  // namespace game
