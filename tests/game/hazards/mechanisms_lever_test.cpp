// The spring lever: which contacts trip it, where it flings the body, how the fling fades, and
// when it is ready again.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/ui/tweens.hpp"
#include "game/hazards/lever.hpp"
#include "tests/game/hazards/hazard_world.hpp"

namespace game {
namespace {

using testing::HazardWorld;

constexpr double kSwingSeconds = 0.3;

// A lever standing at `at` with its marker 5 cm above its origin and a 0.3 s swing that turns it
// to -40 degrees. It pushes in VelocityChange mode, so a body's speed after the push reads the
// fling directly: _Force × (sum of the shares).
struct LeverWorld : HazardWorld {
    engine::GameObject& plank;
    engine::GameObject& marker;
    engine::TweenRotation& swing;
    Lever& lever;

    explicit LeverWorld(engine::Vec3 at = {30, -5, 0})
        : plank(world.create("Lever")),
          marker(world.create("_1", &plank)),
          swing(plank.add_component<engine::TweenRotation>()),
          lever(plank.add_component<Lever>()) {
        plank.transform().set_position(at);
        marker.transform().set_local_position({0, 0.05f, 0});
        swing.set_enabled(false);
        swing.set_values(0, -40);
        swing.set_duration(kSwingSeconds);
        lever._1 = &marker;
        lever._ForceMode = engine::ForceMode::VelocityChange;
        lever._Force = 10;
        lever._BounceFrames = 1;
        step();  // the lever starts and finds its swing
    }

    float marker_y() const { return marker.transform().position().y; }

