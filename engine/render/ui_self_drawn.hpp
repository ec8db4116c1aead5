#pragma once
// A widget that draws itself in the UI pass, in its place in its canvas's draw order: for
// widgets of rooms above this one whose pixels come from elsewhere (a playing video).
//
//   class VideoPlayer : public engine::Widget, public engine::UiSelfDrawn { ... };
//
// The drawer calls draw_ui for every visible widget of such a type that is on the frame, with
// the clip panels above it already in force.

namespace engine {

class Canvas;
class Graphics;
struct WidgetLayout;

class UiSelfDrawn {
public:
    virtual ~UiSelfDrawn() = default;
    // Draws the widget laid out `at` into `canvas` (frame pixels); `graphics` holds the textures.
    // True when anything was drawn.
    virtual bool draw_ui(Canvas& canvas, Graphics& graphics, const WidgetLayout& at) = 0;
};

}  // namespace engine
