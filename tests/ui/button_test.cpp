/*
 * Plays taps, holds, drags and touches against buttons on a small canvas and checks what they
 * raise, look like and call. The fixture builds widgets under a root object, a driver turns paths
 * such as "Canvas/Btn" into pointer input, and listeners note the results in a journal or a
 * counter. A tap aims at a place on the screen, so whatever lies in front there takes it, even if
 * the path names another widget. Tests that loop over cases destroy their objects at the end of a
 * turn, so that the same path can be used again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_messages.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::UiWorld;

// Target of the message buttons: a counter for each operation shows which one ran and how often.
// The test of targets also names this type by its bare name in strings, so renaming the struct
// means changing those too.
struct MainMenuCTL : Component {
    int plays = 0;
    int quits = 0;
    void BtnPlay() { ++plays; }
    void BtnQuit() { ++quits; }
};

// The journal keeps the order in which events were raised, so comparing it with ElementsAre checks
// order and count together, and an unexpected extra event fails the test.
struct Buttons : UiWorld {
    std::vector<std::string> journal;

    // The tag is captured by copy because the caller's string may end with the call, while the
    // listeners stay on the button.
    void record(UiButton& button, const std::string& tag) {
        button.on_press.add([this, tag](UiButton&) { journal.push_back(tag + ":press"); });
        button.on_release.add([this, tag](UiButton&) { journal.push_back(tag + ":release"); });
        button.on_click.add([this, tag](UiButton&) { journal.push_back(tag + ":click"); });
    }
};

TEST_F(Buttons, TapByPathCallsTheRegisteredOperationOnTheTarget) {
    GameObject& menu = world.create("MainMenu");
    MainMenuCTL& controller = menu.add_component<MainMenuCTL>();
    // The operations go into the global registry here, which is what a button uses when it is
    // given no registry of its own. They have to be taken out again at the end of the test.
    UiMessages::global().add<MainMenuCTL>("BtnPlay", &MainMenuCTL::BtnPlay);
    UiMessages::global().add<MainMenuCTL>("BtnQuit", &MainMenuCTL::BtnQuit);
    GameObject& panel = world.create("PnlMain", &root);
    auto& play = add_button<UiMessageButton>(panel, "BtnPlay", {200, 80}, {0, 50});
    play.set_operation("BtnPlay");
    play.set_target(controller);
    // Two buttons 80 high at y 50 and -50 cover 10 to 90 and -90 to -10. They do not overlap, so a
    // tap on one cannot land on the other.
    add_button<UiMessageButton>(panel, "BtnQuit", {200, 80}, {0, -50}).set_operation("BtnQuit");

    driver.tap("Canvas/PnlMain/BtnPlay");
    driver.tap("Canvas/PnlMain/BtnPlay");

    EXPECT_EQ(controller.plays, 2);
    EXPECT_EQ(controller.quits, 0);
    // The global registry outlives the test, so entries left in it would be seen by later tests in
    // the same process.
    UiMessages::global().remove(UiMessages::name_of<MainMenuCTL>(), "BtnPlay");
    UiMessages::global().remove(UiMessages::name_of<MainMenuCTL>(), "BtnQuit");
}

// Runs the same tap with three ways of finding the target. The last case sets none: the button is
// a child of the holder, so the search upwards meets the controller there.
TEST_F(Buttons, MessageTargetCanBeAReferenceAnObjectAndTypeOrTheNearestOwnerAbove) {
    struct Case {
        const char* how;
        std::function<void(UiMessageButton&, GameObject& holder, MainMenuCTL&)> aim;
    };
    const Case cases[] = {
        {"reference", [](UiMessageButton& b, GameObject&, MainMenuCTL& c) { b.set_target(c); }},
        {"object and bare type name", [](UiMessageButton& b, GameObject& h, MainMenuCTL&) { b.set_target(h, "MainMenuCTL"); }},
        {"nearest above", [](UiMessageButton&, GameObject&, MainMenuCTL&) {}},
    };
    // A registry of the test's own keeps these entries out of the global one. It is declared
    // outside the loop so that it outlives the buttons that are pointed at it.
    UiMessages messages;
    // Registered under the bare name, the way data files name types.
    messages.add("MainMenuCTL", "BtnPlay", [](Component& c) { ++dynamic_cast<MainMenuCTL&>(c).plays; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject& holder = world.create("Menu", &root);
        MainMenuCTL& controller = holder.add_component<MainMenuCTL>();
        auto& button = add_button<UiMessageButton>(holder, "BtnPlay", {100, 100});
        button.set_registry(messages);
        button.set_operation("BtnPlay");
        c.aim(button, holder, controller);
        driver.tap("Canvas/Menu/BtnPlay");
        EXPECT_EQ(controller.plays, 1);
        // Takes the controller and the button away together. Otherwise the next turn would have
        // two objects at "Canvas/Menu" with their buttons on the same spot.
        world.destroy_immediate(holder);
    }
}

TEST_F(Buttons, UnknownOperationOrVanishedTargetIsLoggedAndSkipped) {
    // Capture is a switch of the log as a whole, not of this test, hence the clearing at the start
    // and the switching off at the end.
    log::set_capture(true);
    log::clear_captured();
    UiMessages messages;
    messages.add<MainMenuCTL>("BtnPlay", &MainMenuCTL::BtnPlay);
    GameObject& menu = world.create("MainMenu");
    MainMenuCTL& controller = menu.add_component<MainMenuCTL>();
    auto& missing = add_button<UiMessageButton>(root, "BtnMissing", {100, 100}, {-300, 0});
    missing.set_registry(messages);
    missing.set_target(controller);
    // The registry holds BtnPlay alone, so this button has a valid target but an operation nobody
    // registered.
    missing.set_operation("BtnShop");
    auto& play = add_button<UiMessageButton>(root, "BtnPlay", {100, 100}, {300, 0});
    play.set_registry(messages);
    play.set_target(controller);
    play.set_operation("BtnPlay");

    driver.tap("Canvas/BtnMissing");
    EXPECT_THAT(log::captured(), HasSubstr("no UI operation 'BtnShop'"));
    driver.tap("Canvas/BtnPlay");
    EXPECT_EQ(controller.plays, 1);

    // The controller goes with its object while the button stays under the root, which leaves the
    // button with a target that no longer exists.
    world.destroy_immediate(menu);
    // Emptied so that the next check can be met only by what the second tap on BtnPlay logs.
    log::clear_captured();
    driver.tap("Canvas/BtnPlay");
    EXPECT_THAT(log::captured(), HasSubstr("has no target for 'BtnPlay'"));
    log::set_capture(false);
}

TEST_F(Buttons, PressFiresOnDownReleaseAndClickOnUp) {
    record(add_button(root, "BtnOk", {100, 100}), "ok");
    driver.press("Canvas/BtnOk");
    // Half a second of holding adds nothing to the journal: the release and the click wait for the
    // pointer to lift.
    driver.wait(0.5);
    EXPECT_THAT(journal, ElementsAre("ok:press"));
    driver.release("Canvas/BtnOk");
    EXPECT_THAT(journal, ElementsAre("ok:press", "ok:release", "ok:click"));
}

TEST_F(Buttons, HoldKeepsTheButtonDownWhileTheWorldRuns) {
    UiButton& button = add_button(root, "BtnBoost", {100, 100});
    record(button, "boost");
    // Starts true and is combined with each frame's answer, so a single frame with the button up
    // leaves it false for good.
    bool held_down_meanwhile = true;
    // Samples the button from inside the world's own update, where game code would read it, and
    // not just before and after the hold.
    struct Watcher : Component {
        UiButton* button = nullptr;
        bool* held = nullptr;
        void Update() override { *held = *held && button->is_pressed(); }
    };
    Watcher& watcher = world.create("Watcher").add_component<Watcher>();
    watcher.button = &button;
    watcher.held = &held_down_meanwhile;

    const auto frames_before = world.time().frame_count();
    driver.hold("Canvas/BtnBoost", 0.5);
    // 0.5 s at 60 frames a second is 30 frames. This also shows that the world really ran, without
    // which the watcher's flag would stay true unchecked.
    EXPECT_EQ(world.time().frame_count() - frames_before, 30);
    EXPECT_TRUE(held_down_meanwhile);
    EXPECT_THAT(journal, ElementsAre("boost:press", "boost:release", "boost:click"));
}

// A click needs press and release on the same button. The pressed button still hears its release,
// while the one under the lifted pointer hears nothing, since the press was not its own.
TEST_F(Buttons, ReleasingAwayFromThePressedButtonClicksNothing) {
    record(add_button(root, "BtnA", {100, 100}, {-200, 0}), "a");
    record(add_button(root, "BtnB", {100, 100}, {200, 0}), "b");
    driver.press("Canvas/BtnA");
    driver.release("Canvas/BtnB");
    driver.press("Canvas/BtnA");
    // The buttons reach from y 310 to 410 on the screen, so y 650 is well below both.
    driver.release_at({640, 650});  // empty canvas
    EXPECT_THAT(journal, ElementsAre("a:press", "a:release", "a:press", "a:release"));
}

TEST_F(Buttons, DisabledButtonTakesNoInputButStillCoversWhatIsBehind) {
    record(add_button(root, "BtnBack", {300, 300}), "back");
    UiButton& front = add_button(root, "BtnFront", {100, 100});
    record(front, "front");
    front.set_is_enabled(false);
    driver.tap("Canvas/BtnFront");
    // Empty for both tags: the front button ignores the tap, and the larger one behind it does not
    // receive it either.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(front.state(), UiButton::State::Disabled);

    // Switched off mid-press: the press is dropped, its release never clicks.
    front.set_is_enabled(true);
    driver.press("Canvas/BtnFront");
    front.set_is_enabled(false);
    // Enabled again before the pointer lifts, so it is the dropped press that prevents the release
    // and click, not the button being disabled at that moment.
    front.set_is_enabled(true);
    driver.release("Canvas/BtnFront");
    EXPECT_THAT(journal, ElementsAre("front:press"));

    driver.tap("Canvas/BtnFront");
    // The journal was not cleared, so the first entry is the dropped press from before and the
    // other three belong to this tap.
    EXPECT_THAT(journal, ElementsAre("front:press", "front:press", "front:release", "front:click"));
}

// Each case changes one thing about the popup, the button or the input, and then taps where the
// button is. The tap reaches the button only when the popup has stopped taking hits or has been
// put below it.
TEST_F(Buttons, TapOnAButtonHiddenBehindAnotherWidgetHitsTheFrontOne) {
    struct Case {
        const char* front;
        std::function<void(UiSprite& front, UiButton& back, UiInput&)> arrange;
        bool back_clicks;
    };
    const Case cases[] = {
        {"panel sprite in front", [](UiSprite&, UiButton&, UiInput&) {}, false},
        {"front panel hidden", [](UiSprite& f, UiButton&, UiInput&) { f.game_object().set_active(false); }, true},
        {"front is no raycast target", [](UiSprite& f, UiButton&, UiInput&) { f.set_raycast_target(false); }, true},
        {"front widget disabled", [](UiSprite& f, UiButton&, UiInput&) { f.set_enabled(false); }, true},
        {"back raised by depth", [](UiSprite&, UiButton& b, UiInput&) { b.get_component<Widget>()->set_depth(1); }, true},
        {"transparent front blocks", [](UiSprite& f, UiButton&, UiInput&) { f.set_alpha(0); }, false},
        {"transparent front let through",
         [](UiSprite& f, UiButton&, UiInput& in) {
             f.set_alpha(0);
             in.set_transparent_blocks(false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        // The input object is shared by the turns and the last case changes this setting, so it is
        // set afresh and the cases do not depend on their order.
        input.set_transparent_blocks(true);
        GameObject& screen = world.create("PnlEndGame", &root);
        UiButton& back = add_button(screen, "BtnReplay", {200, 100});
        int clicks = 0;
        back.on_click.add([&](UiButton&) { ++clicks; });
        // At 400 by 400 it covers the whole 200 by 100 button, and being added later it lies in
        // front while the depths are equal.
        UiSprite& front = add<UiSprite>(screen, "PnlPopup", {400, 400});
        c.arrange(front, back, input);
        driver.tap("Canvas/PnlEndGame/BtnReplay");
        EXPECT_EQ(clicks, c.back_clicks ? 1 : 0);
        world.destroy_immediate(screen);
    }
}

TEST_F(Buttons, PressThatTravelsPastTheDragThresholdDoesNotClick) {
    struct Case {
        float travel;  // canvas pixels, threshold 8
        bool clicks;
    };
    for (const Case c : {Case{5, true}, Case{20, false}}) {
        SCOPED_TRACE(c.travel);
        UiButton& button = add_button(root, "Btn", {200, 200});
        int clicks = 0, releases = 0;
        button.on_click.add([&](UiButton&) { ++clicks; });
        button.on_release.add([&](UiButton&) { ++releases; });
        Vec2 at = driver.screen_point("Canvas/Btn");
        driver.press_at(at);
        // Both distances end inside the button, which reaches 100 pixels to either side of its
        // centre. So it is the 20 pixels of travel against the threshold of 8 that cost the click,
        // not leaving the button.
        driver.move_to(at + Vec2{c.travel, 0});
        driver.release_at(at);  // back where it started: still a drag once it went far
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(releases, 1);
        world.destroy_immediate(button.game_object());
    }
}

TEST_F(Buttons, EveryClickListenerHearsAndARemovedOneDoesNot) {
    UiButton& button = add_button(root, "Btn", {100, 100});
    int first = 0, second = 0;
    auto id = button.on_click.add([&](UiButton&) { ++first; });
    button.on_click.add([&](UiButton&) { ++second; });
    driver.tap("Canvas/Btn");
    button.on_click.remove(id);
    driver.tap("Canvas/Btn");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(Buttons, TintFollowsHoverPressAndLeave) {
    UiButton& button = add_button(root, "Btn", {100, 100});
    Widget& sprite = *button.get_component<Widget>();
    sprite.set_color({1, 0.5f, 1, 1});
    button.set_feedback(ButtonFeedback::Tint);
    // With no transition the tint is in place at once, so the colours can be read right after the
    // input without running frames.
    button.set_transition_seconds(0);
    button.set_tints({0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1});
    Vec2 over = driver.screen_point("Canvas/Btn");

    driver.move_to(over);
    EXPECT_EQ(button.state(), UiButton::State::Hover);
    // The tint multiplies the widget's own colour: 0.5 green times the hover tint of 0.8 is 0.4.
    EXPECT_FLOAT_EQ(sprite.color().g, 0.4f);
    driver.press_at(over);
    EXPECT_EQ(button.state(), UiButton::State::Pressed);
    EXPECT_FLOAT_EQ(sprite.color().r, 0.5f);
    driver.release_at(over);
    EXPECT_EQ(button.state(), UiButton::State::Hover);
    driver.move_to({10, 10});
    EXPECT_EQ(button.state(), UiButton::State::Normal);
    // Exactly the colour set at the start, so tints are applied to the original colour and do not
    // pile up from state to state.
    EXPECT_EQ(sprite.color(), (Color{1, 0.5f, 1, 1}));
}

TEST_F(Buttons, TintBlendsOverRealTimeEvenWhenPaused) {
    UiButton& button = add_button(root, "Btn", {100, 100});
    Widget& sprite = *button.get_component<Widget>();
    button.set_feedback(ButtonFeedback::TintAndScale);
    button.set_transition_seconds(0.1f);
    // Rest and hover are both white, so the blend to the pressed tint starts from 1 whichever of
    // them came before.
    button.set_tints({1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1});
    button.set_scales(1, 0.9f);
    world.time().set_time_scale(0);

    driver.press("Canvas/Btn");
    // 3 frames are 0.05 s of the 0.1 s blend, so the colour is halfway from 1 to 0.5, at 0.75, and
    // the scale halfway from 1 to 0.9, at 0.95. Game time stands still meanwhile.
    driver.wait(3 * testing::kFrame);  // halfway through the blend
    EXPECT_NEAR(sprite.color().r, 0.75f, 1e-3f);
    EXPECT_NEAR(button.transform().local_scale().x, 0.95f, 1e-3f);
    driver.wait(0.1);
    EXPECT_FLOAT_EQ(sprite.color().r, 0.5f);
    EXPECT_FLOAT_EQ(button.transform().local_scale().y, 0.9f);
}

TEST_F(Buttons, TwoTouchesHoldTheButtonUntilBothLift) {
    UiButton& button = add_button(root, "Btn", {200, 200});
    int clicks = 0;
    button.on_click.add([&](UiButton&) { ++clicks; });
    Vec2 at = driver.screen_point("Canvas/Btn");
    input.pointer_down(1, at);
    input.pointer_down(2, at + Vec2{30, 0});
    input.pointer_up(1, at);
    EXPECT_TRUE(button.is_pressed());
    input.pointer_up(2, at + Vec2{30, 0});
    EXPECT_FALSE(button.is_pressed());
    EXPECT_FALSE(button.is_hovered());  // lifted touches hover nothing
    // Each touch pressed and lifted on the button, so each one clicks, although the button stayed
    // down between the two lifts.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, HigherSortingCanvasTakesTheHitFirst) {
    GameObject& overlay_root = world.create("Overlay");
    UiCanvas& overlay = overlay_root.add_component<UiCanvas>();
    UiButton& under = add_button(root, "Btn", {200, 200});
    UiButton& over = add_button(overlay_root, "Btn", {200, 200});
    int under_clicks = 0, over_clicks = 0;
    under.on_click.add([&](UiButton&) { ++under_clicks; });
    over.on_click.add([&](UiButton&) { ++over_clicks; });

    // The path gives only the place to tap. Both buttons are centred there, so the overlay's
    // button takes the hit meant for the other.
    driver.tap("Canvas/Btn");
    EXPECT_EQ(over_clicks, 1);  // the overlay came later in the tree
    // Below the other canvas's order, which was left alone. The next tap names the overlay's
    // button and lands on the one under it.
    overlay.set_sorting_order(-1);
    driver.tap("Overlay/Btn");
    EXPECT_EQ(under_clicks, 1);
    EXPECT_EQ(over_clicks, 1);
}

TEST_F(Buttons, ClickHandlerMayDestroyTheButton) {
    UiButton& button = add_button(root, "Btn", {100, 100});
    int clicks = 0;
    button.on_click.add([&](UiButton& b) {
        ++clicks;
        world.destroy_immediate(b.game_object());
    });
    button.on_click.add([&](UiButton&) { ++clicks; });  // dropped: its button is gone
    // The point is taken while the button exists, and the release then goes to that point without
    // needing the path.
    Vec2 at = driver.screen_point("Canvas/Btn");
    driver.press_at(at);
    driver.release_at(at);
    EXPECT_EQ(world.find("Canvas/Btn"), nullptr);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
