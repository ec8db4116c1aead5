#pragma once
// What the pointer routing hands to the widgets: one pointer event, and the base of the
// components that take them (buttons, scroll views).
//
// The hit widget's object and then its parents are searched for the nearest enabled target;
// presses, releases and clicks go to it. Drags go to the nearest target above the press that
// accepts drags (a scroll view), so a list scrolls when the finger lands on one of its buttons.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"

namespace engine {

class UiCanvas;
class Widget;

struct UiPointerEvent {
    int pointer_id = 0;           // 0 the mouse, touches their own ids
    Vec2 screen_position;         // screen pixels, y down
    Vec2 canvas_position;         // canvas pixels, y up, origin at the canvas centre
    Vec2 canvas_delta;            // movement since the last event of this pointer, canvas pixels
    Vec2 press_canvas_position;   // where this pointer went down
    Widget* hit = nullptr;        // topmost raycast target under the pointer now, if any (valid
                                  // for the call: a handler may destroy it)
    UiCanvas* canvas = nullptr;   // the canvas the positions are measured on
};

class UiPointerTarget : public Component {
public:
    virtual void on_pointer_down(const UiPointerEvent& /*event*/) {}
    // The pointer that went down on this target came up; `over_self` when it came up over it.
    virtual void on_pointer_up(const UiPointerEvent& /*event*/, bool /*over_self*/) {}
    // Went down and came up over this target without turning into a drag.
    virtual void on_pointer_click(const UiPointerEvent& /*event*/) {}
    virtual void on_pointer_enter(const UiPointerEvent& /*event*/) {}
    virtual void on_pointer_exit(const UiPointerEvent& /*event*/) {}

    virtual bool accepts_drag() const { return false; }
    virtual void on_drag_begin(const UiPointerEvent& /*event*/) {}
    // `event.canvas_delta` is the movement to follow.
    virtual void on_drag(const UiPointerEvent& /*event*/) {}
    virtual void on_drag_end(const UiPointerEvent& /*event*/) {}

protected:
    UiPointerTarget() = default;
};

}  // namespace engine
