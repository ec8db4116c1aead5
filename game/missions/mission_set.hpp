#pragma once
// MissionSet: the mission controller. Exactly one mission is active, kept entirely in the saved
// settings so it survives restarts: a goal, a target and a mode. A repeat mission gathers
// progress over any number of runs; a one-time mission must be reached within one run and falls
// back to nothing after every run that falls short. Reaching the target offers the reward, which
// grows by 10 coins with every mission collected; a video doubles a collected reward, another
// video swaps the mission for a fresh one.
//
// It writes the mission's texts and fills two bars: one on the end panel, one on the panel that
// pops up when a game or a replay starts.
//
// Split by concern: mission_set.cpp (start-up, drawing a mission, texts), mission_set_fill.cpp
// (the two bars' fills), mission_set_buttons.cpp (collect, double, new mission).

#include <cstdint>
#include <optional>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/core/random.hpp"
#include "engine/sequence/scheduler.hpp"
#include "game/seams/mission_goal.hpp"
#include "game/seams/mission_texts.hpp"

namespace engine {
class GameObject;
class TweenScale;
class UiLabel;
class UiSprite;
}  // namespace engine

namespace game {

class MissionSet : public engine::Component, public MissionTexts, public MissionGoal {
public:
    static inline engine::CurrentInstance<MissionSet> _instance;

    // The bars' lengths in their own units: a bar shows filled ÷ length of its fill.
    static constexpr float kEndBarLength = 330;
    static constexpr float kStartBarLength = 506;
    static constexpr int kRewardStep = 10;     // coins a collected mission adds to the next reward
    static constexpr double kFillSeconds = 1;  // a bar's fill animation, game time
    static constexpr double kFillTick = 0.01;
    static constexpr int kFillSteps = 100;
    static constexpr double kBlinkSeconds = 0.3;
    static constexpr int kBlinks = 4;
    static constexpr double kStartPanelHold = 1;     // the start panel stays this long once filled
    static constexpr double kNewMissionDelay = 1;    // after collecting, game time

    // End panel.
    engine::Ref<engine::UiLabel> _TxtMission, _TxtCount, _TxtRewardCoin;
    engine::Ref<engine::UiSprite> _PanelFillEnd;
    engine::Ref<engine::GameObject> BtnReceive, BtnX2CoinCompleteMission;
    engine::Ref<engine::UiLabel> _TxtX2Coin;  // the double button's "+ 30"
    engine::Ref<engine::GameObject> _SpriteCoin;  // where the collected coins fly from
    // Start panel.
    engine::Ref<engine::UiLabel> _TxtMissionStartGame, _TxtCountStartGame;
    engine::Ref<engine::UiSprite> _PanelFillStart;
    engine::Ref<engine::TweenScale> _PnlMissionStart;

    GoalType _MissionType = GoalType::Score;

    // Draws a new mission from the 21 candidates, saves and shows it.
    void CreateNewMission();
    // Writes the goal text (both panels) and the end panel's "progress/target".
    void SetTxtMission(GoalType type, float CountNow, float EndCount);
    // The goal text again, in the language now in use.
    void SetTextLanguagleMission() override;
    // A run has ended and its share has been added to the progress: fill the end bar, offer the
    // reward when the target is reached, clear a one-time mission that fell short.
    void SetEndMission();
    // A game or a replay starts: the start panel pops up with its bar filling, then goes.
    void StartFillRun();
    // Prop placement needs the top of the screen for its hint: the start panel goes at once.
    void HideStartPanel();
    void Receive();
    void ClickX2Coin();
    void BreakMisson();

    GoalType mission_type() const override { return _MissionType; }

    // The bars as last set, in their own units (0 empty; their length full).
    float end_bar() const { return end_bar_; }
    float start_bar() const { return start_bar_; }
    bool is_one_time() const;
    float progress() const;
    float target() const;
    int reward() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void set_end_bar(float filled);
    void set_start_bar(float filled);
    engine::Sequence end_fill();
    engine::Sequence start_fill();
    engine::Sequence fill(bool end_bar, float amount);
    void write_reward();
    void pay(int coin);

    // Missions are drawn from a stream of their own, seeded from the world's seed, so drawing one
    // leaves how a seeded run plays untouched.
    static constexpr std::uint32_t kDrawSeedSalt = 0x6d697373;
    std::optional<engine::Random> draws_;
    bool enabled_once_ = false;
    float end_bar_ = 0, start_bar_ = 0;
    engine::SequenceHandle end_fill_, start_fill_;
};

}  // namespace game
