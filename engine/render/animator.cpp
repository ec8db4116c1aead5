/*
 * Blends the rotations of named child parts toward the targets of a chosen state. play() looks the
 * state up, records a start and a target for each part it finds, and resets the clock; advance(),
 * called by Update() with the frame's time, moves the clock on and has apply() set the rotations.
 * States must be added before they are played, because play() refuses an unknown name.
 */
#include "engine/render/animator.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

void Animator::add_state(AnimatorState state) {
    for (AnimatorState& existing : states_)
        if (existing.name == state.name) {
            // Replacing a state leaves a running blend alone, since the tracks hold their own
            // copies of the targets.
            existing = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

// The whole object is checked before anything is returned, so when one state is malformed
// add_states_from_json() adds none of them.
std::vector<AnimatorState> Animator::states_from_json(const nlohmann::json& states) {
    if (!states.is_object()) throw std::invalid_argument("animator states must be an object of named states");
    std::vector<AnimatorState> out;
    for (const auto& [name, body] : states.items()) {
        if (!body.is_object()) throw std::invalid_argument("animator state '" + name + "' must be an object");
        AnimatorState state;
        state.name = name;
        if (body.contains("transition")) {
            if (!body["transition"].is_number() || body["transition"].get<float>() < 0)
                throw std::invalid_argument("animator state '" + name + "': transition must be seconds >= 0");
            state.transition = body["transition"].get<float>();
        }
        const auto rotations = body.find("rotations");
        if (rotations == body.end() || !rotations->is_object())
            throw std::invalid_argument("animator state '" + name + "' needs an object of rotations");
        for (const auto& [part, degrees] : rotations->items()) {
            if (!degrees.is_number())
                throw std::invalid_argument("animator state '" + name + "': rotation of '" + part + "' must be degrees");
            state.rotations.push_back({part, degrees.get<float>()});
        }
        out.push_back(std::move(state));
    }
    return out;
}

void Animator::add_states_from_json(const nlohmann::json& states) {
    for (AnimatorState& state : states_from_json(states)) add_state(std::move(state));
}

// The pointer leads into states_, so adding a state can invalidate it.
const AnimatorState* Animator::state(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::play(std::string_view name, std::optional<float> transition) {
    const AnimatorState* target = state(name);
    if (!target) {
        log::warn("animator on '", game_object().name(), "' has no state '", name, "'");
        return false;
    }
    // The old tracks go only after the name is known to be good, so a failed play() leaves a
    // running blend as it was.
    tracks_.clear();
    for (const PartRotation& rotation : target->rotations) {
        GameObject* part = game_object().find(rotation.part);
        if (!part) {
            log::warn("animator on '", game_object().name(), "': state '", name, "' moves '", rotation.part,
                      "', which is not there");
            // A missing part is skipped while the others still move, and the state still becomes
            // current.
            continue;
        }
        // The start is the part's rotation at this moment, so a blend interrupted halfway carries
        // on from there without a jump.
        tracks_.push_back({Ref<GameObject>(part), part->transform().local_rotation(), rotation.degrees});
    }
    current_ = target->name;
    elapsed_ = 0;
    duration_ = std::max(transition.value_or(target->transition), 0.0f);
    // Applied at once so that a zero transition puts the parts at their targets now; advance()
    // would do nothing for it.
    apply();
    return true;
}

// A zero duration counts as finished, which also avoids dividing by zero.
float Animator::blend() const { return duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f; }

void Animator::apply() {
    const float t = blend();
    // Slow at both ends: t = 0.25 gives 0.15625, and t = 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);  // smooth in and out
    for (const Track& track : tracks_)
        if (GameObject* part = track.part.get())
            part->transform().set_local_rotation(t >= 1 ? track.to : track.from + wrap_degrees(track.to - track.from) * eased);
}

void Animator::advance(float seconds) {
    // Once the blend is over the parts are no longer written, so other code may turn them. The
    // step that crosses the end still applies: 0.19 s plus 0.02 s of a 0.2 s blend gives t = 1 and
    // the exact targets.
    if (tracks_.empty() || !transitioning()) return;
    elapsed_ += std::max(seconds, 0.0f);
    apply();
}

void Animator::Start() {
    // A state played before Start() is kept. The 0 overrides the state's own transition, so the
    // default pose is taken without a blend.
    if (!default_state_.empty() && current_.empty()) play(default_state_, 0.0f);
}

void Animator::Update() { advance(static_cast<float>(time().delta_time())); }

}  // namespace engine
