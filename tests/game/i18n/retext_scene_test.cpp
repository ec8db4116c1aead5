// After a language change every active label filled by key shows the new language at once, and
// every component that fills labels from code is told; inactive labels catch up when enabled.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/language_listener.hpp"
#include "game/i18n/retext_scene.hpp"
#include "game/i18n/ui_text_language_update.hpp"
#include "game/state/func.hpp"
#include "language_fixture.hpp"

namespace game {
namespace {

struct CaptionFromCode : engine::Component, LanguageListener {
    int told = 0;
    void language_changed() override { ++told; }
};

struct RetextScene : ::testing::Test {
    testing::LanguageFixture fixture;
    engine::World world;
    Func* func = nullptr;

    RetextScene() {
        fixture.write_table("english.txt", "Play|Play\nQuit|Quit");
        fixture.write_table("spanish.txt", "Play|Jugar\nQuit|Salir");
        fixture.write_table("russian.txt", "Play|Играть\nQuit|Выход");
        func = &world.create("Func").add_component<Func>();
        func->Language = "English";
    }
    UITextLanguageUpdate& label(engine::GameObject& parent, const std::string& name, const std::string& key) {
        engine::GameObject& object = world.create(name, &parent);
        object.set_active(false);
        object.add_component<engine::UiLabel>();
        auto& update = object.add_component<UITextLanguageUpdate>();
        update.textID = key;
        object.set_active(true);
        return update;
    }
    static std::string shown(const UITextLanguageUpdate& update) {
        return update.game_object().get_component<engine::UiLabel>()->text();
    }
    void switch_to(const char* language) {
        GameLanguage::unload();
        func->Language = language;
        retext_scene(world);
    }
};

TEST_F(RetextScene, RewritesActiveLabelsAndLetsHiddenOnesCatchUpWhenShown) {
    engine::GameObject& screen = world.create("Screen");
    engine::GameObject& panel = world.create("Panel", &screen);
    UITextLanguageUpdate& play = label(screen, "Play", "Play");
    UITextLanguageUpdate& priced = label(panel, "Quit", "Quit");
    priced.SetStringThem(" (3)", false);
    UITextLanguageUpdate& hidden = label(panel, "HiddenPlay", "Play");
    hidden.game_object().set_active(false);
    UITextLanguageUpdate& switched_off = label(screen, "Off", "Play");
    switched_off.set_enabled(false);

    switch_to("Spanish");
    EXPECT_EQ(shown(play), "Jugar");
    EXPECT_EQ(shown(priced), "Salir (3)") << "the extra piece stays";
    EXPECT_EQ(shown(hidden), "Play") << "an inactive label waits";
    EXPECT_EQ(shown(switched_off), "Play") << "a disabled component waits";

    hidden.game_object().set_active(true);
    EXPECT_EQ(shown(hidden), "Jugar");
    EXPECT_EQ(hidden.languageID, "Spanish");

    // A whole panel hidden at the change shows the new language when it opens: the text alone.
    panel.set_active(false);
    switch_to("Russian");
    EXPECT_EQ(shown(play), "Играть");
    EXPECT_EQ(shown(priced), "Salir (3)");
    panel.set_active(true);
    EXPECT_EQ(shown(priced), "Выход");
    EXPECT_EQ(priced.languageID, "Russian");
}

// Told hidden or not: a caption filled from code has nothing else to bring it up to date.
TEST_F(RetextScene, TellsEveryComponentThatFillsLabelsFromCode) {
    engine::GameObject& hud = world.create("Hud");
    auto& shown_bar = world.create("Bar", &hud).add_component<CaptionFromCode>();
    auto& hidden_bar = world.create("HiddenBar", &hud).add_component<CaptionFromCode>();
    hidden_bar.game_object().set_active(false);
    switch_to("Spanish");
    EXPECT_EQ(shown_bar.told, 1);
    EXPECT_EQ(hidden_bar.told, 1);
}

}  // namespace
}  // namespace game
