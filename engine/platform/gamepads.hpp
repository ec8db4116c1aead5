#pragma once
// The gamepads plugged in, opened through SDL's game controller API so every pad reads with one
// layout (A, B, X, Y, Start, the d-pad). Pads come and go while the game runs: handle_event()
// opens one when SDL says it was added and closes it when it was removed. Their buttons reach
// Input as SDL events of their own (engine/platform/input.hpp).

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Gamepads {
public:
    // Starts SDL's game controller system; pads already plugged in arrive as added events.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    void handle_event(const SDL_Event& event);
    int open_count() const { return static_cast<int>(open_.size()); }

private:
    bool started_ = false;
    std::map<int, _SDL_GameController*> open_;  // by SDL's instance id
};

}  // namespace engine
