#pragma once
// The ring round the button the keyboard has focused (Tab, the arrows): the "focus_ring" sprite,
// 9-sliced round the button's rectangle a few pixels outside it, turning and scaling with it.
// Until the atlas has that sprite it is a plain outline in the game's yellow.

#include "engine/base/math.hpp"

namespace engine {

class Atlas;
class Canvas;
struct WidgetLayout;

// Frame pixels between the button's edge and the ring's inner edge, and the plain outline's width.
constexpr float kFocusRingGap = 6;
constexpr float kFocusRingWidth = 4;
constexpr Color kFocusRingColour{1.0f, 210.0f / 255.0f, 63.0f / 255.0f, 1};  // #FFD23F
constexpr const char* kFocusRingSprite = "focus_ring";

// Draws the ring round a laid-out widget; false when there is nothing to draw round (hidden,
// scaled to nothing).
bool draw_focus_ring(Canvas& canvas, const Atlas* atlas, const WidgetLayout& around);

}  // namespace engine
