// Particles: exact bursts, lifetimes, emission rate, gravity, emitter shapes and seeded
// repeatability.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"

using engine::EmitterShape;
using engine::ParticleSystem;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Particles : ::testing::Test {
    engine::World world{5};
    // The world owns the object and its component, so the reference is good while the fixture
    // lives. A test may call this several times; the emitters then share one world but keep their
    // own settings and seed.
    ParticleSystem& make(engine::Vec3 at = {}) {
        engine::GameObject& object = world.create("Emitter");
        object.transform().set_local_position(at);
        ParticleSystem& system = object.add_component<ParticleSystem>();
        system.stop();
        system.settings().rate_over_time = 0;
        // Far longer than the longest run here, 3 s, so no particle dies unless a test shortens
        // this.
        system.settings().start_lifetime = 100;
        system.set_seed(42);
        return system;
    }
    static void run(ParticleSystem& system, float seconds) {
        // The float division can land just under a whole number, and a plain cast would then drop
        // a step. Rounding makes 0.9 s exactly 54 steps.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) system.simulate(kStep);
    }
};

TEST_F(Particles, EmitGivesExactlyTheCountUpToTheCap) {
    ParticleSystem& system = make();
    system.emit(37);
    EXPECT_EQ(system.particle_count(), 37u);
    system.settings().max_particles = 50;
    // 37 are already there, so the cap of 50 lets in just 13 of the next 37.
    system.emit(37);
    EXPECT_EQ(system.particle_count(), 50u);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& system = make();
    system.settings().start_lifetime = 1.0f;
    system.emit(20);
    // Stops short of the 1 s lifetime and then goes past it, at 0.9 s and 1.1 s, because summed
    // float steps make the exact moment of death uncertain.
    run(system, 0.9f);
    EXPECT_EQ(system.particle_count(), 20u);
    run(system, 0.2f);
    EXPECT_EQ(system.particle_count(), 0u);

    // Two values make a range from which each particle draws its own lifetime. At 1 s about 100 of
    // the 200 should be left; at 1.55 s even the longest-lived are gone.
    system.settings().start_lifetime = {0.5f, 1.5f};
    system.emit(200);
    run(system, 1.0f);
    EXPECT_GT(system.particle_count(), 40u);  // about half still flying
    EXPECT_LT(system.particle_count(), 160u);
    run(system, 0.55f);
    EXPECT_EQ(system.particle_count(), 0u);
}

TEST_F(Particles, LoopingEmitsRateTimesTime) {
    ParticleSystem& system = make();
    system.settings().rate_over_time = 40;
    // 40 a second is two thirds of a particle a step, so the fraction has to be kept from step to
    // step and over each 0.7 s restart. Then 2 s gives 80, give or take one.
    system.settings().duration = 0.7f;  // several cycles: the count carries across them
    system.play();
    run(system, 2.0f);
    EXPECT_NEAR(static_cast<double>(system.particle_count()), 80.0, 1.0);
    EXPECT_TRUE(system.playing());
}

TEST_F(Particles, ANonLoopingSystemStopsAfterItsDuration) {
    ParticleSystem& system = make();
    system.settings().looping = false;
    system.settings().duration = 1.0f;
    system.settings().rate_over_time = 30;
    system.play();
    run(system, 3.0f);
    // Only the first of the three seconds emits: 30 x 1 s.
    EXPECT_NEAR(static_cast<double>(system.particle_count()), 30.0, 1.0);
    EXPECT_FALSE(system.playing());
    EXPECT_TRUE(system.alive());  // still flying
}

TEST_F(Particles, BurstsFireOncePerCycle) {
    ParticleSystem& system = make();
    system.settings().duration = 1.0f;
    // A burst is a time within the cycle and a count. The runs below stop at 0.45 s and 0.55 s,
    // either side of it.
    system.settings().bursts = {{0.5f, 10}};
    system.play();
    run(system, 0.45f);
    EXPECT_EQ(system.particle_count(), 0u);
    run(system, 0.1f);
    EXPECT_EQ(system.particle_count(), 10u);
    run(system, 1.65f);  // 2.2 s in: the second cycle's burst at 1.5 s, not yet the third
    EXPECT_EQ(system.particle_count(), 20u);
}

