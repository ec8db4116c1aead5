#pragma once
// One frame that shows everything the renderer draws: every sprite of the atlas, every shape
// kind, every particle emitter shape, the parallax background cameras, world text and UI-pass
// drawing (9-slice, fills, text with outline, Cyrillic). Tests screenshot it; the game shows it
// with --gallery.

#include <cstddef>

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace app {

struct RenderGallery {
    engine::GameObject* root = nullptr;       // "Render Gallery": destroy it to take the gallery down
    engine::Camera* main_camera = nullptr;
    std::size_t sprites = 0;          // atlas sprites laid out
    std::size_t shapes = 0;
    std::size_t emitters = 0;
    int ui_pass = 0;                  // the RenderSystem UI pass id
};

// Builds the gallery for a 16:9 frame. The world needs a RenderSystem (std::logic_error
// otherwise); without an atlas the sprite grid is empty.
RenderGallery build_render_gallery(engine::World& world);

}  // namespace app
