// The pose states' spring tables and the pose switch.

#include "game/ragdoll/pose_springs.hpp"

#include <array>
#include <string>

#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"

namespace game {
namespace pose_springs {
namespace {

// Columns are part, spring, damper, first target, second target. Left and right rows swap their
// targets: armLU goes 90 then -30 while armRU goes -30 then 90. Change both rows together to keep
// the sides in opposite phase.
constexpr std::array<FlailRow, 8> kFlyFlail{{
    {"armLU", 35, 2, 90, -30},
    {"armLL", 35, 2, 60, 0},
    {"armRU", 35, 2, -30, 90},
    {"armRL", 35, 2, 0, 60},
    {"legLU", 45, 3, -25, 75},
    {"legLL", 45, 3, 0, -60},
    {"legRU", 45, 3, 75, -25},
    {"legRL", 45, 3, -60, 0},
}};

// Each triple is spring, damper, target angle.
constexpr std::array<FixedRow, 2> kFlyFixed{{
    {"spine2", {100, 3, -10}},
    {"spine3", {100, 3, -10}},
}};

// The damper is 0 in every row, so these springs add no damping of their own. Left and right
// targets differ slightly, such as 25 for armLU and 35 for armRU.
constexpr std::array<FixedRow, 13> kDefend{{
    {"armLU", {100, 0, 25}},
    {"armLL", {95, 0, 65}},
    {"armRU", {100, 0, 35}},
    {"armRL", {95, 0, 55}},
    {"legLU", {105, 0, 125}},
    {"legLL", {105, 0, -95}},
    {"legRU", {105, 0, 115}},
    {"legRL", {105, 0, -105}},
    {"footL", {90, 0, 5}},
    {"footR", {90, 0, -5}},
    {"spine2", {120, 0, -25}},
    {"spine3", {120, 0, -25}},
    {"head", {120, 0, -25}},
}};

// No target column, since the angle held is the one the part has when the state starts. The spring
// values are before scaling by on_vehicle_spring_scale.
constexpr std::array<HoldRow, 13> kOnVehicle{{
    {"armLU", 2000, 10},
    {"armLL", 2000, 10},
    {"armRU", 2000, 10},
    {"armRL", 1000, 10},
    {"legLU", 1000, 15},
    {"legLL", 1000, 15},
    {"legRU", 1000, 15},
    {"legRL", 1000, 15},
    {"footL", 1000, 15},
    {"footR", 1000, 10},
    {"spine2", 5000, 10},
    {"spine3", 5000, 10},
    {"head", 2000, 10},
}};

}  // namespace

// The spans view constant arrays that last for the whole program, so callers may keep them.
std::span<const FlailRow> fly_flail() { return kFlyFlail; }
std::span<const FixedRow> fly_fixed() { return kFlyFixed; }
std::span<const FixedRow> defend() { return kDefend; }
std::span<const HoldRow> on_vehicle() { return kOnVehicle; }

}  // namespace pose_springs

// Every hinge back to its template spring, then the new state's table. Relax applies nothing
// more, so whether a spring acts stays as the previous state left it.
void StickMan::SetAnim(Type type) {
    // Asking for the current state changes nothing: a running flail is not restarted and a held
    // angle is not taken again. This also holds for the first call if _AnimType already has that
    // value.
    if (type == _AnimType) return;
    _AnimType = type;
    // Clears all registered parts, not just those in the new table, because the tables cover
    // different parts. Going from Defend to Fly, footL has no Fly row and would otherwise keep its
    // Defend spring.
    for (auto& [name, ref] : _AllStickPart)
        if (StickManPart* registered = ref.get()) registered->ClearSpring();
    switch (type) {
        case Type::Fly:
            // A limb the stickman lacks gives null and its row is skipped. Two steps of 0.5 s make
            // a full swing cycle of one second.
            for (const pose_springs::FlailRow& row : pose_springs::fly_flail())
                if (StickManPart* limb = part(std::string(row.part)))
                    limb->StartSpring({{row.spring, row.damper, row.first_target}, {row.spring, row.damper, row.second_target}},
                                      {pose_springs::kFlailStepSeconds, pose_springs::kFlailStepSeconds});
            for (const pose_springs::FixedRow& row : pose_springs::fly_fixed())
                if (StickManPart* limb = part(std::string(row.part))) limb->StartSpring(row.spring);
            break;
        case Type::Defend:
            for (const pose_springs::FixedRow& row : pose_springs::defend())
                if (StickManPart* limb = part(std::string(row.part))) limb->StartSpring(row.spring);
            break;
        case Type::OnVehicle:
            // The scale multiplies the spring alone: at a scale of 0.5, armLU gets spring 1000 and
            // still damper 10.
            for (const pose_springs::HoldRow& row : pose_springs::on_vehicle())
                if (StickManPart* limb = part(std::string(row.part)))
                    limb->StartSpring(row.spring * on_vehicle_spring_scale, row.damper);
            break;
        case Type::Relax:
            break;
    }
}

}  // namespace game
