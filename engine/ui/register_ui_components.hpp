#pragma once
// Makes the user interface readable from templates: the canvas, the widgets (UiLabel, UiSprite,
// UiPicture and the plain Widget container), the layout helpers (UiGrid, UiScrollView,
// UiCenterOnChild, UiClipPanel), the buttons and the tweens, with their values under the names
// docs/formats.md lists.

namespace engine {

class ComponentRegistry;

void register_ui_components(ComponentRegistry& registry);

}  // namespace engine
