#pragma once
// Poses as data: a state is a named set of target local rotations for named child parts
// ("Torso/ArmL" -> 40 degrees) and a transition time. play("Sit") blends every part of the state
// from where it is now to its target over the transition, on game time.
//
// States come from code (add_state) or from JSON:
//   { "Sit":   { "transition": 0.25, "rotations": { "ThighL": 90, "ThighL/ShinL": -90 } },
//     "Stand": { "rotations": { "ThighL": 0, "ThighL/ShinL": 0 } } }
// ("transition" defaults to 0.2 s; paths are relative to the animator's object.)

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {

class GameObject;

struct PartRotation {
    std::string part;      // "/" path below the animator's object
    float degrees = 0;     // target local rotation
};

struct AnimatorState {
    std::string name;
    std::vector<PartRotation> rotations;
    float transition = 0.2f;  // seconds of game time to blend in
};

class Animator : public Component {
public:
    // Adds the state, or replaces the one of the same name.
    void add_state(AnimatorState state);
    // Reads states in the form shown above; throws std::invalid_argument naming what is wrong.
    static std::vector<AnimatorState> states_from_json(const nlohmann::json& states);
    void add_states_from_json(const nlohmann::json& states);
    const AnimatorState* state(std::string_view name) const;
    std::size_t state_count() const { return states_.size(); }

    // Starts blending to the state (over `transition` seconds instead of the state's own when
    // given). False, and nothing changes, for an unknown state.
    bool play(std::string_view name, std::optional<float> transition = std::nullopt);
    const std::string& current_state() const { return current_; }
    bool transitioning() const { return elapsed_ < duration_; }
    // 0 when the blend started, 1 once the parts are at their targets.
    float blend() const;

    // The state the parts take at once when the animator starts, unless something was played
    // before; "" for none.
    const std::string& default_state() const { return default_state_; }
    void set_default_state(std::string name) { default_state_ = std::move(name); }

    // Advances the blend (Update does this with the frame's game time).
    void advance(float seconds);
    void Start() override;
    void Update() override;

private:
    struct Track {
        Ref<GameObject> part;
        float from = 0, to = 0;
    };
    void apply();

    std::vector<AnimatorState> states_;
    std::vector<Track> tracks_;
    std::string current_;
    std::string default_state_;
    float elapsed_ = 0, duration_ = 0;
};

}  // namespace engine
