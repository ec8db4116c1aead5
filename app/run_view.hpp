#pragma once
// What a player sees of the body during a simulated run, frame by frame, on a 1280 x 720 frame:
// how tall the follow camera draws the stickman (its standing height at the camera's scale),
// how big the box around its attached parts is (the longer side, so a body lying flat counts
// like one standing; a curled or torn body is smaller), and whether a run-screen widget lies
// over that box.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/handle.hpp"

namespace engine {
class Collider;
class GameObject;
class Widget;
}  // namespace engine

namespace game {
class GamePlayCTL;
}

namespace app {

struct ViewTally {
    static constexpr float kReadablePixels = 60;  // the body reads from this size up
    // The stickman standing, feet to the top of the head, metres (its box before the launch).
    static constexpr float kStandingMetres = 2.3f;

    int flight_frames = 0;   // frames from the release to the body's rest
    int readable_frames = 0; // ... with the body drawn at least kReadablePixels tall
    int readable_box_frames = 0;  // ... with its box at least kReadablePixels on its longer side
    int covered_frames = 0;  // ... with a seen widget of the run screen over the body
    float smallest = 0;      // the smallest drawn height seen, pixels
    float largest = 0;

    // One frame of flight, looked at after the world's tick.
    void watch(const game::GamePlayCTL& run);
    nlohmann::ordered_json to_json() const;

private:
    // Gathered once a run, since looking them up every frame cost more than the rest: the
    // body's solid colliders by part, and the run screen's widgets that draw something (a
    // widget made later is picked up when the list is gathered again, every second).
    struct PartColliders {
        std::string name;
        engine::Ref<engine::GameObject> part;
        std::vector<engine::Ref<engine::Collider>> colliders;
    };
    struct SeenWidget {
        engine::Ref<engine::Widget> widget;
        bool label = false;  // a label draws only with text; the others always do
    };
    void gather(const game::GamePlayCTL& run);
    const game::GamePlayCTL* gathered_for_ = nullptr;
    int frames_since_gathering_ = 0;
    std::vector<PartColliders> parts_;
    std::vector<SeenWidget> widgets_;
    const engine::GameObject* screen_ = nullptr;
};

}  // namespace app
