// Which button a key works when screens are stacked, and the keyboard's focus: only a button a
// player could click answers (a tap at its centre reaches it), the topmost when several could.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiWorld;

// The button handlers all append to one journal, so comparing it whole checks which button
// answered, in what order, and that no other button did.
struct Keys : UiWorld {
    std::vector<std::string> journal;

    // An empty action leaves the button without a shortcut, so a key can reach it only through the
    // focus. Each handler captures the name by value, because the parameter is a reference and the
    // handlers outlive this call.
    UiButton& button(GameObject& parent, const std::string& name, Vec2 position, const std::string& action = {},
                     Vec2 size = {120, 60}) {
        auto& made = add_button<UiButton>(parent, name, size, position);
        if (!action.empty()) made.game_object().add_component<UiKeyShortcut>().action = action;
        made.on_press.add([this, name](UiButton&) { journal.push_back(name + ":press"); });
        made.on_release.add([this, name](UiButton&) { journal.push_back(name + ":release"); });
        made.on_click.add([this, name](UiButton&) { journal.push_back(name + ":click"); });
        return made;
    }
    // A panel over part of the screen, as a settings screen over the menu.
    GameObject& panel(const std::string& name, Vec2 size, Vec2 position = {}) {
        // Returns the sprite's game object, so a test can hang buttons on the panel, hide it or
        // destroy it. It is drawn over the siblings made before it, so a test makes the panel
        // after whatever it should cover.
        return add<UiSprite>(root, name, size, position).game_object();
    }
    // Drops both results; a test that cares whether the key was taken calls action_down or
    // action_up itself.
    void tap_key(std::string_view action) {
        input.action_down(action);
        input.action_up(action);
    }
    std::vector<std::string> focus_names() {
        std::vector<std::string> names;
        for (UiButton* b : input.focus_order()) names.push_back(b->game_object().name());
        return names;
    }
    // An empty string stands for no focus, so a lost focus shows as a failed comparison and not as
    // a null dereference.
    std::string focused_name() {
        UiButton* b = input.focused();
        return b ? b->game_object().name() : "";
    }
};

TEST_F(Keys, ACoveredButtonIgnoresItsKeyAndTheScreenOnTopAnswers) {
    button(root, "Play", {0, 0}, "start");
    button(root, "Quit", {0, -200}, "back");
    // The panel reaches 300 px each way from the middle, so the centres of Play at (0, 0) and Quit
    // at (0, -200) both lie under it, while Close is its own child and stays reachable.
    GameObject& settings = panel("Settings", {600, 600});  // over both, drawn later
    button(settings, "Close", {200, 200}, "back");

    EXPECT_FALSE(input.action_down("start")) << "the covered main button takes no Enter";
    // Quit and Close share this action. The journal must hold Close's three entries and nothing
    // else, which also shows that the refused Enter above left no trace.
    tap_key("back");
    EXPECT_EQ(journal, (std::vector<std::string>{"Close:press", "Close:release", "Close:click"}));

    settings.set_active(false);  // settings closed: the menu's own buttons answer again
    journal.clear();
    tap_key("back");
    tap_key("start");
    EXPECT_EQ(journal, (std::vector<std::string>{"Quit:press", "Quit:release", "Quit:click", "Play:press",
                                                 "Play:release", "Play:click"}));
}

TEST_F(Keys, OnlyTheCentreCounts) {
    struct Case {
        const char* name;
        Vec2 cover_size, cover_at;
        bool answers;
    };
    // Play spans -60 to 60 across. The first cover spans 30 to 130, over the right edge but clear
    // of 0; the second spans -20 to 20 and hides the centre though most of the button shows; the
    // third starts at 250 and never touches it.
    for (const Case& c : {Case{"an edge covered, the centre free", {100, 100}, {80, 0}, true},
                          Case{"the centre covered", {40, 40}, {0, 0}, false},
                          Case{"a cover beside it", {100, 100}, {300, 0}, true}}) {
        journal.clear();
        button(root, "Play", {0, 0}, "start");
        GameObject& cover = panel("Cover", c.cover_size, c.cover_at);
        EXPECT_EQ(input.action_down("start"), c.answers) << c.name;
        input.action_up("start");
        // An answered key gives press, release and click; a refused down must also leave the
        // following up with nothing to do, hence zero.
        EXPECT_EQ(journal.size(), c.answers ? 3u : 0u) << c.name;
        // Both objects go at once, because the next round makes new ones with the same names: a
        // leftover Play could answer the key in place of the one under test.
        world.destroy_immediate(cover);
        world.destroy_immediate(*world.find("Canvas/Play"));
    }
}

