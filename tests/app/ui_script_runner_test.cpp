// Playing UI scripts on a small menu: taps and keys reach what a player could reach, and a failed
// action stops the script with its line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "app/ui_script.hpp"
#include "app/ui_script_runner.hpp"
#include "app/ui_tree.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/display.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_key_shortcut.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace app {
namespace {

// A main menu (Play, the main button; Settings; Quit) and a settings panel over it (Close, its
// back button).
class Menu : public ::testing::Test {
protected:
    // The panel is created after the three buttons, as a later child of the same canvas, so while
    // it is active it covers what it overlaps. Centred and 700 by 400, it reaches from y -200 to
    // 200. Play at 0 and Settings at -120 lie under it, while Quit, 80 high at -240, reaches from
    // -280 to -200 and stays free. The tests on covered buttons rest on these numbers, so change
    // sizes and positions together.
    void SetUp() override {
        engine::DisplayOptions options;
        options.headless = true;
        display = engine::Display::open(options);
        ASSERT_NE(display, nullptr);
        world = std::make_unique<engine::World>(1);
        world->add_system<engine::UiInput>(*world);
        root = &world->create("Canvas");
        root->add_component<engine::UiCanvas>();
        button(*root, "BtnPlay", "Play", {0, 0}, "start").on_click.add([this](engine::UiButton&) { ++plays; });
        // The handler reads settings through this when the click comes, so it can be added here,
        // before the panel exists.
        button(*root, "BtnSettings", "Settings", {0, -120}).on_click.add([this](engine::UiButton&) { settings->set_active(true); });
        button(*root, "BtnQuit", "Quit", {0, -240}).on_click.add([this](engine::UiButton&) { world->request_quit(); });
        settings = &world->create("Settings", root);
        settings->add_component<engine::UiSprite>().set_size({700, 400});
        button(*settings, "BtnClose", "Close", {250, 150}, "back").on_click.add([this](engine::UiButton&) { settings->set_active(false); });
        // Each test starts with the panel closed, so Play can be reached until something opens it.
        settings->set_active(false);
    }
    // The world goes first, while the display is still open; root and settings point into it and
    // are not to be used after this.
    void TearDown() override { world.reset(); }

    // Makes a 200 by 80 button with its caption as a child label, which is where tap-text and
    // expect-text find the words. The position is local to the parent: Close at (250, 150) fills x
    // 150 to 350 and y 110 to 190, inside the panel's top right corner. With an empty action the
    // button gets no key shortcut.
    engine::UiButton& button(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 at,
                             const std::string& action = {}) {
        engine::GameObject& object = world->create(name, &parent);
        object.transform().set_local_position({at.x, at.y, 0});
        object.add_component<engine::UiSprite>().set_size({200, 80});
        auto& made = object.add_component<engine::UiButton>();
        if (!action.empty()) object.add_component<engine::UiKeyShortcut>().action = action;
        world->create("Caption", &object).add_component<engine::UiLabel>().set_text(text);
        return made;
    }

    // Parses and runs a script on the fixture's own world, so a second call carries on with the
    // menu as the first left it. A script that does not parse fails the test and gives back a
    // default ScriptEnd.
    ScriptEnd play(const std::string& text) {
        auto parsed = parse_ui_script(text, "menu.txt");
        if (auto* problem = std::get_if<ScriptProblem>(&parsed)) {
            ADD_FAILURE() << problem->describe();
            return {};
        }
        return UiScriptRunner(*world, *display).run(std::get<UiScript>(parsed));
    }

