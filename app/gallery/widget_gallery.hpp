#pragma once
// One screen that shows the whole user-interface toolkit over the renderer's world: labels
// (Latin, Spanish, Cyrillic, outlined, aligned three ways, a wrapped paragraph), bar and clock
// fills, a picture at native size, a 9-slice panel, a grid of buttons, a scroll view that rests
// on a card, a clip panel with an offset, buttons (normal, disabled, message) and running tweens
// of every kind; behind it the render gallery's sky, hills and particles. Tests screenshot it;
// the game shows it with --gallery.
//
// The canvas is the root object "Widget Gallery" (1280 × 720); every widget has a path below it,
// e.g. "Widget Gallery/Buttons/BtnPlay", "Widget Gallery/Labels/Cyrillic".

#include <cstddef>

#include "app/gallery/render_gallery.hpp"
#include "engine/base/handle.hpp"
#include "engine/core/component.hpp"

namespace engine {
class GameObject;
class UiCanvas;
class UiLabel;
class World;
}  // namespace engine

namespace app {

// What the gallery's message button calls: counts "Send" and shows the count on its label.
class GalleryMailbox : public engine::Component {
public:
    void send();
    int sent() const { return sent_; }
    void set_counter(engine::UiLabel* label);

private:
    int sent_ = 0;
    engine::Ref<engine::UiLabel> counter_;
};

struct WidgetGallery {
    engine::GameObject* root = nullptr;  // "Widget Gallery", holding the canvas
    engine::UiCanvas* canvas = nullptr;
    RenderGallery backdrop;      // the render gallery behind, cut down to sky, hills and particles
    std::size_t widgets = 0;     // widgets made
    std::size_t tweens = 0;      // tweens running
};

// Builds the gallery; installs the UiDrawer and, when missing, the UiInput. The world needs a
// RenderSystem (std::logic_error otherwise).
WidgetGallery build_widget_gallery(engine::World& world);

}  // namespace app