TEST_F(Particles, GravityPullsThemDown) {
    ParticleSystem& falling = make({0, 3, 0});
    falling.settings().start_speed = 0;
    falling.settings().radius = 0;  // all from the emitter's point
    falling.settings().gravity_modifier = 1;
    falling.emit(5);
    ParticleSystem& floating = make({0, 3, 0});
    // The gravity modifier keeps its default here, and the last check relies on that default
    // pulling nothing.
    floating.settings().start_speed = 0;
    floating.emit(5);
    run(falling, 1.0f);
    run(floating, 1.0f);
    for (const auto& p : falling.particles()) {
        // The closed form after 1 s from rest is a fall of half of kGravity. Moving in steps can
        // stray from it by about kGravity / 120, hence the loose 0.1, while the velocity is a
        // plain sum of steps and can be held to 1e-3.
        EXPECT_NEAR(p.position.y, 3 - 0.5f * ParticleSystem::kGravity, 0.1f);
        EXPECT_NEAR(p.position.x, 0, 1e-4);
        EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity, 1e-3);
    }
    for (const auto& p : floating.particles()) EXPECT_FLOAT_EQ(p.position.y, 3);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    // Each call makes a new emitter in the same world, so equal results show that the seed alone
    // decides them, not the object or what ran before. The seed given here replaces the fixture's
    // and must be set before play().
    auto positions_after = [&](std::uint32_t seed) {
        ParticleSystem& system = make();
        system.settings().shape = EmitterShape::Point;
        system.settings().start_speed = {1, 3};
        system.settings().rate_over_time = 50;
        system.set_seed(seed);
        system.play();
        run(system, 0.5f);
        std::vector<engine::Vec2> out;
        for (const auto& p : system.particles()) out.push_back(p.position);
        return out;
    };
    const auto a = positions_after(9);
    // Without particles the equality below would compare two empty lists and prove nothing.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, positions_after(9));
    EXPECT_NE(a, positions_after(10));
}

TEST_F(Particles, StartColoursAreBlendedOrPickedFromAList) {
    const engine::Color gold{1, 0.8f, 0.2f, 1}, ink{0.16f, 0.13f, 0.22f, 1}, red{1, 0, 0, 1};
    ParticleSystem& blended = make();
    blended.settings().start_colour = gold;
    blended.settings().start_colour_other = ink;
    blended.settings().random_between_colours = true;
    blended.emit(200);
    int between = 0;
    for (const auto& p : blended.particles())
        if (p.colour != gold && p.colour != ink && p.colour.g < gold.g && p.colour.g > ink.g) ++between;
    EXPECT_GT(between, 190);  // blends, not the ends

    // A list of choices wins over the blend; each particle is exactly one of them, each often.
    ParticleSystem& picked = make();
    // The copy leaves random_between_colours on, so this also shows the list taking precedence
    // while blending is enabled.
    picked.settings() = blended.settings();
    // Repeating an entry is how it gets more weight: gold fills three of five places, so about 300
    // of 500, and ink and red get about 100 each.
    picked.settings().start_colour_choices = {gold, gold, gold, ink, red};
    picked.emit(500);
    int golds = 0, inks = 0, reds = 0;
    for (const auto& p : picked.particles()) {
        golds += p.colour == gold;
        inks += p.colour == ink;
        reds += p.colour == red;
    }
    // Picked colours are copied unchanged, so exact comparison works. A total below 500 would mean
    // that some particle had a blended colour.
    EXPECT_EQ(golds + inks + reds, 500);
    EXPECT_GT(golds, 240);  // about 300
    EXPECT_GT(inks, 60);    // about 100
    EXPECT_GT(reds, 60);
}

