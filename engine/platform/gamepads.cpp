/*
 * Keeps one open SDL controller handle per plugged-in pad, from its added event to its removed
 * event or the destructor. When the subsystem did not start, events are ignored and the map stays
 * empty.
 */
#include "engine/platform/gamepads.hpp"

#include <SDL.h>

#include "engine/base/log.hpp"

namespace engine {

Gamepads::Gamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log::warn("gamepads: cannot start SDL's game controllers: ", SDL_GetError());
}

Gamepads::~Gamepads() {
    // Handles are closed while the subsystem still runs. SDL counts subsystem starts, so only a
    // successful start is paid back with a quit.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::handle_event(const SDL_Event& event) {
    if (!started_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The added event names the device's index; the pad is known by its instance id after.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            log::warn("gamepads: cannot open pad ", event.cdevice.which, ": ", SDL_GetError());
            return;
        }
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (open_.count(id)) {
            SDL_GameControllerClose(pad);  // opened twice holds a second reference; keep one
            return;
        }
        open_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        log::info("gamepads: ", name ? name : "a pad", " plugged in");
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here `which` is the instance id, not the device index of the added event, so it matches
        // the map's key directly.
        auto it = open_.find(event.cdevice.which);
        if (it == open_.end()) return;
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        log::info("gamepads: a pad was unplugged");
    }
}

}  // namespace engine
