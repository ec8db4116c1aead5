#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_event.hpp"
#include "engine/ui/ui_fallthrough.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::UiWorld;

// Writes what it is told into a journal.
struct Probe : UiPointerTarget {
    // Has to be set before the first event arrives, since the handlers write through it unchecked.
    // The fixture's probe() does that.
    std::vector<std::string>* journal = nullptr;
    bool drags = false;
    void on_pointer_down(const UiPointerEvent&) override { journal->push_back("down"); }
    void on_pointer_up(const UiPointerEvent&, bool over) override { journal->push_back(over ? "up-over" : "up-away"); }
    void on_pointer_click(const UiPointerEvent&) override { journal->push_back("click"); }
    void on_pointer_enter(const UiPointerEvent&) override { journal->push_back("enter"); }
    void on_pointer_exit(const UiPointerEvent&) override { journal->push_back("exit"); }
    bool accepts_drag() const override { return drags; }
    void on_drag_begin(const UiPointerEvent&) override { journal->push_back("drag-begin"); }
    // The distance is in canvas pixels, where y runs upwards, so moving 12 pixels up the screen is
    // written as "drag 12". The cast drops any fraction.
    void on_drag(const UiPointerEvent& e) override { journal->push_back("drag " + std::to_string(int(e.canvas_delta.y))); }
    void on_drag_end(const UiPointerEvent&) override { journal->push_back("drag-end"); }
};

// Probes made here share one journal. A test that must tell two receivers apart gives one of them
// a journal of its own.
struct Input : UiWorld {
    std::vector<std::string> journal;
    Probe& probe(GameObject& object, bool drags = false) {
        Probe& p = object.add_component<Probe>();
        p.journal = &journal;
        p.drags = drags;
        return p;
    }
};

TEST_F(Input, PressLandsOnTheNearestTargetAboveTheHitWidget) {
    GameObject& card = add<UiSprite>(root, "Card", {300, 300}).game_object();
    probe(card);
    add<UiSprite>(card, "Icon", {50, 50});  // a raycast target without a handler of its own
    driver.tap("Canvas/Card/Icon");
    EXPECT_THAT(journal, ElementsAre("enter", "down", "up-over", "click"));
}

TEST_F(Input, MouseHoverEntersAndLeavesTouchesOnlyWhileDown) {
    GameObject& card = add<UiSprite>(root, "Card", {100, 100}).game_object();
    probe(card);
    driver.move_to({640, 360});
    // A second move within the card must not enter it again, which is why the journal holds a
    // single "enter".
    driver.move_to({645, 360});
    driver.move_to({10, 10});
    EXPECT_THAT(journal, ElementsAre("enter", "exit"));
    journal.clear();
    input.pointer_move(3, {640, 360});  // a touch that is not down hovers nothing
    input.pointer_down(3, {640, 360});
    input.pointer_up(3, {640, 360});
    // A lifted touch hovers nothing, so "exit" follows the click. A mouse would stay over the card
    // and get no "exit" here.
    EXPECT_THAT(journal, ElementsAre("enter", "down", "up-over", "click", "exit"));
}

TEST_F(Input, DragPastTheThresholdHandsThePressToTheDragTarget) {
    GameObject& list = add<UiSprite>(root, "List", {400, 400}).game_object();
    probe(list, true);
    // Kept apart from the list's journal to show both sides of the handover.
    std::vector<std::string> button_journal;
    GameObject& row = add<UiSprite>(list, "Row", {400, 100}).game_object();
    Probe& button = row.add_component<Probe>();
    button.journal = &button_journal;

    Vec2 at{640, 360};
    input.pointer_down(0, at);
    input.pointer_move(0, at + Vec2{0, -5});   // 5 px: still a press
    input.pointer_move(0, at + Vec2{0, -12});  // past 8 px: a drag of all 12 px so far
    input.pointer_move(0, at + Vec2{0, -20});
    input.pointer_up(0, at + Vec2{0, -20});
    // Let go as soon as the list took over; the mouse still hovers it.
    EXPECT_THAT(button_journal, ElementsAre("enter", "down", "up-away"));
    // The first drag step holds the whole 12 pixels since the press, the second 20 - 12 = 8. The
    // list is told "down" before the drag begins although the press landed on the row, and it ends
    // with "up-away", so no click follows.
    EXPECT_THAT(journal, ElementsAre("down", "drag-begin", "drag 12", "drag 8", "drag-end", "up-away"));
}

