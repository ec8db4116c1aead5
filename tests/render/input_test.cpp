// Input: keys to named actions, the mouse as pointer 0, fingers as further pointers, window
// focus and minimise as the app pausing.

#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include "engine/platform/display.hpp"
#include "engine/platform/input.hpp"

using engine::Input;
using engine::TouchPhase;

namespace {

// Feeds hand-built SDL events to an Input and reads back what it makes of them: actions, touches,
// the pause state and the quit request. The small helpers fill a zeroed event with just the fields
// the tests need, so most tests run with no window or device. Within a test, begin_frame() marks a
// new frame: presses, releases and pointer events from before it are forgotten, while what is held
// or touching carries over. Events handled before the first begin_frame() count as that first
// frame's. The last test alone goes through SDL's own queue and a headless display.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position is in window points, not frame pixels; Input applies the pixel scale. A `which` of
// 0 stands for an ordinary mouse, while SDL_TOUCH_MOUSEID marks the events SDL makes up from a
// touch.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The relative fields xrel and yrel stay 0, so a delta that a test reads has to come from the
// change in position.
SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so a test must set the frame
// size before it can expect pixels. The touch device is the same for every finger; only the id
// tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(InputKeys, TheDefaultTableMapsKeysToActions) {
    struct Case {
        SDL_Keycode key;
        const char* action;
    };
    for (const Case& c : {Case{SDLK_SPACE, "start"}, Case{SDLK_RETURN, "start"}, Case{SDLK_KP_ENTER, "start"},
                          Case{SDLK_e, "eject"}, Case{SDLK_ESCAPE, "back"}, Case{SDLK_LEFT, "pose_prev"},
                          Case{SDLK_RIGHT, "pose_next"}, Case{SDLK_TAB, "focus_next"}, Case{SDLK_DOWN, "focus_next"},
                          Case{SDLK_UP, "focus_prev"}, Case{SDLK_F11, "fullscreen"}}) {
        // A new Input for each row, so that several keys sharing one action, such as the three for
        // start, cannot hold it for one another.
        Input input;
        input.handle_event(key(SDL_KEYDOWN, c.key));
        EXPECT_TRUE(input.action_pressed(c.action)) << c.action;
        EXPECT_TRUE(input.action_held(c.action)) << c.action;
        input.begin_frame();
        // begin_frame() has cleared the first press, so a true action_pressed here could only come
        // from taking the repeat for a new press.
        input.handle_event(key(SDL_KEYDOWN, c.key, true));  // the key repeating
        EXPECT_FALSE(input.action_pressed(c.action)) << c.action;
        input.handle_event(key(SDL_KEYUP, c.key));
        EXPECT_TRUE(input.action_released(c.action)) << c.action;
        EXPECT_FALSE(input.action_held(c.action)) << c.action;
    }
    Input input;
    input.handle_event(key(SDL_KEYDOWN, SDLK_q));
    EXPECT_FALSE(input.action_pressed("start"));
}

// SDL reports a button both in the event's type and in its state field; the two are kept in
// agreement here.
SDL_Event pad_button(Uint32 type, Uint8 button, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

TEST(InputGamepad, ThePadsButtonsPressTheNamedActions) {
    struct Case {
        SDL_GameControllerButton button;
        const char* action;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, "start"}, Case{SDL_CONTROLLER_BUTTON_B, "back"},
                          Case{SDL_CONTROLLER_BUTTON_X, "eject"}, Case{SDL_CONTROLLER_BUTTON_START, "pause"},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pose_prev"},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pose_next"},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "focus_prev"},
                          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "focus_next"}}) {
        Input input;
        input.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, c.button));
        EXPECT_TRUE(input.action_pressed(c.action)) << c.action;
        // The count catches a button that sets off a second action besides the named one.
        EXPECT_EQ(input.actions_pressed().size(), 1u) << c.action;
        input.begin_frame();
        EXPECT_TRUE(input.action_held(c.action)) << c.action << " is held while the button is down";
        input.handle_event(pad_button(SDL_CONTROLLERBUTTONUP, c.button));
        EXPECT_TRUE(input.action_released(c.action)) << c.action;
        EXPECT_FALSE(input.action_held(c.action)) << c.action;
    }
    Input input;
    input.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSTICK));
    EXPECT_TRUE(input.actions_pressed().empty()) << "a button the game does not use";
}

