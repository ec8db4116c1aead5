#pragma once
// A component that writes every lifecycle call it gets into a shared journal.

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Journal* journal = nullptr;
    std::string tag = "r";

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }

private:
    void note(const char* what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};

// Adds a recorder that writes to `journal` from its very first callback: the object is built
// inactive, the recorder attached, then the object activated if asked.
inline Recorder& add_recorder(GameObject& object, Journal& journal, std::string tag) {
    bool was_active = object.active_self();
    object.set_active(false);
    Recorder& recorder = object.add_component<Recorder>();
    recorder.journal = &journal;
    recorder.tag = std::move(tag);
    object.set_active(was_active);
    return recorder;
}

}  // namespace engine::testing
