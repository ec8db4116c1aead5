/*
 * Teaches a component registry to build cameras, sprites, shapes, text, click areas, particle
 * systems and animators from template JSON, under the names templates use. Each component gets a
 * table of named values; where the JSON form differs from the engine's own, a small struct stands
 * between them, filled by a reader here and unpacked by a setter. Shape setters work on a copy of
 * the geometry and read what earlier ones left there, so the kind, radius, height and direction
 * count on being applied in the order they are registered. Sprite names are checked against the
 * atlas index if it can be read; otherwise they go unchecked.
 */
#include "engine/render/register_render_components.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_name.hpp"
#include "engine/assets/component_registry.hpp"
#include "engine/assets/field_readers.hpp"
#include "engine/base/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/click_area.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace engine {
namespace {

// ---- Values that only templates spell this way ------------------------------------------

// A camera's layers as the list of their numbers.
struct LayerList {
    // No bit set means no layer, the same as an empty list.
    LayerMask mask = 0;
};

// A particle's start colour: one colour, or a random blend between two.
struct StartColors {
    // Equal when the template gives a single colour; set_start_colors tells the two cases apart by
    // that.
    Color min, max;
};

// An animator state as a template writes it: {"name", "rotations": {"part path": degrees}, "transition"}.
struct StateValues {
    std::string name;
    // Keyed by part path, so a part has one angle per state and add_states passes the parts on in
    // path order.
    std::map<std::string, float> rotations;
    float transition = 0.2f;
};

// A capsule's axis in templates, as for the capsule collider.
enum class ShapeDirection { X, Y };

// A single number becomes a range with equal ends, which FloatRange::pick returns without drawing
// a random number: 2 gives 2..2, [1, 3] gives 1..3. `out` is written only on success, so a
// rejected value leaves the old range in place.
bool read_range(const Json& json, LoadContext& context, FloatRange& out) {
    if (json.is_number()) {
        float value = 0;
        if (!read_value(json, context, value)) return false;
        out = FloatRange(value);
        return true;
    }
    if (!json.is_array() || json.size() != 2) return expected(context, "a number or [min, max]", json);
    float ends[2] = {};
    bool read = true;
    for (std::size_t i = 0; i < 2; ++i) {
        // Held to the end of the pass, so the element is read while the context stands at its
        // index.
        auto step = context.at(i);
        // The read stands left of && so that the second end is still read, and its errors
        // reported, when the first has failed.
        read = read_value(json[i], context, ends[i]) && read;
    }
    if (!read) return false;
    // Equal ends pass, so [2, 2] means the same as 2; [3, 1] is refused rather than swapped.
    if (ends[0] > ends[1]) {
        context.error("the range [" + json[0].dump() + ", " + json[1].dump() + "] runs backwards: write [min, max]");
        return false;
    }
    out = FloatRange(ends[0], ends[1]);
    return true;
}

// Tells a pair of colours from one colour by the first element: [[1, 0, 0, 1], [0, 0, 1, 1]]
// starts with an array and is a pair, while a list that starts with a number goes whole to the
// colour reader.
bool read_start_colors(const Json& json, LoadContext& context, StartColors& out) {
    const bool pair = json.is_array() && json.size() == 2 && !json[0].is_number();
    if (!pair) {
        if (!read_value(json, context, out.min)) return false;
        // Both ends alike turns the random blend off in set_start_colors.
        out.max = out.min;
        return true;
    }
    bool read = true;
    {
        // The enclosing block ends this step before the one for the second colour begins;
        // otherwise the second would be taken inside the first.
        auto step = context.at(std::size_t{0});
        read = read_value(json[0], context, out.min);
    }
    auto step = context.at(std::size_t{1});
    // Reads the second colour even when the first failed, so both errors show in one load.
    return read_value(json[1], context, out.max) && read;
}

// Ors the layers' bits together, so order and repeats make no difference: [0, 5] and [5, 0, 5]
// give the same mask. A bad entry makes the result false but does not stop the loop, so every bad
// entry is reported; `out` may then hold the good ones.
bool read_layers(const Json& json, LoadContext& context, LayerList& out) {
    if (!json.is_array()) return expected(context, "a list of layer numbers from 0 to 31 ([] for none)", json);
    out.mask = 0;
    bool read = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto step = context.at(i);
        // The range is checked before layer_bit is called, so it gets no number outside 0..31.
        int layer = 0;
        if (!read_value(json[i], context, layer)) read = false;
        else if (layer < 0 || layer > 31) read = expected(context, "a layer from 0 to 31", json[i]);
        else out.mask |= layer_bit(layer);
    }
    return read;
}

