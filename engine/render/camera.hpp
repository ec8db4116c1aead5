#pragma once
// A camera component. The side view looks along +z from the camera's z (the main camera sits at
// z = -10); x is right and y up in the world, the frame is y down.
//
//   Orthographic: `orthographic_size` is half the visible height in world units; the visible
//     width follows from the frame's shape, so resizing keeps the vertical extent.
//   Perspective: `field_of_view` is the vertical angle in degrees; an object at depth
//     d = z - camera z is drawn at scale 1/d, so farther layers move less (parallax). The game
//     draws its background tile layers with two of these.
//
// Cameras draw in order of depth (lowest first); each draws the renderers on the layers of its
// culling mask.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/render/affine.hpp"
#include "engine/render/layers.hpp"

namespace engine {

enum class Projection { Orthographic, Perspective };
enum class ClearMode { SolidColour, Nothing };

class Camera : public Component {
public:
    Projection projection() const { return projection_; }
    void set_projection(Projection projection) { projection_ = projection; }
    // Half the visible height, world units (> 0).
    float orthographic_size() const { return orthographic_size_; }
    void set_orthographic_size(float half_height);
    // Vertical field of view, degrees (1..179).
    float field_of_view() const { return field_of_view_; }
    void set_field_of_view(float degrees);
    // Objects nearer than near_clip or farther than far_clip (world units of depth) are not
    // drawn by a perspective camera.
    float near_clip() const { return near_clip_; }
    float far_clip() const { return far_clip_; }
    void set_clip_planes(float near_plane, float far_plane);

    int depth() const { return depth_; }
    void set_depth(int depth) { depth_ = depth; }
    LayerMask culling_mask() const { return culling_mask_; }
    void set_culling_mask(LayerMask mask) { culling_mask_ = mask; }
    bool sees_layer(int layer) const { return (culling_mask_ & layer_bit(layer)) != 0; }

    ClearMode clear_mode() const { return clear_mode_; }
    void set_clear_mode(ClearMode mode) { clear_mode_ = mode; }
    Color background() const { return background_; }
    void set_background(Color colour) { background_ = colour; }

    // --- Projection, for a frame of `frame` pixels ---------------------------------------
    // Frame pixels per world unit for things at world depth `z`; 0 when a perspective camera
    // cannot see that depth (behind or at the camera).
    float pixels_per_unit(float z, Vec2 frame) const;
    // The map from world x, y at depth `z` to frame pixels.
    Affine2 frame_from_world(float z, Vec2 frame) const;
    Vec2 world_to_frame(Vec3 world, Vec2 frame) const;
    // The world point at depth `z` that shows at `pixel`.
    Vec3 frame_to_world(Vec2 pixel, Vec2 frame, float z = 0) const;
    // World-space size seen at depth `z`: (width, height).
    Vec2 visible_extent(float z, Vec2 frame) const;
    // Whether a perspective camera draws things at depth `z` (orthographic: always).
    bool sees_depth(float z) const;

    void Awake() override;
    ~Camera() override;

private:
    Projection projection_ = Projection::Orthographic;
    float orthographic_size_ = 5;
    float field_of_view_ = 60;
    float near_clip_ = 0.3f, far_clip_ = 1000;
    int depth_ = 0;
    LayerMask culling_mask_ = kPlayfieldLayers;
    ClearMode clear_mode_ = ClearMode::SolidColour;
    Color background_{0.56f, 0.78f, 0.91f, 1};
    class RenderSystem* registered_with_ = nullptr;
    friend class RenderSystem;
};

}  // namespace engine
