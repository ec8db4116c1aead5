/*
 * Each tween reads its property in value() and writes it in apply(), blending from_ and to_ by the
 * share it is given. Position, scale and rotation live in the transform; alpha and colour live in
 * the Widget, which is looked up again on each call.
 */
#include "engine/ui/tweens.hpp"

#include "engine/base/log.hpp"
#include "engine/ui/widget.hpp"

namespace engine {
namespace {

// Returns null without a widget; the caller's flag keeps a tween that runs every frame from
// logging each time.
Widget* widget_for(const Component& tween, bool& warned) {
    Widget* widget = tween.game_object().get_component<Widget>();
    if (!widget && !warned) {
        warned = true;
        log::warn(tween.type_name(), " on '", tween.game_object().name(), "' has no widget to animate");
    }
    return widget;
}
}  // namespace

Vec3 TweenPosition::value() const { return transform().local_position(); }
void TweenPosition::apply(float share) { transform().set_local_position(lerp(from_, to_, share)); }

Vec3 TweenScale::value() const { return transform().local_scale(); }
void TweenScale::apply(float share) { transform().set_local_scale(lerp(from_, to_, share)); }

float TweenRotation::value() const { return transform().local_rotation(); }
// Degrees are blended without wrapping: 350 to 10 at share 0.5 gives 180.
void TweenRotation::apply(float share) { transform().set_local_rotation(lerp(from_, to_, share)); }

Widget* TweenAlpha::target() const { return widget_for(*this, warned_); }
float TweenAlpha::value() const {
    const Widget* widget = target();
    // Without a widget from_ stands in, so begin_tween() leaves the start value as it was.
    return widget ? widget->alpha() : from_;
}
void TweenAlpha::apply(float share) {
    if (Widget* widget = target()) widget->set_alpha(lerp(from_, to_, share));
}

Widget* TweenColor::target() const { return widget_for(*this, warned_); }
Color TweenColor::value() const {
    const Widget* widget = target();
    return widget ? widget->color() : from_;
}
void TweenColor::apply(float share) {
    if (Widget* widget = target()) widget->set_color(lerp(from_, to_, share));
}

}  // namespace engine