    std::unique_ptr<engine::Display> display;
    std::unique_ptr<engine::World> world;
    engine::GameObject* root = nullptr;
    engine::GameObject* settings = nullptr;
    int plays = 0;
};

TEST_F(Menu, AScriptTapsAndPressesWhatAPlayerWould) {
    // Play counts three clicks: the tap, Space, and the Return after Tab. The first Return comes
    // while the panel covers Play and adds none, yet it still counts among the nine actions
    // played.
    const ScriptEnd end = play("tap-text \"Settings\"\n"
                               "expect-text \"Close\"\n"
                               "press Return\n"       // the covered Play takes no Enter
                               "press Escape\n"       // the panel's back button closes it
                               "tap Canvas/BtnPlay\n"
                               "press Space\n"
                               "press Tab\n"
                               "press Return\n"       // Tab focused Play, the first in reading order
                               "wait 0.5\n");
    EXPECT_EQ(end.exit_code, 0) << (end.problem ? end.problem->describe() : "");
    EXPECT_EQ(end.actions_played, 9);
    EXPECT_FALSE(settings->active_self());
    EXPECT_EQ(plays, 3);
}

TEST_F(Menu, AnActionThatFindsNothingStopsTheScriptAtItsLine) {
    struct Case {
        const char* action;
        const char* says;
    };
    // The panel is closed in each case, so "Close" exists in the world but is neither listed as on
    // screen nor within reach of a tap.
    for (const Case& c : {Case{"expect-text \"Options\"", "no label on screen shows \"Options\"; on screen: \"Play\", \"Settings\", \"Quit\""},
                          Case{"tap Canvas/BtnShop", "no object at 'Canvas/BtnShop'"},
                          Case{"tap-text \"Close\"", "no button a tap can reach shows \"Close\""},
                          Case{"expect-coins 3", "keeps no saved coins"}}) {
        // The cases share one world, so the panel and the count are put back before each.
        settings->set_active(false);
        plays = 0;
        const ScriptEnd end = play(std::string("wait 0.1\n") + c.action + "\npress Return\n");
        EXPECT_EQ(end.exit_code, 1) << c.action;
        // An assertion that ends the test, because the lines below read through end.problem.
        ASSERT_TRUE(end.problem) << c.action;
        EXPECT_EQ(end.problem->line, 2) << c.action;
        EXPECT_EQ(end.problem->source, c.action);
        EXPECT_NE(end.problem->message.find(c.says), std::string::npos) << end.problem->message;
        EXPECT_EQ(plays, 0) << "nothing after the failed line runs";
    }
}

TEST_F(Menu, ATapOnACoveredButtonSaysWhatCoversIt) {
    // The first tap works and opens the panel. The second aims at Play's middle, where the panel's
    // sprite takes the tap though it is no button.
    const ScriptEnd end = play("tap Canvas/BtnSettings\ntap Canvas/BtnPlay\n");
    ASSERT_TRUE(end.problem);
    EXPECT_EQ(end.problem->line, 2);
    EXPECT_NE(end.problem->message.find("lands on 'Canvas/Settings'"), std::string::npos) << end.problem->message;
    EXPECT_EQ(plays, 0);
}

TEST_F(Menu, QuitAndTheGamesOwnQuitEndTheScript) {
    ScriptEnd end = play("quit\ntap-text \"Play\"\n");
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(plays, 0);

    // The same menu again, this time ended by the button's request_quit(). Only the tap on Quit
    // counts as played; the tap on Play after it never runs.
    end = play("tap-text \"Quit\"\ntap-text \"Play\"\n");
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.game_quit);
    EXPECT_EQ(end.actions_played, 1);
    EXPECT_EQ(plays, 0);
}

TEST_F(Menu, TheTreeShowsWhatIsOnScreenAndWhatATapReaches) {
    settings->set_active(true);
    const std::string tree = describe_ui_tree(*world);
    EXPECT_NE(tree.find("Canvas  canvas  order 0\n"), std::string::npos) << tree;
    // The newline straight after "button" matters: a button in reach has "[reachable] at" there,
    // so this text is found only when Play is out of reach. Each level down is indented by two
    // more spaces.
    EXPECT_NE(tree.find("  Canvas/BtnPlay  button\n    Canvas/BtnPlay/Caption  label  \"Play\"\n"), std::string::npos)
        << "covered: not reachable\n" << tree;
    EXPECT_NE(tree.find("  Canvas/BtnQuit  button  [reachable] at "), std::string::npos) << tree;
    EXPECT_NE(tree.find("    Canvas/Settings/BtnClose  button  [reachable] at "), std::string::npos) << tree;
    settings->set_active(false);
    EXPECT_EQ(describe_ui_tree(*world).find("Settings/BtnClose"), std::string::npos) << "hidden widgets are left out";
}

}  // namespace
}  // namespace app
