/*
 * Lays out a fixed scene under one root object and registers a UI pass that draws a strip over it.
 * Three cameras share one eye: two perspective ones for the background layers and an orthographic
 * one over them, which keeps what they drew. The builders below place their objects in hand-chosen
 * bands of the frame, so moving one band means checking its neighbours. The sprite grid alone
 * adapts, to the number of sprites in the atlas. The builders' counts go back to the caller in
 * RenderGallery.
 */
#include "app/gallery/render_gallery.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/palette.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace app {

using namespace engine;

namespace {

using namespace palette;

// The position is local to the parent, and the layer decides which camera's culling mask picks the
// object up.
GameObject& place(World& world, GameObject& parent, const std::string& name, Vec3 position, int layer = kDefaultLayer) {
    GameObject& object = world.create(name, &parent);
    object.transform().set_local_position(position);
    object.set_layer(layer);
    return object;
}

// The high sorting order keeps the text above the artwork, which stays at 1 or below where it sets
// an order.
void label(World& world, GameObject& parent, const std::string& text, Vec3 position, float size = 0.14f) {
    auto& renderer = place(world, parent, "Label " + text, position).add_component<TextRenderer>();
    renderer.set_text(text);
    renderer.style().size = size;
    renderer.style().outline = 0.025f;
    renderer.set_sorting_order(10);
}

// The name serves twice, as the object's name and as the atlas sprite to show, so several objects
// may share a name.
SpriteRenderer& sprite(World& world, GameObject& parent, const std::string& name, Vec3 position, Vec2 size,
                       int layer = kDefaultLayer) {
    auto& renderer = place(world, parent, name, position, layer).add_component<SpriteRenderer>();
    renderer.set_sprite(name);
    renderer.set_size(size);
    return renderer;
}

// Both cameras sit at the eye, so the layer placed nearer shifts more when the eye moves, which
// gives the parallax. At z 10 the sky is 20 units from the eye at z -10; with a vertical field of
// 60 degrees a 16:9 frame sees about 41 by 23 units there, and the 46 by 26 sky covers it.
void build_background(World& world, GameObject& root, GameObject& eye) {
    // Far layer: sky, sun, far hills, seen through a camera that clears with the sky colour.
    auto& far_camera = place(world, eye, "Far Camera", {0, 0, 0}).add_component<Camera>();
    far_camera.set_projection(Projection::Perspective);
    far_camera.set_field_of_view(60);
    far_camera.set_depth(-2);
    far_camera.set_culling_mask(layer_bit(kFarBackgroundLayer));
    far_camera.set_background(kSky);
    auto& near_camera = place(world, eye, "Near Camera", {0, 0, 0}).add_component<Camera>();
    near_camera.set_projection(Projection::Perspective);
    near_camera.set_field_of_view(60);
    near_camera.set_depth(-1);
    // Clearing here would wipe out the sky and far hills drawn by the far camera.
    near_camera.set_clear_mode(ClearMode::Nothing);
    near_camera.set_culling_mask(layer_bit(kBackgroundLayer));

    sprite(world, root, "sky_gradient", {0, 0, 10}, {46, 26}, kFarBackgroundLayer).set_sorting_order(-10);
    sprite(world, root, "sun", {-13, 7.5f, 10}, {3.2f, 3.2f}, kFarBackgroundLayer);
    // Three tiles 16 wide, centred at -16, 0 and 16, meet edge to edge and span -24 to 24.
    for (int i = -1; i <= 1; ++i)
        sprite(world, root, "hills_far", {16.0f * i, -8.2f, 10}, {16, 5}, kFarBackgroundLayer);
    for (int i = -1; i <= 1; ++i)
        sprite(world, root, "hills", {12.0f * i, -8.7f, 5}, {12, 4.5f}, kBackgroundLayer);
    sprite(world, root, "cloud", {-8, 5.5f, 5}, {5, 2.5f}, kBackgroundLayer);
    sprite(world, root, "cloud", {8.5f, 6.3f, 5}, {4, 2}, kBackgroundLayer).set_flip(true, false);
}

// The grid fills the band above the shapes and emitters; its cells shrink as the atlas grows, so
// every sprite shows in the one frame. Names are written under the sprites while the cells are big
// enough to read them.
std::size_t build_sprite_grid(World& world, GameObject& root, const Atlas* atlas) {
    // Without an atlas or names there is nothing to lay out, and the cell search below would leave
    // the cell size at zero.
    if (!atlas) return 0;
    const std::vector<std::string> names = atlas->names();
    if (names.empty()) return 0;
    constexpr float kLeft = -6.3f, kRight = 6.3f, kTop = 3.55f, kBottom = 1.0f;
    const int count = static_cast<int>(names.size());
    int columns = 1;
    float cell = 0;
    // The band is 12.6 by 2.55. With 20 sprites, 10 columns need 2 rows and give min(1.26, 1.275)
    // = 1.26; 9 columns need 3 rows and give only 0.85, and 11 columns give 1.145, so 10 wins. On
    // a tie the smaller column count stays.
    for (int c = 1; c <= count; ++c) {  // the column count that gives the largest square cells
        // Integer division rounded up, so a part-filled last row still counts as a row.
        const int rows = (count + c - 1) / c;
        const float fits = std::min((kRight - kLeft) / static_cast<float>(c), (kTop - kBottom) / static_cast<float>(rows));
        if (fits > cell) {
            cell = fits;
            columns = c;
        }
    }
    const bool named = cell >= 0.8f;
    const float room = named ? 0.8f : 0.92f;  // the share of the cell the sprite may take
    // Fills row by row from the top left; the added half puts x and y at the centre of the cell.
    for (int i = 0; i < count; ++i) {
        const float x = kLeft + cell * (static_cast<float>(i % columns) + 0.5f);
        const float y = kTop - cell * (static_cast<float>(i / columns) + 0.5f);
        // The name came from this same atlas, so the lookup is used without a null check.
        const AtlasSprite* art = atlas->find(names[static_cast<std::size_t>(i)]);
        // Fit each sprite into its cell, keeping its shape; small art stays native.
        Vec2 size = art->native_size / SpriteRenderer::kPixelsPerUnit;
        // The 1 in the list stops enlargement. With a cell of 1.26 and room 0.8 the limit is
        // 1.008, so art of 2 by 1 units is scaled by 0.504 to about 1.01 by 0.5.
        const float fit = std::min({1.0f, room * cell / size.x, room * cell / size.y});
        size = size * fit;
        // Centre by the pivot so art with a low pivot still sits in its cell.
        const float lift = named ? 0.08f * cell : 0.0f;
        // The pivot's y counts down from the top while world y counts up, hence the opposite
        // signs. Art 1 unit tall with its pivot at the bottom (y of 1) is placed 0.5 below the
        // middle, which brings its centre back to the middle.
        const Vec3 at{x + (art->pivot.x - 0.5f) * size.x, y + lift - (art->pivot.y - 0.5f) * size.y, 0};
        sprite(world, root, names[static_cast<std::size_t>(i)], at, size);
        if (named) label(world, root, names[static_cast<std::size_t>(i)], {x, y - 0.44f * cell, 0}, 0.1f * cell);
    }
    return names.size();
}

std::size_t build_shapes(World& world, GameObject& root) {
    const float y = -0.85f;
    // Sets up what the samples have in common and returns the renderer, so the caller only adds
    // the geometry.
    auto shape = [&](const char* name, float x, Color fill) -> ShapeRenderer& {
        auto& renderer = place(world, root, name, {x, y, 0}).add_component<ShapeRenderer>();
        renderer.set_fill(fill);
        renderer.set_outline(kInk, 0.05f);
        label(world, root, name, {x, y - 0.62f, 0});
        return renderer;
    };
    shape("circle", -5.6f, kYellow).set_circle(0.42f);
    ShapeRenderer& capsule = shape("capsule", -4.2f, kCoral);
    capsule.set_capsule({-0.35f, -0.25f}, {0.35f, 0.25f}, 0.18f);
    shape("rounded box", -2.7f, kWood).set_rounded_box({0.9f, 0.75f}, 0.14f);
    // Concave on purpose: the fill must not spill across the notch.
    shape("polygon", -1.2f, kTeal).set_polygon({{-0.45f, -0.4f}, {0.45f, -0.4f}, {0.45f, 0.4f}, {0, 0.05f}, {-0.45f, 0.4f}});
    ShapeRenderer& line = shape("line", 0.3f, kPurple);
    line.set_line({-0.45f, -0.3f}, {0.45f, 0.3f}, 0.14f);
    // A little ragdoll-style limb chain: capsules rotated by their transforms.
    GameObject& arm = place(world, root, "limb", {1.6f, y + 0.2f, 0});
    // The forearm is a child placed at (0.45, 0), the far end of the upper capsule, so it follows
    // this turn: its own 70 degrees on top of -35 leaves it at 35 in the world.
    arm.transform().set_local_rotation(-35);
    auto& upper = arm.add_component<ShapeRenderer>();
    upper.set_capsule({0, 0}, {0.45f, 0}, 0.11f);
    upper.set_fill(kCream);
    upper.set_outline(kInk, 0.05f);
    GameObject& fore = place(world, arm, "forearm", {0.45f, 0, 0});
    fore.transform().set_local_rotation(70);
    auto& lower = fore.add_component<ShapeRenderer>();
    lower.set_capsule({0, 0}, {0.4f, 0}, 0.1f);
    lower.set_fill(kCream);
    lower.set_outline(kInk, 0.05f);
    label(world, root, "limbs", {1.85f, y - 0.62f, 0});
    // Five labelled kinds plus the two limb capsules; keep it in step when adding a shape.
    return 7;
}

std::size_t build_emitters(World& world, GameObject& root) {
    struct Emitter {
        const char* name;
        EmitterShape shape;
        float x;
        Color from, to;
        const char* sprite;
        float gravity;
    };
    const Emitter emitters[] = {
        {"point", EmitterShape::Point, -5.0f, kYellow, kCoral, "particle_dot", 0.0f},
        {"circle", EmitterShape::Circle, -2.6f, kCream, kSky, "particle_soft", -0.05f},
        {"cone", EmitterShape::Cone, -0.2f, kYellow, kCoral, "particle_dot", 0.1f},
    };
    // Fixed seeds, 11 to 13 in table order, make the clouds come out alike on each run, which
    // screenshots rely on.
    std::uint32_t seed = 11;
    for (const Emitter& e : emitters) {
        GameObject& object = place(world, root, std::string("emitter ") + e.name, {e.x, -2.55f, 0});
        auto& particles = object.add_component<ParticleSystem>();
        ParticleSettings& s = particles.settings();
        s.shape = e.shape;
        s.radius = e.shape == EmitterShape::Circle ? 0.35f : 0.12f;
        s.from_edge = e.shape == EmitterShape::Circle;
        s.cone_angle = 22;
        s.rate_over_time = 60;
        s.start_lifetime = {0.8f, 1.2f};
        s.start_speed = e.shape == EmitterShape::Cone ? FloatRange{1.6f, 2.2f} : FloatRange{0.5f, 0.9f};
        s.start_size = {0.1f, 0.2f};
        // The last key repeats the end colour with zero alpha, so particles fade out over the
        // final 30% of their life instead of vanishing at once.
        s.colour_over_life = {{{0, e.from}, {0.7f, e.to}, {1, Color{e.to.r, e.to.g, e.to.b, 0}}}};
        s.size_over_life = Curve::line(1.0f, 0.4f);
        s.gravity_modifier = e.gravity;
        s.sprite = e.sprite;
        particles.set_seed(seed++);
        // Must follow the settings and the seed, as these steps already emit with them: 60 steps
        // of 1/60 s make one second, at a rate of 60 per second.
        for (int step = 0; step < 60; ++step) particles.simulate(1.0f / 60.0f);  // a full cloud in the first frame
        label(world, root, e.name, {e.x, -3.0f, 0});
    }
    return std::size(emitters);
}

// The pieces overlap at the same z, so sorting orders stack them: panel -1, then the frame and
// button at their default, the fill at 1 and the caption at 5.
void build_showcase(World& world, GameObject& root) {
    // World-space 9-slice: a panel holding a force bar, and a wide button with a label.
    auto& panel = sprite(world, root, "panel", {4.7f, -1.75f, 0}, {3.0f, 2.4f});
    panel.set_sliced(true);
    panel.set_sorting_order(-1);
    auto& frame = sprite(world, root, "bar_frame", {4.7f, -1.0f, 0}, {2.5f, 0.44f});
    frame.set_sliced(true);
    // Shares the frame's centre and is smaller, 2.34 by 0.3 inside 2.5 by 0.44, which leaves a rim
    // of 0.08 at the sides and 0.07 above and below.
    auto& fill = sprite(world, root, "bar_fill", {4.7f, -1.0f, 0}, {2.34f, 0.3f});
    fill.set_sliced(true);
    fill.set_fill_amount(0.65f);  // the force bar, two thirds charged
    fill.set_sorting_order(1);
    auto& button = sprite(world, root, "button_wide", {4.7f, -1.8f, 0}, {2.4f, 0.8f});
    button.set_sliced(true);
    auto& caption = place(world, root, "Caption", {4.7f, -1.76f, 0}).add_component<TextRenderer>();
    caption.set_text("PLAY");
    caption.style().size = 0.36f;
    caption.style().outline = 0.04f;
    caption.set_sorting_order(5);
    // The coin shows the radial fill, stopped at 0.7 of the circle.
    auto& timer = sprite(world, root, "coin", {3.9f, -2.55f, 0}, {0.55f, 0.55f});
    timer.set_fill_method(SpriteFill::Radial);
    timer.set_fill_amount(0.7f);
    sprite(world, root, "star", {4.7f, -2.55f, 0}, {0.55f, 0.55f});
    sprite(world, root, "star_empty", {5.5f, -2.55f, 0}, {0.55f, 0.55f});
}

// Sprites turned, flipped, tinted and faded by their objects, in the free cells of the grid.
void build_turned(World& world, GameObject& root) {
    struct Turned {
        const char* name;
        float x, degrees;
        Color colour;
        bool flip;
    };
    const Turned turned[] = {
        {"saw_blade", 1.5f, 15, {1, 1, 1, 1}, false},
        {"crate", 2.7f, 30, {1, 1, 1, 1}, true},
        {"bomb", 3.9f, -20, {1, 0.7f, 0.7f, 1}, false},
        {"star", 5.1f, 45, {1, 1, 1, 0.5f}, false},
    };
    for (const Turned& t : turned) {
        SpriteRenderer& s = sprite(world, root, t.name, {t.x, 0.5f, 0}, {0.8f, 0.8f});
        // The turn goes on the transform, while tint and flip belong to the renderer and leave the
        // transform alone.
        s.transform().set_local_rotation(t.degrees);
        s.set_colour(t.colour);
        s.set_flip(t.flip, false);
    }
    label(world, root, "turned, flipped, tinted, faded", {3.3f, -0.08f, 0}, 0.12f);
}

void draw_overlay(Canvas& canvas, Vec2 frame) {
    // The UI pass: a strip along the bottom in frame pixels.
    const float scale = frame.y / 720.0f;
    // From here on the units are those of a 720-high frame: at 1920 by 1080 the scale is 1.5 and
    // the width below becomes 1280, so the strip keeps its proportions at other resolutions.
    canvas.push_transform(Affine2::scaling({scale, scale}));
    const float width = frame.x / scale;
    ShapeStyle strip{{kInk.r, kInk.g, kInk.b, 0.55f}, kInk, 0};
    canvas.rounded_rect({12, 672, width - 24, 40}, 14, strip);
    TextStyle title;
    title.size = 22;
    title.bold = true;
    title.colour = kCream;
    title.outline = 2;
    title.anchor = {0, 0.5f};
    canvas.text("Tumblewreck · галерея спрайтов", {28, 692}, title);
    SpriteDraw bar;
    bar.name = "bar_fill";
    bar.rect = {width - 250, 680, 220, 24};
    bar.sliced = true;
    bar.slice_scale = 0.75f;
    bar.fill_amount = 0.4f;
    canvas.push_clip({width - 250, 672, 200, 40});
    canvas.sprite(bar);
    // Popped in the reverse order of the pushes; leaving either on the stack would carry it over
    // into later drawing on this canvas.
    canvas.pop_clip();
    canvas.pop_transform();
}

}  // namespace

