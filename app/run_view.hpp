#pragma once
// What a player sees of the body during a simulated run, frame by frame, on a 1280 x 720 frame:
// how tall the follow camera draws the stickman (its standing height at the camera's scale),
// how big the box around its attached parts is (the longer side, so a body lying flat counts
// like one standing; a curled or torn body is smaller), and whether a run-screen widget lies
// over that box.

#include <nlohmann/json.hpp>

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
};

}  // namespace app
