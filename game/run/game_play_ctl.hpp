#pragma once
// The run controller: owns one run from set-up to the end-of-run tally. It creates the chosen
// map, stickman and vehicle under the run root, launches them from the force bar, keeps the
// score ledger and the best score of each map, counts down 3-2-1 once the body rests, shows the
// end panel with its tally and coin reward, and resets everything for the next try.
//
// Split by concern: game_play_ctl.cpp (set-up, resets, ledger, countdown, replay, music),
// game_play_launch.cpp (start button, eject), game_play_tally.cpp (end panel, coin rewards),
// game_play_vehicle.cpp (vehicle and pose choice), game_play_props.cpp (prop placement),
// game_play_time.cpp (freeze-frame).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/template_ref.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/core/random.hpp"
#include "engine/sequence/scheduler.hpp"
#include "game/i18n/language_listener.hpp"
#include "game/run/hit_popups.hpp"
#include "game/seams/menu_showcase.hpp"
#include "game/seams/run_control.hpp"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class TweenPosition;
class TweenScale;
class UiCanvas;
class UiLabel;
}  // namespace engine

namespace game {

class CameraFl;
class ForceBar;
class Map;
class Prop;
class PropHolder;
class StickMan;
class Vehicle;

// A template of the run's roster with the catalogue ID it stands for.
struct RosterEntry {
    int ID = 0;
    engine::TemplateRef prefab;
};

class GamePlayCTL : public engine::Component, public RunControl, public MenuShowcase, public LanguageListener {
public:
    static inline engine::CurrentInstance<GamePlayCTL> _instance;
    static constexpr double kFixedStep = 0.016666668;  // every per-step constant assumes it
    static constexpr double kCountStep = 0.75;         // game seconds per countdown beat
    static constexpr float kCoinsPerPoint = 0.007f;

    // Roster and the current run. The rosters are the shop tables' stickmen and vehicles, each
    // with the template the table names (filled when first enabled; see ContentCatalogue).
    std::vector<RosterEntry> _StickManPrefabs;
    std::vector<RosterEntry> _VehiclesPrefabs;
    engine::Ref<StickMan> _StickManCurrent;
    engine::Ref<Vehicle> _CurrentVehicle;
    engine::Ref<Vehicle> _CurrentVehicleMainMenu;  // the showcase's vehicle
    engine::Ref<Map> MapCurrent;
    engine::Ref<engine::GameObject> _ParentInstantiate;  // the run root
    engine::Ref<ForceBar> _forceBar;
    engine::Ref<CameraFl> _CameraFl;

    bool _isClick = false;      // launched: the start button now resets
    bool _IsStartGame = false;  // from launch until the next reset or game start
    bool _isTestMap = false;    // a trial of a locked map
    bool _IsComplete = false;   // the countdown finished and the end panel shows
    bool _IsAnimMainMenuIsPlay = false;  // the menu showcase plays: nothing scores

    // Menu showcase: its scenes (one shown at a time), the anchor its rider starts from, the
    // props it may throw in, and what it plays with now.
    engine::Ref<engine::GameObject> ParentAnim;
    std::vector<engine::Ref<engine::GameObject>> _MapAnim;
    // The template each scene of _MapAnim is a copy of: a scene shown again is a fresh copy, not
    // the wreck the last showcase left. A scene without one is shown as it is.
    std::vector<engine::TemplateRef> _MapAnimPrefabs;
    std::vector<engine::TemplateRef> _PropAnimPrefabs;
    engine::Ref<StickMan> _StickManMainMenu;
    engine::Ref<Prop> _PropNowAnimMainMenu;

    // Ledger.
    int Score = 0;
    std::map<ScoreEnum, int> AllScores;
    int _VehicleMisison = 0;  // best forward speed of the vehicle this try, whole m/s
    std::map<ScoreEnum, int> score_events;  // how many times each category scored (air ticks, flips)

    // Vehicle and pose choice.
    int _idStringPose = 0;      // chosen vehicle ID; 0 on foot
    std::string _NameVehicle;   // its name, the key of its pose list
    int numPose = 0;            // index into the pose list
    std::vector<engine::Ref<PropHolder>> _PropHolder;  // prop slots of the current map

    // Music.
    engine::Ref<engine::AudioSource> _AudioSourceGameNen;
    std::vector<engine::ClipRef> _ListNhacNen;