RenderGallery build_render_gallery(World& world) {
    RenderSystem* render = world.system<RenderSystem>();
    // Checked before the first object is created, so a failed call leaves the world as it was.
    if (!render) throw std::logic_error("the render gallery needs a RenderSystem in the world");
    RenderGallery gallery;
    GameObject& root = world.create("Render Gallery");
    gallery.root = &root;

    GameObject& eye = place(world, root, "Main Camera", {0, 0, -10});
    Camera& main = eye.add_component<Camera>();
    main.set_orthographic_size(3.6f);  // 100 pixels per unit at 720 pixels high
    // The main camera draws over the two background cameras, so it must not clear their picture.
    main.set_clear_mode(ClearMode::Nothing);
    gallery.main_camera = &main;
    build_background(world, root, eye);
    gallery.sprites = build_sprite_grid(world, root, render->atlas());
    gallery.shapes = build_shapes(world, root);
    gallery.emitters = build_emitters(world, root);
    build_showcase(world, root);
    build_turned(world, root);

    // The pass can outlive the gallery. The reference tests false once the root is destroyed, and
    // the pass then draws nothing, though it stays registered until someone removes it by its id.
    Ref<GameObject> alive(root);
    gallery.ui_pass = render->add_ui_pass([alive](Canvas& canvas, Vec2 frame) {
        if (alive) draw_overlay(canvas, frame);
    });
    return gallery;
}

}  // namespace app
