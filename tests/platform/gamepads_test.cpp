// Gamepads come and go while the game runs: a pad plugged in is opened, its buttons arrive as
// the game's actions, and unplugged it is closed and what it held lets go. Played with SDL's
// virtual game controller, so no pad needs to be there.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/gamepads.hpp"
#include "engine/platform/input.hpp"

namespace engine {
namespace {

// Moves SDL's waiting events into the pads and the input, as Display::poll_events does.
void pump(Gamepads& pads, Input& input) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        pads.handle_event(event);
        input.handle_event(event);
    }
}

TEST(Gamepads, APadPluggedInWhileRunningIsOpenedReadAndClosedWhenUnplugged) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Gamepads pads;
    Input input;
    pump(pads, input);
    const int before = pads.open_count();

    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump(pads, input);
    ASSERT_EQ(pads.open_count(), before + 1) << "the added pad is opened";

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    input.begin_frame();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickUpdate();
    pump(pads, input);
    EXPECT_TRUE(input.action_pressed("start")) << "A presses start";

    input.begin_frame();
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    pump(pads, input);
    EXPECT_EQ(pads.open_count(), before) << "the unplugged pad is closed";
    EXPECT_TRUE(input.action_released("start")) << "the start it held lets go";
    EXPECT_FALSE(input.action_held("start"));
}

}  // namespace
}  // namespace engine