TEST_F(Input, CancelledPointerNeverClicks) {
    GameObject& card = add<UiSprite>(root, "Card", {100, 100}).game_object();
    probe(card);
    input.pointer_down(1, {640, 360});
    input.pointer_cancel(1);
    EXPECT_THAT(journal, ElementsAre("enter", "down", "up-away", "exit"));
    EXPECT_FALSE(input.pointer_is_down(1));
}

TEST_F(Input, CountsEveryPressAndItsEndButNotMovesOrStrayReleases) {
    // No handler is attached: presses are counted whether or not anything listens.
    add<UiSprite>(root, "Card", {100, 100});
    EXPECT_EQ(input.press_edges(), 0u);
    input.pointer_move(0, {640, 360});  // hovering is no touch
    input.pointer_up(0, {640, 360});    // nor a release of a pointer that never went down
    input.pointer_cancel(4);
    EXPECT_EQ(input.press_edges(), 0u);
    input.pointer_down(0, {640, 360});
    EXPECT_EQ(input.press_edges(), 1u);
    input.pointer_move(0, {700, 360});
    input.pointer_up(0, {700, 360});
    EXPECT_EQ(input.press_edges(), 2u);
    input.pointer_down(1, {10, 10});  // on no widget, then taken by the system
    input.pointer_cancel(1);
    // A press on no widget counts, and so does its cancelling: 2 + 1 + 1 = 4.
    EXPECT_EQ(input.press_edges(), 4u);
    input.pointer_down(2, {640, 360});
    input.pointer_down(2, {640, 360});  // a lost release: the first press ends as the second begins
    // From 4, the first press makes 5, its forced end 6 and the second press 7.
    EXPECT_EQ(input.press_edges(), 7u);
}

TEST_F(Input, DisabledOrInactiveTargetIsPassedOverForTheOneAbove) {
    GameObject& panel = add<UiSprite>(root, "Panel", {300, 300}).game_object();
    probe(panel);
    GameObject& inner = add<UiSprite>(panel, "Inner", {100, 100}).game_object();
    std::vector<std::string> inner_journal;
    Probe& inner_probe = inner.add_component<Probe>();
    inner_probe.journal = &inner_journal;
    // Switches off the handler and not the widget, so the tap still hits Inner and the search for
    // a handler goes on to Panel.
    inner_probe.set_enabled(false);
    driver.tap("Canvas/Panel/Inner");
    EXPECT_TRUE(inner_journal.empty());
    EXPECT_THAT(journal, ElementsAre("enter", "down", "up-over", "click"));
}

// Four ways to have nothing to tap: no such object, an inactive one, one centred 2000 pixels to
// the right and so off the screen, and one without a widget while no world behind is installed.
// The driver throws, so a mistaken path fails a test instead of quietly doing nothing.
TEST_F(Input, DriverRefusesPathsItCannotPlay) {
    add<UiSprite>(root, "Hidden", {100, 100}).game_object().set_active(false);
    add<UiSprite>(root, "Offscreen", {100, 100}, {2000, 0});
    world.create("Plain", &root);
    EXPECT_THROW(driver.tap("Canvas/Nope"), UiDriverError);
    EXPECT_THROW(driver.tap("Canvas/Hidden"), UiDriverError);
    EXPECT_THROW(driver.tap("Canvas/Offscreen"), UiDriverError);
    EXPECT_THROW(driver.tap("Canvas/Plain"), UiDriverError);
}

