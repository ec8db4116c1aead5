// The saw: its spin and pitch, the push along its edge, the twist, the cuts on every contact
// report, the time-scale rule for persisting contacts and the cutting sound's hold.
#include <gtest/gtest.h>

#include "engine/physics/fixed_joint.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/time/time.hpp"
#include "game/hazards/saw.hpp"
#include "game/ragdoll/stick_man.hpp"
#include "game/ragdoll/stick_man_part.hpp"
#include "game/state/func.hpp"
#include "tests/game/hazards/contact_world.hpp"

namespace game {
namespace {

using engine::Vec3;
using testing::ContactWorld;

constexpr float kStep = 1.0f / 60.0f;

struct SawWorld : ContactWorld {
    // A static saw: a disc of radius 1 (turning it changes nothing of its shape), or a 4 m wide
    // slab for bodies that must stay on it.
    Saw& saw(bool disc, float rotate_speed = 0, float damage = 0) {
        engine::GameObject& object = world.create("Saw");
        if (disc) object.add_component<engine::CircleCollider>().radius = 1;
        else object.add_component<engine::BoxCollider>().size = {4, 1, 1};
        Saw& made = object.add_component<Saw>();
        made._rotateSpeed = rotate_speed;
        made._Damage = damage;
        return made;
    }
    engine::AudioSource& with_sound(Saw& blade) {
        add_clip("idle");
        add_clip("active");
        blade._IdleAudio = engine::ClipRef("idle");
        blade.ActiveAudio = engine::ClipRef("active");
        engine::AudioSource& source = blade.game_object().add_component<engine::AudioSource>();
        source.set_loop(true);
        source.set_clip(audio().clip("idle"));
        return source;
    }
    static std::string clip_of(const engine::AudioSource& source) {
        return source.clip() ? source.clip()->name() : std::string("none");
    }
};

TEST(ContactSaw, SpinsOnScaledFrameTimeAndItsPitchFollows) {
    SawWorld w;
    Saw& blade = w.saw(true, -1000);
    blade._Pitch = 1.2f;
    engine::AudioSource& source = w.with_sound(blade);
    Saw& still = w.saw(true, 0);
    w.steps(3);
    EXPECT_NEAR(blade.transform().local_rotation(), -50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.2f);
    w.world.time().set_time_scale(0.5f);
    w.steps(3);
    EXPECT_NEAR(blade.transform().local_rotation(), -75.0f, 1e-3f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.6f);
    w.steps(24);  // -275 degrees in all: kept within a half turn either way
    EXPECT_NEAR(blade.transform().local_rotation(), 85.0f, 1e-3f);
    EXPECT_EQ(still.transform().local_rotation(), 0.0f) << "a saw with no spin does not turn";

    Func& func = w.world.create("Func").add_component<Func>();
    func.Sound = -1.0f;
    w.world.time().set_time_scale(1.0f);
    w.step();
    EXPECT_FLOAT_EQ(source.pitch(), 0.6f) << "with sound off the pitch is left alone";
}

// The push runs along the edge, t = (n.y, -n.x) with n the contact normal towards the saw,
// times the sign of the spin (zero counts as positive); the twist takes the sign of minus the
// spin (zero again positive). A 100 kg block on top of the disc barely moves, so the first push
// reads off cleanly: normal (0, -1), t = (-1, 0).
TEST(ContactSaw, PushAndTwistTakeTheirSignsFromTheSpin) {
    struct Case {
        float rotate_speed;
        float push_sign, twist_sign;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{-1000, -1, 1}, Case{1000, 1, -1}, Case{-0.001f, -1, 1}}) {
        SCOPED_TRACE(c.rotate_speed);
        SawWorld w;
        w.saw(true, c.rotate_speed)._force = 100;
        engine::Rigidbody& block = w.box("Block", {0, 1.5f, 0}, 100);
        w.steps(2);  // the contact begins in the first step; its push acts in the second
        EXPECT_NEAR(block.velocity().x, -c.push_sign * 100 * kStep / 100, 2e-3f);
        EXPECT_NEAR(block.angular_velocity(), c.twist_sign * 100 * kStep / block.inertia(), 0.01f);
    }
}

// The drag brings a body up to its limit along the edge and no further: the full push while far
// below it, only what closes the gap within the step near it, none at or above it.
TEST(ContactSaw, DragsNoFasterThanItsLimit) {
    struct Case {
        float moving;  // m/s along the push when the report comes
        float gained;  // m/s in the next step
    };
    for (const Case& c : {Case{0.5f, 100 * kStep / 100}, Case{0.995f, 0.005f}, Case{2.0f, 0}}) {
        SCOPED_TRACE(c.moving);
        SawWorld w;
        Saw& blade = w.saw(true, 0);
        blade._force = 100;
        blade.max_drag_speed = 1;
        engine::Rigidbody& block = w.box("Block", {0, 1.5f, 0}, 100);
        w.step();  // the contact begins; its full push acts in the next step
        block.set_velocity({-(c.moving - 100 * kStep / 100), 0, 0});
        w.step();  // that push brings it to `moving`; this step's report decides the next push
        const float before = -block.velocity().x;
        ASSERT_NEAR(before, c.moving, 1e-4f);
        w.step();
        EXPECT_NEAR(-block.velocity().x - before, c.gained, 1e-3f);
    }
}

// A cut of `_cutThrough` or more takes the part's joint away, and the body tears the part off.
TEST(ContactSaw, ADeepCutGoesThroughTheJoint) {
    struct Case {
        float damage_per_speed;  // a 10 m/s landing cuts 25 + 10 × this
        bool through;
    };
    for (const Case& c : {Case{2, false}, Case{3.5f, true}, Case{4, true}}) {
        SCOPED_TRACE(c.damage_per_speed);
        SawWorld w;
        Saw& blade = w.saw(false, 0, c.damage_per_speed);
        blade.cut_through_damage = 60;
        engine::GameObject& owner = w.world.create("Owner");
        engine::GameObject& limb = w.box("Limb", {0, 2, 0}, 1, false, 9, &owner).game_object();
        engine::Rigidbody& parent = w.box("Parent", {0, 3, 0});
        // The joint a cut must go through, to a parent falling with the limb.
        limb.add_component<engine::HingeJoint>().connected_body = &parent;
        StickManPart& part = limb.add_component<StickManPart>();
        owner.add_component<StickMan>();  // takes the part in as it wakes
        w.step();
        part._rigi->set_velocity({0, -10, 0});
        parent.set_velocity({0, -10, 0});
        w.steps(12);
        EXPECT_EQ(!part._hingleJoint, c.through);
    }
}

// trunc(|relative velocity| × _Damage + 25), blood 3, on the first contact point.
TEST(ContactSaw, CutsByImpactSpeed) {
    struct Case {
        float damage, speed;
        int cut;
    };
    for (const Case& c : {Case{0, 12, 25}, Case{2, 10, 45}, Case{2.5f, 9.9f, 49}, Case{6, 0, 25}}) {
        SCOPED_TRACE(c.speed);
        SawWorld w;
        w.saw(false, 0, c.damage);
        StickManPart& part = w.body_part("Arm", {0, c.speed > 0 ? 2.0f : 1.0f, 0});
        part.get_component<engine::Rigidbody>()->set_velocity({0, -c.speed, 0});
        w.steps(c.speed > 0 ? 12 : 1);
        ASSERT_FALSE(w.hits.empty());
        EXPECT_EQ(w.hits.front(), c.cut);
    }
}

// With _Damage 0 every report cuts 25: the first touch and every physics step it lasts.
TEST(ContactSaw, CutsOnEveryPersistingStep) {
    SawWorld w;
    Saw& blade = w.saw(false);
    w.body_part("Arm", {0, 1.0f, 0}, 100, true);
    for (int steps = 1; steps <= 8; ++steps) {
        w.step();
        EXPECT_EQ(w.hits, std::vector<int>(static_cast<std::size_t>(steps), 25)) << steps << " steps";
    }
    EXPECT_EQ(blade.touching(), 1);
}

// A body lying on the blade for 3 s in a row jams it: no more cuts, no more turning, until the
// saw is enabled again. A touch broken off for a moment still counts as one spell.
TEST(ContactSaw, JamsOnWhatItCannotThrowOff) {
    SawWorld w;
    Saw& blade = w.saw(false, -1000);
    StickManPart& arm = w.body_part("Arm", {0, 1.0f, 0}, 100, true);
    arm.game_object().add_component<engine::FixedJoint>();  // held where it lies, as a trapped body
    w.run_for(2.9);
    EXPECT_FALSE(blade.jammed());
    w.run_for(0.2);
    EXPECT_TRUE(blade.jammed());
    const std::size_t cuts = w.hits.size();
    const float angle = blade.transform().local_rotation();
    w.run_for(1);
    EXPECT_EQ(w.hits.size(), cuts) << "no more cuts";
    EXPECT_FLOAT_EQ(blade.transform().local_rotation(), angle) << "no more turning";
    blade.set_enabled(false);
    blade.set_enabled(true);
    w.step();
    EXPECT_FALSE(blade.jammed());
    EXPECT_GT(w.hits.size(), cuts) << "the next try cuts again";
}

// At time scale 0 a contact that goes on neither pushes nor cuts; one that begins still does.
// No frame steps the physics at scale 0, so the steps are run directly.
TEST(ContactSaw, FrozenTimeSparesPersistingContactsOnly) {
    SawWorld w;
    w.saw(false)._force = 100;
    StickManPart& resting = w.body_part("Resting", {-1, 1.0f, 0}, 100);
    engine::Rigidbody& resting_body = *resting.get_component<engine::Rigidbody>();
    w.steps(2);
    ASSERT_EQ(w.hits.size(), 2u);
    w.world.time().set_time_scale(0);
    w.physics_step_only();  // the push of the last report before the freeze acts here
    const Vec3 moving = resting_body.velocity();
    const float turning = resting_body.angular_velocity();
    w.physics_step_only();
    w.physics_step_only();
    EXPECT_EQ(w.hits.size(), 2u) << "no cut while frozen";
    EXPECT_NEAR(resting_body.velocity().x, moving.x, 1e-5f) << "no push while frozen";
    EXPECT_NEAR(resting_body.angular_velocity(), turning, 1e-3f) << "no twist while frozen";

    StickManPart& arriving = w.body_part("Arriving", {1, 1.0f, 0}, 100);
    engine::Rigidbody& arriving_body = *arriving.get_component<engine::Rigidbody>();
    w.physics_step_only();
    EXPECT_EQ(w.hits, (std::vector<int>{25, 25, 25})) << "a new contact cuts";
    w.physics_step_only();
    EXPECT_LT(arriving_body.velocity().x, -0.01f) << "and pushes";
    EXPECT_EQ(w.hits.size(), 3u);
}

// Only bodies count: a saw on a falling body that lands on a bodiless part neither cuts it nor
// changes its sound.
TEST(ContactSaw, IgnoresCollidersWithoutABody) {
    SawWorld w;
    w.wall("Floor", {0, -3, 0}, {10, 1, 1});
    engine::GameObject& owner = w.world.create("Statue body");
    engine::GameObject& statue = w.world.create("Statue", &owner);
    statue.set_layer(9);
    statue.transform().set_position({0, -2, 0});
    statue.add_component<engine::BoxCollider>().size = {3, 1, 1};
    StickManPart& part = statue.add_component<StickManPart>();
    owner.add_component<StickMan>().MinDmg = ContactWorld::kMinDmg;
    part._Hit.add([&w](StickManPart&, int damage) { w.hits.push_back(damage); });

    engine::GameObject& falling = w.world.create("Falling saw");  // a spinning disc, as on a chain
    falling.add_component<engine::CircleCollider>();
    falling.add_component<engine::Rigidbody>();
    Saw& blade = falling.add_component<Saw>();
    engine::AudioSource& source = w.with_sound(blade);
    w.steps(60);
    EXPECT_LT(falling.transform().position().y, -0.9f) << "it landed";
    EXPECT_TRUE(w.hits.empty());
    EXPECT_EQ(SawWorld::clip_of(source), "idle");
    EXPECT_EQ(blade.touching(), 0);
}

// The cutting sound starts on a touch and holds for ActiveSoundTime of game time; when the hold
// has run out and nothing touches the blade any more, the idle sound comes back.
TEST(ContactSaw, CuttingSoundHoldsThenFallsBackToIdle) {
    SawWorld w;
    Saw& blade = w.saw(true);
    blade.ActiveSoundTime = 0.2f;
    engine::AudioSource& source = w.with_sound(blade);
    engine::Rigidbody& brush = w.box("Brush", {0, 1.5f, 0}, 100);
    engine::Rigidbody& lean = w.box("Lean", {-1.5f, 0, 0}, 100);
    w.step();
    EXPECT_EQ(SawWorld::clip_of(source), "active");
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(blade.touching(), 2);

    brush.set_position({0, 50, 0});  // a short touch: gone again
    w.steps(2);
    EXPECT_EQ(blade.touching(), 1);
    EXPECT_EQ(SawWorld::clip_of(source), "active") << "held";
    w.steps(20);
    EXPECT_EQ(blade.time, 0.0f);
    EXPECT_EQ(SawWorld::clip_of(source), "active") << "still touched";

    lean.set_position({-50, 0, 0});
    w.steps(2);
    EXPECT_EQ(SawWorld::clip_of(source), "idle") << "the last touch ended after the hold";
    EXPECT_TRUE(source.is_playing());

    engine::Rigidbody& tap = w.box("Tap", {0, 1.5f, 0}, 100);
    w.step();
    tap.set_position({0, 80, 0});
    w.steps(2);
    EXPECT_EQ(SawWorld::clip_of(source), "active");
    w.steps(20);
    EXPECT_EQ(SawWorld::clip_of(source), "idle") << "the hold ran out with nothing touching";
}

TEST(ContactSaw, SwitchesNoClipWithSoundOff) {
    SawWorld w;
    Func& func = w.world.create("Func").add_component<Func>();
    func.Sound = -1.0f;
    Saw& blade = w.saw(true);
    engine::AudioSource& source = w.with_sound(blade);
    w.box("Brush", {0, 1.5f, 0}, 100);
    w.step();
    EXPECT_EQ(SawWorld::clip_of(source), "idle");
    EXPECT_EQ(blade.time, 0.0f);
}

}  // namespace
}  // namespace game
