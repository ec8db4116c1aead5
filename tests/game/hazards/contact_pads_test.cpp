// The surfaces that act on whatever touches them: bounce pad, steam vent, conveyor belt,
// slow-motion surface and impact-sound surface.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/silent_backend.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/collision.hpp"
#include "engine/time/time.hpp"
#include "game/hazards/bouncy.hpp"
#include "game/hazards/conveyor.hpp"
#include "game/hazards/slow_on_hit.hpp"
#include "game/hazards/sound_hit.hpp"
#include "game/hazards/steam.hpp"
#include "tests/game/hazards/contact_world.hpp"

namespace game {
namespace {

using engine::ForceMode;
using engine::Vec3;
using testing::ContactWorld;

constexpr float kStep = 1.0f / 60.0f;

// A weightless, frictionless disc: one contact point, straight under its centre.
engine::Rigidbody& disc(ContactWorld& w, const std::string& name, Vec3 at, float mass = 1) {
    engine::GameObject& object = w.world.create(name);
    object.transform().set_position(at);
    object.add_component<engine::CircleCollider>().friction = 0;
    engine::Rigidbody& body = object.add_component<engine::Rigidbody>();
    body.mass = mass;
    body.use_gravity = false;
    body.apply();
    return body;
}

// ---- Bouncy ----

// Destroys its target during a frame, as game code does (the object goes at that frame's end).
class Wrecker : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    void Update() override {
        if (target) world().destroy(*target);
        target = nullptr;
    }
};

struct PadWorld : ContactWorld {
    // A 4 m pad whose origin is the middle of its top face.
    Bouncy& pad(float force, ForceMode mode, int frames = 5) {
        engine::GameObject& object = world.create("Pad");
        auto& shape = object.add_component<engine::BoxCollider>();
        shape.size = {4, 1, 1};
        shape.center = {0, -0.5f, 0};
        shape.friction = 0;
        Bouncy& made = object.add_component<Bouncy>();
        made._BounceForce = force;
        made._ForceMode = mode;
        made._BounceFrames = frames;
        return made;
    }
};

// A disc landing 1 m right of the pad's centre is kicked sideways by 1 m × _BounceForce, fading
// over five steps (1 + 0.8 + ... + 0.2 = 3 shares), in the pad's force mode.
TEST(ContactBouncy, KicksByTheOffsetInItsForceMode) {
    struct Case {
        ForceMode mode;
        float force, mass, sideways;  // sideways: m/s gained along x in all
    };
    const Case cases[] = {
        {ForceMode::Force, 60, 1, 3},           // 60 N × 1/60 s × 3 on 1 kg
        {ForceMode::Acceleration, 60, 2, 3},    // the mass does not count
        {ForceMode::Impulse, 1, 2, 1.5f},       // 1 N·s × 3 on 2 kg
        {ForceMode::VelocityChange, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PadWorld w;
        w.pad(c.force, c.mode);
        engine::Rigidbody& ball = disc(w, "Ball", {1, 0.8f, 0}, c.mass);
        ball.set_velocity({0, -6, 0});
        w.steps(20);
        EXPECT_NEAR(ball.velocity().x, c.sideways, 1e-3f);
    }
}

// The kick is (first contact point − pad position) × _BounceForce with z dropped: none at the
// dead centre, none for a report without points. These reports are written by hand: no
// physical landing puts the contact point exactly on the pad's origin.
TEST(ContactBouncy, DeadCentreAndEmptyReportsGiveNothing) {
    struct Case {
        std::vector<Vec3> points;
        Vec3 velocity;  // after the kick has run out, 1 kg, 60 N per metre
    };
    const Case cases[] = {
        {{{0, 0, 0}}, {0, 0, 0}},
        {{{0, 0, 7}}, {0, 0, 0}},                    // the z offset is dropped
        {{}, {0, 0, 0}},                             // no points, no kick
        {{{-0.5f, 0.25f, 3}, {2, 2, 0}}, {-1.5f, 0.75f, 0}},  // the first point counts
    };
    for (const Case& c : cases) {
        PadWorld w;
        Bouncy& pad = w.pad(60, ForceMode::Force);
        engine::Rigidbody& ball = disc(w, "Ball", {0, 10, 0});
        engine::Collision report;
        report.rigidbody = &ball;
        report.game_object = &ball.game_object();
        for (Vec3 point : c.points) report.contacts.push_back(engine::ContactPoint{point, {0, -1, 0}});
        pad.OnCollisionEnter(report);
        w.steps(8);
        EXPECT_NEAR(ball.velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(ball.velocity().y, c.velocity.y, 1e-4f);
    }
}

// What touches the pad's side or underside is not kicked: only what comes down on its top.
TEST(ContactBouncy, KicksOnlyWhatComesDownOnItsTop) {
    struct Case {
        const char* what;
        Vec3 at, velocity;
    };
    for (const Case& c : {Case{"into its left side", {-2.6f, -0.5f, 0}, {3, 0, 0}},
                          Case{"up against its underside", {1, -1.6f, 0}, {0, 3, 0}}}) {
        SCOPED_TRACE(c.what);
        PadWorld w;
        w.pad(600, ForceMode::Force);
        engine::Rigidbody& ball = disc(w, "Ball", c.at);
        ball.set_velocity(c.velocity);
        w.steps(20);
        EXPECT_LT(ball.velocity().length(), 1) << "stopped by the pad, not kicked away";
    }
}

// A body landing on the pad again and again, each time within 3 s of the last, is kicked three
// times; once it has stayed off the pad for 3 s it is kicked again. Another body is kicked all
// the same.
TEST(ContactBouncy, KicksWhatKeepsComingBackThreeTimes) {
    PadWorld w;
    Bouncy& pad = w.pad(60, ForceMode::Force);
    engine::Rigidbody& ball = disc(w, "Ball", {0, 10, 0});
    engine::Rigidbody& other = disc(w, "Other", {5, 10, 0});
    auto kicked = [&](engine::Rigidbody& body) {
        body.set_velocity({});
        engine::Collision report;
        report.rigidbody = &body;
        report.game_object = &body.game_object();
        report.contacts.push_back(engine::ContactPoint{{1, 0, 0}, {0, -1, 0}});
        pad.OnCollisionEnter(report);
        w.steps(8);
        return body.velocity().x > 1;
    };
    std::vector<bool> landings;
    for (int i = 0; i < 5; ++i) {
        landings.push_back(kicked(ball));
        w.run_for(1);
    }
    EXPECT_EQ(landings, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(kicked(other)) << "another body";
    w.run_for(3.2);
    EXPECT_TRUE(kicked(ball)) << "back after 3 s away";
}

TEST(ContactBouncy, EveryContactKicksAndAStoppedPadStopsItsKicks) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        PadWorld w;
        Bouncy& pad = w.pad(60, ForceMode::Force);
        engine::Rigidbody& left = disc(w, "Left", {-1, 0.5f, 0});
        engine::Rigidbody& right = disc(w, "Right", {1, 0.5f, 0});
        w.step();  // both contacts begin: each gets its own kick
        w.step();
        EXPECT_NEAR(left.velocity().x, -1, 1e-3f);
        EXPECT_NEAR(right.velocity().x, 1, 1e-3f);
        // The share handed to the physics before the stop still acts; nothing after it. Disabled
        // here, after the 0.8 was handed on: 1.8 in all. Destroyed during the next frame, after
        // its step handed on the 0.6: 2.4.
        if (destroy) {
            w.world.create("Wrecker").add_component<Wrecker>().target = &pad.game_object();
            w.step();
            EXPECT_NEAR(left.velocity().x, -1.8f, 1e-3f);
        } else {
            pad.set_enabled(false);
        }
        w.steps(6);
        const float stopped_at = destroy ? 2.4f : 1.8f;
        EXPECT_NEAR(left.velocity().x, -stopped_at, 1e-3f);
        EXPECT_NEAR(right.velocity().x, stopped_at, 1e-3f);
    }
}

// ---- Steam ----

struct VentWorld : ContactWorld {
    Steam& vent(const std::string& name, Vec3 at, float force = 6) {
        engine::GameObject& object = world.create(name);
        object.transform().set_position(at);
        auto& column = object.add_component<engine::BoxCollider>();
        column.size = {2, 6, 1};
        column.is_trigger = true;
        Steam& made = object.add_component<Steam>();
        made._SteamFoece = force;
        return made;
    }
};

// Every step in the steam starts a new push: F, then 1.8 F, 2.4 F, 2.8 F, then 3 F per step.
TEST(ContactSteam, PushesAddUpWhileABodyStays) {
    VentWorld w;
    w.vent("Vent", {0, 0, 0});  // 6 N up per push on 1 kg: 0.1 m/s a step
    engine::Rigidbody& body = w.box("Body", {0, -2, 0});
    std::vector<float> gains;
    float last = 0;
    for (int i = 0; i < 12; ++i) {
        w.step();
        const float gain = body.velocity().y - last;
        last = body.velocity().y;
        if (gain > 1e-6f || !gains.empty()) gains.push_back(gain);
    }
    ASSERT_GE(gains.size(), 7u);
    const float expected[] = {0.1f, 0.18f, 0.24f, 0.28f, 0.3f, 0.3f, 0.3f};
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(gains[i], expected[i], 1e-4f) << "step " << i;
    EXPECT_NEAR(body.velocity().x, 0, 1e-6f);
}

TEST(ContactSteam, PushesAlongItsDirectionInItsForceMode) {
    VentWorld w;
    Steam& vent = w.vent("Vent", {0, 0, 0}, 1);
    vent.VectorForce = {0.6f, -0.8f, 0};
    vent._ForceMode = ForceMode::VelocityChange;
    vent._BounceFrames = 1;
    engine::Rigidbody& body = w.box("Body", {0, 0, 0}, 5);
    w.step();
    const Vec3 before = body.velocity();
    w.step();
    const Vec3 gain = body.velocity() - before;
    EXPECT_NEAR(gain.x, 0.6f, 1e-4f);
    EXPECT_NEAR(gain.y, -0.8f, 1e-4f);
}

// The freeze-frame of the menu showcase: once per vent, never for layer 5.
TEST(ContactSteam, StartsTheShowcaseFreezeFrameOncePerVent) {
    struct Case {
        bool showcase;
        int layer;
        int calls;
    };
    for (const Case& c : {Case{true, 0, 1}, Case{false, 0, 0}, Case{true, 5, 0}, Case{true, 9, 1}}) {
        SCOPED_TRACE(c.layer);
        VentWorld w;
        w.run.showcase = c.showcase;
        Steam& vent = w.vent("Vent", {0, 0, 0});
        w.box("First", {-0.5f, 0, 0}, 50, false, c.layer);
        w.box("Second", {0.5f, 0, 0}, 50, false, c.layer);
        w.steps(10);
        EXPECT_EQ(w.run.slow_time_calls, c.calls);
        EXPECT_EQ(vent._isSlow, c.calls > 0);
    }
    VentWorld w;
    w.run.showcase = true;
    w.vent("One", {0, 0, 0});
    w.vent("Other", {10, 0, 0});
    w.box("In one", {0, 0, 0}, 50);
    w.box("In the other", {10, 0, 0}, 50);
    w.steps(10);
    EXPECT_EQ(w.run.slow_time_calls, 2);
}

// ---- Conveyor ----

TEST(ContactConveyor, SetsTheVelocityOfWhatLiesOnIt) {
    struct Case {
        Vec3 dir;
        float force;
        Vec3 velocity;
    };
    for (const Case& c : {Case{{1, 0, 0}, 120, {2, 0, 0}}, Case{{-1, 0, 0}, 60, {-1, 0, 0}},
                          Case{{0.6f, -0.8f, 0}, 60, {0.6f, -0.8f, 0}}, Case{{1, 0, 0}, 0, {0, 0, 0}}}) {
        SCOPED_TRACE(c.force);
        ContactWorld w;
        engine::GameObject& belt = w.wall("Belt", {0, 0, 0}, {20, 1, 1});
        Conveyor& conveyor = belt.add_component<Conveyor>();
        conveyor._Dir = c.dir;
        conveyor._Force = c.force;
        engine::Rigidbody& crate = w.box("Crate", {0, 1, 0}, 4, true);
        crate.set_velocity({0, -1, 0});
        engine::Rigidbody& aside = w.box("Aside", {0, 5, 0}, 4);
        aside.set_velocity({-3, 0, 0});
        w.step();  // the contact begins
        for (int i = 0; i < 10; ++i) {
            w.step();
            EXPECT_NEAR(crate.velocity().x, c.velocity.x, 1e-4f);
            EXPECT_NEAR(crate.velocity().y, c.velocity.y, 1e-4f);
        }
        EXPECT_NEAR(aside.velocity().x, -3, 1e-4f) << "a body off the belt keeps its speed";
    }
}

// A crate the belt carries into a wall, and one welded to the world (as a rider's hands hold a
// vehicle that stands still): once the belt cannot move them it stops setting their speed, so
// they read as standing still; a free crate on the same belt is carried on.
TEST(ContactConveyor, LetsGoOfWhatItCannotCarry) {
    enum class Hold { Free, Wall, Weld };
    for (Hold hold : {Hold::Free, Hold::Wall, Hold::Weld}) {
        SCOPED_TRACE(static_cast<int>(hold));
        ContactWorld w;
        Conveyor& belt = w.wall("Belt", {0, 0, 0}, {20, 1, 1}).add_component<Conveyor>();
        belt._Force = 300;  // 5 m/s
        engine::Rigidbody& crate = w.box("Crate", {0, 1, 0}, 4, true);
        if (hold == Hold::Wall) w.wall("Wall", {1.05f, 1.5f, 0}, {0.1f, 2, 1});
        if (hold == Hold::Weld) crate.game_object().add_component<engine::FixedJoint>();
        w.steps(30);
        if (hold == Hold::Free) {
            EXPECT_NEAR(crate.velocity().x, 5, 0.2f) << "carried";
            continue;
        }
        EXPECT_LT(crate.velocity().length(), 0.5f) << "held, and let go by the belt";
        const float x = crate.position().x;
        w.steps(30);
        EXPECT_NEAR(crate.position().x, x, 0.01f) << "it stays where it is held";
    }
}

// A crate it let go of stays let go while it comes back within five seconds (longer than the
// run's countdown): only pulled along, not set going at the belt's speed; after that it is
// carried again.
TEST(ContactConveyor, CarriesAgainWhatComesBackAfterFiveSeconds) {
    for (double away : {2.0, 5.5}) {
        SCOPED_TRACE(away);
        ContactWorld w;
        Conveyor& belt = w.wall("Belt", {0, 0, 0}, {20, 1, 1}).add_component<Conveyor>();
        belt._Force = 300;
        w.wall("Floor", {40, 0, 0}, {20, 1, 1});
        engine::Rigidbody& crate = w.box("Crate", {0, 1, 0}, 4, true);
        engine::GameObject& wall = w.wall("Wall", {1.05f, 1.5f, 0}, {0.1f, 2, 1});
        w.steps(20);
        ASSERT_LT(crate.velocity().length(), 0.5f);
        w.world.destroy(wall);
        crate.set_position({40, 1, 0});  // on the floor beside the belt
        w.run_for(away);
        crate.set_position({0, 1, 0});
        w.steps(3);
        if (away < 5) {
            EXPECT_GT(crate.velocity().x, 0.1f) << "pulled along";
            EXPECT_LT(crate.velocity().x, 2) << "but not set going at the belt's speed";
        } else {
            EXPECT_NEAR(crate.velocity().x, 5, 0.2f) << "carried again";
        }
    }
}

// Touching the end of a belt, not its top, a crate is not set going into the belt.
TEST(ContactConveyor, LeavesAloneWhatTouchesItsEnd) {
    ContactWorld w;
    Conveyor& belt = w.wall("Belt", {0, 0, 0}, {2, 1, 1}).add_component<Conveyor>();
    belt._Force = 480;  // 8 m/s towards +x
    engine::Rigidbody& crate = w.box("Crate", {-1.52f, 0, 0}, 4);  // its right face by the belt's left end
    crate.set_velocity({0.5f, 0, 0});
    w.steps(10);
    EXPECT_LT(crate.velocity().length(), 1) << "the belt does not set it going";
    EXPECT_LT(crate.position().x, -1.4f);
}

// ---- SlowOnHit ----

TEST(ContactSlowOnHit, EveryContactThatBeginsStartsTheFreezeFrame) {
    ContactWorld w;
    w.run.showcase = true;  // no filter by state either
    engine::GameObject& wall = w.wall("Glass", {0, 0, 0}, {4, 1, 1});
    wall.add_component<SlowOnHit>();
    w.box("Resting", {-1, 1, 0}, 1, true);
    w.steps(5);
    EXPECT_EQ(w.run.slow_time_calls, 1) << "a contact that goes on counts once";
    w.box("Second", {1, 1, 0}, 1, true, 9);
    w.steps(5);
    EXPECT_EQ(w.run.slow_time_calls, 2);
}

// ---- SoundHit ----

struct ThudWorld : ContactWorld {
    SoundHit& surface = make_surface();
    engine::SilentBackend& backend = dynamic_cast<engine::SilentBackend&>(audio().backend());

    SoundHit& make_surface() {
        add_clip("thud");
        engine::GameObject& object = wall("Board", {0, 0, 0}, {6, 1, 1});
        object.add_component<engine::AudioSource>();
        SoundHit& made = object.add_component<SoundHit>();
        made._AudioClip = {engine::ClipRef("thud")};
        return made;
    }
    // The gains of everything sounding now.
    std::multiset<float> gains() const {
        std::multiset<float> found;
        for (int channel = 0; channel < backend.channel_count(); ++channel)
            if (backend.sounding(channel)) found.insert(backend.params(channel).gain);
        return found;
    }
};

// A body part hitting it at v ≥ _minForceToSound plays one clip at v / _maxForceToSound; the
// board is static and the part weightless, so the impact speed is exactly the speed thrown.
TEST(ContactSoundHit, PlaysBodyPartImpactsByTheirSpeed) {
    struct Case {
        float speed;
        bool plays;
    };
    for (const Case& c : {Case{10, true}, Case{9.99f, false}, Case{30, true}, Case{0, false}}) {
        SCOPED_TRACE(c.speed);
        ThudWorld w;
        StickManPart& part = w.body_part("Hand", {0, 2, 0});
        part.get_component<engine::Rigidbody>()->set_velocity({0, -c.speed, 0});
        w.steps(c.speed > 0 ? 8 : 2);
        const std::multiset<float> gains = w.gains();
        ASSERT_EQ(gains.size(), c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_NEAR(*gains.begin(), c.speed / 30.0f, 1e-6f);
        }
    }
}

TEST(ContactSoundHit, StaysSilentForOtherBodiesTheShowcaseAndNonsense) {
    {
        ThudWorld w;
        w.box("Crate", {0, 2, 0}).set_velocity({0, -20, 0});
        w.steps(8);
        EXPECT_TRUE(w.gains().empty()) << "only body parts sound";
    }
    {
        ThudWorld w;
        w.run.showcase = true;
        w.body_part("Hand", {0, 2, 0}).get_component<engine::Rigidbody>()->set_velocity({0, -20, 0});
        w.steps(8);
        EXPECT_TRUE(w.gains().empty()) << "silent in the showcase";
    }
    {
        ThudWorld w;
        StickManPart& part = w.body_part("Hand", {0, 5, 0});
        engine::Collision report;
        report.rigidbody = part.get_component<engine::Rigidbody>();
        report.game_object = &part.game_object();
        report.relative_velocity = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
        w.surface.OnCollisionEnter(report);
        EXPECT_TRUE(w.gains().empty()) << "a speed that is not a number fails";
        w.surface._AudioClip.clear();
        report.relative_velocity = {0, 20, 0};
        w.surface.OnCollisionEnter(report);
        EXPECT_TRUE(w.gains().empty()) << "an empty list plays nothing";
    }
}

}  // namespace
}  // namespace game
