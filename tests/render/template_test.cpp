// The render components read from a template: a showcase using each of them, checked value by
// value, the short forms of ranges, colours and layer lists, and the errors a designer sees.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/register_render_components.hpp"
#include "engine/render/shape_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Registers the render components, instantiates one showcase template into a world and compares
// what each component's getters return with literal values. The constructor fills the registry
// before SetUp instantiates the template, because the library resolves component types through it.
// Tests then reach a component by its object path through on<T>(). The test of bad values leaves
// the showcase alone: it hands the library JSON text directly and reads last_errors() after each
// parse. The last test stands outside the fixture because it registers the components with a
// different directory.
class RenderTemplate : public ::testing::Test {
protected:
    // `library` is already constructed with this registry when the body runs. That order works
    // because nothing is parsed until SetUp.
    RenderTemplate() { register_render_components(registry); }

    // A fatal failure here makes GoogleTest skip the test body, so tests may use `showcase`
    // without a null check. The library's own errors are printed as the reason.
    void SetUp() override {
        showcase = library.instantiate("Props/Showcase", world);
        ASSERT_NE(showcase, nullptr) << ::testing::PrintToString(library.last_errors());
    }

    // Finds a component by its path below the showcase root. A missing object and a missing
    // component both end in an exception, which GoogleTest reports as a failure of that one test.
    // An ASSERT macro would not compile here, since it needs a function that returns void.
    template <class T>
    T& on(const std::string& path) {
        GameObject* object = showcase->find(path);
        T* component = object ? object->get_component<T>() : nullptr;
        if (!component) throw std::runtime_error("nothing of that type at '" + path + "'");
        return *component;
    }

    // Members are built in the order they are declared, so the registry and the resources must
    // stay above the library that is constructed from them.
    ComponentRegistry registry;
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/render"};
    TemplateLibrary library{resources, registry};
    World world{3};
    GameObject* showcase = nullptr;
};

// Comparing the whole list with an empty one makes a failure print the text of the problems and
// not just their number.
TEST_F(RenderTemplate, EveryEnumAndStructIsRegistered) { EXPECT_THAT(registry.problems(), ElementsAre()); }