    // A contact report as the lever gets it: `other` touching at `point`.
    static engine::Collision touch(engine::GameObject& other, engine::Rigidbody* body, engine::Vec3 point) {
        engine::Collision report;
        report.game_object = &other;
        report.transform = &other.transform();
        report.rigidbody = body;
        report.contacts.push_back({point, {0, -1, 0}});
        return report;
    }
    // A weightless box at `at` landing on the lever at `point`.
    engine::Rigidbody& land(engine::Vec3 at, engine::Vec3 point) {
        engine::Rigidbody& body = box("Body", at);
        lever.OnCollisionEnter(touch(body.game_object(), &body, point));
        return body;
    }
};

TEST(Lever, FindsItsSwingOnItsOwnObject) {
    LeverWorld w;
    EXPECT_EQ(w.lever.tweenRotation.get(), &w.swing);
}

struct Height {
    const char* what;
    float above_marker;  // metres of the contact point over the marker's height
    bool trips;
};

class LeverHeights : public ::testing::TestWithParam<Height> {};

TEST_P(LeverHeights, OnlyContactsAboveTheMarkerTripIt) {
    const Height& c = GetParam();
    LeverWorld w;
    const float y = w.marker_y() + c.above_marker;
    engine::Rigidbody& body = w.land({30.4f, y + 0.5f, 0}, {30.4f, y, 0});
    w.step();
    EXPECT_EQ(w.lever._Ishit, c.trips) << c.what;
    EXPECT_EQ(w.swing.enabled(), c.trips) << c.what;
    EXPECT_EQ(body.velocity().length() > 1, c.trips) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lever, LeverHeights,
                         ::testing::Values(Height{"exactly at the marker's height", 0, false},
                                           Height{"a millimetre above it", 0.001f, true},
                                           Height{"on the lever's top, well above", 0.3f, true},
                                           Height{"low on the lever's end", -0.04f, false},
                                           Height{"under the lever", -0.3f, false}));

struct Direction {
    const char* what;
    engine::Vec3 lever;    // where the lever stands (its marker 5 cm above)
    engine::Vec3 contact;  // p
    engine::Vec3 body;     // o, the other body's position
    engine::Vec3 fling;    // expected direction without _IsLeft, worked out by hand
};

class LeverDirections : public ::testing::TestWithParam<Direction> {};

// r = p − 2 (o · p) o with o as it is, not normalised; _IsLeft turns only its x round.
TEST_P(LeverDirections, FlingsAlongTheReflectionAndIsLeftMirrorsItsX) {
    const Direction& c = GetParam();
    for (bool left : {false, true}) {
        LeverWorld w(c.lever);
        w.lever._IsLeft = left;
        engine::Rigidbody& body = w.land(c.body, c.contact);
        w.step();
        const engine::Vec3 expected{left ? -c.fling.x : c.fling.x, c.fling.y, 0};
        EXPECT_NEAR(body.velocity().x, 10 * expected.x, 2e-3f) << c.what << (left ? ", _IsLeft" : "");
        EXPECT_NEAR(body.velocity().y, 10 * expected.y, 2e-3f) << c.what << (left ? ", _IsLeft" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lever, LeverDirections,
    ::testing::Values(
        // o · p = 0: r is p itself.
        Direction{"o square to p", {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
        // o · p = 1: r = (1, 1) − 2 (1, 0) = (−1, 1).
        Direction{"o along x", {0, -1, 0}, {1, 1, 0}, {1, 0, 0}, {-0.70710678f, 0.70710678f, 0}},
        // o · p = 0.25: r = (0.5, 0.5) − 0.5 (0.5, 0) = (0.25, 0.5); with o normalised it would
        // point up and back instead.
        Direction{"a short o", {0, -1, 0}, {0.5f, 0.5f, 0}, {0.5f, 0, 0}, {0.44721360f, 0.89442719f, 0}},
        // Out in a level, r is about −2 |o|² o: back toward the world origin, a little up.
        Direction{"out in a level", {44, -4, 0}, {44, -3, 0}, {44.1f, -2.8f, 0}, {-0.99799053f, 0.06336328f, 0}}));

TEST(Lever, NeverTripsWithoutItsMarker) {
    for (bool destroyed : {false, true}) {
        LeverWorld w;
        if (destroyed) {
            w.world.destroy(w.marker);
            w.step();
        } else {
            w.lever._1 = nullptr;
        }
        engine::Rigidbody& body = w.land({30, -3, 0}, {30, -4, 0});
        w.steps(3);
        EXPECT_FALSE(w.lever._Ishit) << (destroyed ? "marker destroyed" : "no marker");
        EXPECT_FALSE(w.swing.enabled());
        EXPECT_FLOAT_EQ(body.velocity().length(), 0);
    }
}

struct Fade {
    const char* what;
    engine::ForceMode mode;
    float force;
    float mass;
    int frames;
    std::vector<float> speeds;  // right after the contact, then after each step
};

class LeverFades : public ::testing::TestWithParam<Fade> {};

TEST_P(LeverFades, ThePushFadesOverItsFramesInItsMode) {
    const Fade& c = GetParam();
    LeverWorld w({0, -1, 0});
    w.lever._ForceMode = c.mode;
    w.lever._Force = c.force;
    w.lever._BounceFrames = c.frames;
    // Straight up: p = (0, 1), o = (1, 0) gives r = p.
    engine::Rigidbody& body = w.box("Body", {1, 0, 0}, c.mass);
    w.lever.OnCollisionEnter(LeverWorld::touch(body.game_object(), &body, {0, 1, 0}));
    for (std::size_t i = 0; i < c.speeds.size(); ++i) {
        if (i > 0) w.step();
        EXPECT_NEAR(body.velocity().y, c.speeds[i], 1e-3f) << c.what << ", after " << i << " steps";
        EXPECT_NEAR(body.velocity().x, 0, 1e-4f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lever, LeverFades,
    // A velocity change acts at once, each share as it is given; a force over the coming step.
    ::testing::Values(Fade{"velocity change over four steps", engine::ForceMode::VelocityChange, 12, 3, 4,
                           {12, 21, 27, 30, 30, 30}},
                      // 120 N on 2 kg for 1/60 s is 1 m/s; then 0.8, 0.6, 0.4, 0.2.
                      Fade{"force over five steps", engine::ForceMode::Force, 120, 2, 5,
                           {0, 1, 1.8f, 2.4f, 2.8f, 3.0f, 3.0f, 3.0f}}));

struct Second {
    const char* what;
    float time_delay;      // the lever's _TimeDelay
    double landing_after;  // seconds after the first fling that a second body lands
    bool flung;
};

class LeverSecondBodies : public ::testing::TestWithParam<Second> {};

// Ready again only once the delay has passed and the swing has played out, whichever is later.
TEST_P(LeverSecondBodies, AreFlungOnlyOnceTheLeverIsReadyAgain) {
    const Second& c = GetParam();
    LeverWorld w;
    w.lever._TimeDelay = c.time_delay;
    w.land({30.2f, -4.5f, 0}, {30.2f, -4.85f, 0});
    w.run_for(c.landing_after);
    engine::Rigidbody& second = w.land({34, -4.5f, 0}, {34, -4.85f, 0});  // clear of the first
    w.step();
    EXPECT_EQ(second.velocity().length() > 1, c.flung) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lever, LeverSecondBodies,
    ::testing::Values(Second{"during the swing", 2, 0.1, false},
                      Second{"swing over, still within the delay", 2, 1.0, false},
                      Second{"after the delay", 2, 2.1, true},
                      Second{"delay over but the swing still plays", 0.1f, 0.2, false},
                      Second{"delay and swing both over", 0.1f, 0.4, true}));

// A body still lying on the plank (touching it every step) keeps the lever down past its delay;
// half a second after the last touch it is ready again, and the next landing trips it.
TEST(Lever, StaysDownWhileABodyLiesOnIt) {
    LeverWorld w;
    w.lever._TimeDelay = 0.5f;
    engine::Rigidbody& lying = w.land({30.2f, -4.5f, 0}, {30.2f, -4.85f, 0});
    const engine::Collision touching = LeverWorld::touch(lying.game_object(), &lying, {30.2f, -4.85f, 0});
    for (int i = 0; i < 90; ++i) {  // 1.5 s
        w.lever.OnCollisionStay(touching);
        w.step();
    }
    EXPECT_TRUE(w.lever._Ishit) << "still down under the body";
    w.run_for(0.4);
    EXPECT_TRUE(w.lever._Ishit) << "not yet half a second since the last touch";
    w.run_for(0.2);
    EXPECT_FALSE(w.lever._Ishit) << "ready again";
    engine::Rigidbody& next = w.land({34, -4.5f, 0}, {34, -4.85f, 0});
    w.step();
    EXPECT_GT(next.velocity().length(), 1) << "and the next landing trips it";
}

TEST(Lever, ABodyWithoutRigidbodyStillSwingsItFromTheStart) {
    LeverWorld w;
    w.swing.sample(1);  // left at the end of an earlier swing
    ASSERT_FLOAT_EQ(w.plank.transform().local_rotation(), -40);
    engine::GameObject& rock = w.wall("Rock", {30, -4, 0}, {1, 1, 1});
    w.lever.OnCollisionEnter(LeverWorld::touch(rock, nullptr, {30, -4.5f, 0}));
    EXPECT_TRUE(w.lever._Ishit);
    EXPECT_TRUE(w.swing.enabled());
    EXPECT_TRUE(w.swing.playing_forward());
    EXPECT_FLOAT_EQ(w.plank.transform().local_rotation(), 0) << "the swing starts from its beginning";
    w.run_for(0.15);
    EXPECT_NEAR(w.plank.transform().local_rotation(), -20, 2) << "half way through the swing";
    w.run_for(2.0);
    EXPECT_FALSE(w.swing.enabled());
    EXPECT_FALSE(w.lever._Ishit) << "re-armed after _TimeDelay";
}

TEST(Lever, TripsWhenABodyFallsOnItsTop) {
    LeverWorld w;
    w.plank.add_component<engine::BoxCollider>().size = {2, 0.2f, 1};
    w.lever._Force = 6;
    w.lever._BounceFrames = 3;
    w.lever._IsLeft = true;
    engine::Rigidbody& body = w.box("Falling", {30.3f, -3.5f, 0}, 1, true);
    bool tripped = false;
    for (int i = 0; i < 60 && !tripped; ++i) {
        w.step();
        tripped = w.lever._Ishit;
    }
    ASSERT_TRUE(tripped);
    w.steps(3);
    // Out here the fling points back toward the origin (−x, a little up); _IsLeft turns it to +x.
    EXPECT_GT(body.velocity().x, 10);
}

}  // namespace
}  // namespace game