// The getter for cullingMask, the counterpart of read_layers: it wraps the camera's mask in the
// type the registry reads lists into.
LayerList layers_of(const Camera& camera) { return {camera.culling_mask()}; }

// Sets all three settings together, so a single colour also clears a blend set earlier.
void set_start_colors(ParticleSystem& particles, const StartColors& colors) {
    ParticleSettings& s = particles.settings();
    s.start_colour = colors.min;
    s.start_colour_other = colors.max;
    s.random_between_colours = colors.min != colors.max;
}

// With the blend off, the second start colour may hold a leftover that particles do not use, so
// the first is given for both ends. Setting the result again then keeps the blend off.
StartColors start_colors_of(const ParticleSystem& particles) {
    const ParticleSettings& s = particles.settings();
    return {s.start_colour, s.random_between_colours ? s.start_colour_other : s.start_colour};
}

void add_states(Animator& animator, const std::vector<StateValues>& states) {
    for (const StateValues& values : states) {
        // A negative transition counts as 0. The rotations start empty and are filled from the map
        // below.
        AnimatorState state{values.name, {}, std::max(values.transition, 0.0f)};
        for (const auto& [part, degrees] : values.rotations) state.rotations.push_back({part, degrees});
        animator.add_state(std::move(state));
    }
}

// ---- Shapes, one value at a time --------------------------------------------------------
// A capsule is kept as its two end centres; templates give it as a centre, a full height (ends
// included) and an axis, so each of those is worked out from the ends, changed, and put back.

struct CapsuleFrame {
    Vec2 centre;
    // From tip to tip, so it includes a radius at each end and is not the distance between the
    // centres.
    float height = 1;
    ShapeDirection direction = ShapeDirection::Y;
};

// Ends (0, -1) and (0, 1) with radius 0.5 give centre (0, 0), height 2 + 1 = 3 and direction Y. A
// slanted capsule is given the axis it leans towards, so putting the frame back straightens it.
// Ends that coincide have no axis and count as Y.
CapsuleFrame capsule_frame(const ShapeGeometry& g) {
    const Vec2 d = g.b - g.a;
    return {(g.a + g.b) * 0.5f, d.length() + 2 * g.radius,
            std::fabs(d.x) > std::fabs(d.y) ? ShapeDirection::X : ShapeDirection::Y};
}

// Reads g.radius, so a new radius must be stored before this call. Height 3 with radius 0.5 gives
// half = 1, ends one unit either side of the centre.
void set_capsule_frame(ShapeGeometry& g, const CapsuleFrame& frame) {
    // A height below twice the radius would push the ends past each other; at 0 they meet in the
    // centre and the capsule is a circle, whose height reads back as twice the radius.
    const float half = std::max(frame.height * 0.5f - g.radius, 0.0f);
    const Vec2 axis = frame.direction == ShapeDirection::X ? Vec2{1, 0} : Vec2{0, 1};
    g.a = frame.centre - axis * half;
    g.b = frame.centre + axis * half;
}

// Edits a copy and hands it back whole through set_geometry, so the renderer is told of the
// change. `change` runs once, before this returns, which is why the callers' lambdas may capture
// by reference.
template <class Change>
void change_shape(ShapeRenderer& shape, Change change) {
    ShapeGeometry g = shape.geometry();
    change(g);
    shape.set_geometry(std::move(g));
}

// Sets the kind the other shape setters look at; they skip values that do not belong to it. A new
// capsule starts as a circle with the old centre and radius: height 2 * radius puts both ends on
// the centre.
void set_shape_kind(ShapeRenderer& shape, ShapeKind kind) {
    change_shape(shape, [&](ShapeGeometry& g) {
        // Without this, setting Capsule on a capsule would pull its ends together and lose its
        // height and direction.
        if (g.kind == kind) return;
        CapsuleFrame frame{g.centre, 2 * g.radius, ShapeDirection::Y};
        g.kind = kind;
        if (kind == ShapeKind::Capsule) set_capsule_frame(g, frame);
    });
}