TEST_F(RenderTemplate, SpriteRendererValues) {
    const SpriteRenderer& crate = on<SpriteRenderer>("Crate");
    EXPECT_EQ(crate.sprite(), "crate");
    // A byte of 128 gives about 0.502, not one half, so the expected channels are spelled as
    // fractions of 255.
    EXPECT_EQ(crate.colour(), (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_TRUE(crate.flip_x());
    EXPECT_TRUE(crate.flip_y());
    EXPECT_EQ(crate.size(), Vec2(1.5f, 0.75f));
    EXPECT_TRUE(crate.sliced());
    EXPECT_EQ(crate.fill_method(), SpriteFill::Radial);
    EXPECT_TRUE(crate.fill_reverse());  // kept although the method is written after it
    EXPECT_FLOAT_EQ(crate.fill_amount(), 0.4f);
    EXPECT_EQ(crate.sorting_layer(), 2);
    EXPECT_EQ(crate.sorting_order(), -3);
}

TEST_F(RenderTemplate, ShapeRendererStyle) {
    const ShapeRenderer& ball = on<ShapeRenderer>("Ball");
    EXPECT_EQ(ball.style().fill, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(ball.style().outline, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(ball.style().outline_width, 0.02f);
    EXPECT_EQ(ball.sorting_order(), 4);
}

// One row of the geometry table: the object to look up and the full geometry expected of it,
// including the fields its kind has no use for.
struct ShapeCase {
    const char* object;
    ShapeKind kind;
    Vec2 centre, a, b, half_size;
    float radius, width;
    std::vector<Vec2> points;
};

TEST_F(RenderTemplate, ShapeRendererGeometryOfEachKind) {
    // Sizes that a shape leaves alone are expected to equal those of a fresh ShapeGeometry. A new
    // default value then needs no change in the table, while a loader that writes into another
    // kind's field still fails.
    const ShapeGeometry defaults;
    const ShapeCase cases[] = {
        {"Ball", ShapeKind::Circle, {0.5f, -0.25f}, {}, {}, defaults.half_size, 0.3f, defaults.width, {}},
        // 0.8 long with its ends, so the end centres are 0.6 apart, along x about (1, 2).
        {"Limb", ShapeKind::Capsule, defaults.centre, {0.7f, 2}, {1.3f, 2}, defaults.half_size, 0.1f, defaults.width, {}},
        {"Upright", ShapeKind::Capsule, defaults.centre, {0, -0.5f}, {0, 0.5f}, defaults.half_size, 0.25f, defaults.width, {}},
        {"Board", ShapeKind::RoundedBox, {0, 1}, {}, {}, {1, 0.5f}, 0.15f, defaults.width, {}},
        {"Wedge", ShapeKind::Polygon, {}, {}, {}, defaults.half_size, defaults.radius, defaults.width, {{0, 0}, {1, 0}, {0, 1}}},
        {"Rope", ShapeKind::Line, {}, {-1, 0}, {1, 0.5f}, defaults.half_size, defaults.radius, 0.03f, {}},
    };
    for (const ShapeCase& c : cases) {
        // Adds the object's name to failures in this round, since the same lines run for each
        // shape.
        SCOPED_TRACE(c.object);
        const ShapeGeometry& g = on<ShapeRenderer>(c.object).geometry();
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_EQ(g.centre, c.centre);
        // Capsule ends are worked out from length, radius and centre, so they can be off in the
        // last digits. For Limb, half of 0.8 less the radius 0.1 is 0.3, which puts the ends at x
        // = 1 - 0.3 = 0.7 and 1 + 0.3 = 1.3.
        EXPECT_NEAR(g.a.x, c.a.x, 1e-5f);
        EXPECT_NEAR(g.a.y, c.a.y, 1e-5f);
        EXPECT_NEAR(g.b.x, c.b.x, 1e-5f);
        EXPECT_NEAR(g.b.y, c.b.y, 1e-5f);
        EXPECT_EQ(g.half_size, c.half_size);
        EXPECT_FLOAT_EQ(g.radius, c.radius);
        EXPECT_FLOAT_EQ(g.width, c.width);
        EXPECT_EQ(g.points, c.points);
    }
}

TEST_F(RenderTemplate, TextRendererValues) {
    const TextRenderer& score = on<TextRenderer>("Score");
    EXPECT_EQ(score.text(), "+100");
    EXPECT_FLOAT_EQ(score.style().size, 0.8f);
    EXPECT_FALSE(score.style().bold);
    // In decimal the green byte D2 is 210, about 0.824, and the blue byte 3F is 63, about 0.247.
    EXPECT_EQ(score.style().colour, (Color{1, 0xD2 / 255.0f, 0x3F / 255.0f, 1}));
    EXPECT_EQ(score.style().outline_colour, (Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(score.style().outline, 0.1f);
    EXPECT_EQ(score.style().align, TextAlign::Right);
    EXPECT_FLOAT_EQ(score.style().max_width, 4);
    EXPECT_EQ(score.style().anchor, Vec2(0, 1));
    EXPECT_EQ(score.sorting_layer(), 1);
}

TEST_F(RenderTemplate, CameraValues) {
    const Camera& eye = on<Camera>("Eye");
    EXPECT_EQ(eye.projection(), Projection::Perspective);
    EXPECT_FLOAT_EQ(eye.orthographic_size(), 7.5f);
    EXPECT_FLOAT_EQ(eye.field_of_view(), 40);
    EXPECT_FLOAT_EQ(eye.near_clip(), 1);
    EXPECT_FLOAT_EQ(eye.far_clip(), 50);
    EXPECT_EQ(eye.depth(), -2);
    // The three layers lie far apart, so a mask built from just the first or the last entry of the
    // list fails.
    EXPECT_EQ(eye.culling_mask(), layer_bit(0) | layer_bit(8) | layer_bit(30));
    EXPECT_EQ(eye.clear_mode(), ClearMode::Nothing);
    EXPECT_EQ(eye.background(), (Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));
}

TEST_F(RenderTemplate, ParticleSystemValues) {
    const ParticleSystem& sparks = on<ParticleSystem>("Sparks");
    const ParticleSettings& s = sparks.settings();
    EXPECT_FLOAT_EQ(s.duration, 1.5f);
    EXPECT_FALSE(s.looping);
    EXPECT_FALSE(s.play_on_awake);
    EXPECT_FALSE(sparks.playing());  // so Awake did not start it
    EXPECT_FLOAT_EQ(s.start_lifetime.min, 0.2f);
    EXPECT_FLOAT_EQ(s.start_lifetime.max, 0.6f);
    // Equal ends are what a range becomes when it is written as a single number.
    EXPECT_FLOAT_EQ(s.start_speed.min, 4);
    EXPECT_FLOAT_EQ(s.start_speed.max, 4);
    EXPECT_FLOAT_EQ(s.start_size.min, 0.05f);
    EXPECT_FLOAT_EQ(s.start_size.max, 0.1f);
    EXPECT_FLOAT_EQ(s.start_rotation.min, -90);
    EXPECT_FLOAT_EQ(s.start_rotation.max, 90);
    EXPECT_EQ(s.start_colour, (Color{1, 0xD2 / 255.0f, 0x3F / 255.0f, 1}));
    EXPECT_EQ(s.start_colour_other, (Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(s.random_between_colours);
    EXPECT_FLOAT_EQ(s.gravity_modifier, 0.5f);
    EXPECT_EQ(s.max_particles, 64);
    EXPECT_FLOAT_EQ(s.rate_over_time, 0);
    // Fatal, because the next lines index the vector and would read past its end if an entry were
    // missing.
    ASSERT_EQ(s.bursts.size(), 2u);
    EXPECT_FLOAT_EQ(s.bursts[1].time, 0.5f);
    EXPECT_EQ(s.bursts[1].count, 3);
    EXPECT_EQ(s.shape, EmitterShape::Circle);
    EXPECT_FLOAT_EQ(s.radius, 0.4f);
    EXPECT_FLOAT_EQ(s.cone_angle, 10);
    EXPECT_TRUE(s.from_edge);
    ASSERT_EQ(s.colour_over_life.keys.size(), 2u);
    EXPECT_EQ(s.colour_over_life.keys[1].colour, (Color{1, 1, 1, 0}));
    // The second key has alpha 0, so an alpha of 0.5 at half life shows a blend between the keys
    // and not a jump from one to the other.
    EXPECT_FLOAT_EQ(s.colour_over_life.evaluate(0.5f).a, 0.5f);
    ASSERT_EQ(s.size_over_life.keys.size(), 3u);
    EXPECT_FLOAT_EQ(s.size_over_life.evaluate(0.5f), 2);
    EXPECT_EQ(s.sprite, "particle_soft");
    EXPECT_EQ(s.seed, 99u);
    EXPECT_EQ(sparks.sorting_order(), 7);

    // One colour is no blend; everything left out keeps the system's defaults.
    const ParticleSettings& smoke = on<ParticleSystem>("Smoke").settings();
    EXPECT_EQ(smoke.start_colour, (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    EXPECT_FALSE(smoke.random_between_colours);
    EXPECT_TRUE(smoke.play_on_awake);
    // Compared with a fresh ParticleSettings, so the default sprite can change without touching
    // this test.
    EXPECT_EQ(smoke.sprite, ParticleSettings{}.sprite);
    EXPECT_TRUE(smoke.start_colour_choices.empty());

    // A list of choices is stored apart from the two colours of a blend. ElementsAre checks its
    // order and its length.
    EXPECT_THAT(on<ParticleSystem>("Embers").settings().start_colour_choices,
                ElementsAre(Color{1, 0xD2 / 255.0f, 0x3F / 255.0f, 1}, Color{0, 0, 0, 1}));
}

// Two instances of one template share its seed, so their random values must agree particle for
// particle. Sparks does not play on awake and the world is not ticked here, so neither system
// emits before emit(5); an earlier emission by one of them could shift its values against the
// other's.
TEST_F(RenderTemplate, TheSameSeedGivesTheSameBurst) {
    GameObject* again = library.instantiate("Props/Showcase", world);
    ASSERT_NE(again, nullptr);
    ParticleSystem& first = on<ParticleSystem>("Sparks");
    // on<T>() searches just the fixture's own showcase, so the component of the second instance is
    // looked up by hand.
    ParticleSystem& second = *again->find("Sparks")->get_component<ParticleSystem>();
    first.emit(5);
    second.emit(5);
    ASSERT_EQ(first.particle_count(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(first.particles()[i].velocity, second.particles()[i].velocity);
        EXPECT_EQ(first.particles()[i].colour, second.particles()[i].colour);
    }
}

TEST_F(RenderTemplate, AnimatorStatesAndTheDefaultStateAtStart) {
    const Animator& animator = on<Animator>("Body");
    ASSERT_EQ(animator.state_count(), 2u);
    const AnimatorState* wave = animator.state("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->transition, 0.5f);
    ASSERT_EQ(wave->rotations.size(), 2u);
    // The two states have different transitions, 0.5 and 0.2, so values stored under the wrong
    // state show up.
    EXPECT_FLOAT_EQ(animator.state("Stand")->transition, 0.2f);
    EXPECT_EQ(animator.default_state(), "Wave");

    world.tick(1.0 / 60.0);  // Start: the default pose at once, no blend
    EXPECT_EQ(animator.current_state(), "Wave");
    EXPECT_FALSE(animator.transitioning());
    // With a blend, the arm would be only part of the way to 120 after a single frame. The
    // rotations are local: the hand reads -30 whatever the arm above it is turned to.
    EXPECT_FLOAT_EQ(showcase->find("Body/Arm")->transform().local_rotation(), 120);
    EXPECT_FLOAT_EQ(showcase->find("Body/Arm/Hand")->transform().local_rotation(), -30);
}

// One wrong field of one component, and text that the error must contain. `error` may be just the
// beginning of the message, since it is matched as a substring.
struct BadValue {
    const char* component;
    const char* fields;
    const char* error;
};

TEST_F(RenderTemplate, BadValuesNameTheirPlace) {
    // The path goes as deep as the fault. A bad element adds its index, as in startLifetime/1 for
    // [1, "x"], while a fault of the list as a whole, such as [3, 1] running backwards, stops at
    // the field's name.
    const BadValue cases[] = {
        {"SpriteRenderer", R"({"sprite": "crat"})",
         R"(/components/0/fields/sprite: sprite "crat": the sprite atlas has no sprite of that name)"},
        {"ParticleSystem", R"({"sprite": "nope"})", "/components/0/fields/sprite: sprite \"nope\""},
        {"ParticleSystem", R"({"startSpeed": [3, 1]})",
         "/components/0/fields/startSpeed: the range [3, 1] runs backwards: write [min, max]"},
        {"ParticleSystem", R"({"startSize": "big"})",
         R"(/components/0/fields/startSize: expected a number or [min, max], got "big")"},
        {"ParticleSystem", R"({"startLifetime": [1, "x"]})", R"(/components/0/fields/startLifetime/1: expected a number)"},
        {"ParticleSystem", R"({"startColor": ["#ffffff", "red"]})", "/components/0/fields/startColor/1: expected a colour"},
        {"ParticleSystem", R"({"shape": "Sphere"})",
         R"(/components/0/fields/shape: expected a ParticleShape: one of "Point", "Circle", "Cone")"},
        {"Camera", R"({"cullingMask": [0, 32]})",
         "/components/0/fields/cullingMask/1: expected a layer from 0 to 31, got 32"},
        {"Camera", R"({"cullingMask": 5})", "/components/0/fields/cullingMask: expected a list of layer numbers"},
        {"Camera", R"({"clearFlags": "Skybox"})",
         R"(/components/0/fields/clearFlags: expected a CameraClearFlags: one of "SolidColor", "Nothing")"},
        {"Animator", R"({"states": [{"name": "Sit", "rotations": {"Leg": "bent"}}]})",
         "/components/0/fields/states/0/rotations/Leg: expected a number"},
        {"ShapeRenderer", R"({"shape": "Star"})", R"(/components/0/fields/shape: expected a ShapeKind)"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.fields);
        // The row is spliced into a template with a single component, which is why the expected
        // paths begin with /components/0/fields.
        const std::string text =
            std::string(R"({"name": "Bad", "components": [{"type": ")") + c.component + R"(", "fields": )" + c.fields + "}]}";
        // The text is passed in directly, so no file is needed. The name given first comes back in
        // the message as Props/Bad.json.
        EXPECT_EQ(library.parse_template("Props/Bad", text), nullptr);
        // Exactly one error per row: messages left over from the row before, or a second complaint
        // about the same value, fail here. It is fatal because element 0 is read next.
        ASSERT_EQ(library.last_errors().size(), 1u) << ::testing::PrintToString(library.last_errors());
        EXPECT_THAT(library.last_errors()[0], HasSubstr(std::string("Props/Bad.json: ") + c.error));
    }
}

// With no atlas to look names up in, an unknown name such as "not_baked" has to load, whereas the
// fixture's library refuses "crat". A name that begins with a space is still refused, as its form
// can be judged without an atlas.
TEST(RenderTemplateWithoutAtlas, SpriteNamesAreOnlyCheckedForForm) {
    ComponentRegistry registry;
    // The fixture leaves out this second argument and does get its sprite names checked against an
    // atlas.
    register_render_components(registry, std::string(TW_TEST_ASSETS_DIR) + "/render/no-atlas-here");
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/render"};
    TemplateLibrary library{resources, registry};
    auto loaded = library.parse_template(
        "Props/Any", R"({"name": "Any", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "not_baked"}}]})");
    EXPECT_NE(loaded, nullptr) << ::testing::PrintToString(library.last_errors());
    EXPECT_EQ(library.parse_template(
                  "Props/Any", R"({"name": "Any", "components": [{"type": "SpriteRenderer", "fields": {"sprite": " x"}}]})"),
              nullptr);
}

}  // namespace
}  // namespace engine
