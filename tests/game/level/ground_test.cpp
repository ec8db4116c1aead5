// Ground: the dust it raises where bodies hit it, sized by the hit and the body's weight, and
// the push it gives vehicles rolling on speed-up ground while the run is launched.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/particle_element.hpp"
#include "game/effects/particles_manager.hpp"
#include "game/level/dust_damping.hpp"
#include "game/level/ground.hpp"
#include "game/level/speed_up_receiver.hpp"
#include "game/seams/run_control.hpp"

namespace game {
namespace {

// The fixture also uses this as the fixed step, so each tick of this length is one physics step.
constexpr double kFrame = 1.0 / 60.0;

class Damped : public engine::Component, public DustDamping {
public:
    float factor = 0.1f;
    float dust_factor() const override { return factor; }
};

// The arguments of one speed_up_push call, kept so that the test can compare them with the
// ground's fields.
struct Push {
    float force;
    int frames;
    float delay;
};

// Records each push even while blocked, so an empty list proves that the ground asked
// speed_up_blocked first and did not rely on the receiver to refuse.
class Receiver : public engine::Component, public SpeedUpReceiver {
public:
    bool blocked = false;
    std::vector<Push> pushes;
    bool speed_up_blocked() const override { return blocked; }
    void speed_up_push(float force, int frame, float time) override { pushes.push_back({force, frame, time}); }
};

// Only is_start_game matters here; the rest is filled in because the interface demands it.
class FakeRun : public RunControl {
public:
    bool started = true;
    void AddScore(int, ScoreEnum) override {}
    void _End() override {}
    void StopEnd() override {}
    void EnableEject(bool) override {}
    bool showcase_plays() const override { return false; }
    bool is_start_game() const override { return started; }
};

// Holds a world with one dust effect and one slab of ground. The dust is set up so that a
// particle's position tells which contact point raised it and its size tells the burst's strength.
struct GroundFixture : ::testing::Test {
    engine::World world{3};
    engine::ParticleSystem* dust_particles = nullptr;
    ParticleElement* dust = nullptr;
    Ground* ground = nullptr;

    GroundFixture() {
        world.time().set_fixed_delta(kFrame);
        engine::PhysicsWorld::of(world);
        // A dust effect whose particles stay where they are born, sized 1 at strength 1.
        engine::GameObject& manager = world.create("ParticlesManager");
        // Kept hidden until the effect and its manager are complete, so the registry is filled
        // with "dust" already there.
        manager.set_active(false);
        engine::GameObject& effect = world.create("dust", &manager);
        dust_particles = &effect.add_component<engine::ParticleSystem>();
        engine::ParticleSettings& settings = dust_particles->settings();
        // A point emitter with zero speed keeps all particles of a burst on one spot, and the 10 s
        // lifetime outlasts the 40 steps of the longest test.
        settings.shape = engine::EmitterShape::Point;
        settings.start_speed = 0.0f;
        settings.start_size = 1.0f;
        settings.start_lifetime = 10.0f;
        settings.rate_over_time = 0;
        // Far above what the tests emit, so that no burst is cut short: three bursts of strength
        // 1.105 make roughly 330 particles.
        settings.max_particles = 100000;
        settings.seed = 5;
        dust = &effect.add_component<ParticleElement>();
        // Large enough that weak bursts still show: at strength 0.1105 about 11 particles are
        // born, where a count of 10 would leave about one.
        dust->_emissionCount = 100;
        manager.add_component<ParticlesManager>();
        manager.set_active(true);

        engine::GameObject& slab = world.create("Ground");
        // The slab is 1 high and centred at -0.5, so its top lies at y = 0, where the dust is
        // expected. It reaches from x = -20 to 20.
        slab.transform().set_position({0, -0.5f, 0});
        slab.add_component<engine::BoxCollider>().size = {40, 1, 1};
        ground = &slab.add_component<Ground>();
    }
    ~GroundFixture() override {
        if (game::RunControl* stand_in = world.instance<game::RunControl>()) world.uninstall_instance(*stand_in);
    }

