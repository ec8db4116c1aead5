/*
 * Binds the text names of the run's components and their fields to C++ types and members, so that
 * templates and scenes can refer to them. `register_run_components` is the way in: it has
 * `register_controller` add the controller's long table, adds the smaller components itself, and
 * ends with the run screen's button operations. Each entry pairs a string with a member pointer,
 * and the two are independent: the compiler checks the member but not the string. No component is
 * created here.
 */
#include "game/run/register_run_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "game/level/map.hpp"
#include "game/level/prop.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/run_screen.hpp"
#include "game/vehicle/vehicle.hpp"

namespace game {
namespace {

// When a member of `GamePlayCTL` is renamed, only its pointer changes here. The string has to stay
// as it is while a template or scene uses it, odd spellings included, such as the two leading
// underscores of `__TweenTxtDmgScore`.
void register_controller(engine::ComponentRegistry& registry) {
    registry.add<RosterEntry>("RosterEntry").field("ID", &RosterEntry::ID).field("prefab", &RosterEntry::prefab);
    // String and member are spelled alike in every pair but one: `_QuadParent` stands for
    // `quad_parent`. The whole table is a single chained statement, so a new field goes before the
    // closing semicolon. A free function takes these addresses, so the members have to be
    // accessible from outside the class.
    registry.add<GamePlayCTL>("GamePlayCTL")
        .field("_StickManPrefabs", &GamePlayCTL::_StickManPrefabs)
        .field("_VehiclesPrefabs", &GamePlayCTL::_VehiclesPrefabs)
        .field("_ParentInstantiate", &GamePlayCTL::_ParentInstantiate)
        .field("ParentAnim", &GamePlayCTL::ParentAnim)
        .field("_MapAnim", &GamePlayCTL::_MapAnim)
        .field("_MapAnimPrefabs", &GamePlayCTL::_MapAnimPrefabs)
        .field("_PropAnimPrefabs", &GamePlayCTL::_PropAnimPrefabs)
        .field("_forceBar", &GamePlayCTL::_forceBar)
        .field("_CameraFl", &GamePlayCTL::_CameraFl)
        .field("_AudioSourceGameNen", &GamePlayCTL::_AudioSourceGameNen)
        .field("_ListNhacNen", &GamePlayCTL::_ListNhacNen)
        .field("_QuadPrefabs", &GamePlayCTL::_QuadPrefabs)
        .field("_QuadParent", &GamePlayCTL::quad_parent)
        .field("_ParticleMng", &GamePlayCTL::_ParticleMng)
        .field("_TxtScore", &GamePlayCTL::_TxtScore)
        .field("_TxtBestScore", &GamePlayCTL::_TxtBestScore)
        .field("_TxtCountDown", &GamePlayCTL::_TxtCountDown)
        .field("_ButtonLeft", &GamePlayCTL::_ButtonLeft)
        .field("_ButtonEject", &GamePlayCTL::_ButtonEject)
        .field("_ButtonStart", &GamePlayCTL::_ButtonStart)
        .field("_ButtonProp", &GamePlayCTL::_ButtonProp)
        .field("_ButtonPropDone", &GamePlayCTL::_ButtonPropDone)
        .field("_PnlEndGame", &GamePlayCTL::_PnlEndGame)
        .field("BtnReplay", &GamePlayCTL::BtnReplay)
        .field("_BtnBackToMenu", &GamePlayCTL::_BtnBackToMenu)
        .field("_BtnX2CoinEndGame", &GamePlayCTL::_BtnX2CoinEndGame)
        .field("_BtnGet1000Coin", &GamePlayCTL::_BtnGet1000Coin)
        .field("_PnlVehicle", &GamePlayCTL::_PnlVehicle)
        .field("_PnlStickShop", &GamePlayCTL::_PnlStickShop)
        .field("_PnlProp", &GamePlayCTL::_PnlProp)
        .field("_PropCurrent", &GamePlayCTL::_PropCurrent)
        .field("_tweenPositionCamera", &GamePlayCTL::_tweenPositionCamera)
        .field("_CameraPropOrthoSizeOld", &GamePlayCTL::_CameraPropOrthoSizeOld)
        .field("_CamFiedOfViewOld", &GamePlayCTL::_CamFiedOfViewOld)
        .field("_1", &GamePlayCTL::_1)
        .field("_2", &GamePlayCTL::_2)
        .field("cameraUI", &GamePlayCTL::cameraUI)
        .field("_TxtCoinEarns", &GamePlayCTL::_TxtCoinEarns)
        .field("_TxtDmgScore", &GamePlayCTL::_TxtDmgScore)
        .field("_TxtAirTimeScore", &GamePlayCTL::_TxtAirTimeScore)
        .field("_TxtFlipScore", &GamePlayCTL::_TxtFlipScore)
        .field("_TxtBoneBreakingScore", &GamePlayCTL::_TxtBoneBreakingScore)
        .field("_TxtVehicleBreakingScore", &GamePlayCTL::_TxtVehicleBreakingScore)
        .field("_TxtTotalScore", &GamePlayCTL::_TxtTotalScore)
        .field("_TxtCoin", &GamePlayCTL::_TxtCoin)
        .field("_TweenTxtCoinEard", &GamePlayCTL::_TweenTxtCoinEard)
        .field("__TweenTxtDmgScore", &GamePlayCTL::__TweenTxtDmgScore)
        .field("_TweenTxtAirTimeScore", &GamePlayCTL::_TweenTxtAirTimeScore)
        .field("_TweenFlipScore", &GamePlayCTL::_TweenFlipScore)
        .field("_TweenTxtBoneBreakingScore", &GamePlayCTL::_TweenTxtBoneBreakingScore)
        .field("_TweenVehicleBreakingScore", &GamePlayCTL::_TweenVehicleBreakingScore)
        .field("_GridEndGameTxt", &GamePlayCTL::_GridEndGameTxt)
        .field("_GridButtonBottom", &GamePlayCTL::_GridButtonBottom)
        .field("_TranSinhTien", &GamePlayCTL::_TranSinhTien)
        .field("_TweenScale", &GamePlayCTL::_TweenScale);
}

}  // namespace

// Has to run before a template or scene that names these components is read, since this is where
// the registry learns the names. `HitPopup` has no entry here: `HitPopups` adds it to its labels
// in code.
void register_run_components(engine::ComponentRegistry& registry) {
    register_controller(registry);
    registry.add<ForceBar>("ForceBar")
        .field("_BarSprite", &ForceBar::_BarSprite)
        .field("_MinColor", &ForceBar::_MinColor)
        .field("_MaxColor", &ForceBar::_MaxColor)
        .field("_MaxScale", &ForceBar::_MaxScale)
        .field("_TxtStart", &ForceBar::_TxtStart)
        .field("_TxtTapAndHold", &ForceBar::_TxtTapAndHold)
        .field("_BarFrame", &ForceBar::_BarFrame)
        .field("_StartButton", &ForceBar::_StartButton)
        .field("_ResetAt", &ForceBar::_ResetAt);
    // A member without an entry in its chain cannot be set by name through the registry, so a new
    // tunable value needs both the member and a line here.
    registry.add<CameraFl>("CameraFl")
        .field("_IsTargetFollow", &CameraFl::_IsTargetFollow)
        .field("_time", &CameraFl::_time)
        .field("_zoom", &CameraFl::_zoom)
        .field("_maxOrtho", &CameraFl::_maxOrtho);
    // No fields to bind, as `RunScreen` is an empty class. It is the type the button operations
    // are registered against, and the screen they start from supplies the world to search.
    registry.add<RunScreen>("RunScreen");
    // These go to `UiMessages::global()` and not to `registry`, so each call of this function adds
    // them there again, whichever registry it was given.
    register_run_screen_operations();
}

}  // namespace game