// A capsule's place lies in its two ends, so g.centre alone would not move it; both ends are
// shifted, with height and axis kept.
void set_shape_centre(ShapeRenderer& shape, Vec2 centre) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind != ShapeKind::Capsule) {
            g.centre = centre;
            return;
        }
        CapsuleFrame frame = capsule_frame(g);
        frame.centre = centre;
        set_capsule_frame(g, frame);
    });
}

// Applies to circles and capsules; a box takes its corner from cornerRadius instead. On a capsule
// of height 3, going from radius 0.5 to 1 moves the ends from 1 to 0.5 either side of the centre.
// Radius 2 no longer fits, so the ends meet and the height grows to 4.
void set_shape_radius(ShapeRenderer& shape, float radius) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind == ShapeKind::Circle) g.radius = radius;
        if (g.kind != ShapeKind::Capsule) return;
        // Taken before g.radius changes, because the height is worked out with the old radius.
        const CapsuleFrame frame = capsule_frame(g);  // the height stays, the ends move
        g.radius = radius;
        set_capsule_frame(g, frame);
    });
}

// Needs the final radius in place: height 1 set while the radius is still 1 is held at 2, and a
// later radius of 0.25 keeps that 2 instead of the wanted 1.
void set_capsule_height(ShapeRenderer& shape, float height) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind != ShapeKind::Capsule) return;
        CapsuleFrame frame = capsule_frame(g);
        frame.height = height;
        set_capsule_frame(g, frame);
    });
}

// Must follow the height. While the ends coincide, as in a new capsule, X leaves no trace in them,
// and the next setter would read the axis back as Y.
void set_capsule_direction(ShapeRenderer& shape, ShapeDirection direction) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind != ShapeKind::Capsule) return;
        CapsuleFrame frame = capsule_frame(g);
        frame.direction = direction;
        set_capsule_frame(g, frame);
    });
}

// Templates give the full size and the geometry keeps half of it, signs dropped: (-4, 2) is stored
// as (2, 1).
void set_box_size(ShapeRenderer& shape, Vec2 size) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind == ShapeKind::RoundedBox) g.half_size = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    });
}

// A box keeps its corner in the same field a circle uses for its radius, hence the check of the
// kind.
void set_box_corner(ShapeRenderer& shape, float corner) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind == ShapeKind::RoundedBox) g.radius = corner;
    });
}

void set_shape_points(ShapeRenderer& shape, std::vector<Vec2> points) {
    change_shape(shape, [&](ShapeGeometry& g) {
        // Moving the points out is fine here: a polygon returns at the next line, before they are
        // read again.
        if (g.kind == ShapeKind::Polygon) g.points = std::move(points);
        if (g.kind != ShapeKind::Line) return;
        // A wrong count is a warning, not an error: a single point moves only the first end, and
        // points after the second are ignored.
        if (points.size() != 2)
            log::warn("shape on '", shape.game_object().name(), "': a line takes 2 points, not ", points.size());
        if (points.size() >= 1) g.a = points[0];
        if (points.size() >= 2) g.b = points[1];
    });
}

void set_line_width(ShapeRenderer& shape, float width) {
    change_shape(shape, [&](ShapeGeometry& g) {
        if (g.kind == ShapeKind::Line) g.width = width;
    });
}

// ---- Registration -----------------------------------------------------------------------

void register_enums(ComponentRegistry& registry) {
    // The strings are what templates write and may differ from the code's own spelling, as Center
    // does from Centre.
    registry.add_enum<SpriteFill>("SpriteFillMethod",
                                  {{"Horizontal", SpriteFill::Horizontal}, {"Vertical", SpriteFill::Vertical},
                                   {"Radial", SpriteFill::Radial}});
    // Box stands for RoundedBox; there is no separate kind for square corners.
    registry.add_enum<ShapeKind>("ShapeKind", {{"Circle", ShapeKind::Circle},
                                               {"Capsule", ShapeKind::Capsule},
                                               {"Box", ShapeKind::RoundedBox},
                                               {"Polygon", ShapeKind::Polygon},
                                               {"Line", ShapeKind::Line}});
    registry.add_enum<ShapeDirection>("ShapeDirection", {{"X", ShapeDirection::X}, {"Y", ShapeDirection::Y}});
    registry.add_enum<TextAlign>("TextAlignment",
                                 {{"Left", TextAlign::Left}, {"Center", TextAlign::Centre}, {"Right", TextAlign::Right}});
    registry.add_enum<Projection>("Projection",
                                  {{"Orthographic", Projection::Orthographic}, {"Perspective", Projection::Perspective}});
    registry.add_enum<ClearMode>("CameraClearFlags", {{"SolidColor", ClearMode::SolidColour}, {"Nothing", ClearMode::Nothing}});
    registry.add_enum<EmitterShape>("ParticleShape", {{"Point", EmitterShape::Point},
                                                      {"Circle", EmitterShape::Circle},
                                                      {"Cone", EmitterShape::Cone}});
}