TEST(InputGamepad, APadAndTheKeyboardHoldOneStartTogether) {
    // Space down, then A: one press; the charge goes on until the last of them lets go.
    Input input;
    input.handle_event(key(SDL_KEYDOWN, SDLK_SPACE));
    // Puts Space's own press in an earlier frame; without this, action_pressed would still be true
    // from Space and say nothing about the pad.
    input.begin_frame();
    input.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(input.action_pressed("start"));
    input.handle_event(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_FALSE(input.action_released("start"));
    input.handle_event(pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.action_released("start"));
}

TEST(InputGamepad, APadUnpluggedWithAButtonDownLetsItGo) {
    Input input;
    input.handle_event(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    input.handle_event(key(SDL_KEYDOWN, SDLK_e));
    input.begin_frame();
    // `which` stays 0, the same pad id that pad_button() uses by default, so this removes the pad
    // whose A is down.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    input.handle_event(removed);
    EXPECT_TRUE(input.action_released("start")) << "a held charge comes up: the launch goes";
    EXPECT_FALSE(input.action_held("start"));
    EXPECT_TRUE(input.action_held("eject")) << "the keyboard's keys stay down";
}

TEST(InputKeys, ShiftTabGoesBackAndLetsGoOfWhatItPressed) {
    Input input;
    input.handle_event(key(SDL_KEYDOWN, SDLK_LSHIFT));
    // key() leaves the event's modifier field at 0, so the Shift key-down handled just before is
    // the only sign in these events that Shift is held.
    input.handle_event(key(SDL_KEYDOWN, SDLK_TAB));
    EXPECT_TRUE(input.action_pressed("focus_prev"));
    EXPECT_FALSE(input.action_pressed("focus_next"));
    input.begin_frame();
    input.handle_event(key(SDL_KEYUP, SDLK_LSHIFT));  // Shift comes up first
    // Tab's release has to end the action its press began, not the one it would map to now that
    // Shift is up. Otherwise focus_prev would stay held, and focus_next would be released without
    // ever having been pressed.
    input.handle_event(key(SDL_KEYUP, SDLK_TAB));
    EXPECT_TRUE(input.action_released("focus_prev"));
    EXPECT_FALSE(input.action_released("focus_next"));
    input.begin_frame();
    input.handle_event(key(SDL_KEYDOWN, SDLK_TAB));  // and Tab alone goes forward again
    EXPECT_TRUE(input.action_pressed("focus_next"));
}

TEST(InputKeys, TwoKeysOfOneActionHoldItUntilTheLastComesUp) {
    Input input;
    input.handle_event(key(SDL_KEYDOWN, SDLK_SPACE));
    input.begin_frame();
    input.handle_event(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(input.action_pressed("start")) << "it is held already";
    // Return still holds start, so this release must neither report the action released nor end
    // the hold.
    input.handle_event(key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_FALSE(input.action_released("start"));
    EXPECT_TRUE(input.action_held("start"));
    input.handle_event(key(SDL_KEYUP, SDLK_RETURN));
    EXPECT_TRUE(input.action_released("start"));
    EXPECT_FALSE(input.action_held("start"));
}

TEST(InputKeys, BindingsCanBeChangedByName) {
    Input input;
    input.bindings().bind("Return", "start");
    // A key has one action: binding Space to jump takes it away from start, its default. Return
    // was bound to start already, so binding it again changes nothing.
    input.bindings().bind("space", "jump");  // names match whatever their case
    input.handle_event(key(SDL_KEYDOWN, SDLK_RETURN));
    input.handle_event(key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_TRUE(input.action_pressed("start"));
    EXPECT_TRUE(input.action_pressed("jump"));
    const std::vector<std::string> start_keys = input.bindings().keys_for("start");
    EXPECT_NE(std::find(start_keys.begin(), start_keys.end(), "Return"), start_keys.end());
    EXPECT_EQ(std::find(start_keys.begin(), start_keys.end(), "Space"), start_keys.end()) << "Space was bound anew";
    input.bindings().unbind("Return");
    EXPECT_EQ(input.bindings().action_for("Return"), "");
}

TEST(InputPointers, TheMouseIsPointerZeroInFramePixels) {
    Input input;
    input.set_pixel_scale(2);  // a high-DPI window: 2 pixels a point
    input.handle_event(mouse_motion(5, 5));  // hovering is no touch
    EXPECT_TRUE(input.touches().empty());
    input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50));
    ASSERT_NE(input.touch(0), nullptr);
    // 100 × 2 and 50 × 2: the event's points become frame pixels.
    EXPECT_EQ(input.touch(0)->position, (engine::Vec2{200, 100}));
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Began);
    input.begin_frame();
    // With no event since, a new frame alone turns Began into Stationary.
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Stationary);
    input.handle_event(mouse_motion(110, 60));
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
    // From (100, 50) to (110, 60) is 10 points each way, or 20 pixels at scale 2.
    EXPECT_EQ(input.touch(0)->delta, (engine::Vec2{20, 20}));
    input.begin_frame();
    input.handle_event(mouse_button(SDL_MOUSEBUTTONUP, 110, 60));
    // An ended touch stays readable for the rest of its frame, so game code that runs after the
    // events can still see it; the next begin_frame() drops it.
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
    ASSERT_EQ(input.pointer_events().size(), 1u);
    EXPECT_EQ(input.pointer_events()[0].kind, engine::PointerEvent::Kind::Up);
    input.begin_frame();
    EXPECT_EQ(input.touch(0), nullptr);
}

TEST(InputPointers, OtherButtonsAndMiceMadeFromTouchesAreNoPointer) {
    Input input;
    input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    // Without this rule a finger would count twice, once as itself and once as the mouse SDL
    // derives from it.
    input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputPointers, ATapWithinOneFrameIsStillSeen) {
    Input input;
    input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, 30, 40));
    input.handle_event(mouse_button(SDL_MOUSEBUTTONUP, 30, 40));
    ASSERT_NE(input.touch(0), nullptr);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
    // The phase holds only the latest state, here Ended, so the flag is what still tells that the
    // touch also started in this frame. The event list keeps both the down and the up.
    EXPECT_TRUE(input.touch(0)->began_this_frame);
    EXPECT_EQ(input.pointer_events().size(), 2u);
}

