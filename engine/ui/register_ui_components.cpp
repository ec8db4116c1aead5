/*
 * Tells the component registry how templates name and set the types of the user interface: enum
 * spellings, plain structs, widgets, layout, buttons and tweens. Enums and structs go in before
 * the components. The with_..._values helpers add the values a family shares, so a derived type
 * lists just its own. Where a C++ setter takes several values at once, each property passes its
 * own and reads the others back from the component. The order of properties within a type matters
 * wherever setting one resets or overrides another.
 */
#include "engine/ui/register_ui_components.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/base/log.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ease.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_center_on_child.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/ui_sprite.hpp"
#include "engine/ui/widget.hpp"

namespace engine {
namespace {

// What a message button calls in a template: the component of type `type` (its C++ name, full
// or bare, as UiMessages knows it) on `object`. No object: the nearest component above the
// button that has the operation.
struct MessageTarget {
    // May be empty: set_message_target then clears the button's target and leaves `type` unread.
    Ref<GameObject> object;
    // Counts only together with an object. An empty string is still handed to the button, after a
    // warning.
    std::string type;
};

// The setter behind the "target" property of UiMessageButton, which is registered without a
// getter. It takes the object and the type as one struct because set_target needs both in the same
// call; two separate properties would leave the button half set between them.
void set_message_target(UiMessageButton& button, const MessageTarget& target) {
    GameObject* object = target.object.get();
    // Has to come first, since the warning and set_target below both dereference the object.
    if (!object) {
        button.clear_target();
        return;
    }
    // A warning with no early return: the button still receives the target. Both names are logged
    // so that the entry can be found in the template.
    if (target.type.empty())
        log::warn("button '", button.game_object().name(), "': its target '", object->name(),
                  "' has no component type, so clicks will find nothing there");
    button.set_target(*object, target.type);
}

// Each string is the spelling a template uses for that enumerator. Changing one breaks data that
// holds it, and a new enumerator has no spelling until it gets an entry here.
void register_enums(ComponentRegistry& registry) {
    registry.add_enum<HAnchor>("HAnchor", {{"Left", HAnchor::Left}, {"Center", HAnchor::Center},
                                           {"Right", HAnchor::Right}, {"Stretch", HAnchor::Stretch}});
    registry.add_enum<VAnchor>("VAnchor", {{"Bottom", VAnchor::Bottom}, {"Center", VAnchor::Center},
                                           {"Top", VAnchor::Top}, {"Stretch", VAnchor::Stretch}});
    registry.add_enum<HAlign>("HAlign", {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
    // The vertical middle is "Middle" here but "Center" in VAnchor above, so the two sets of names
    // are not interchangeable.
    registry.add_enum<VAlign>("VAlign", {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
    registry.add_enum<CanvasScaling>("CanvasScaling",
                                     {{"Fit", CanvasScaling::Fit}, {"MatchHeight", CanvasScaling::MatchHeight}});
    registry.add_enum<LabelOverflow>("LabelOverflow", {{"Wrap", LabelOverflow::Wrap},
                                                       {"Shrink", LabelOverflow::Shrink},
                                                       {"ResizeFreely", LabelOverflow::ResizeFreely},
                                                       {"ResizeHeight", LabelOverflow::ResizeHeight}});
    registry.add_enum<FillMethod>("FillMethod", {{"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
                                                 {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
    registry.add_enum<FillOrigin>("FillOrigin", {{"Left", FillOrigin::Left}, {"Right", FillOrigin::Right},
                                                 {"Bottom", FillOrigin::Bottom}, {"Top", FillOrigin::Top}});
    registry.add_enum<GridConstraint>("GridConstraint",
                                      {{"Columns", GridConstraint::Columns}, {"Rows", GridConstraint::Rows}});
    registry.add_enum<ScrollBounds>("ScrollBounds", {{"Unrestricted", ScrollBounds::Unrestricted},
                                                     {"Elastic", ScrollBounds::Elastic},
                                                     {"Clamped", ScrollBounds::Clamped}});
    registry.add_enum<ButtonFeedback>("ButtonFeedback", {{"None", ButtonFeedback::None},
                                                         {"Tint", ButtonFeedback::Tint},
                                                         {"Scale", ButtonFeedback::Scale},
                                                         {"TintAndScale", ButtonFeedback::TintAndScale}});
    registry.add_enum<TweenStyle>("TweenStyle",
                                  {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}});
    // "Keyframes" names no formula. A TweenCurve with that ease samples its keys, and with no keys
    // it falls back to the plain clamped progress, the same as "Linear".
    registry.add_enum<Ease>("Ease", {{"Linear", Ease::Linear},       {"EaseIn", Ease::EaseIn},
                                     {"EaseOut", Ease::EaseOut},     {"EaseInOut", Ease::EaseInOut},
                                     {"QuadIn", Ease::QuadIn},       {"QuadOut", Ease::QuadOut},
                                     {"QuadInOut", Ease::QuadInOut}, {"CubicIn", Ease::CubicIn},
                                     {"CubicOut", Ease::CubicOut},   {"CubicInOut", Ease::CubicInOut},
                                     {"BackIn", Ease::BackIn},       {"BackOut", Ease::BackOut},
                                     {"BounceIn", Ease::BounceIn},   {"BounceOut", Ease::BounceOut},
                                     {"Keyframes", Ease::Keyframes}});
}

// The structs are bound by data member, with no setter in between. A value is therefore taken as
// written, and any reaction to it belongs to the component setter that receives the whole struct.
void register_structs(ComponentRegistry& registry) {
    registry.add<Anchor>("Anchor")
        .field("horizontal", &Anchor::horizontal)
        .field("vertical", &Anchor::vertical)
        .field("left", &Anchor::left)
        .field("right", &Anchor::right)
        .field("bottom", &Anchor::bottom)
        .field("top", &Anchor::top);
    // Two corners, not an origin and a size: a 30 by 40 rectangle at (10, 20) has min (10, 20) and
    // max (40, 60). Swapped corners are not reordered, and Rect::empty() is then true.
    registry.add<Rect>("Rect").field("min", &Rect::min).field("max", &Rect::max);
    registry.add<SliceBorders>("SliceBorders")
        .field("left", &SliceBorders::left)
        .field("right", &SliceBorders::right)
        .field("bottom", &SliceBorders::bottom)
        .field("top", &SliceBorders::top);
    // Slopes are in value per time unit and default to 0. A straight line from value 0 at time 0
    // to value 1 at time 0.5 needs outSlope 2 on the first key and inSlope 2 on the second.
    registry.add<Keyframe>("Keyframe")
        .field("time", &Keyframe::time)
        .field("value", &Keyframe::value)
        .field("inSlope", &Keyframe::in_slope)
        .field("outSlope", &Keyframe::out_slope);
    registry.add<MessageTarget>("MessageTarget").field("object", &MessageTarget::object).field("type", &MessageTarget::type);
}

// Adds the values common to widgets and returns the builder, so the caller can go on chaining its
// own properties. T must be Widget or derive from it, because the accessors belong to Widget. A
// property added here reaches each type registered through this helper.
template <class T>
TypeBuilder<T> with_widget_values(TypeBuilder<T> builder) {
    builder.property("size", &Widget::size, &Widget::set_size)
        .property("pivot", &Widget::pivot, &Widget::set_pivot)
        .property("anchor", &Widget::anchor, [](Widget& w, const Anchor& anchor) { w.set_anchor(anchor); })
        .property("depth", &Widget::depth, &Widget::set_depth)
        .property("alpha", &Widget::alpha, &Widget::set_alpha)
        .property("color", &Widget::color, &Widget::set_color)
        .property("raycastTarget", &Widget::raycast_target, &Widget::set_raycast_target);
    return builder;
}

// UiCanvas bypasses with_widget_values and takes just alpha from Widget, so a property added to
// that helper does not appear on canvases.
void register_widgets(ComponentRegistry& registry) {
    // The canvas sets its own size and pivot from the window; its anchor means nothing.
    registry.add<UiCanvas>("UiCanvas")
        .property("referenceResolution", &UiCanvas::virtual_size, &UiCanvas::set_virtual_size)
        .property("scaling", &UiCanvas::scaling, &UiCanvas::set_scaling)
        .property("sortingOrder", &UiCanvas::sorting_order, &UiCanvas::set_sorting_order)
        .property("alpha", &Widget::alpha, &Widget::set_alpha);
    with_widget_values(registry.add<Widget>("Widget"));
    // Alignment is one call with two arguments in UiLabel but two properties here. On a label set
    // to Left and Top, "horizontalAlignment" Right calls set_alignment(Right, Top), so either
    // property may be given alone, in either order.
    with_widget_values(registry.add<UiLabel>("UiLabel"))
        .property("text", &UiLabel::text, &UiLabel::set_text)
        .property("font", &UiLabel::font, &UiLabel::set_font)
        .property("fontSize", &UiLabel::font_size, &UiLabel::set_font_size)
        .property("minFontSize", &UiLabel::min_font_size, &UiLabel::set_min_font_size)
        .property("lineSpacing", &UiLabel::line_spacing, &UiLabel::set_line_spacing)
        .property("outlineColor", &UiLabel::outline_color, &UiLabel::set_outline_color)
        .property("outlineWidth", &UiLabel::outline_width, &UiLabel::set_outline_width)
        .property("horizontalAlignment", &UiLabel::horizontal_alignment,
                  [](UiLabel& l, HAlign h) { l.set_alignment(h, l.vertical_alignment()); })
        .property("verticalAlignment", &UiLabel::vertical_alignment,
                  [](UiLabel& l, VAlign v) { l.set_alignment(l.horizontal_alignment(), v); })
        .property("overflow", &UiLabel::overflow, &UiLabel::set_overflow)
        .property("maxWidth", &UiLabel::max_width, &UiLabel::set_max_width);
    // The sprite travels as a SpriteRef, but the widget is given its name. The flips share one
    // setter, so each reads the other axis back and leaves it as it was. Keep "fillMethod" ahead
    // of "fillOrigin": the other way round, the reset would wipe out the origin just set.
    with_widget_values(registry.add<UiSprite>("UiSprite"))
        .property("sprite", [](const UiSprite& s) { return SpriteRef(s.sprite()); },
                  [](UiSprite& s, const SpriteRef& sprite) { s.set_sprite(sprite.name()); })
        .property("fillMethod", &UiSprite::fill_method, &UiSprite::set_fill_method)  // resets the origin: first
        .property("fillOrigin", &UiSprite::fill_origin, &UiSprite::set_fill_origin)
        .property("fillAmount", &UiSprite::fill_amount, &UiSprite::set_fill_amount)
        .property("fillClockwise", &UiSprite::fill_clockwise, &UiSprite::set_fill_clockwise)
        .property("sliced", &UiSprite::sliced, &UiSprite::set_sliced)
        .property("borders", &UiSprite::borders, &UiSprite::set_borders)
        .property("flipHorizontal", &UiSprite::flip_horizontal,
                  [](UiSprite& s, bool h) { s.set_flip(h, s.flip_vertical()); })
        .property("flipVertical", &UiSprite::flip_vertical,
                  [](UiSprite& s, bool v) { s.set_flip(s.flip_horizontal(), v); });
    // The texture uses the same SpriteRef type as a sprite's image and is likewise passed on by
    // name.
    with_widget_values(registry.add<UiPicture>("UiPicture"))
        .property("nativeSize", &UiPicture::native_size, &UiPicture::set_native_size)
        .property("uvRect", &UiPicture::uv_rect, &UiPicture::set_uv_rect)
        .property("pixelScale", &UiPicture::pixel_scale, &UiPicture::set_pixel_scale)
        .property("texture", [](const UiPicture& p) { return SpriteRef(p.texture()); },
                  [](UiPicture& p, const SpriteRef& texture) { p.set_texture(texture.name()); });
}

void register_layout(ComponentRegistry& registry) {
    // The constraint and its count share one setter. Starting from Columns and 3, "constraint"
    // Rows calls set_constraint(Rows, 3), then "constraintCount" 5 calls set_constraint(Rows, 5).
    // The alignments work in the same way.
    registry.add<UiGrid>("UiGrid")
        .property("cellSize", &UiGrid::cell_size, &UiGrid::set_cell_size)
        .property("spacing", &UiGrid::spacing, &UiGrid::set_spacing)
        .property("constraint", &UiGrid::constraint, [](UiGrid& g, GridConstraint c) { g.set_constraint(c, g.count()); })
        .property("constraintCount", &UiGrid::count, [](UiGrid& g, int n) { g.set_constraint(g.constraint(), n); })
        .property("horizontalAlignment", &UiGrid::horizontal_alignment,
                  [](UiGrid& g, HAlign h) { g.set_alignment(h, g.vertical_alignment()); })
        .property("verticalAlignment", &UiGrid::vertical_alignment,
                  [](UiGrid& g, VAlign v) { g.set_alignment(g.horizontal_alignment(), v); })
        .property("sortByName", &UiGrid::sort_by_name, &UiGrid::set_sort_by_name);
    // Several template names differ from the C++ ones: "movementType" is bounds, "inertia" is
    // momentum and "centerDuration" is center_seconds. The strings are what the data holds, so
    // renaming an accessor must not change them. An empty content reference reaches set_content as
    // a null pointer.
    registry.add<UiScrollView>("UiScrollView")
        .property("content", [](const UiScrollView& v) { return Ref<GameObject>(v.content()); },
                  [](UiScrollView& v, const Ref<GameObject>& content) { v.set_content(content.get()); })
        .property("horizontal", &UiScrollView::horizontal,
                  [](UiScrollView& v, bool h) { v.set_movement(h, v.vertical()); })
        .property("vertical", &UiScrollView::vertical, [](UiScrollView& v, bool on) { v.set_movement(v.horizontal(), on); })
        .property("movementType", &UiScrollView::bounds, &UiScrollView::set_bounds)
        .property("inertia", &UiScrollView::momentum, &UiScrollView::set_momentum)
        .property("decelerationRate", &UiScrollView::deceleration_rate, &UiScrollView::set_deceleration_rate)
        .property("elasticReturnRate", &UiScrollView::elastic_return_rate, &UiScrollView::set_elastic_return_rate)
        .property("centerDuration", &UiScrollView::center_seconds, &UiScrollView::set_center_seconds);
    registry.add<UiCenterOnChild>("UiCenterOnChild");  // finds its scroll view itself
    registry.add<UiClipPanel>("UiClipPanel")
        .property("clipOffset", &UiClipPanel::clip_offset, &UiClipPanel::set_clip_offset)
        .property("clipRect", &UiClipPanel::clip_rect, &UiClipPanel::set_clip_rect)
        .property("softness", &UiClipPanel::softness, &UiClipPanel::set_softness);
}

// Adds the values a plain button and a message button share. T must be UiButton or derive from it,
// since the accessors are UiButton's.
template <class T>
TypeBuilder<T> with_button_values(TypeBuilder<T> builder) {
    // The three tints go through one setter, and so do the two scales. With tints H, P and D,
    // setting "pressedTint" to X calls set_tints(H, X, D), so a template can override one and keep
    // the others. The tint and scale targets are set through pointers, and an empty reference
    // arrives as null. New properties that affect the disabled look belong before "isEnabled".
    builder.field("focusable", &UiButton::focusable)
        .property("feedback", &UiButton::feedback, &UiButton::set_feedback)
        .property("tintTarget", [](const UiButton& b) { return Ref<Widget>(b.tint_target()); },
                  [](UiButton& b, const Ref<Widget>& widget) { b.set_tint_target(widget.get()); })
        .property("scaleTarget", [](const UiButton& b) { return Ref<GameObject>(&b.scale_target()); },
                  [](UiButton& b, const Ref<GameObject>& object) { b.set_scale_target(object.get()); })
        .property("hoverTint", &UiButton::hover_tint,
                  [](UiButton& b, Color c) { b.set_tints(c, b.pressed_tint(), b.disabled_tint()); })
        .property("pressedTint", &UiButton::pressed_tint,
                  [](UiButton& b, Color c) { b.set_tints(b.hover_tint(), c, b.disabled_tint()); })
        .property("disabledTint", &UiButton::disabled_tint,
                  [](UiButton& b, Color c) { b.set_tints(b.hover_tint(), b.pressed_tint(), c); })
        .property("hoverScale", &UiButton::hover_scale, [](UiButton& b, float s) { b.set_scales(s, b.pressed_scale()); })
        .property("pressedScale", &UiButton::pressed_scale, [](UiButton& b, float s) { b.set_scales(b.hover_scale(), s); })
        .property("transitionDuration", &UiButton::transition_seconds, &UiButton::set_transition_seconds)
        // Last: a button made disabled tints its target at once, with the feedback set above.
        .property("isEnabled", &UiButton::is_enabled, &UiButton::set_is_enabled);
    return builder;
}

// Adds what the tweens share. "from" and "to" use T's own accessors, so their value type can
// differ from tween to tween; the rest goes through the base class Tween.
template <class T>
TypeBuilder<T> with_tween_values(TypeBuilder<T> builder) {
    // The "curve" setter uses the KeyframeCurve constructor, not linear(). Keys may thus come in
    // any order, but their slopes are kept as given. With slopes left at 0, keys (0, 0) and (1, 1)
    // give 0.15625 at time 0.25 instead of 0.25. The getter returns a copy of the sorted keys.
    builder.property("from", &T::from, &T::set_from)
        .property("to", &T::to, &T::set_to)
        .property("duration", &Tween::duration, &Tween::set_duration)
        .property("delay", &Tween::start_delay, &Tween::set_start_delay)
        .property("ease", [](const Tween& t) { return t.curve().ease; }, &Tween::set_ease)
        // A curve of keys sets the ease to Keyframes: after "ease" so that it wins.
        .property("curve", [](const Tween& t) { return t.curve().keys.keys(); },
                  [](Tween& t, std::vector<Keyframe> keys) { t.set_keyframes(KeyframeCurve(std::move(keys))); })
        .property("style", &Tween::style, &Tween::set_style)
        .property("ignoreTimeScale", &Tween::ignore_time_scale, &Tween::set_ignore_time_scale);
    return builder;
}

}  // namespace

// The single entry point of this code: the helpers above are local to it. The value types come
// first, so they are in the registry by the time a component refers to them.
void register_ui_components(ComponentRegistry& registry) {
    register_enums(registry);
    register_structs(registry);
    register_widgets(registry);
    register_layout(registry);
    with_button_values(registry.add<UiButton>("UiButton"));
    // Repeats the shared button values, then adds its own after them, so "isEnabled" is last among
    // the shared values but comes before the operations and the target.
    with_button_values(registry.add<UiMessageButton>("UiMessageButton"))
        .property("operation", &UiMessageButton::operation, &UiMessageButton::set_operation)
        .property("pressOperation", &UiMessageButton::press_operation, &UiMessageButton::set_press_operation)
        .property("releaseOperation", &UiMessageButton::release_operation, &UiMessageButton::set_release_operation)
        .property("target", &set_message_target);
    // The action is bound as a plain field, so setting it runs no code of the component.
    registry.add<UiKeyShortcut>("UiKeyShortcut").field("action", &UiKeyShortcut::action);
    // A further tween type needs from, set_from, to and set_to of its own, and Tween as its base,
    // to be registered in this way.
    with_tween_values(registry.add<TweenPosition>("TweenPosition"));
    with_tween_values(registry.add<TweenScale>("TweenScale"));
    with_tween_values(registry.add<TweenAlpha>("TweenAlpha"));
    with_tween_values(registry.add<TweenColor>("TweenColor"));
    with_tween_values(registry.add<TweenRotation>("TweenRotation"));
}

}  // namespace engine
