/*
 * Builds a run, resets it, keeps its score and ends it. StartGame clears the menu showcase and
 * makes the stickman, while _CreMap swaps the level and reads its best score and prop slots.
 * Replays and new maps both pass through ResetGame, which must come before StopEnd because StopEnd
 * does nothing while _IsComplete is set. During play AddScore feeds the ledger; _End starts the
 * countdown and StopEnd cancels it. An uninterrupted countdown reaches end_of_run, which opens the
 * end panel, hides the run root and sets _IsComplete until the next reset.
 */
#include "game/run/game_play_ctl.hpp"

#include <string>

#include "engine/assets/assets.hpp"
#include "engine/assets/object_pool.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/shown.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/level/map.hpp"
#include "game/level/prop.hpp"
#include "game/missions/mission_set.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/run/camera_fl.hpp"
#include "game/run/force_bar.hpp"
#include "game/run/retire.hpp"
#include "game/run/services.hpp"
#include "game/seams/run_hooks.hpp"
#include "game/services/cross_promo/ad_cheo.hpp"
#include "game/state/func.hpp"
#include "game/vehicle/vehicle.hpp"

namespace game {
namespace {

void set_text(const engine::Ref<engine::UiLabel>& label, const std::string& text) {
    if (engine::UiLabel* target = label.get()) target->set_text(text);
}

constexpr int kBackgroundLayerNear = 30;
constexpr int kBackgroundLayerFar = 31;

// Recursive, so the layer reaches the children and their descendants as well as the root.
void set_layer_deep(engine::GameObject& object, int layer) {
    object.set_layer(layer);
    for (std::size_t i = 0; i < object.child_count(); ++i) set_layer_deep(object.child(i), layer);
}

}  // namespace

void GamePlayCTL::Awake() {
    // Takes the slot only if it is free; OnEnable later installs this controller without that
    // check.
    if (!world().instance<GamePlayCTL>()) world().install_instance(*this);
}

void GamePlayCTL::OnEnable() {
    // Enabling the object again must not restart the music or repeat the set-up, so everything
    // below runs once per controller.
    if (enabled_once_) return;
    enabled_once_ = true;
    world().time().set_fixed_delta(kFixedStep);
    world().install_instance(*this);
    // The same object is registered under its two interfaces as well, so callers can look it up as
    // RunControl or MenuShowcase without this class. OnDestroy has to undo all three.
    world().install_instance<RunControl>(*this);
    world().install_instance<MenuShowcase>(*this);
    fill_rosters();
    // The keys made here decide what the ledger holds: ResetGame zeroes existing entries without
    // adding any, and AddScore skips the per-category sum for a type with no entry.
    for (ScoreEnum type : {ScoreEnum::Regular, ScoreEnum::BoneBreak, ScoreEnum::Dismembered, ScoreEnum::VehicleBreak,
                           ScoreEnum::Air, ScoreEnum::Flip})
        AllScores.emplace(type, 0);
    PlaySoundNhacNen(true, false);
}

// Mirrors the three installs of OnEnable; one added there needs its counterpart here.
void GamePlayCTL::OnDestroy() {
    world().uninstall_instance(*this);
    world().uninstall_instance<RunControl>(*this);
    world().uninstall_instance<MenuShowcase>(*this);
}

// --- Set-up -------------------------------------------------------------------------------

void GamePlayCTL::StartGame() {
    // A freeze-frame may have left time slowed. Its sequence is stopped just below, so the normal
    // speed has to be put back by hand.
    world().time().set_time_scale(1);
    engine::set_shown(_ParentInstantiate, true);
    _CoroSlowTime.stop();
    abandon_prop_view();
    start_sequence(particle_reset());
    PlaySoundNhacNen(false, false);
    _IsAnimMainMenuIsPlay = false;
    stop_showcase();
    // Once the showcase is gone, a game's randomness starts afresh from the game's seed and the
    // number of games started, so what played behind the menu (the showcase's crash, its sounds
    // and effects) and how long the player stayed there never change a run: the same seed plays
    // the same games.
    engine::Random& random = world().random();
    // Remembered once, before the first reseed, so each later game counts from the same base and
    // not from the seed of the game before.
    if (!game_seed_) game_seed_ = random.seed();
    // The counter is read before it goes up, so the first game runs on the seed itself. The
    // arithmetic is unsigned 32-bit and wraps: from seed 0 the games get 0, then 2654435769, then
    // 1013904242.
    random.reseed(*game_seed_ + 0x9E3779B9u * games_started_++);
    _NameVehicle = "None";
    if (CameraFl* camera = _CameraFl.get()) camera->set_ortho_size(CameraFl::kBaseOrtho);
    engine::set_shown(_ButtonPropDone, false);
    retire(_StickManCurrent ? &_StickManCurrent->game_object() : nullptr);
    // Cleared before the new body is made, because create_stickman leaves the handle as it is when
    // it has no template or the copy fails.
    _StickManCurrent = nullptr;
    create_stickman();
    if (StickMan* stickman = _StickManCurrent.get()) stickman->SetPose("1_Stand_NoVehicleNeck");
    // The camera's target belongs to the stickman, so it must be set again after every new body.
    follow_stickman();
    start_mission_panel();
    _IsStartGame = false;
}

// Effects still flying from the last run are cut off: their parent goes dark for a moment.
engine::Sequence GamePlayCTL::particle_reset() {
    engine::set_shown(_ParticleMng, false);
    co_await engine::wait_seconds(0.1);
    engine::set_shown(_ParticleMng, true);
}

void GamePlayCTL::fill_rosters() {
    // A roster that already has entries is kept; a single filled one is enough to skip both
    // tables.
    if (!_StickManPrefabs.empty() || !_VehiclesPrefabs.empty()) return;
    const Func* saved = world().instance<Func>();
    engine::Assets* assets = engine::Assets::find(world());
    if (!saved || !assets) {
        engine::log::error("GamePlayCTL: no content tables to take the stickmen and vehicles from");
        return;
    }
    // Shared by both tables: template_of is the catalogue method that turns a record's ID into a
    // template path. A record whose path comes back empty is left out, so a roster can be shorter
    // than its table.
    auto fill = [&](std::vector<RosterEntry>& roster, const engine::Json& table, auto template_of) {
        for (const engine::Json& record : table) {
            const int id = ContentCatalogue::int_field(record, "ID");
            const std::string path = (saved->*template_of)(id);
            if (!path.empty()) roster.push_back({id, engine::TemplateRef(path, assets->templates())});
        }
    };
    fill(_StickManPrefabs, saved->StickManShop, &ContentCatalogue::stickman_template);
    fill(_VehiclesPrefabs, saved->VehicleShop, &ContentCatalogue::vehicle_template);
}

// The stickman of the saved choice. A saved ID that matches no template (an old save, a
// damaged value) falls back to the first stickman of the roster, so there is always a body.
const RosterEntry* GamePlayCTL::chosen_stickman() const {
    const Func* saved = world().instance<Func>();
    // With no saved state the wanted ID is 1.
    const float chosen = saved ? static_cast<float>(saved->StickManCurrent) : 1.0f;
    for (const RosterEntry& candidate : _StickManPrefabs)
        if (static_cast<float>(candidate.ID) == chosen) return &candidate;
    // Checked before front() is used below; create_stickman takes the null to mean that there is
    // nothing to make.
    if (_StickManPrefabs.empty()) return nullptr;
    engine::log::warn("no stickman template has the saved ID ", chosen, "; using ID ", _StickManPrefabs.front().ID);
    return &_StickManPrefabs.front();
}

// Callers retire the old body and clear its handle first, since this one neither removes nor
// checks for an existing stickman.
void GamePlayCTL::create_stickman() {
    const RosterEntry* entry = chosen_stickman();
    if (!entry) return;
    engine::GameObject* copy = entry->prefab.instantiate(world(), _ParentInstantiate.get());
    if (!copy) return;
    _StickManCurrent = copy->get_component<StickMan>();
}

void GamePlayCTL::follow_stickman() {
    CameraFl* camera = _CameraFl.get();
    StickMan* stickman = _StickManCurrent.get();
    if (camera && stickman) camera->SetTarGet(stickman->_TargetFollowCam.get());
}

void GamePlayCTL::_CreMap(const engine::TemplateRef& map, int id, bool istestmap) {
    _isTestMap = istestmap;
    // Done while the old map and its slots still exist, before they are retired and the slot list
    // is replaced.
    abandon_prop_view();
    retire(MapCurrent ? &MapCurrent->game_object() : nullptr);
    MapCurrent = nullptr;
    if (engine::GameObject* copy = map.instantiate(world(), _ParentInstantiate.get())) {
        MapCurrent = copy->get_component<Map>();
        if (!MapCurrent) engine::log::error("the level ", map.path(), " has no Map on its root");
    }
    Map* level = MapCurrent.get();
    // The ID has to be in place before the best score is looked up with it, and AddScore later
    // saves under the same ID.
    if (level) level->ID = id;
    Func* saved = world().instance<Func>();
    const int best = saved && level ? saved->GetBestScore(level->ID) : 0;
    set_text(_TxtBestScore, std::to_string(best));
    // Must precede ResetGame, which resets the slots in this list. Without a level the list is
    // empty and the prop button stays hidden.
    _PropHolder = level ? level->PropPlace() : std::vector<engine::Ref<PropHolder>>{};
    show_slots(false);  // they show only while the player places props
    scatter_background();
    engine::set_shown(_ButtonProp, !_PropHolder.empty());
    // True keeps the present stickman: a new map needs no new body. The vehicle is dropped at the
    // end of this method instead.
    ResetGame(true);
    if (ForceBar* bar = _forceBar.get()) bar->ResetBar();
    // Has to follow ResetGame, which clears _IsComplete; while that is set, StopEnd returns at
    // once.
    StopEnd();
    retire(_CurrentVehicle ? &_CurrentVehicle->game_object() : nullptr);
    _CurrentVehicle = nullptr;
}

// Two layers of tiles behind the level, seen by the background cameras with parallax.
void GamePlayCTL::scatter_background() {
    Map* level = MapCurrent.get();
    auto source = _QuadPrefabs.get();
    if (!level || !source) return;
    engine::ObjectPool* pool = engine::Assets::find(world()) ? &engine::Assets::of(world()).pool() : nullptr;
    if (!pool) return;
    // The last map's tiles go back to the pool first, so they neither pile up nor stay around the
    // old centre.
    pool->recycle_all(*source);
    const engine::GameObject* centre_object = level->_PosiCenterToCreateBG.get();
    const engine::Vec3 centre = centre_object ? centre_object->transform().position() : level->game_object().transform().position();
    const float width = level->_ZoonBornQuadBG.x, height = level->_ZoonBornQuadBG.y;
    // The tiles draw from the world's generator, the one StartGame reseeds. Changing how many
    // draws are made here, or their order, shifts every later draw for the same seed.
    engine::Random& random = world().random();
    struct LayerSpan {
        float near_z, far_z;
        int layer;
    };
    // The near layer fills depths 0 to 25 and the far one 25 to 50. Each draws its own count from
    // 40 to 69, so a map gets 80 to 138 tiles.
    for (LayerSpan span : {LayerSpan{0, 25, kBackgroundLayerNear}, LayerSpan{25, 50, kBackgroundLayerFar}}) {
        const int count = random.whole(40, 69);
        for (int i = 0; i < count; ++i) {
            // Spread evenly about the centre: with centre.x 10 and width 100, x falls between -40
            // and 60. The braces also fix the order of the draws as x, y, z, which plain call
            // arguments would not.
            const engine::Vec3 at{centre.x + random.range(-width / 2, width / 2),
                                  centre.y + random.range(-height / 2, height / 2), random.range(span.near_z, span.far_z)};
            engine::GameObject* quad = pool->spawn(source, at, quad_parent.get());
            // Leaves the whole method, so a failed spawn also ends the layer still to come.
            if (!quad) return;
            set_layer_deep(*quad, span.layer);
            quad->transform().set_local_rotation(static_cast<float>(random.whole(0, 359)));
        }
    }
}

// With `reset` true the stickman and vehicle stay as they are; with false InstantiateStick
// replaces them. The rest is the same either way.
void GamePlayCTL::ResetGame(bool reset) {
    // end_of_run hid the run root; it is woken before new bodies are made under it.
    engine::set_shown(_ParentInstantiate, true);
    _IsStartGame = false;
    hit_popups.clear();
    if (!reset) InstantiateStick();
    world().time().set_time_scale(1);
    _VehicleMisison = 0;
    if (ParticlesManager* effects = world().instance<ParticlesManager>()) effects->StopAllEffect();
    _isClick = false;
    engine::set_shown(_ButtonLeft, true);
    // Values go to zero but the keys stay, as AddScore needs them.
    for (auto& [type, points] : AllScores) points = 0;
    Score = 0;
    set_text(_TxtScore, "0");
    engine::set_shown(_ButtonEject, false);
    engine::set_shown(_PnlEndGame, false);
    engine::set_shown(_ButtonStart, true);
    if (Map* level = MapCurrent.get()) {
        for (const engine::Ref<PropHolder>& slot : _PropHolder)
            if (PropHolder* holder = slot.get()) holder->Reset(false);
        level->MapReset();
    }
    // From here _End and StopEnd work again, which is why callers put StopEnd after this method.
    _IsComplete = false;
}

// A fresh stickman of the saved choice, and the same vehicle again with the pose index kept.
// With no stickman yet nothing is made: StartGame makes the first.
void GamePlayCTL::InstantiateStick() {
    // The camera follows the new body before the vehicle is made again.
    if (_StickManCurrent) {
        retire(&_StickManCurrent->game_object());
        _StickManCurrent = nullptr;
        create_stickman();
        follow_stickman();
    }
    if (_CurrentVehicle) SetPoseWhenSelectNewVehicle(_idStringPose, "", false, false);
}

// A trial of a locked map is replayed through a rewarded ad, other maps through an interstitial.
// The reset itself sits in the callback, so the two native ad calls at the end don't wait for it.
void GamePlayCTL::ReplayGame() {
    if (_isTestMap) {
        run_services::set_ad_show(world(), true);
        run_services::reward_ads(world(), [this] {
            reset_after_ad();
            run_services::set_ad_show(world(), false);
        });
    } else {
        run_services::inter_ads(world(), [this] { reset_after_ad(); });
    }
    run_services::load_native(world(), 1);
    run_services::hide_native(world());
}

void GamePlayCTL::reset_after_ad() {
    // First, because StopEnd below needs _IsComplete cleared.
    ResetGame(false);
    if (ForceBar* bar = _forceBar.get()) bar->ResetBar();
    StopEnd();
    start_mission_panel();
    if (AdCheo* promo = world().instance<AdCheo>()) promo->CloseVideo();
}

// The mission panel pops up at the start of every game and replay.
void GamePlayCTL::start_mission_panel() {
    if (MissionSet* missions = world().instance<MissionSet>()) missions->StartFillRun();
}

void GamePlayCTL::PlaySoundNhacNen(bool active, bool setting) {
    // `setting` true gets past the sound-off check, for a call that comes from the setting itself.
    // With sound off and `setting` false even a stop request is ignored.
    if (run_hooks::sound_off(world()) && !setting) return;
    engine::AudioSource* music = _AudioSourceGameNen.get();
    if (!music) return;
    if (!active) {
        music->stop();
        return;
    }
    if (_ListNhacNen.empty()) return;
    // Both bounds can be drawn, hence size - 1; the empty check above keeps the upper bound from
    // being -1.
    const auto& pick = _ListNhacNen[static_cast<std::size_t>(random().whole(0, static_cast<int>(_ListNhacNen.size()) - 1))];
    engine::AudioSystem* sound = world().system<engine::AudioSystem>();
    if (!sound) return;
    music->set_clip(sound->clip(pick.name()));
    music->play();
}

// --- Ledger and countdown --------------------------------------------------------------------

void GamePlayCTL::AddScore(int amount, ScoreEnum type) {
    if (_IsAnimMainMenuIsPlay) return;
    Score += amount;
    set_text(_TxtScore, std::to_string(Score));
    Map* level = MapCurrent.get();
    // The record is saved as soon as it is passed, not at the end of the run: with a best of 500
    // and a score of 480, a 30-point hit stores 510 at once.
    if (Func* saved = world().instance<Func>(); saved && level && Score > saved->GetBestScore(level->ID)) {
        saved->SetBestScore(level->ID, Score);
        set_text(_TxtBestScore, std::to_string(Score));
    }
    if (auto found = AllScores.find(type); found != AllScores.end()) found->second += amount;
    // Counts scoring calls, not points: two flips of 100 add 200 to the sum above but 2 here.
    ++score_events[type];
}

void GamePlayCTL::_End() {
    // Once the end panel is up, a body that comes to rest again must not start a second countdown.
    if (_IsComplete) return;
    _CoroCountDown = start_sequence(countdown());
}

void GamePlayCTL::StopEnd() {
    if (_IsComplete) return;
    _CoroCountDown.stop();
    // The countdown shows the digit but doesn't hide it when stopped midway, so it is hidden here.
    if (engine::UiLabel* digit = _TxtCountDown.get()) digit->game_object().set_active(false);
}

void GamePlayCTL::EnableEject(bool enable) { engine::set_shown(_ButtonEject, enable); }

// The body must stay at rest for 3 s of game time (slow motion stretches it): a beat, then
// 3, 2, 1 with a pulse on each digit.
engine::Sequence GamePlayCTL::countdown() {
    // Four beats of 0.75 s make the 3 s: "3" appears at 0.75, "2" at 1.5, "1" at 2.25, and the run
    // ends at 3.0.
    co_await engine::wait_seconds(kCountStep);
    for (int digit = 3; digit >= 1; --digit) {
        if (engine::UiLabel* label = _TxtCountDown.get()) {
            label->game_object().set_active(true);
            label->set_text(std::to_string(digit));
            // Looked up on the first digit and kept. A label without one of these tweens is fine,
            // since the loop below skips a null.
            if (!_tweenScaleCountDown) _tweenScaleCountDown = label->game_object().get_component<engine::TweenScale>();
            if (!_tweenPositionCountDown)
                _tweenPositionCountDown = label->game_object().get_component<engine::TweenPosition>();
            for (engine::Tween* tween : {static_cast<engine::Tween*>(_tweenScaleCountDown.get()),
                                         static_cast<engine::Tween*>(_tweenPositionCountDown.get())}) {
                if (!tween) continue;
                // Rewound each time, otherwise the second and third digits would find the tween
                // already at its end and not pulse.
                tween->reset_to_beginning();
                tween->set_enabled(true);
                tween->play_forward();
            }
        }
        co_await engine::wait_seconds(kCountStep);
    }
    end_of_run();
    // Real time, so a slowed time scale can't stretch this pause.
    co_await engine::wait_real(0.2);
    run_services::show_native(world());
}

void GamePlayCTL::end_of_run() {
    // The three buttons are hidden before the panel shows, so it opens without them while the
    // tally counts.
    engine::set_shown(_BtnX2CoinEndGame, false);
    engine::set_shown(BtnReplay, false);
    engine::set_shown(_BtnBackToMenu, false);
    ++_CountRate;
    const Func* saved = world().instance<Func>();
    // The prompt first comes at the sixth finished run, and again after each later one until the
    // count is reset or IsRate is set.
    if (_CountRate > 5 && saved && !saved->IsRate) run_services::active_pnl_rate(world(), true);
    SetScoreEndGame();
    if (engine::UiLabel* digit = _TxtCountDown.get()) digit->game_object().set_active(false);
    engine::set_shown(_PnlEndGame, true);
    start_sequence(CountText());
    // Four runs pass without a suggestion; the fifth makes the count 5, which resets it and asks
    // for one.
    if (++countSuggestEndGame > 4) {
        countSuggestEndGame = 0;
        countSuggestBackMenu = 0;
        run_services::set_suggest_map(world());
    }
    engine::set_shown(_ParentInstantiate, false);
    // From now until ResetGame, StopEnd does nothing, so it can't cut off the countdown sequence,
    // which still has its last step to do.
    _IsComplete = true;
    engine::set_shown(_ButtonStart, false);
    // The run root is asleep now: a rider still holding on cannot jump any more.
    engine::set_shown(_ButtonEject, false);
    if (AdCheo* promo = world().instance<AdCheo>()) promo->ShowVideoEndGame();
}

}  // namespace game