void register_structs(ComponentRegistry& registry) {
    // A range may be given by its named ends or in the short form that read_range takes.
    registry.add<FloatRange>("FloatRange")
        .field("min", &FloatRange::min)
        .field("max", &FloatRange::max)
        .short_form(&read_range);
    registry.add<StartColors>("StartColor")
        .field("min", &StartColors::min)
        .field("max", &StartColors::max)
        .short_form(&read_start_colors);
    // No fields, so the list of numbers is the one form registered for it.
    registry.add<LayerList>("LayerList").short_form(&read_layers);
    registry.add<ParticleBurst>("ParticleBurst").field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    registry.add<ColourKey>("ColorKey").field("time", &ColourKey::time).field("color", &ColourKey::colour);
    registry.add<CurveKey>("CurveKey").field("time", &CurveKey::time).field("value", &CurveKey::value);
    // Templates name it AnimatorState, but it fills StateValues; add_states turns that into the
    // engine's type.
    registry.add<StateValues>("AnimatorState")
        .field("name", &StateValues::name)
        .field("rotations", &StateValues::rotations)
        .field("transition", &StateValues::transition);
}

// Adds the sorting values that drawables share. T must derive from Renderer, since the accessors
// are Renderer's members; the builder is handed back so the caller can go on chaining.
template <class T>
TypeBuilder<T> with_renderer_values(TypeBuilder<T> builder) {
    builder.property("sortingLayer", &Renderer::sorting_layer, &Renderer::set_sorting_layer)
        .property("sortingOrder", &Renderer::sorting_order, &Renderer::set_sorting_order);
    return builder;
}

void register_drawables(ComponentRegistry& registry) {
    // The sprite travels as a SpriteRef rather than a plain string, the type the atlas name check
    // is set on. Flips and fill share setters that take two values, so each property passes the
    // other's current value along and changes only its own half.
    with_renderer_values(registry.add<SpriteRenderer>("SpriteRenderer"))
        .property("sprite", [](const SpriteRenderer& s) { return SpriteRef(s.sprite()); },
                  [](SpriteRenderer& s, const SpriteRef& sprite) { s.set_sprite(sprite.name()); })
        .property("color", &SpriteRenderer::colour, &SpriteRenderer::set_colour)
        .property("flipX", &SpriteRenderer::flip_x, [](SpriteRenderer& s, bool x) { s.set_flip(x, s.flip_y()); })
        .property("flipY", &SpriteRenderer::flip_y, [](SpriteRenderer& s, bool y) { s.set_flip(s.flip_x(), y); })
        .property("size", &SpriteRenderer::size, &SpriteRenderer::set_size)
        .property("sliced", &SpriteRenderer::sliced, &SpriteRenderer::set_sliced)
        .property("fillMethod", &SpriteRenderer::fill_method,
                  [](SpriteRenderer& s, SpriteFill m) { s.set_fill_method(m, s.fill_reverse()); })
        .property("fillReverse", &SpriteRenderer::fill_reverse,
                  [](SpriteRenderer& s, bool reverse) { s.set_fill_method(s.fill_method(), reverse); })
        .property("fillAmount", &SpriteRenderer::fill_amount, &SpriteRenderer::set_fill_amount);

    // The kind first: the other values are read according to it.
    with_renderer_values(registry.add<ShapeRenderer>("ShapeRenderer"))
        .property("shape", [](const ShapeRenderer& s) { return s.geometry().kind; }, &set_shape_kind)
        .property("center", &set_shape_centre)
        .property("radius", &set_shape_radius)
        .property("height", &set_capsule_height)  // after the radius: the height includes the ends
        .property("direction", &set_capsule_direction)
        .property("size", &set_box_size)
        .property("cornerRadius", &set_box_corner)
        .property("points", &set_shape_points)
        .property("width", &set_line_width)
        .property("fillColor", [](const ShapeRenderer& s) { return s.style().fill; }, &ShapeRenderer::set_fill)
        .property("outlineColor", [](const ShapeRenderer& s) { return s.style().outline; },
                  [](ShapeRenderer& s, Color c) { s.set_outline(c, s.style().outline_width); })
        .property("outlineWidth", [](const ShapeRenderer& s) { return s.style().outline_width; },
                  [](ShapeRenderer& s, float w) { s.set_outline(s.style().outline, w); });

    // Apart from the text itself, the setters write straight into the style that style() refers
    // to.
    with_renderer_values(registry.add<TextRenderer>("TextRenderer"))
        .property("text", &TextRenderer::text, &TextRenderer::set_text)
        .property("fontSize", [](const TextRenderer& t) { return t.style().size; },
                  [](TextRenderer& t, float size) { t.style().size = size; })
        .property("bold", [](const TextRenderer& t) { return t.style().bold; },
                  [](TextRenderer& t, bool bold) { t.style().bold = bold; })
        .property("color", [](const TextRenderer& t) { return t.style().colour; },
                  [](TextRenderer& t, Color c) { t.style().colour = c; })
        .property("outlineColor", [](const TextRenderer& t) { return t.style().outline_colour; },
                  [](TextRenderer& t, Color c) { t.style().outline_colour = c; })
        .property("outlineWidth", [](const TextRenderer& t) { return t.style().outline; },
                  [](TextRenderer& t, float w) { t.style().outline = w; })
        .property("alignment", [](const TextRenderer& t) { return t.style().align; },
                  [](TextRenderer& t, TextAlign a) { t.style().align = a; })
        .property("maxWidth", [](const TextRenderer& t) { return t.style().max_width; },
                  [](TextRenderer& t, float w) { t.style().max_width = w; })
        .property("anchor", [](const TextRenderer& t) { return t.style().anchor; },
                  [](TextRenderer& t, Vec2 a) { t.style().anchor = a; });
}

