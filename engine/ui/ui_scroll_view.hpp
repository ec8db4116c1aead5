#pragma once
// A scrolling window onto a content object: dragging moves the content along the allowed axes,
// a flick carries on and slows down, and the bounds hold the content to the view.
//
// Set up: the scroll view sits on an object with a widget (the view rectangle, usually with a
// UiClipPanel too); the content is an object below it whose widgets are what scrolls. Bounds:
// along a moving axis, content larger than the view must cover it edge to edge; smaller content
// stays at the start edge (left, top). Elastic lets a drag pull past the bounds, resisted, and
// springs back; Clamped never lets it out.
//
// All motion runs on real time, so lists scroll while the game is paused.

#include "engine/base/handle.hpp"
#include "engine/base/math.hpp"
#include "engine/ui/geometry.hpp"
#include "engine/ui/ui_event.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine {

class GameObject;

enum class ScrollBounds { Unrestricted, Elastic, Clamped };

class UiScrollView : public UiPointerTarget {
public:
    UiEvent<UiScrollView&> on_drag_started;
    UiEvent<UiScrollView&> on_drag_finished;

    GameObject* content() const { return content_.get(); }
    void set_content(GameObject* content);

    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void set_movement(bool horizontal, bool vertical);

    ScrollBounds bounds() const { return bounds_; }
    void set_bounds(ScrollBounds bounds) { bounds_ = bounds; }

    bool momentum() const { return momentum_; }
    void set_momentum(bool carry_on) { momentum_ = carry_on; }
    // Share of the speed a flick keeps after one second (0..1).
    float deceleration_rate() const { return deceleration_rate_; }
    void set_deceleration_rate(float kept_per_second);
    // How fast overshoot springs back: the share of it removed per second follows 1 − e^(−rate·t).
    float elastic_return_rate() const { return elastic_return_rate_; }
    void set_elastic_return_rate(float per_second);
    // Real seconds an animated center_on or restrict_within_bounds takes.
    float center_seconds() const { return center_seconds_; }
    void set_center_seconds(float seconds) { center_seconds_ = seconds > 0 ? seconds : 0; }

    // Back to the start: the content's leading edges (left, top) on the view's, at once.
    void reset_position();
    // Scrolls so that `child` (below the content) has its centre at the view's centre along the
    // moving axes, over center_seconds (at once with `instant`). Bounds do not hold it back.
    void center_on(GameObject& child, bool instant = false);
    // Brings content that is out of bounds back in.
    void restrict_within_bounds(bool instant);
    // Moves the content by a vector in the scroll view's own space (masked to the moving axes).
    void move_content(Vec2 view_delta);
    void stop_motion();

    // The view rectangle in the scroll view's own space (its widget's rectangle).
    Rect view_rect() const;
    // Union of the content's active widgets, in the scroll view's own space.
    Rect content_bounds() const;
    // What the content would have to move by to be within bounds (zero when it is).
    Vec2 restrict_offset() const;
    // From the view's centre to `object`'s centre, in the scroll view's own space.
    Vec2 offset_from_center(const GameObject& object) const;

    // Canvas pixels per second in the scroll view's own space.
    Vec2 velocity() const { return velocity_; }
    bool is_dragging() const { return dragging_; }
    bool is_centering() const { return centering_; }
    bool is_moving() const;

    bool accepts_drag() const override { return true; }
    void on_pointer_down(const UiPointerEvent& event) override;
    void on_drag_begin(const UiPointerEvent& event) override;
    void on_drag(const UiPointerEvent& event) override;
    void on_drag_end(const UiPointerEvent& event) override;

    void Update() override;
    void OnDisable() override;

private:
    Vec2 masked(Vec2 v) const { return {horizontal_ ? v.x : 0, vertical_ ? v.y : 0}; }
    Vec2 canvas_to_view(Vec2 canvas_vector) const;
    // The change of the content's local position that moves it by `view_delta` in this space.
    Vec2 content_step(Vec2 view_delta) const;
    void glide_to(Vec2 content_position);
    void coast(float seconds);
    void spring_back(float seconds);

    Ref<GameObject> content_;
    bool horizontal_ = false;
    bool vertical_ = true;
    ScrollBounds bounds_ = ScrollBounds::Elastic;
    bool momentum_ = true;
    float deceleration_rate_ = 0.135f;
    float elastic_return_rate_ = 12;
    float center_seconds_ = 0.25f;

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 dragged_this_frame_{};

    bool centering_ = false;
    float centering_elapsed_ = 0;
    Vec2 centering_from_{}, centering_to_{};  // content local positions
};

}  // namespace engine