TEST_F(Keys, TheButtonsOwnChildrenDoNotCoverIt) {
    UiButton& play = button(root, "Play", {0, 0}, "start");
    add<UiSprite>(play.game_object(), "Icon", {40, 40});  // a raycast target, over the centre
    // The hit at the centre lands on the icon, not on the button itself, and still counts because
    // the icon belongs to the button.
    EXPECT_TRUE(input.reaches(play));
    tap_key("start");
    EXPECT_EQ(journal.back(), "Play:click");
}

TEST_F(Keys, AmongReachableButtonsTheTopmostWins) {
    // The two buttons end 140 px short of the middle on either side and do not overlap, so both
    // are reachable and only the drawing order can choose between them.
    button(root, "Under", {-200, 0}, "back");
    button(root, "Over", {200, 0}, "back");  // later in the same canvas
    tap_key("back");
    EXPECT_EQ(journal, (std::vector<std::string>{"Over:press", "Over:release", "Over:click"}));

    // A canvas sorted above wins, whatever its widgets' places in their own lists.
    GameObject& popup_root = world.create("Popup");
    auto& popup = popup_root.add_component<UiCanvas>();
    popup.set_sorting_order(5);
    popup.set_text_measurer(&measurer);
    // Placed clear of Under and Over, so it wins by its canvas's sorting order and not by covering
    // them.
    button(popup_root, "PopupClose", {0, 250}, "back");
    journal.clear();
    tap_key("back");
    EXPECT_EQ(journal, (std::vector<std::string>{"PopupClose:press", "PopupClose:release", "PopupClose:click"}));
}

TEST_F(Keys, ConfirmMarkedButtonsAnswerEnterAsStartOnesDo) {
    button(root, "Yes", {0, 0}, "confirm");
    // The button carries the literal action, while the key is sent through the constant of
    // UiInput, so the two need not be the same string for this to work.
    tap_key(UiInput::kConfirmAction);
    EXPECT_EQ(journal.back(), "Yes:click");
}

TEST_F(Keys, FocusGoesInReadingOrderAndWrapsRound) {
    // Two rows, the second slightly uneven, given out of order; a covered, a disabled and an
    // unfocusable button.
    button(root, "B2", {150, -100});
    // In order of creation the list would run B2, A1, B1, A2, so the expected order can come only
    // from the positions.
    button(root, "A1", {-150, 100});
    button(root, "B1", {-150, -90});
    button(root, "A2", {150, 100});
    button(root, "Off", {0, 250}).set_is_enabled(false);
    button(root, "Hidden", {0, -250});
    // Covers the whole of Hidden, yet its top edge at -200 stays well below the B row, so it takes
    // no other button out of the order.
    panel("Cover", {200, 100}, {0, -250});
    button(root, "Banner", {0, 320}).focusable = false;  // clicked, never tabbed to

    EXPECT_EQ(focus_names(), (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
    std::vector<std::string> visited;
    // Five steps over four buttons: the first starts from no focus and takes A1, the fifth has to
    // wrap back to it.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(input.focus_next());
        visited.push_back(focused_name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"A1", "A2", "B1", "B2", "A1"}));
    input.focus_previous();
    EXPECT_EQ(focused_name(), "B2") << "back over the start wraps to the end";

    input.clear_focus();
    input.focus_previous();
    EXPECT_EQ(focused_name(), "B2") << "with nothing focused, previous takes the last";
}

TEST_F(Keys, NothingToFocus) {
    panel("Backdrop", {400, 400});
    EXPECT_FALSE(input.focus_next());
    EXPECT_EQ(input.focused(), nullptr);
}