TEST(UiEventTest, ListenersMayRemoveEachOtherAndAddDuringACall) {
    UiEvent<int> event;
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference, and filled in once the
    // second listener has its id.
    UiEvent<int>::Id second = 0;
    event.add([&](int v) {
        heard.push_back("first " + std::to_string(v));
        event.remove(second);
        event.add([&](int w) { heard.push_back("late " + std::to_string(w)); });
    });
    second = event.add([&](int) { heard.push_back("second"); });
    event.add_once([&](int v) { heard.push_back("once " + std::to_string(v)); });
    event.invoke(1);
    event.invoke(2);
    // In the first call "second" is removed before its turn, and the "late" listener just added is
    // not heard yet. In the second call "once" has gone and one "late" answers; the one added
    // during that call would wait for a third.
    EXPECT_THAT(heard, ElementsAre("first 1", "once 1", "first 2", "late 2"));
    // The first listener has already removed this id, and removing it again reports false.
    EXPECT_FALSE(event.remove(second));
}

// Writes what the world behind the interface is handed into a journal.
struct WorldBehind : UiFallthrough {
    std::vector<std::string> journal;
    static std::string at(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    void fallthrough_down(int id, Vec2 p) override { journal.push_back("down " + std::to_string(id) + " " + at(p)); }
    void fallthrough_move(int, Vec2 p) override { journal.push_back("move " + at(p)); }
    // The flag separates a plain lift from one that ended a drag, as two different journal
    // entries.
    void fallthrough_up(int, Vec2 p, bool dragged) override { journal.push_back((dragged ? "drag-up " : "up ") + at(p)); }
    void fallthrough_cancel(int) override { journal.push_back("cancel"); }
    // Knows a place for "Crate" alone. For other objects it returns none, which the driver turns
    // into an error.
    std::optional<Vec2> screen_point_of(const GameObject& object) const override {
        if (object.name() == "Crate") return Vec2{100, 600};
        return std::nullopt;
    }
};

TEST_F(Input, PressesOnNoWidgetGoToTheWorldFromDownToUp) {
    WorldBehind behind;
    // The world is handed a local object that ends before the fixture does, so it is uninstalled
    // again within this test.
    world.install_instance<UiFallthrough>(behind);
    GameObject& card = add<UiSprite>(root, "Card", {200, 200}).game_object();
    probe(card);

    input.pointer_down(1, {100, 100});
    input.pointer_move(1, {640, 360});  // crossing a widget does not take the press from the world
    input.pointer_up(1, {640, 360});
    input.pointer_down(2, {100, 100});
    // 4 pixels of travel are still passed on as a move, but too few to make a drag, so the lift is
    // written as "up".
    input.pointer_move(2, {104, 100});
    input.pointer_up(2, {104, 100});
    input.pointer_down(3, {100, 100});
    input.pointer_cancel(3);
    EXPECT_THAT(behind.journal, ElementsAre("down 1 100,100", "move 640,360", "drag-up 640,360", "down 2 100,100",
                                            "move 104,100", "up 104,100", "down 3 100,100", "cancel"));
    EXPECT_THAT(journal, ElementsAre("enter", "exit")) << "the card was crossed, never pressed";

    behind.journal.clear();
    input.pointer_down(1, {640, 360});  // on the card, then off it: the widgets keep it
    input.pointer_move(1, {100, 100});
    input.pointer_up(1, {100, 100});
    // The side where a press begins keeps it to the end, in both directions: the world hears
    // nothing of this one, even though it was lifted over empty canvas.
    EXPECT_TRUE(behind.journal.empty());
    EXPECT_EQ(input.pointer_position(), (Vec2{100, 100}));

    world.create("Crate");
    driver.tap("Crate");  // an object with no widget is tapped where the world says it shows
    EXPECT_THAT(behind.journal, ElementsAre("down 0 100,600", "up 100,600"));
    world.create("Rock");
    EXPECT_THROW(driver.tap("Rock"), UiDriverError);
    world.uninstall_instance<UiFallthrough>(behind);
    EXPECT_THROW(driver.tap("Crate"), UiDriverError) << "no world to tap it through";
}

}  // namespace
}  // namespace engine
