// Single instances: each world answers for its own, an interface finds the object that
// implements it, and a class-wide field reads the current world's object and never outlives it.

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/current_instance.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// Does not derive from Component, so a lookup by this type needs an entry of its own in the world,
// beside the one for Controller.
class Scoring {
public:
    virtual ~Scoring() = default;
    virtual int points() const = 0;
};

// A controller as the game writes one: it installs itself, under its class and an interface.
class Controller : public Component, public Scoring {
public:
    // One field for the whole program, yet its answer depends on which world is current, so it
    // cannot simply keep the last Controller made.
    static inline CurrentInstance<Controller> _instance;
    int score = 0;

    int points() const override { return score; }
    void Awake() override {
        // Both entries are made without looking for an earlier holder, which is how a second
        // Controller replaces the first.
        world().install_instance(*this);
        world().install_instance<Scoring>(*this);
    }
    void OnDestroy() override {
        // Runs for a replaced Controller too, so it passes itself: an entry may be cleared only if
        // this object is the one it holds.
        world().uninstall_instance(*this);
        world().uninstall_instance<Scoring>(*this);
    }
};

Controller& make(World& world, int score) {
    // The object is active, so Awake has installed the component by the time add_component
    // returns. The score set afterwards is still seen, because the entries lead to the object
    // itself.
    Controller& made = world.create("Controller").add_component<Controller>();
    made.score = score;
    return made;
}

TEST(Instances, EachWorldAnswersForItsOwn) {
    World first;
    EXPECT_EQ(first.instance<Controller>(), nullptr);
    Controller& mine = make(first, 1);
    World second;
    Controller& theirs = make(second, 2);

    EXPECT_EQ(first.instance<Controller>(), &mine);
    EXPECT_EQ(second.instance<Controller>(), &theirs);
    // ASSERT stops the test here on null, since the next line dereferences the result.
    ASSERT_NE(first.instance<Scoring>(), nullptr);
    EXPECT_EQ(first.instance<Scoring>()->points(), 1) << "the interface leads to the object behind it";
    EXPECT_EQ(second.instance<Scoring>()->points(), 2);
}

TEST(Instances, ALaterObjectReplacesAnEarlierOneAndOnlyTheInstalledOneUninstalls) {
    World world;
    Controller& older = make(world, 1);
    Controller& newer = make(world, 2);
    EXPECT_EQ(world.instance<Controller>(), &newer);

    // OnDestroy has run when this call returns, so the result can be checked without a tick.
    world.destroy_immediate(older.game_object());
    EXPECT_EQ(world.instance<Controller>(), &newer) << "the replaced one's end leaves the newer in place";
    world.destroy_immediate(newer.game_object());
    EXPECT_EQ(world.instance<Controller>(), nullptr);
    EXPECT_EQ(world.instance<Scoring>(), nullptr);
}

TEST(Instances, TheClassWideFieldFollowsTheCurrentWorldAndGoesWithIt) {
    EXPECT_EQ(Controller::_instance.get(), nullptr) << "no world: none";
    World outer;
    Controller& mine = make(outer, 1);
    EXPECT_EQ(Controller::_instance.get(), &mine);
    {
        World inner;
        EXPECT_EQ(Controller::_instance.get(), nullptr) << "the newest world has none of its own";
        Controller& theirs = make(inner, 2);
        EXPECT_EQ(Controller::_instance.get(), &theirs);
        EXPECT_EQ(Controller::_instance->score, 2);
    }
    EXPECT_EQ(Controller::_instance.get(), &mine) << "the inner world is gone; the outer one is current again";
    outer.destroy_immediate(mine.game_object());
    EXPECT_EQ(Controller::_instance.get(), nullptr) << "never a pointer to a destroyed object";
    // Goes through the implicit conversion to a pointer, which must give null just as get() does.
    Controller* read = Controller::_instance;
    EXPECT_FALSE(read);
}

}  // namespace
}  // namespace engine