TEST_F(Keys, EnterWorksTheFocusedButtonInsteadOfTheMainOne) {
    button(root, "Start", {0, 0}, "start");
    // Shop has no shortcut of its own, so the only thing that can bring it this key is the focus.
    UiButton& shop = button(root, "Shop", {0, -150});
    ASSERT_TRUE(input.set_focus(shop));
    tap_key("start");
    EXPECT_EQ(journal, (std::vector<std::string>{"Shop:press", "Shop:release", "Shop:click"}));
    input.clear_focus();
    journal.clear();
    tap_key("start");
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press", "Start:release", "Start:click"}));
}

TEST_F(Keys, HoldingEnterOnAFocusedButtonHoldsItUntilTheKeyComesUp) {
    // The same button is both focused and bound to the key, and must still be pressed once, not
    // once for each route.
    UiButton& start = button(root, "Start", {0, 0}, "start");
    ASSERT_TRUE(input.set_focus(start));
    EXPECT_TRUE(input.action_down("start"));
    for (int i = 0; i < 30; ++i) world.tick(testing::kFrame);  // charging
    EXPECT_TRUE(start.is_pressed());
    EXPECT_FALSE(input.action_down("start")) << "a held key does not press again";
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press"}));
    EXPECT_TRUE(input.action_up("start"));
    EXPECT_FALSE(start.is_pressed());
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press", "Start:release", "Start:click"}));
}

TEST_F(Keys, AFocusedButtonHiddenWhileHeldLetsGoWithoutAClick) {
    UiButton& start = button(root, "Start", {0, 0}, "start");
    ASSERT_TRUE(input.set_focus(start));
    input.action_down("start");
    // Hiding ends the hold without telling on_release, so the journal keeps the press alone and
    // the later up adds nothing.
    start.game_object().set_active(false);
    input.action_up("start");
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press"}));
}

TEST_F(Keys, AKeyWhoseButtonWentAwayWhileHeldIsFreeAgainEvenIfItsUpWasLost) {
    UiButton& start = button(root, "Start", {0, 0}, "start");
    EXPECT_TRUE(input.action_down("start"));
    start.game_object().set_active(false);  // the run ended under the held key; its up never came
    start.game_object().set_active(true);
    // Succeeds only if hiding the button also freed the key; had the hold survived, this would be
    // refused as the repeat of a held key.
    EXPECT_TRUE(input.action_down("start"));
    input.action_up("start");
    EXPECT_EQ(journal, (std::vector<std::string>{"Start:press", "Start:press", "Start:release", "Start:click"}));
}

TEST_F(Keys, TheFocusGoesWhenItsButtonCannotBeReached) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and get the fixture and the
        // button handed to them.
        void (*take_away)(Keys&, UiButton&);
    };
    for (const Case& c : {Case{"hidden", [](Keys&, UiButton& b) { b.game_object().set_active(false); }},
                          Case{"disabled", [](Keys&, UiButton& b) { b.set_is_enabled(false); }},
                          Case{"covered by a panel", [](Keys& k, UiButton&) { k.panel("Dialog", {500, 500}); }},
                          Case{"the mouse went down", [](Keys& k, UiButton&) { k.input.pointer_down(0, {10, 10}); }},
                          Case{"the mouse moved", [](Keys& k, UiButton&) { k.input.pointer_move(0, {20, 20}); }},
                          Case{"destroyed", [](Keys& k, UiButton& b) { k.world.destroy_immediate(b.game_object()); }}}) {
        UiButton& settings = button(root, "Settings", {0, 0});
        ASSERT_TRUE(input.set_focus(settings)) << c.name;
        c.take_away(*this, settings);
        // Asked with no frame in between, so the loss has to show at once. In the destroyed case
        // the settings reference is already dead here and must not be used.
        EXPECT_EQ(input.focused(), nullptr) << c.name;
        // Ends the press that the mouse-down case began, so that pointer 0 is not still held in
        // the next round.
        input.pointer_cancel(0);
        // Runs from the last child to the first, since removing a child shifts those after it;
        // with no children the unsigned index never enters the body. A Dialog left behind would
        // cover the next round's button.
        for (std::size_t i = root.child_count(); i-- > 0;) world.destroy_immediate(root.child(i));
    }
}

}  // namespace
}  // namespace engine
