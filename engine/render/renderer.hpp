#pragma once
// Base of every component a camera draws. Cameras draw their renderers sorted by sorting layer,
// then sorting order, then depth (farther, higher z, first); ties keep the order the renderers
// were made in.

#include <cstdint>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/render/affine.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/draw_timings.hpp"

namespace engine {

class Camera;

struct RenderContext {
    Canvas& canvas;
    const Camera& camera;
    Vec2 frame;               // frame size, pixels
    Affine2 frame_from_world;  // world x, y at this renderer's depth -> frame pixels
    const Atlas* atlas;
};

class Renderer : public Component {
public:
    int sorting_layer() const { return sorting_layer_; }
    void set_sorting_layer(int layer) { sorting_layer_ = layer; }
    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }

    // Draws this frame's picture through ctx.canvas (whose transform the caller has reset).
    virtual void draw(RenderContext& ctx) = 0;
    // World radius round the object's position that holds everything drawn, for culling;
    // negative: never culled.
    virtual float cull_radius() const { return -1; }
    // World z: the depth it is sorted and (by perspective cameras) projected at.
    float depth() const;
    // What the frame's timings count its drawing as.
    virtual DrawKind draw_kind() const { return DrawKind::Sprites; }
    // A hash of everything its picture depends on apart from its placement, or none when the
    // picture changes by itself (particles): the render system keeps the art of renderers whose
    // look and placement stay the same in cached layers. A renderer whose look changes in a way
    // the hash does not see must return none.
    virtual std::optional<std::uint64_t> look_key() const { return std::nullopt; }
    // Whether draw() would draw nothing this frame (an emitter with no particles).
    virtual bool draws_nothing() const { return false; }

    // Joins the world's RenderSystem. A renderer that overrides Awake calls Renderer::Awake().
    void Awake() override;
    ~Renderer() override;

protected:
    // This object's local x, y -> world x, y (position, rotation, scale of the whole chain).
    Affine2 world_from_local() const;

private:
    friend class RenderSystem;
    friend class StillLayers;
    int sorting_layer_ = 0;
    int sorting_order_ = 0;
    class RenderSystem* registered_with_ = nullptr;
    // Kept by the render system: the placement and look last seen, and for how many frames they
    // have stayed so.
    std::uint64_t seen_signature_ = 0;
    std::uint64_t seen_frame_ = 0;  // the render system's frame number, 0: never seen
    std::uint32_t still_frames_ = 0;
    bool has_moved_ = false;
    bool in_still_art_ = false;  // drawn as part of a cached layer
};

}  // namespace engine
