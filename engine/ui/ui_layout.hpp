#pragma once
// The placement rules of the widget tree as plain functions, shared by the canvas layout and by
// the pieces that need a fresh placement between layouts (grid, scroll view).

#include "engine/core/game_object.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {

class Widget;

// The first widget on the object, or nullptr.
Widget* widget_of(const GameObject& object);

// The rectangle an object offers its children to anchor on, in its own space: its widget's
// rectangle, or a point at its origin.
Rect anchor_rect(const GameObject& object);

// Where `child`'s anchor puts its origin before the local position is added, in the parent's
// child frame, given the parent's anchor rectangle. The forms taking `widget` (the child's
// widget_of, may be null) spare looking it up.
Vec2 anchor_point(const GameObject& child, const Rect& parent_rect);
Vec2 anchor_point(const Widget* widget, const Rect& parent_rect);

// Child space → parent's child frame: anchor point + local position, rotation, scale.
Affine2 local_placement(const GameObject& child, const Rect& parent_rect);
Affine2 local_placement(const GameObject& child, const Widget* widget, const Rect& parent_rect);
Affine2 local_placement(const GameObject& child);

// Parent's own space → the frame its children are placed in: shifted back by a clip panel's
// offset, identity otherwise.
Affine2 child_frame(const GameObject& parent);

// `descendant`'s own space → `ancestor`'s own space (identity when they are the same object).
// `descendant` must be below `ancestor`.
Affine2 relative_placement(const GameObject& descendant, const GameObject& ancestor);

bool is_below(const GameObject& object, const GameObject& ancestor);

}  // namespace engine
