/*
 * Binds template names to component types and, for VideoPlayer, to getter and setter pairs that
 * templates go through.
 */
#include "engine/video/register_video_components.hpp"

#include "engine/assets/component_registry.hpp"
#include "engine/video/promo_video.hpp"
#include "engine/video/video_player.hpp"

namespace engine {

void register_video_components(ComponentRegistry& registry) {
    // VideoPlayer derives from Widget, so Widget's accessors serve here directly; the anchor's
    // lambda calls set_anchor with the anchor alone.
    registry.add<VideoPlayer>("VideoPlayer")
        .property("size", &Widget::size, &Widget::set_size)
        .property("pivot", &Widget::pivot, &Widget::set_pivot)
        .property("anchor", &Widget::anchor, [](Widget& w, const Anchor& anchor) { w.set_anchor(anchor); })
        .property("depth", &Widget::depth, &Widget::set_depth)
        .property("alpha", &Widget::alpha, &Widget::set_alpha)
        .property("color", &Widget::color, &Widget::set_color)
        .property("barColor", &VideoPlayer::bar_color, &VideoPlayer::set_bar_color)
        .property("stallSeconds", &VideoPlayer::stall_seconds, &VideoPlayer::set_stall_seconds);
    // No properties: it searches for its player unless code calls set_player.
    registry.add<PromoVideo>("PromoVideo");
}

}  // namespace engine