TEST(InputPointers, FingersGetTheLowestFreeNumberFromOne) {
    Input input;
    input.set_frame_size({1280, 720});
    input.handle_event(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    input.handle_event(finger(SDL_FINGERDOWN, 12, 0.1f, 0.1f));
    ASSERT_NE(input.touch(1), nullptr);
    ASSERT_NE(input.touch(2), nullptr);
    // 0.5 × 1280 and 0.25 × 720. Finger 77 came down first and so got number 1; SDL's own ids play
    // no part in the numbering.
    EXPECT_EQ(input.touch(1)->position, (engine::Vec2{640, 180}));
    input.handle_event(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    // Number 1 becomes free only once the frame in which finger 77 lifted is over. Finger 5 then
    // takes it, while finger 12 keeps number 2.
    input.begin_frame();
    input.handle_event(finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f));
    ASSERT_NE(input.touch(1), nullptr);
    // 0.9 × 1280 = 1152; 0.9f is not exact, hence the tolerance.
    EXPECT_NEAR(input.touch(1)->position.x, 1152, 1e-3);
    EXPECT_NE(input.touch(2), nullptr);
}

TEST(InputWindow, FocusLossAndMinimisePauseTheApp) {
    struct Step {
        Uint8 event;
        bool paused;
        bool reported;  // whether this step changes the pause state
    };
    // Lost focus and being minimised are separate reasons to pause, and the app runs only when
    // neither holds. Minimising after the focus is lost changes nothing, and gaining focus while
    // still minimised keeps the pause; RESTORED then lifts the last reason and is reported. The
    // last two rows pause and resume by minimising alone.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true, true},   {SDL_WINDOWEVENT_MINIMIZED, true, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true, false}, {SDL_WINDOWEVENT_RESTORED, false, true},
        {SDL_WINDOWEVENT_MINIMIZED, true, true},    {SDL_WINDOWEVENT_RESTORED, false, true},
    };
    Input input;
    EXPECT_FALSE(input.app_paused());
    for (const Step& step : steps) {
        // Clears the change reported by the step before, so has_value() speaks for this step only.
        input.begin_frame();
        input.handle_event(window(step.event));
        EXPECT_EQ(input.app_paused(), step.paused) << int(step.event);
        EXPECT_EQ(input.pause_changed().has_value(), step.reported) << int(step.event);
        if (step.reported) {
            EXPECT_EQ(*input.pause_changed(), step.paused);
        }
    }
    input.handle_event(window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(input.quit_requested());
}

TEST(InputDisplay, PollingTheHeadlessDisplayDeliversQueuedEvents) {
    engine::DisplayOptions options;
    options.headless = true;
    options.width = 64;
    options.height = 48;
    auto display = engine::Display::open(options);
    ASSERT_NE(display, nullptr);
    Input input;
    SDL_Event space = key(SDL_KEYDOWN, SDLK_SPACE);
    // SDL takes events only once its event subsystem is running, so the push comes after the
    // display is opened. A return of 1 means the event was queued.
    ASSERT_EQ(SDL_PushEvent(&space), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Must come before the poll: a begin_frame() after it would wipe the press before the checks
    // read it.
    input.begin_frame();
    display->poll_events(input);
    EXPECT_TRUE(input.action_pressed("start"));
    EXPECT_TRUE(input.quit_requested());
    // The test never calls set_frame_size(), so this size has reached the Input from the display.
    EXPECT_EQ(input.frame_size(), (engine::Vec2{64, 48}));
}

}  // namespace
