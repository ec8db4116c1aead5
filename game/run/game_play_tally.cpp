/*
 * Books a finished run into the active mission, then plays the end-of-run tally as a coroutine.
 * CountText awaits count_row for one row after another, and count_row writes through write_row,
 * which keeps the label, its text function and the number shown so that language_changed can write
 * the row again. coins_earned_ carries the run's coins from CountText to X2Coin, and tally_done_
 * stays false from the start of CountText until the buttons are up. The ad buttons do their paying
 * inside the callback handed to reward_ads, and a payment reaches set_coin as a negative amount.
 */
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/game_language.hpp"
#include "game/missions/mission_set.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/i18n/decimal_text.hpp"
#include "game/run/game_play_ctl.hpp"
#include "game/run/services.hpp"
#include "game/seams/run_hooks.hpp"
#include "game/state/func.hpp"
#include "game/vehicle/vehicle.hpp"

// The end panel: rows slide in one after another and count up from zero, the score turns into
// coins that are paid at once, and the buttons for a coin video, a replay or the menu appear.
// Its waits are real time, so the tally runs the same whatever the time scale.

namespace game {
namespace {

constexpr double kRowPause = 0.1;
// Seconds between two steps of a count. A counting row takes 5 to 9 steps, so it runs for roughly
// a quarter to half a second.
constexpr double kCountTick = 0.05;

// A type the run never scored has no entry and counts as 0; find, unlike operator[], adds none.
int points(const std::map<ScoreEnum, int>& scores, ScoreEnum type) {
    auto found = scores.find(type);
    return found == scores.end() ? 0 : found->second;
}

// " (3 times)": the figure with its word, read when the row is written, so a row written again
// after a language change speaks the new one.
// (Appended piece by piece: GCC 12 warns falsely on a literal + string chain here.)
std::string bracket(const std::string& figure, double count, const std::string& key) {
    std::string text = " (";
    text += figure;
    text += ' ';
    // The count comes apart from the figure because the figure may carry a "~" or decimals, while
    // count_word needs the number itself.
    text += GameLanguage::count_word(count, key);
    text += ')';
    return text;
}

}  // namespace

int GamePlayCTL::coins_for(int score) {
    // The fraction is cut off, not rounded: a product of 7.9 pays 7, and one below 1 pays nothing,
    // which makes CountText skip the payout.
    return static_cast<int>(std::trunc(static_cast<float>(score) * kCoinsPerPoint));
}

// The run's share of the active mission's goal, added to the saved progress; then the mission
// panel fills, whatever the goal.
void GamePlayCTL::SetScoreEndGame() {
    run_services::play_tween_end_game(world());
    Func* saved = world().instance<Func>();
    MissionSet* missions = world().instance<MissionSet>();
    if (!saved) return;
    // With no goal the optional is empty and equals none of the values below, so added stays 0 and
    // the mission panel is still told the run ended.
    const std::optional<GoalType> goal = run_hooks::mission_goal(world());
    const StickMan* stickman = _StickManCurrent.get();
    const Vehicle* vehicle = _CurrentVehicle.get();
    float added = 0;
    if (goal == GoalType::Score) added = static_cast<float>(Score);
    if (goal == GoalType::ScoreWithoutVehicle && !vehicle) added = static_cast<float>(Score);
    // Turns flip points back into a number of flips: 300 points at a _FlipScore of 100 add 3. The
    // zero test guards the division.
    if (goal == GoalType::Flips && stickman && stickman->_FlipScore != 0)
        added = static_cast<float>(points(AllScores, ScoreEnum::Flip)) / stickman->_FlipScore;
    // Whole seconds only, so 3.8 adds 3. CountText may set an air time below 1 to 0, which
    // truncates to the same 0 here, so either may run first.
    if (goal == GoalType::Air && stickman) added = std::trunc(stickman->_AirTime);
    if (goal == GoalType::VehicleParts && vehicle) added = static_cast<float>(vehicle->_TotalBreak);
    // The total counts only while PartBreakBoneMission is empty; with a part named there, nothing
    // is added here.
    if (goal == GoalType::Bones && stickman && static_cast<std::string>(saved->PartBreakBoneMission).empty())
        added = static_cast<float>(stickman->_TotalBoneBreak);
    if (goal == GoalType::Velocity) added = static_cast<float>(_VehicleMisison);
    // Progress builds up over several runs, so a second call for the same run would count it
    // twice.
    if (added != 0) saved->MissionSaveCurrentCount = static_cast<float>(saved->MissionSaveCurrentCount) + added;
    if (missions) missions->SetEndMission();
}

void GamePlayCTL::slide_in(const std::vector<engine::Ref<engine::TweenPosition>>& row) {
    for (const engine::Ref<engine::TweenPosition>& ref : row) {
        engine::TweenPosition* tween = ref.get();
        if (!tween) continue;
        // Set directly, so the row stands at its starting place at once, wherever an earlier tally
        // left it.
        tween->game_object().transform().set_local_position(tween->from());
        tween->reset_to_beginning();
        tween->set_enabled(true);
        tween->play_forward();
    }
}

// Counts a row up in fifths of its total, then writes the total. Totals below 5 show at once.
engine::Sequence GamePlayCTL::count_row(int total, engine::UiLabel* label, const std::function<std::string(int)>& text,
                                        bool counts) {
    // The label may go away during a wait, so it is held as a Ref and asked for again at each
    // write; write_row ignores a null one.
    engine::Ref<engine::UiLabel> row(label);
    // Integer division: a total of 23 gives steps of 4, shown as 4, 8, 12, 16, 20, 24, and the
    // last write below settles it at 23. A total of 4 gives step 0, which the loop must refuse or
    // it would never end.
    const int step = counts ? total / 5 : 0;
    int running = 0;
    while (running < total && step != 0) {
        running += step;
        write_row(row.get(), text, running);
        co_await engine::wait_real(kCountTick);
    }
    write_row(row.get(), text, total);
}

void GamePlayCTL::write_row(engine::UiLabel* label, const std::function<std::string(int)>& text, int value) {
    if (!label) return;
    label->set_text(text(value));
    const engine::Ref<engine::UiLabel> ref(label);
    // One entry per label: later writes only update the number shown and keep the text function
    // from the first write, so CountText has to clear the list before a new run's figures.
    for (TallyRowText& row : tally_rows_)
        if (row.label == ref) {
            row.shown = value;
            return;
        }
    tally_rows_.push_back({ref, text, value});
}

// Uses the number last shown, so a change in the middle of a count keeps the row where it is, and
// the next step already speaks the new language.
void GamePlayCTL::language_changed() {
    for (const TallyRowText& row : tally_rows_)
        if (engine::UiLabel* label = row.label.get()) label->set_text(row.text(row.shown));
}

// Each row's text is a named local handed to count_row by reference: it outlives the awaited
// row (GCC 12 mishandles temporaries that live across a co_await).
engine::Sequence GamePlayCTL::CountText() {
    tally_done_ = false;
    coins_earned_ = 0;
    tally_rows_.clear();
    StickMan* stickman = _StickManCurrent.get();
    const Vehicle* vehicle = _CurrentVehicle.get();
    // Written past write_row, since a bare number has no word to translate.
    if (engine::UiLabel* total = _TxtTotalScore.get()) total->set_text(std::to_string(Score));
    if (engine::GameObject* grid = _GridEndGameTxt.get()) grid->set_active(true);
    const std::vector<engine::Ref<engine::TweenPosition>>* rows[] = {
        &_TweenTxtCoinEard, &__TweenTxtDmgScore, &_TweenTxtAirTimeScore, &_TweenFlipScore,
        &_TweenTxtBoneBreakingScore, &_TweenVehicleBreakingScore};
    // Every row goes back to its start before the first one slides in, so a replayed tally does
    // not open with the old rows in place. The coin row's length sets the range, and shorter rows
    // are guarded by their own size.
    for (std::size_t i = 0; i < _TweenTxtCoinEard.size(); ++i)
        for (const auto* row : rows)
            if (i < row->size())
                if (engine::TweenPosition* tween = (*row)[i].get())
                    tween->game_object().transform().set_local_position(tween->from());
    slide_in(__TweenTxtDmgScore);
    co_await engine::wait_real(kRowPause);

    const std::function<std::string(int)> damage_text = [](int value) { return std::to_string(value); };
    co_await count_row(points(AllScores, ScoreEnum::Regular), _TxtDmgScore.get(), damage_text);
    slide_in(_TweenTxtAirTimeScore);
    co_await engine::wait_real(kRowPause);

    // Less than a second in the air shows as none, and the row does not count.
    const bool short_flight = !stickman || stickman->_AirTime < 1;
    // The zero is written back to the stickman, so a flight of 0.9 seconds reads "~0" in the
    // brackets.
    if (stickman && short_flight) stickman->_AirTime = 0;
    const int air_seconds = stickman ? static_cast<int>(std::trunc(stickman->_AirTime)) : 0;
    // The figure is captured by value, here and in the rows below, because language_changed may
    // call the function after this coroutine's locals are gone.
    const std::function<std::string(int)> air_text = [air_seconds](int value) {
        return std::to_string(value) + bracket(std::string("~").append(std::to_string(air_seconds)), air_seconds, "Seconds");
    };
    co_await count_row(points(AllScores, ScoreEnum::Air), _TxtAirTimeScore.get(), air_text, !short_flight);
    slide_in(_TweenFlipScore);
    co_await engine::wait_real(kRowPause);

    const float first_flip = stickman ? stickman->_FlipScore : 0.0f;
    // The same division as for the flips goal, but it may leave a fraction, as 250 / 100 = 2.5,
    // hence shortest_decimal in the row's text.
    const float flips = first_flip != 0 ? static_cast<float>(points(AllScores, ScoreEnum::Flip)) / first_flip : 0.0f;
    const std::function<std::string(int)> flip_row_text = [flips](int value) {
        return std::to_string(value) + bracket(shortest_decimal(flips), flips, "Flips");
    };
    co_await count_row(points(AllScores, ScoreEnum::Flip), _TxtFlipScore.get(), flip_row_text);
    slide_in(_TweenTxtBoneBreakingScore);
    co_await engine::wait_real(kRowPause);

    const int bones = stickman ? stickman->_TotalBoneBreak : 0;
    const std::function<std::string(int)> bone_row_text = [bones](int value) {
        return std::to_string(value) + bracket(std::to_string(bones), bones, "Times");
    };
    co_await count_row(points(AllScores, ScoreEnum::BoneBreak), _TxtBoneBreakingScore.get(), bone_row_text);
    // On foot the row is hidden, yet its slide, pause and write still run with 0 parts.
    if (engine::UiLabel* label = _TxtVehicleBreakingScore.get())
        if (engine::GameObject* row = label->game_object().parent()) row->set_active(vehicle != nullptr);
    slide_in(_TweenVehicleBreakingScore);
    co_await engine::wait_real(kRowPause);

    const int parts = vehicle ? vehicle->_TotalBreak : 0;
    const std::function<std::string(int)> parts_row_text = [parts](int value) {
        return std::to_string(value) + bracket(std::to_string(parts), parts, "Parts");
    };
    co_await count_row(points(AllScores, ScoreEnum::VehicleBreak), _TxtVehicleBreakingScore.get(), parts_row_text);
    if (engine::GameObject* grid = _GridEndGameTxt.get()) grid->set_active(true);
    slide_in(_TweenTxtCoinEard);
    co_await engine::wait_real(kRowPause);

    const int coins = coins_for(Score);
    // Stored before the row counts, so X2Coin finds the amount by the time its button appears.
    coins_earned_ = coins;
    const std::function<std::string(int)> coin_text = [](int value) { return std::to_string(value); };
    co_await count_row(coins, _TxtCoinEarns.get(), coin_text);
    // Paid here, once the count has ended; a sequence stopped earlier pays nothing.
    if (coins != 0) {
        if (engine::TweenScale* pulse = _TweenScale.get()) {
            pulse->reset_to_beginning();
            pulse->set_enabled(true);
            pulse->play_forward();
        }
        const engine::GameObject* from = _TranSinhTien.get();
        const engine::Vec3 at = from ? from->transform().position() : engine::Vec3{};
        run_services::start_anim_coin(world(), {at.x, at.y});
        run_services::set_coin(world(), -coins, 0);
    }
    co_await engine::wait_real(1.0);

    if (engine::GameObject* video = _BtnX2CoinEndGame.get()) {
        video->set_active(coins != 0);
        if (coins != 0 && video->child_count() > 0)
            if (auto* caption = video->child(0).get_component<engine::UiLabel>())
                caption->set_text("+ " + std::to_string(random().whole(2, 5) * coins));
    }
    if (engine::GameObject* grid = _GridButtonBottom.get()) grid->set_active(true);
    // Exactly one of the two shows: replay after a normal run, the way back on a test map.
    if (engine::GameObject* replay = BtnReplay.get()) replay->set_active(!_isTestMap);
    if (engine::GameObject* back = _BtnBackToMenu.get()) back->set_active(_isTestMap);
    // Set last, when every row is final and the buttons are in place.
    tally_done_ = true;
}

void GamePlayCTL::X2Coin() {
    // Copied now, because a new CountText sets coins_earned_ to 0 and the callback may run after
    // that.
    const int coins = coins_earned_;
    run_services::reward_ads(world(), [this, coins] {
        run_services::set_coin(world(), -3 * coins, 4.5f);
        if (engine::GameObject* video = _BtnX2CoinEndGame.get()) video->set_active(false);
        if (engine::GameObject* grid = _GridButtonBottom.get()) grid->set_active(true);
        run_services::show_pnl_coin(world(), 3 * coins);
    });
    run_services::click_button(world());
}

void GamePlayCTL::Get100Coin() {
    run_services::reward_ads(world(), [this] { run_services::set_coin(world(), -1000, 0); });
    // Hidden at once, without waiting for the callback.
    if (engine::GameObject* button = _BtnGet1000Coin.get()) button->set_active(false);
    run_services::click_button(world());
}

void GamePlayCTL::WatchVideo() {
    run_services::reward_ads(world(), [this] {
        // Drawn once inside the callback, so the payment, the panel and the label agree on the
        // number.
        const int won = random().whole(200, 999);
        run_services::set_coin(world(), -won, 4.5f);
        run_services::show_pnl_coin(world(), won);
        if (engine::UiLabel* label = _TxtCoin.get()) {
            label->game_object().set_active(true);
            label->set_text("+" + std::to_string(won));
            engine::Ref<engine::UiLabel> shown(label);
            // The Ref is a parameter, not a capture: parameters are copied into the coroutine's
            // frame, while captures would die with the temporary lambda before the wait ends.
            start_sequence([](engine::Ref<engine::UiLabel> hide) -> engine::Sequence {
                co_await engine::wait_real(1.0);
                if (hide) hide->game_object().set_active(false);
            }(shown));
        }
    });
    run_services::click_button(world());
}

void GamePlayCTL::LaterRate() {
    run_services::active_pnl_rate(world(), false);
    _CountRate = 0;
}

}  // namespace game