    // Background tiles scattered around the map, from the object pool.
    engine::TemplateRef _QuadPrefabs;
    engine::Ref<engine::GameObject> quad_parent;  // where the tiles go (the scene root when unset)
    engine::Ref<engine::GameObject> _ParticleMng;  // parent of every effect

    // Run screen.
    engine::Ref<engine::UiLabel> _TxtScore, _TxtBestScore, _TxtCountDown;
    engine::Ref<engine::TweenScale> _tweenScaleCountDown;
    engine::Ref<engine::TweenPosition> _tweenPositionCountDown;
    engine::Ref<engine::GameObject> _ButtonLeft, _ButtonEject, _ButtonStart, _ButtonProp, _ButtonPropDone;
    engine::Ref<engine::GameObject> _PnlEndGame, BtnReplay, _BtnBackToMenu, _BtnX2CoinEndGame, _BtnGet1000Coin;
    engine::Ref<engine::GameObject> _PnlVehicle, _PnlStickShop, _PnlProp;
    engine::Ref<PropHolder> _PropCurrent;  // the slot the prop panel fills

    // Prop view: the camera moves to the map's view of its slots and zooms out; the two
    // background cameras narrow their field of view with it.
    engine::Ref<engine::TweenPosition> _tweenPositionCamera;  // on the follow camera's object; found when first needed
    float _CameraPropOrthoSizeOld = 0;  // the main camera's half height before prop placement
    float _CamFiedOfViewOld = 0;        // _1's field of view before prop placement, degrees
    engine::Ref<engine::Camera> _1, _2;  // the far and near background cameras
    // The interface whose widgets take a tap before the slots behind it: a widget under the
    // pointer on this canvas or on any canvas drawn over it. None: every canvas counts.
    engine::Ref<engine::UiCanvas> cameraUI;

    // End panel: one label and one list of slide-in tweens per row.
    engine::Ref<engine::UiLabel> _TxtCoinEarns, _TxtDmgScore, _TxtAirTimeScore, _TxtFlipScore,
        _TxtBoneBreakingScore, _TxtVehicleBreakingScore, _TxtTotalScore, _TxtCoin;
    std::vector<engine::Ref<engine::TweenPosition>> _TweenTxtCoinEard, __TweenTxtDmgScore, _TweenTxtAirTimeScore,
        _TweenFlipScore, _TweenTxtBoneBreakingScore, _TweenVehicleBreakingScore;
    engine::Ref<engine::GameObject> _GridEndGameTxt, _GridButtonBottom, _TranSinhTien;
    engine::Ref<engine::TweenScale> _TweenScale;  // pulses the coin figure

    engine::SequenceHandle _CoroCountDown, _CoroSlowTime;
    int _CountRate = 0;  // finished runs since the rate prompt was dismissed
    int countSuggestEndGame = 0, countSuggestBackMenu = 0;

    // --- Set-up and resets (game_play_ctl.cpp) -------------------------------------------
    void StartGame();
    // Replaces the map with a copy of `map` (its catalogue ID `id`) and resets the run.
    void _CreMap(const engine::TemplateRef& map, int id, bool istestmap);
    void ResetGame(bool reset);
    void InstantiateStick();
    void ReplayGame();
    void PlaySoundNhacNen(bool active, bool setting);

    // --- RunControl -------------------------------------------------------------------------
    void AddScore(int amount, ScoreEnum type) override;
    void _End() override;
    void StopEnd() override;
    void EnableEject(bool enable) override;
    bool showcase_plays() const override { return _IsAnimMainMenuIsPlay; }
    bool is_start_game() const override { return _IsStartGame; }
    int vehicle_mission() const override { return _VehicleMisison; }
    void set_vehicle_mission(int speed) override { _VehicleMisison = speed; }
    void felt_hit(int points, engine::Vec3 at) override;

    // --- Hard hits felt (game_play_hits.cpp) -------------------------------------------------
    static constexpr int kFeltPoints = 40;    // a hit worth at least this shows and shakes
    static constexpr int kHardestHit = 240;   // ... and this much shakes at full strength
    HitPopups hit_popups;

    // --- Launch (game_play_launch.cpp) ------------------------------------------------------
    void ClickForce();  // start button pressed
    void UnClick();     // start button released
    void Eject();