    // Makes a 1 m cube centred on `at`. The default height leaves its underside 2.5 m above the
    // slab, clear of any real contact while a test passes in a hand-made report. The mass is set
    // and applied before the velocity is given.
    engine::Rigidbody& body(float mass, engine::Vec3 velocity, engine::Vec3 at = {0, 3, 0}) {
        engine::GameObject& made = world.create("Body");
        made.transform().set_position(at);
        made.add_component<engine::BoxCollider>().size = {1, 1, 1};
        engine::Rigidbody& rigid = made.add_component<engine::Rigidbody>();
        rigid.mass = mass;
        rigid.apply();
        rigid.set_velocity(velocity);
        return rigid;
    }
    // A contact report as the ground gets it from `hit`, with points along x = 1, 2, 3...
    static engine::Collision contact(engine::Rigidbody* hit, engine::GameObject& other, engine::Vec3 relative, int points) {
        engine::Collision report;
        // Null stands for a static thing, which has a collider but no body.
        report.rigidbody = hit;
        report.game_object = &other;
        report.transform = &other.transform();
        report.collider = other.get_component<engine::Collider>();
        report.relative_velocity = relative;
        // Each point gets its own x, so that bursts raised at different points can be told apart.
        for (int i = 0; i < points; ++i) report.contacts.push_back({{static_cast<float>(i + 1), 0, 0}, {0, 1, 0}});
        return report;
    }
    // Where the dust particles stand, each place once.
    std::set<std::pair<float, float>> dust_places() const {
        // Comparing floats exactly works because the particles of a burst never move from their
        // birth point. The size of the set is therefore the number of distinct places that burst.
        std::set<std::pair<float, float>> places;
        for (const engine::Particle& particle : dust_particles->particles())
            places.insert({particle.position.x, particle.position.y});
        return places;
    }
};

struct Impact {
    const char* what;
    float mass;      // kg
    float closing;   // |relative velocity|, m/s
    float moving;    // |velocity of the body|, m/s
    int points;      // contact points reported
    float damping;   // the body's DustDamping factor; below 0: it has none
    int bursts;      // expected, one per point up to three
    float strength;  // expected, of each burst
};

class Impacts : public GroundFixture, public ::testing::WithParamInterface<Impact> {};

// Calls the ground's handler directly with a made-up report and never ticks the world, so gravity
// and the solver cannot shift the speeds in the table.
TEST_P(Impacts, RaiseDustSizedByTheHitAndTheWeight) {
    const Impact& c = GetParam();
    engine::Rigidbody& hit = body(c.mass, {0, -c.moving, 0});
    // The ground reads the body's own velocity, so this makes sure that the set-up really took
    // hold before the outcome is judged.
    ASSERT_NEAR(hit.velocity().length(), c.moving, 1e-4f);
    if (c.damping >= 0) hit.game_object().add_component<Damped>().factor = c.damping;
    // Turned on purpose, so that a rotation of 0 afterwards can only come from the burst.
    dust->transform().set_rotation(45);
    ground->OnCollisionEnter(contact(&hit, hit.game_object(), {0, c.closing, 0}, c.points));

    const std::set<std::pair<float, float>> places = dust_places();
    ASSERT_EQ(places.size(), static_cast<std::size_t>(c.bursts)) << c.what;
    // The set is sorted by x, so the places must read 1, 2, 3. With four points reported, this
    // also shows that the first three are used and the fourth is left out.
    int k = 1;
    for (const auto& [x, y] : places) {
        EXPECT_FLOAT_EQ(x, static_cast<float>(k++)) << c.what;
        EXPECT_FLOAT_EQ(y, 0) << c.what;
    }
    // The start size is 1, so each particle's size equals the strength of its burst.
    for (const engine::Particle& particle : dust_particles->particles()) {
        ASSERT_NEAR(particle.size, c.strength, 1e-5f) << c.what;
    }
    // Without a burst nothing resets the effect, which then keeps its 45 degrees.
    if (c.bursts > 0) {
        EXPECT_FLOAT_EQ(dust->transform().rotation(), 0) << "dust bursts unturned";
    }
}

// The rows vary one thing at a time around the 10 kg hit: number of points, rounding, how the
// speed is split, the threshold, the weight and the damping. The light body is faster, 20 + 10 =
// 30, yet its lower mass brings the strength down to 0.375.
INSTANTIATE_TEST_SUITE_P(
    Hits, Impacts,
    ::testing::Values(Impact{"26.9 on a 10 kg body, four points", 10, 16.9f, 10, 4, -1, 3, 1.105f},
                      Impact{"the same, two points", 10, 16.9f, 10, 2, -1, 2, 1.105f},
                      Impact{"26.99 counts as 26", 10, 16.99f, 10, 3, -1, 3, 1.105f},
                      Impact{"all of it relative speed", 10, 26.9f, 0, 1, -1, 1, 1.105f},
                      Impact{"just short: 25.99", 10, 15.99f, 10, 4, -1, 0, 0},
                      Impact{"a light body, 30", 2, 20, 10, 1, -1, 1, 0.375f},
                      Impact{"a bomb's damping", 10, 16.9f, 10, 3, 0.1f, 3, 0.1105f}));

TEST_F(GroundFixture, RaisesNoDustForAStaticThingOrWhenTheEffectIsMissing) {
    engine::GameObject& wall = world.create("Wall");
    wall.add_component<engine::BoxCollider>();
    // A closing speed of 40 is well above the threshold, so only the missing body can be what
    // prevents the dust.
    ground->OnCollisionEnter(contact(nullptr, wall, {0, 40, 0}, 2));
    EXPECT_TRUE(dust_places().empty());

    // No effect has this name, so the look-up finds nothing. The hit itself, 20 + 20 = 40 on a 10
    // kg body, would be strong enough.
    ground->_particleName = "smoke";
    engine::Rigidbody& hit = body(10, {0, -20, 0});
    ground->OnCollisionEnter(contact(&hit, hit.game_object(), {0, 20, 0}, 2));
    EXPECT_TRUE(dust_places().empty());
}

// Here the contact reports come from the physics itself, not from the helper.
TEST_F(GroundFixture, ABodyDroppedHardOnItRaisesDustAndASoftLandingDoesNot) {
    // The cube starts 0.1 m above the slab. Even if its 6 m/s counts as both closing and moving
    // speed, the sum is about 12, far short of 26.
    body(10, {0, -6, 0}, {-8, 0.6f, 0});
    for (int step = 0; step < 20; ++step) world.tick(kFrame);
    EXPECT_TRUE(dust_places().empty());

    // Dropped 16 m away from the first cube so that the two cannot touch. At 32 m/s it is past the
    // threshold even if only one of the two speeds counts.
    body(10, {0, -32, 0}, {8, 1.2f, 0});
    for (int step = 0; step < 20; ++step) world.tick(kFrame);
    const std::set<std::pair<float, float>> places = dust_places();
    ASSERT_FALSE(places.empty());
    EXPECT_LE(places.size(), 3u);
    for (const auto& [x, y] : places) {
        // Half the cube's width is 0.5, plus 0.1 of slack for contact points at its edges.
        EXPECT_NEAR(x, 8, 0.6f) << "under the body";
        EXPECT_NEAR(y, 0, 0.1f) << "on the ground's top";
    }
}

// One contact situation. A push needs speed-up ground, an installed run that has started, and an
// unblocked receiver on the touching body's object or on the collider's own.
struct Rolling {
    const char* what;
    bool use_speed_up;
    bool run_installed;
    bool started;
    bool blocked;
    bool receiver_on_collider;  // on the touching collider's own object, not the body's
    bool has_receiver;  // else one stands on an object that is not touching
    std::size_t pushes;  // after three steps of contact
};

class SpeedUp : public GroundFixture, public ::testing::WithParamInterface<Rolling> {};

// One enter and three stays must give three pushes, not four: only staying in contact pushes, once
// per step.
TEST_P(SpeedUp, PushesAReceiverEveryStepOnlyWhileLaunchedAndUnbroken) {
    const Rolling& c = GetParam();
    FakeRun run;
    run.started = c.started;
    if (c.run_installed) world.install_instance<RunControl>(run);
    ground->_UseSpeedUp = c.use_speed_up;
    // Three different values, so that arguments passed in the wrong order would show up in the
    // recorded pushes.
    ground->_force = 12.5f;
    ground->frame = 30;
    ground->time = 0.25f;
    engine::GameObject& vehicle = world.create("Vehicle");
    // The wheel is a child carrying the collider while the report names the vehicle as its object,
    // so the two places where a receiver may sit are really different objects.
    engine::GameObject& wheel = world.create("Wheel", &vehicle);
    wheel.add_component<engine::BoxCollider>();
    engine::GameObject& bystander = world.create("Bystander");
    // In the "elsewhere" row a willing receiver still exists in the world but is not part of the
    // contact. Zero pushes there show that the ground looks only at what touches it.
    Receiver& receiver =
        (c.has_receiver ? (c.receiver_on_collider ? wheel : vehicle) : bystander).add_component<Receiver>();
    receiver.blocked = c.blocked;
    // No body is set in the report, so speed-up must work from the object and the collider alone.
    engine::Collision report;
    report.game_object = &vehicle;
    report.collider = wheel.get_component<engine::Collider>();

    ground->OnCollisionEnter(report);
    for (int step = 0; step < 3; ++step) ground->OnCollisionStay(report);
    ASSERT_EQ(receiver.pushes.size(), c.pushes) << c.what;
    for (const Push& push : receiver.pushes) {
        EXPECT_FLOAT_EQ(push.force, 12.5f);
        EXPECT_EQ(push.frames, 30);
        EXPECT_FLOAT_EQ(push.delay, 0.25f);
    }
}

// The first two rows differ only in where the receiver sits and must both give three pushes. Each
// later row takes away something a push needs and expects none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedUp,
    ::testing::Values(Rolling{"launched, on the body's object", true, true, true, false, false, true, 3},
                      Rolling{"launched, on the collider's object", true, true, true, false, true, true, 3},
                      Rolling{"plain ground", false, true, true, false, false, true, 0},
                      Rolling{"before launch", true, true, false, false, false, true, 0},
                      Rolling{"no run at all", true, false, false, false, false, true, 0},
                      Rolling{"a broken-off part", true, true, true, true, false, true, 0},
                      Rolling{"the receiver is elsewhere", true, true, true, false, false, false, 0}));

}  // namespace
}  // namespace game