void register_camera(ComponentRegistry& registry) {
    // The clip planes are set as a pair, so each property passes on the other plane as it stands.
    // The mask goes through LayerList so that templates can list layer numbers.
    registry.add<Camera>("Camera")
        .property("projection", &Camera::projection, &Camera::set_projection)
        .property("orthographicSize", &Camera::orthographic_size, &Camera::set_orthographic_size)
        .property("fieldOfView", &Camera::field_of_view, &Camera::set_field_of_view)
        .property("nearClipPlane", &Camera::near_clip, [](Camera& c, float n) { c.set_clip_planes(n, c.far_clip()); })
        .property("farClipPlane", &Camera::far_clip, [](Camera& c, float f) { c.set_clip_planes(c.near_clip(), f); })
        .property("depth", &Camera::depth, &Camera::set_depth)
        .property("cullingMask", &layers_of, [](Camera& c, const LayerList& layers) { c.set_culling_mask(layers.mask); })
        .property("clearFlags", &Camera::clear_mode, &Camera::set_clear_mode)
        .property("backgroundColor", &Camera::background, &Camera::set_background);
}

void register_click_area(ComponentRegistry& registry) {
    // Plain public members, so they are registered as fields without accessors.
    registry.add<ClickArea>("ClickArea")
        .field("size", &ClickArea::size)
        .field("offset", &ClickArea::offset)
        .field("order", &ClickArea::order);
}

// A property over one member of the particle settings.
template <class M>
void setting(TypeBuilder<ParticleSystem>& builder, std::string name, M ParticleSettings::*member) {
    // The lambdas copy the member pointer because they are kept after this call returns. The
    // getter names its return type to give a reference; left to deduction, it would copy lists
    // such as the bursts on each read.
    builder.property(
        std::move(name), [member](const ParticleSystem& p) -> const M& { return p.settings().*member; },
        [member](ParticleSystem& p, M value) { p.settings().*member = std::move(value); });
}

