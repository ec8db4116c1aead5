#pragma once
// Taps on objects in the world: the presses the user interface leaves (UiInput hands every press
// that hits no widget to its world's UiFallthrough) go through the camera that draws each
// ClickArea to find the topmost area under the finger. A press and a release on the same area,
// with no drag past the UI's threshold between, click it; a release anywhere else does not.
//
//   world.add_system<engine::UiInput>(world);
//   world.add_system<engine::WorldClicks>(world);
//
// The camera that draws an area is the active camera with the highest depth whose culling mask
// holds the area's layer and that sees its depth. Screen points are in the pixels of UiInput's
// screen (the window's frame), or the drawing's frame size before the window has reported one.

#include <optional>
#include <vector>

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_fallthrough.hpp"

namespace engine {

class Camera;
class ClickArea;

class WorldClicks : public WorldSystem, public UiFallthrough {
public:
    // Installs itself as the world's UiFallthrough; uninstalls itself when it goes.
    explicit WorldClicks(World& world);
    ~WorldClicks() override;
    WorldClicks(const WorldClicks&) = delete;
    WorldClicks& operator=(const WorldClicks&) = delete;

    // The topmost area under this screen point, if any.
    ClickArea* area_at(Vec2 screen_point) const;
    // The camera that draws `object`, if any does.
    Camera* camera_for(const GameObject& object) const;

    void fallthrough_down(int pointer_id, Vec2 screen_point) override;
    void fallthrough_up(int pointer_id, Vec2 screen_point, bool dragged) override;
    void fallthrough_cancel(int pointer_id) override;
    std::optional<Vec2> screen_point_of(const GameObject& object) const override;

private:
    struct Press {
        int pointer_id = 0;
        Ref<ClickArea> area;
    };
    Vec2 frame_size() const;
    std::vector<Camera*> cameras_by_depth() const;
    void forget(int pointer_id);

    World& world_;
    std::vector<Press> presses_;
};

}  // namespace engine
