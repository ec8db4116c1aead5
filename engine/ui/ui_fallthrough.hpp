#pragma once
// What the pointer routing hands on when a press lands on no widget: the world behind the
// interface (objects the player taps in the level). The implementation installs itself as its
// world's instance of this interface (World::install_instance<UiFallthrough>) and uninstalls
// itself when it goes; UiInput asks the world for it at each press, so nothing dangles.
//
// A press that went down on a widget stays with the widgets to its end; a press that went down
// on no widget comes here from down to up or cancel, whatever it crosses on the way.

#include <optional>

#include "engine/base/math.hpp"

namespace engine {

class GameObject;

class UiFallthrough {
public:
    virtual ~UiFallthrough() = default;

    // Screen pixels, y down, as the pointer events of UiInput.
    virtual void fallthrough_down(int pointer_id, Vec2 screen_point) = 0;
    virtual void fallthrough_move(int /*pointer_id*/, Vec2 /*screen_point*/) {}
    // `dragged`: the press wandered further than the UI's drag threshold on its way, so it is
    // no tap.
    virtual void fallthrough_up(int pointer_id, Vec2 screen_point, bool dragged) = 0;
    virtual void fallthrough_cancel(int pointer_id) = 0;

    // Where on screen a tap on `object` would land (the centre of what can be tapped on it);
    // none when it has nothing tappable on screen. The UI driver taps world objects with it.
    virtual std::optional<Vec2> screen_point_of(const GameObject& object) const = 0;
};

}  // namespace engine