void register_particles(ComponentRegistry& registry) {
    // Kept in a variable because setting() is a free function that takes the builder by reference
    // and cannot be part of a chain.
    TypeBuilder<ParticleSystem> particles = with_renderer_values(registry.add<ParticleSystem>("ParticleSystem"));
    setting(particles, "duration", &ParticleSettings::duration);
    setting(particles, "looping", &ParticleSettings::looping);
    setting(particles, "playOnAwake", &ParticleSettings::play_on_awake);
    setting(particles, "startLifetime", &ParticleSettings::start_lifetime);
    setting(particles, "startSpeed", &ParticleSettings::start_speed);
    setting(particles, "startSize", &ParticleSettings::start_size);
    setting(particles, "startRotation", &ParticleSettings::start_rotation);
    // Not a plain setting: one template value covers two colours and the blend flag.
    particles.property("startColor", &start_colors_of, &set_start_colors);
    setting(particles, "startColorChoices", &ParticleSettings::start_colour_choices);
    setting(particles, "gravityModifier", &ParticleSettings::gravity_modifier);
    setting(particles, "maxParticles", &ParticleSettings::max_particles);
    setting(particles, "rateOverTime", &ParticleSettings::rate_over_time);
    setting(particles, "bursts", &ParticleSettings::bursts);
    setting(particles, "shape", &ParticleSettings::shape);
    setting(particles, "radius", &ParticleSettings::radius);
    setting(particles, "coneAngle", &ParticleSettings::cone_angle);
    setting(particles, "emitFromEdge", &ParticleSettings::from_edge);
    // Both curves are shown as their bare key lists, so templates need no wrapping object. The
    // seed is an int in templates and unsigned in the settings: -1 is stored as 4294967295 and
    // reads back as -1.
    particles
        .property("colorOverLifetime", [](const ParticleSystem& p) { return p.settings().colour_over_life.keys; },
                  [](ParticleSystem& p, std::vector<ColourKey> keys) { p.settings().colour_over_life.keys = std::move(keys); })
        .property("sizeOverLifetime", [](const ParticleSystem& p) { return p.settings().size_over_life.keys; },
                  [](ParticleSystem& p, std::vector<CurveKey> keys) { p.settings().size_over_life.keys = std::move(keys); })
        .property("sprite", [](const ParticleSystem& p) { return SpriteRef(p.settings().sprite); },
                  [](ParticleSystem& p, const SpriteRef& sprite) { p.settings().sprite = sprite.name(); })
        // A whole number; 0 takes a seed from the world's random when the system first runs.
        .property("seed", [](const ParticleSystem& p) { return static_cast<int>(p.settings().seed); },
                  [](ParticleSystem& p, int seed) { p.settings().seed = static_cast<std::uint32_t>(seed); });
}

void register_animator(ComponentRegistry& registry) {
    // The states have a setter only; nothing here turns an animator's states back into
    // StateValues.
    registry.add<Animator>("Animator")
        .property("states", &add_states)
        .property("defaultState", &Animator::default_state, &Animator::set_default_state);
}

// Sprite names in templates must be in the baked atlas, when its index is there to ask.
void check_sprites_against(ComponentRegistry& registry, const std::filesystem::path& atlas_dir) {
    const std::filesystem::path index = atlas_dir / "atlas.json";
    // Chooses the overload of exists that does not throw; a path that cannot be examined then
    // counts as absent.
    std::error_code missing;
    if (!std::filesystem::exists(index, missing)) {
        log::info("templates: no atlas index at ", index.string(), "; sprite names are not checked");
        return;
    }
    // Shared because the check below keeps the names after this function returns, and copies of it
    // can then use one set. std::less<> allows a lookup by string_view without building a string.
    std::shared_ptr<const std::set<std::string, std::less<>>> names;
    try {
        // Just AtlasError is caught: a bad index costs the name check and a warning, while other
        // exceptions go on to the caller.
        const std::vector<std::string> listed = Atlas::read_index(index).names();
        names = std::make_shared<const std::set<std::string, std::less<>>>(listed.begin(), listed.end());
    } catch (const AtlasError& error) {
        log::warn("templates: ", error.what(), "; sprite names are not checked");
        return;
    }
    // Reached only with a loaded index, so the early returns leave the registry without this
    // check. An empty result accepts the name; a text is the reason for refusing it.
    registry.set_name_check<SpriteRef>([names](std::string_view name) -> std::optional<std::string> {
        if (names->count(name)) return std::nullopt;
        return "the sprite atlas has no sprite of that name";
    });
}

}  // namespace

// The enums and value structs are registered ahead of the components whose properties use them. A
// missing or unreadable atlas index does not keep any component from being registered.
void register_render_components(ComponentRegistry& registry, const std::filesystem::path& atlas_dir) {
    register_enums(registry);
    register_structs(registry);
    register_drawables(registry);
    register_camera(registry);
    register_click_area(registry);
    register_particles(registry);
    register_animator(registry);
    check_sprites_against(registry, atlas_dir);
}

}  // namespace engine
