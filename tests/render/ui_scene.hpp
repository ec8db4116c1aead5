#pragma once
// A headless frame with the UI drawer installed and one canvas whose pixels are screen pixels
// (its virtual size is the frame's), for tests that look at drawn widgets.

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/platform/screen_capture.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/widget.hpp"
#include "headless_scene.hpp"

namespace render_test {

class UiScene : public HeadlessScene {
public:
    explicit UiScene(int width = 320, int height = 180) : HeadlessScene(width, height) {
        drawer = &engine::UiDrawer::install(*world, *render);
        root = &world->create("Canvas");
        canvas = &root->add_component<engine::UiCanvas>();
        canvas->set_virtual_size({static_cast<float>(width), static_cast<float>(height)});
    }

    // A widget centred at `at` in screen pixels (x right, y down): from the frame's top-left
    // corner on the canvas, or from the centre of `parent`.
    template <class W>
    W& add(const std::string& name, engine::Vec2 at, engine::Vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world->create(name, parent ? parent : root);
        W& widget = object.template add_component<W>();
        widget.set_size(size);
        if (!parent) widget.set_anchor(engine::HAnchor::Left, engine::VAnchor::Top);
        object.transform().set_local_position({at.x, -at.y, 0});
        return widget;
    }

    engine::GameObject* root = nullptr;
    engine::UiCanvas* canvas = nullptr;
    engine::UiDrawer* drawer = nullptr;
};

// Pixels inside `screen` (whole pixels whose centres it holds) for which `match` is true.
inline std::size_t count_in(const engine::FrameImage& frame, const engine::Rect& screen,
                            const std::function<bool(std::uint32_t)>& match) {
    std::size_t count = 0;
    const int x0 = std::max(0, static_cast<int>(std::ceil(screen.min.x - 0.5f)));
    const int x1 = std::min(frame.width, static_cast<int>(std::ceil(screen.max.x - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(screen.min.y - 0.5f)));
    const int y1 = std::min(frame.height, static_cast<int>(std::ceil(screen.max.y - 0.5f)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += match(frame.pixel(x, y)) ? 1 : 0;
    return count;
}

inline std::size_t count_colour(const engine::FrameImage& frame, const engine::Rect& screen, std::uint32_t rgb,
                                int tolerance = 6) {
    return count_in(frame, screen, [&](std::uint32_t p) { return near_colour(p, rgb, tolerance); });
}

inline std::size_t count_not(const engine::FrameImage& frame, const engine::Rect& screen, std::uint32_t rgb,
                             int tolerance = 6) {
    return count_in(frame, screen, [&](std::uint32_t p) { return !near_colour(p, rgb, tolerance); });
}

inline engine::Rect whole_frame(const engine::FrameImage& frame) {
    return {{0, 0}, {static_cast<float>(frame.width), static_cast<float>(frame.height)}};
}

}  // namespace render_test
