// MissionSet: start-up, drawing a new mission and the mission's texts.
#include "game/missions/mission_set.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/decimal_text.hpp"
#include "game/missions/mission_list_con.hpp"
#include "game/missions/mission_text.hpp"
#include "game/state/func.hpp"

namespace game {
namespace {

void write(const engine::Ref<engine::UiLabel>& label, const std::string& text) {
    if (engine::UiLabel* target = label.get()) target->set_text(text);
}

}  // namespace

// Registers the object under three types, so it can be looked up as the controller or through just
// MissionTexts or MissionGoal. OnDestroy has to undo each one, or the world would keep pointing at
// a destroyed component.
void MissionSet::Awake() {
    world().install_instance(*this);
    world().install_instance<MissionTexts>(*this);
    world().install_instance<MissionGoal>(*this);
}

void MissionSet::OnDestroy() {
    world().uninstall_instance(*this);
    world().uninstall_instance<MissionTexts>(*this);
    world().uninstall_instance<MissionGoal>(*this);
}

// The saved mission comes back as it was left; a first start draws one.
void MissionSet::OnEnable() {
    if (enabled_once_) return;
    // Only the first enabling sets things up; later ones leave the texts and bars as they stand.
    enabled_once_ = true;
    Func* saved = world().instance<Func>();
    if (!saved) return;
    const std::string name = saved->MissionSaveName;
    if (!name.empty()) {
        // A saved name that matches no goal leaves _MissionType at its current value.
        if (const auto goal = goal_named(name)) _MissionType = *goal;
        // One-time vehicle-part missions once asked for more parts than a vehicle can lose in a run.
        if (_MissionType == GoalType::VehicleParts && is_one_time() && std::trunc(target()) > 4)
            saved->MissionSaveEndCount = 4.0f;
        // target() is read again here, so a target just cut to 4 shows as 4. Fractions are dropped
        // for display only: a progress of 7.8 is written as 7 and stays 7.8 in the save.
        SetTxtMission(_MissionType, std::trunc(progress()), std::trunc(target()));
    } else {
        CreateNewMission();
    }
    // A progress of 15 out of 30 gives 165 of the bar's 330. The target check avoids dividing by
    // zero, and progress past the target stops at 330.
    const float filled = target() > 0 ? std::min(progress() / target() * kEndBarLength, kEndBarLength) : 0.0f;
    // One-time progress belongs to a single run: it shows only at the end of one.
    set_end_bar(is_one_time() ? 0.0f : std::max(filled, 0.0f));
    write_reward();
}

// Draws and saves the mission but leaves MissionSaveCurrentCount alone; Receive and BreakMisson
// zero it beforehand.
void MissionSet::CreateNewMission() {
    Func* saved = world().instance<Func>();
    if (!saved) return;
    // Created at the first draw and then kept, so later missions continue the stream; seeding it
    // anew each time would repeat the same draws.
    if (!draws_) draws_.emplace(world().random().seed() ^ kDrawSeedSalt);
    const std::vector<MissionListCon> rows = mission_candidates(*draws_);
    const std::size_t vehicles = saved->VehicleUnLock.get().size();
    std::size_t pick = 0;
    // Redraws until the row suits the unlocked vehicles. With one vehicle, 3 of the 21 rows are
    // refused; the Score rows pass with any number, so there is always something to find.
    do {
        pick = static_cast<std::size_t>(draws_->whole(0, static_cast<int>(rows.size()) - 1));
    } while (!mission_drawable(rows[pick].Type, vehicles));
    const MissionListCon& mission = rows[pick];
    _MissionType = mission.Type;
    saved->MissionSaveName = goal_name(mission.Type);
    saved->OneTimeMission = mission.IsOneTime ? 1 : -1;
    saved->MissionSaveEndCount = static_cast<float>(mission.EndMissionCount);
    saved->PartBreakBoneMission = mission.NameBreak;
    // Has to follow the saves above: SetTxtMission, target() and is_one_time() read the group,
    // target and mode back from Func.
    SetTxtMission(_MissionType, progress(), target());
    set_end_bar(0);
    write_reward();
}

void MissionSet::SetTxtMission(GoalType type, float CountNow, float EndCount) {
    // A type outside the name table leaves both goal labels unchanged, but the count is still
    // written.
    if (static_cast<std::size_t>(type) < kGoalNames.size()) {
        const Func* saved = world().instance<Func>();
        const std::string group = saved ? static_cast<std::string>(saved->PartBreakBoneMission) : std::string();
        const std::string text = mission_goal_text(type, EndCount, group, is_one_time());
        write(_TxtMission, text);
        write(_TxtMissionStartGame, text);
    }
    write(_TxtCount, shortest_decimal(CountNow) + "/" + shortest_decimal(EndCount));
}

void MissionSet::SetTextLanguagleMission() {
    const Func* saved = world().instance<Func>();
    if (!saved) return;
    if (const auto goal = goal_named(static_cast<std::string>(saved->MissionSaveName))) _MissionType = *goal;
    SetTxtMission(_MissionType, std::trunc(progress()), std::trunc(target()));
}

// Only a saved 1 means one-time; CreateNewMission stores -1 for a repeat mission. Like the getters
// below, it reads Func on each call and falls back to false or 0 without it.
bool MissionSet::is_one_time() const {
    const Func* saved = world().instance<Func>();
    return saved && static_cast<int>(saved->OneTimeMission) == 1;
}
float MissionSet::progress() const {
    const Func* saved = world().instance<Func>();
    return saved ? static_cast<float>(saved->MissionSaveCurrentCount) : 0.0f;
}
float MissionSet::target() const {
    const Func* saved = world().instance<Func>();
    return saved ? static_cast<float>(saved->MissionSaveEndCount) : 0.0f;
}
int MissionSet::reward() const {
    const Func* saved = world().instance<Func>();
    return saved ? static_cast<int>(saved->CoinGetAfterCompleteMission) : 0;
}

void MissionSet::write_reward() { write(_TxtRewardCoin, std::to_string(reward())); }

}  // namespace game
