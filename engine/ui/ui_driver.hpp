#pragma once
// Plays the user interface the way a player does, for tests and scripted runs: finds widgets by
// path and taps, holds and drags them with synthesized pointer events at their centre on
// screen, through the same hit testing the mouse uses. So a tap on a button hidden behind a
// panel lands on the panel, as a finger would.
//
//   engine::UiDriver ui(world, input);
//   ui.tap("Canvas/PnlEndGame/BtnReplay");
//
// An object with no widget is tapped through the world behind the interface (UiFallthrough):
// a tap on a level object that has a click area lands at that area's centre on screen, and a
// widget in front of it takes the tap instead, as it would from a finger.
//
// Steps that take time tick the world in frames of frame_seconds() (1/60 s by default). A path
// that names no object, or a widget with nothing of it on screen, throws std::runtime_error.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/math.hpp"

namespace engine {

class GameObject;
class UiInput;
class Widget;
class World;

class UiDriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UiDriver {
public:
    UiDriver(World& world, UiInput& input) : world_(world), input_(input) {}

    double frame_seconds() const { return frame_seconds_; }
    void set_frame_seconds(double seconds) { frame_seconds_ = seconds > 0 ? seconds : frame_seconds_; }
    // 0 plays the mouse; other ids play touches.
    int pointer() const { return pointer_; }
    void set_pointer(int pointer_id) { pointer_ = pointer_id; }

    GameObject& object(std::string_view path) const;
    Widget& widget(std::string_view path) const;
    // The centre of the part of the widget that is on screen and not clipped, screen pixels;
    // for an object without a widget, where the world says a tap on it lands.
    Vec2 screen_point(std::string_view path) const;
    // A displacement in canvas pixels as screen pixels (y flips).
    Vec2 canvas_to_screen_vector(Vec2 canvas_delta) const;

    // Down, one frame, up.
    void tap(std::string_view path);
    void press(std::string_view path);
    void press_at(Vec2 screen_point);
    // Up at the widget's centre.
    void release(std::string_view path);
    void release_at(Vec2 screen_point);
    void move_to(Vec2 screen_point);
    // Down, `seconds` of frames, up: a long press.
    void hold(std::string_view path, double seconds);
    // Down at the widget's centre, moving by `canvas_delta` evenly over `seconds` (one move per
    // frame), then up where it ended: a flick when quick.
    void drag(std::string_view path, Vec2 canvas_delta, double seconds);
    // Ticks the world for `seconds` (at least one frame).
    void wait(double seconds);
    void frame();

private:
    int frames_in(double seconds) const;

    World& world_;
    UiInput& input_;
    double frame_seconds_ = 1.0 / 60.0;
    int pointer_ = 0;
    Vec2 at_{};  // where the pointer is
};

}  // namespace engine
