// Stickman: scoring registered hits, bone breaks and torn-off parts; bone-break slow motion.

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/effects/random_audio.hpp"
#include "game/ragdoll/name_list.hpp"
#include "game/ragdoll/rounding.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/seams/run_hooks.hpp"

namespace game {
namespace {

// Time scale set while a bone break is shown slowly; SlowTime puts it back to 1.
constexpr float kSlowMotionScale = 0.2f;
constexpr float kSlowMotionSeconds = 0.06666667f;  // game time: a third of a second at 0.2

}  // namespace

// `damage` arrives already weighted by the part's DmgMultiplier. Score takes it as it is, while
// the break and ouch tests below work on the raw value again. Hits before launch are ignored.
void StickMan::PartOnHit(StickManPart& stickManPart, int damage) {
    if (!_IsStart) return;
    const std::string& name = stickManPart.game_object().name();
    run_hooks::add_score(world(), damage, ScoreEnum::Regular);
    if (!run_hooks::showcase_playing(world()))
        run_hooks::felt_hit(world(), damage, stickManPart.game_object().transform().position());
    // emplace succeeds only for the first registered hit on a part name, so the grips are dropped
    // once and later head hits skip this.
    if (_BrokenBones.emplace(name, 0).second && name == "head") {
        // The first registered head hit drops the body off the vehicle.
        destroy_holder_joints(_HolderJoint);
        destroy_holder_joints(_HolderJoinFoot);
    }
    // Undoes the weighting so that r compares with raw thresholds: raw 61 at multiplier 1.5
    // arrives as 92, and 92 / 1.5 = 61.3 is above a BreakDmg of 60. The multiplier must not be
    // zero.
    const float r = static_cast<float>(damage) / stickManPart.DmgMultiplier;
    if (r > static_cast<float>(BreakDmg) && !contains(TearedParts, name)) {
        ++_TotalBoneBreak;
        const bool core_torn = contains(TearedParts, "head") || contains(TearedParts, "spine3") ||
                               contains(TearedParts, "spine2");
        if (!core_torn && contains(BonesToSlowmo, stickManPart.Desc()) && !run_hooks::showcase_playing(world())) SlowMo();
        // Paid on top of the regular score above. The entry exists since the emplace and holds 0,
        // so the factor is 1.
        run_hooks::add_score(world(), damage * (_BrokenBones[name] + 1), ScoreEnum::BoneBreak);
    }
    // Full volume is reached at one and a half times MinDmg: with MinDmg 10, r = 12 plays at 0.8.
    if (ouch_allowed(stickManPart, r))
        _SoundOuch->Play(_SoundOuchHit, engine::clamp01(r / (static_cast<float>(MinDmg) * 1.5f)));
}

// In this order, so the coin toss is only drawn when everything before it holds.
bool StickMan::ouch_allowed(const StickManPart& part, float r) {
    if (!_SoundOuch) return false;
    if (_AudioScream && _AudioScream->is_playing()) return false;
    if (_BrokenBones.count("head")) return false;
    if (!(r > static_cast<float>(MinDmg))) return false;
    if (_AnimType == Type::Fly) return false;
    if (random().whole(0, 1) != 1) return false;
    if (part.Desc() != "Head" && part.Desc() != "Spine") return false;
    return !run_hooks::showcase_playing(world());
}

void StickMan::PartOnTear(StickManPart& stickManPart) {
    TearedParts.push_back(stickManPart.game_object().name());
    // The name is pushed first, so the size includes this tear: at multiplier 1 the first part
    // scores 75 * 5 = 375 and the second 450.
    const double points = static_cast<double>(stickManPart.DmgMultiplier) * 75.0 * static_cast<double>(TearedParts.size() + 4);
    run_hooks::add_score(world(), truncate_to_int(points), ScoreEnum::Dismembered);
}

void StickMan::SlowMo() {
    if (run_hooks::slow_motion_off(world())) return;
    time().set_time_scale(kSlowMotionScale);
    start_sequence(SlowTime(kSlowMotionSeconds));
}

engine::Sequence StickMan::SlowTime(float time) {
    co_await engine::wait_seconds(time);
    // `this->` is needed because the parameter `time` hides the method of that name.
    this->time().set_time_scale(1.0f);
}

}  // namespace game