TEST_F(Particles, EmitterShapesSetWhereTheyStartAndWhereTheyFly) {
    struct Case {
        const char* what;
        EmitterShape shape;
        float radius, cone_angle, rotation;
        bool from_edge;
    };
    const Case cases[] = {
        {"narrow cone flies up", EmitterShape::Cone, 0.0f, 0.0f, 0.0f, false},
        {"cone on a turned object flies left", EmitterShape::Cone, 0.5f, 0.0f, 90.0f, false},
        {"wide cone keeps within its angle", EmitterShape::Cone, 0.0f, 30.0f, 0.0f, false},
        {"circle rim starts at the radius, flies outwards", EmitterShape::Circle, 1.0f, 0.0f, 0.0f, true},
        {"circle fills its disc", EmitterShape::Circle, 1.0f, 0.0f, 0.0f, false},
        {"point starts at the centre", EmitterShape::Point, 0.0f, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& system = make({2, 1, 0});
        // Must come before emit(), since the particles take their direction from the emitter's
        // rotation as they start.
        system.transform().set_local_rotation(c.rotation);
        auto& s = system.settings();
        s.shape = c.shape;
        s.radius = c.radius;
        s.cone_angle = c.cone_angle;
        s.from_edge = c.from_edge;
        s.start_speed = 1;
        system.emit(100);
        for (const auto& p : system.particles()) {
            // Particle positions are in world space, so the emitter's place is taken off to
            // compare with the radius. No time is simulated, so these are still the starting
            // positions.
            const engine::Vec2 offset = p.position - engine::Vec2{2, 1};
            const float heading = std::atan2(p.velocity.y, p.velocity.x) * engine::kRadToDeg;
            EXPECT_NEAR(p.velocity.length(), 1, 1e-4);
            switch (c.shape) {
                case EmitterShape::Cone:
                    // A cone opens around the object's up, which is a heading of 90 degrees, and
                    // cone_angle is the most a particle may lean to either side. Turned by 90 the
                    // axis is 180, where atan2 may answer 180 or -180; wrapping turns the -360
                    // difference into 0.
                    EXPECT_LE(std::fabs(engine::wrap_degrees(heading - (90 + c.rotation))), c.cone_angle + 1e-3);
                    EXPECT_LE(offset.length(), c.radius + 1e-4);
                    break;
                case EmitterShape::Circle:
                    if (c.from_edge) {
                        EXPECT_NEAR(offset.length(), c.radius, 1e-4);
                    } else {
                        EXPECT_LE(offset.length(), c.radius + 1e-4);
                    }
                    // At the very centre there is no outward direction, and the division below
                    // would blow up.
                    if (offset.length() > 1e-3) {  // outwards: along the offset
                        // With a speed of 1, the dot product over the offset's length is the
                        // cosine of the angle between them; 1 means straight outwards.
                        EXPECT_NEAR((offset.x * p.velocity.x + offset.y * p.velocity.y) / offset.length(), 1, 1e-3);
                    }
                    break;
                case EmitterShape::Point: EXPECT_NEAR(offset.length(), 0, 1e-5); break;
            }
        }
    }
}

TEST_F(Particles, UpdateRunsOnGameTimeSoAPauseFreezesThem) {
    ParticleSystem& system = make();
    system.settings().start_speed = 2;
    system.settings().shape = EmitterShape::Cone;
    system.settings().radius = 0;
    system.settings().cone_angle = 0;
    system.emit(1);
    world.tick(1.0 / 60.0);  // Start runs
    world.time().set_time_scale(0);
    // Read after the first tick, which ran at normal speed and may have moved the particle.
    const float frozen = system.particles().at(0).position.y;
    for (int i = 0; i < 10; ++i) world.tick(1.0 / 60.0);
    EXPECT_FLOAT_EQ(system.particles().at(0).position.y, frozen);
    world.time().set_time_scale(1);
    world.tick(1.0 / 60.0);
    EXPECT_GT(system.particles().at(0).position.y, frozen);
}

TEST(ParticleCurves, GradientsAndCurvesBlendBetweenKeysAndHoldOutside) {
    // The keys sit at 0.2 and 0.6, so 0.4 is halfway: red falls from 1 to 0.5 and so does alpha.
    // Times before the first key or after the last take that key's colour.
    const engine::ColourGradient fade{{{0.2f, {1, 0, 0, 1}}, {0.6f, {0, 0, 1, 0}}}};
    EXPECT_EQ(fade.evaluate(0), (engine::Color{1, 0, 0, 1}));
    const engine::Color middle = fade.evaluate(0.4f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5);
    EXPECT_NEAR(middle.a, 0.5f, 1e-5);
    EXPECT_EQ(fade.evaluate(1), (engine::Color{0, 0, 1, 0}));
    // With no keys the answer is opaque white, and an empty curve gives 1: neither changes a value
    // it multiplies.
    EXPECT_EQ(engine::ColourGradient{}.evaluate(0.3f), (engine::Color{1, 1, 1, 1}));
    const engine::Curve shrink = engine::Curve::line(1, 0.25f);
    // Halfway from 1 to 0.25 is 1 - 0.75 / 2 = 0.625.
    EXPECT_FLOAT_EQ(shrink.evaluate(0.5f), 0.625f);
    EXPECT_FLOAT_EQ(engine::Curve{}.evaluate(0.7f), 1);
}

}  // namespace