    // --- Tally (game_play_tally.cpp) ---------------------------------------------------------
    static int coins_for(int score);
    void SetScoreEndGame();
    engine::Sequence CountText();
    void X2Coin();
    void Get100Coin();
    void WatchVideo();
    void LaterRate();
    int coins_earned() const { return coins_earned_; }  // paid by the last tally
    bool tally_done() const { return tally_done_; }     // the last tally has shown its buttons
    // The tally's rows with words in them ("12 (3 times)") again, in the new language.
    void language_changed() override;

    // --- Vehicle and pose (game_play_vehicle.cpp) -------------------------------------------
    void SetPoseWhenSelectNewVehicle(int id, const std::string& nameVehicle, bool anim, bool reset);
    void _InstanceVehicle(int id, bool anim);
    void _NextPos();
    void _PrePos();
    void ShowPnlVehicle();
    void ShowStickShop();
    // --- Prop placement (game_play_props.cpp) -----------------------------------------------
    static constexpr double kPropZoomIn = 0.75;   // seconds the camera takes to the prop view
    static constexpr double kPropZoomOut = 1;     // and back
    // The prop button: the camera goes to the prop view and the slots show.
    void ClickPropBt();
    // A slot was tapped (not through the interface): the prop panel opens for it.
    void GetPosiSetProp(PropHolder& PropPlace) override;
    // An owned prop chosen in the prop panel: the panel closes and the slot takes the prop.
    void _CrePop(const engine::TemplateRef& prop);
    void UnActivePnlProp();
    // The props-done button: back to following the stickman, slots hidden.
    void DoneProp();
    // Whether the pointer is over a widget of the interface now.
    bool CheckClickUi() const;
    // The zoom: over `duration` seconds of game time the main camera's half height goes a → b and
    // both background cameras' field of view fiedCamA → fiedCamB. A new zoom replaces one running.
    void LerpAtoB(float a, float b, double duration, float fiedCamA, float fiedCamB);
    bool placing_props() const { return placing_props_; }

    // --- Menu showcase (game_play_showcase.cpp) ---------------------------------------------
    // A new showcase: a random scene, vehicle and prop; the one before goes.
    void AnimShowMainMenu() override;
    // The showcase's timed launch; `Force` is the scene's index (scene 0 pushes harder).
    engine::Sequence abc(int Force);
    int showcase_scene() const { return showcase_scene_; }  // the scene shown last

    // --- Time (game_play_time.cpp) -----------------------------------------------------------
    void ChangeSlowTime() override;
    engine::GameObject* follow_target() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::optional<std::uint32_t> game_seed_;  // the world's seed as the first game found it
    std::uint32_t games_started_ = 0;
    engine::Sequence countdown();
    engine::Sequence particle_reset();
    engine::Sequence slow_time();
    void fill_rosters();
    void create_stickman();
    const RosterEntry* chosen_stickman() const;
    void stop_showcase();
    void stop_showcase_actors();
    engine::GameObject* fresh_scene(int k, engine::GameObject& old);
    void scatter_background();
    void follow_stickman();
    void pose_stickman(const std::vector<std::string>& poses);
    void end_of_run();
    void reset_after_ad();
    void start_mission_panel();
    // Rows of the tally.
    // `counts` false: the total shows at once.
    engine::Sequence count_row(int total, engine::UiLabel* label, const std::function<std::string(int)>& text,
                               bool counts = true);
    void slide_in(const std::vector<engine::Ref<engine::TweenPosition>>& row);
    engine::Sequence zoom(float a, float b, double duration, float fiedCamA, float fiedCamB);
    void show_slots(bool visible);
    void leave_prop_view();
    void abandon_prop_view();
    engine::Camera* main_camera() const;

    // A tally row as last written: its text for a figure, and the figure it shows.
    struct TallyRowText {
        engine::Ref<engine::UiLabel> label;
        std::function<std::string(int)> text;
        int shown = 0;
    };
    void write_row(engine::UiLabel* label, const std::function<std::string(int)>& text, int value);

    bool enabled_once_ = false;
    std::vector<TallyRowText> tally_rows_;  // the rows the last tally wrote
    int coins_earned_ = 0;
    bool tally_done_ = false;
    bool placing_props_ = false;
    engine::SequenceHandle prop_zoom_;
    engine::SequenceHandle showcase_launch_;
    engine::Random showcase_random_;
    bool showcase_random_seeded_ = false;
    int showcase_scene_ = -1;
};

}  // namespace game
