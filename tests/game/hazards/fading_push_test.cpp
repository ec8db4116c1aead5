// The fading push shared by pads, vents, boosters and levers.
#include <gtest/gtest.h>

#include "game/hazards/fading_push.hpp"
#include "tests/game/hazards/hazard_world.hpp"

namespace game {
namespace {

using testing::HazardWorld;

// An empty component: the push only needs an owner whose object can be switched off.
class Pusher : public engine::Component {};

struct PushWorld : HazardWorld {
    engine::Rigidbody& body = box("Body", {0, 0, 0});
    // Kept apart from the body, so that switching the pad off stops the owner without touching
    // what it pushes.
    engine::GameObject& pad = world.create("Pad");
    Pusher& owner = pad.add_component<Pusher>();
};

TEST(FadingPush, GivesEachStepItsShareAndStopsAfterTheLast) {
    PushWorld w;
    w.step();
    // 60 N on 1 kg for 1/60 s is 1 m/s: the shares are 1, 0.8, 0.6, 0.4, 0.2 m/s.
    start_fading_push(w.owner, &w.body, {60, 0, 0}, 5, engine::ForceMode::Force);
    // Running totals of those shares: 1, 1 + 0.8 = 1.8, and so on up to 3.0. The two extra entries
    // check that nothing is added after the fifth step.
    const float expected[] = {1.0f, 1.8f, 2.4f, 2.8f, 3.0f, 3.0f, 3.0f};
    for (float speed : expected) {
        w.step();
        EXPECT_NEAR(w.body.velocity().x, speed, 1e-3f);
    }
}

TEST(FadingPush, PushesOnOneBodyAddUp) {
    PushWorld w;
    w.step();
    start_fading_push(w.owner, &w.body, {60, 0, 0}, 5, engine::ForceMode::Force);
    w.step();
    start_fading_push(w.owner, &w.body, {60, 0, 0}, 5, engine::ForceMode::Force);
    w.step();
    // The second step carries the first push's 0.8 share and the new push's full 1.0. A push that
    // replaced the earlier one would leave 2.0.
    EXPECT_NEAR(w.body.velocity().x, 1.0f + 0.8f + 1.0f, 1e-3f);
}

TEST(FadingPush, EndsWithItsBodyOrItsOwner) {
    {
        PushWorld w;
        w.step();
        start_fading_push(w.owner, &w.body, {60, 0, 0}, 5, engine::ForceMode::Force);
        w.step();
        // Four shares are still due when the body goes, and six steps run past them all.
        w.world.destroy(w.body.game_object());
        EXPECT_NO_FATAL_FAILURE(w.steps(6));
    }
    {
        PushWorld w;
        w.step();
        start_fading_push(w.owner, &w.body, {60, 0, 0}, 5, engine::ForceMode::Force);
        w.step();
        w.pad.set_active(false);
        w.steps(4);
        // The 0.6, 0.4 and 0.2 still due would have brought it to 3.0.
        EXPECT_NEAR(w.body.velocity().x, 1.0f + 0.8f, 1e-3f) << "a disabled owner's push stops";
    }
}

TEST(FadingPush, WithNoBodyAppliesNothing) {
    PushWorld w;
    engine::SequenceHandle push = start_fading_push(w.owner, nullptr, {60, 0, 0}, 5, engine::ForceMode::Force);
    w.step();
    EXPECT_FALSE(push.running());
}

}  // namespace
}  // namespace game
