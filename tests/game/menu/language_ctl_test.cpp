// The settings' language button: English, Spanish, Russian and round again, saved and shown on
// the button, every label on screen and every caption filled from code rewritten at once, and
// the mission text after them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_messages.hpp"
#include "game/i18n/language_listener.hpp"
#include "game/i18n/register_i18n_components.hpp"
#include "game/i18n/ui_text_language_update.hpp"
#include "game/menu/language_ctl.hpp"
#include "game/menu/register_menu_components.hpp"
#include "game/seams/menu_services.hpp"
#include "game/seams/mission_texts.hpp"
#include "game/state/func.hpp"
#include "tests/game/i18n/language_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// What the button asks of the menu: its click. The order of everything is written down.
struct Journal {
    std::vector<std::string> events;
};

// Only the click leaves a trace. The other overrides are empty because the interface demands them,
// and the callbacks handed to InterAds and RewardAds are never run.
class ClickingMenu : public MenuServices {
public:
    explicit ClickingMenu(Journal& journal) : journal_(journal) {}
    void ClickButton() override { journal_.events.push_back("click"); }
    void InterAds(bool, std::function<void()>) override {}
    void RewardAds(std::function<void()>, std::function<void()>) override {}
    void SetCoin(int, float) override {}
    void ShowPnlCoin(int) override {}
    void StartAnimCoin(engine::Vec2, bool, engine::Vec2) override {}
    void PlayTweenEndGame() override {}
    void PlayTweenShop(int) override {}
    void ActivePnlRate(bool) override {}
    void set_ad_showing(bool) override {}
    void ActivePause() override {}
    void BackToMenu() override {}

private:
    // Held by reference, so the journal has to outlive the menu; the fixture declares it first for
    // that.
    Journal& journal_;
};

// Reads the label at the moment of the call, not at construction, so the recorded event proves
// whether the label had already been rewritten by then.
class MissionsReading : public MissionTexts {
public:
    MissionsReading(Journal& journal, const engine::UiLabel& label) : journal_(journal), label_(label) {}
    // Writes down what the screen's label shows when the mission text is rebuilt.
    void SetTextLanguagleMission() override { journal_.events.push_back("missions after: " + label_.text()); }

private:
    Journal& journal_;
    const engine::UiLabel& label_;
};

// A listener whose text is set by code rather than by a key on the label. The caption pointer is
// used unchecked, so it must be set before the first language change.
struct CaptionFromCode : engine::Component, LanguageListener {
    engine::UiLabel* caption = nullptr;
    void language_changed() override { caption->set_text(GameLanguage::getText("Start")); }
};

struct LanguageButton : ::testing::Test {
    game::testing::LanguageFixture fixture;
    tw_test_support::LogCapture log;
    engine::World world;
    Journal journal;
    ClickingMenu menu{journal};
    Func* func = nullptr;
    LanguageCTL* button = nullptr;
    engine::UiLabel* name = nullptr;

    // Each table line is key|text. Language names read the same in all three tables, while Play
    // and Start differ, so those two reveal which table is in use. The saved language is set here,
    // before a test makes the button.
    LanguageButton() {
        fixture.write_table("english.txt", "English|English\nSpanish|Español\nRussian|Русский\nPlay|Play\nStart|Start");
        fixture.write_table("spanish.txt", "English|English\nSpanish|Español\nRussian|Русский\nPlay|Jugar\nStart|Empezar");
        fixture.write_table("russian.txt", "English|English\nSpanish|Español\nRussian|Русский\nPlay|Играть\nStart|Старт");
        func = &world.create("Func").add_component<Func>();
        func->Language = "English";
        world.install_instance<MenuServices>(menu);
    }
    // Members are destroyed in reverse order, so the menu goes before the world; it is uninstalled
    // first so that the world never holds a dead one.
    ~LanguageButton() override { world.uninstall_instance<MenuServices>(menu); }

    // The button on the settings panel, its caption the language's name.
    void make_button() {
        engine::GameObject& object = world.create("BtnLanguage");
        // Kept inactive while it is put together, so the component does not wake before its
        // caption is assigned.
        object.set_active(false);
        name = &object.add_component<engine::UiLabel>();
        button = &object.add_component<LanguageCTL>();
        button->_TxtLanguageChange = name;
        object.set_active(true);
        world.tick(1.0 / 60);  // Start
    }
    // Makes a translated label for the key, inactive until textID is set. Two calls with one key
    // give two separate objects of the same name, so tests keep the returned reference instead of
    // searching by name.
    UITextLanguageUpdate& label(const std::string& key) {
        engine::GameObject& object = world.create("Label" + key);
        object.set_active(false);
        object.add_component<engine::UiLabel>();
        auto& update = object.add_component<UITextLanguageUpdate>();
        update.textID = key;
        object.set_active(true);
        return update;
    }
    static std::string shown(const engine::Component& on) { return on.game_object().get_component<engine::UiLabel>()->text(); }
};

TEST_F(LanguageButton, CyclesThroughTheThreeLanguagesSavingAndShowingEach) {
    make_button();
    EXPECT_EQ(name->text(), "English") << "the saved language shows from the start";
    // Four presses for three languages: the third wraps from Russian to English, and the fourth
    // shows that the round starts again.
    const char* const expected[][2] = {{"Spanish", "Español"}, {"Russian", "Русский"}, {"English", "English"},
                                       {"Spanish", "Español"}};
    for (const auto& [saved, shown_name] : expected) {
        SCOPED_TRACE(saved);
        button->ChangeLanguage();
        EXPECT_EQ(static_cast<std::string>(func->Language), saved);
        EXPECT_EQ(name->text(), shown_name);
    }
    // Comparing the whole list also rules out any other event.
    EXPECT_EQ(journal.events, std::vector<std::string>(4, "click")) << "one click sound a press";
    EXPECT_EQ(log.count("Error"), 0) << log.text();
}

TEST_F(LanguageButton, ASavedLanguageNotInTheListMovesToSpanish) {
    // Had "russian" been taken for Russian, the press would have gone on to English instead of
    // Spanish.
    for (const char* saved : {"French", "", "russian"}) {
        SCOPED_TRACE(saved);
        func->Language = saved;
        GameLanguage::unload();
        // Made in the first pass only. Later passes change the saved language under a living
        // button, so the press must start from the saved value: going on from its own last choice,
        // Spanish, it would reach Russian.
        if (!button) make_button();
        button->ChangeLanguage();
        // "" reads as English, which moves on to Spanish too; names are matched exactly.
        EXPECT_EQ(static_cast<std::string>(func->Language), "Spanish");
        EXPECT_EQ(name->text(), "Español");
    }
}

TEST_F(LanguageButton, AShorterListOfLanguagesWrapsAtItsEnd) {
    make_button();
    // Replaced after Start, so the press has to use the list as it now stands: English at 0 goes
    // to Russian at 1, and the next press wraps to 0.
    button->systemLanguages = {SystemLanguage::English, SystemLanguage::Russian};
    button->ChangeLanguage();
    EXPECT_EQ(static_cast<std::string>(func->Language), "Russian");
    button->ChangeLanguage();
    EXPECT_EQ(static_cast<std::string>(func->Language), "English");
}

TEST_F(LanguageButton, RewritesEveryTextOnScreenThenTheMissionText) {
    make_button();
    UITextLanguageUpdate& play = label("Play");
    // The prefix must survive each rewrite: "▶ Jugar" after the first press, "▶ Играть" after the
    // second.
    play.SetStringThem("▶ ", true);
    UITextLanguageUpdate& hidden = label("Play");
    // Hidden only after it has been active, so it already shows the English "Play" and keeps it
    // through both presses.
    hidden.game_object().set_active(false);
    engine::GameObject& bar = world.create("Bar");
    auto& from_code = bar.add_component<CaptionFromCode>();
    from_code.caption = &bar.add_component<engine::UiLabel>();
    MissionsReading missions(journal, *play.game_object().get_component<engine::UiLabel>());
    world.install_instance<MissionTexts>(missions);

    button->ChangeLanguage();
    EXPECT_EQ(shown(play), "▶ Jugar");
    EXPECT_EQ(from_code.caption->text(), "Empezar");
    EXPECT_EQ(shown(hidden), "Play") << "hidden labels wait until they are shown";
    // The mission event carries the Spanish text, so the labels were rewritten before the mission
    // text was asked for.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"click", "missions after: ▶ Jugar"}));

    world.uninstall_instance<MissionTexts>(missions);
    button->ChangeLanguage();  // no mission controller yet: nothing to rewrite, nothing fails
    EXPECT_EQ(shown(play), "▶ Играть");
    // Showing the label brings it straight from English to Russian; the Spanish step it missed
    // leaves no mark.
    hidden.game_object().set_active(true);
    EXPECT_EQ(shown(hidden), "Играть");
}

TEST_F(LanguageButton, IsReadFromATemplateAndPressedByItsButton) {
    std::filesystem::create_directories(fixture.folder / "Ui");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library reads it. Here the caption is a child named by the field, not a label on the
    // button's own object.
    std::ofstream(fixture.folder / "Ui/Language.json") << R"({
      "name": "BtnLanguage",
      "components": [
        {"type": "LanguageCTL", "fields": {"systemLanguages": ["Russian", "English"], "_TxtLanguageChange": "Caption"}}
      ],
      "children": [{"name": "Caption", "components": [{"type": "UiLabel"}]}]
    })";
    engine::ComponentRegistry registry;
    // The template names its components by type, so the types are registered before it is
    // instantiated.
    engine::register_ui_components(registry);
    register_i18n_components(registry);
    register_menu_components(registry);
    engine::TemplateLibrary library(fixture.resources, registry);
    engine::GameObject* object = library.instantiate("Ui/Language", world);
    ASSERT_NE(object, nullptr) << ::testing::PrintToString(library.last_errors());
    auto* from_template = object->get_component<LanguageCTL>();
    EXPECT_EQ(from_template->systemLanguages, (std::vector<SystemLanguage>{SystemLanguage::Russian, SystemLanguage::English}));
    world.tick(1.0 / 60);
    // The press is looked up by type and method name and then called on the component, which
    // covers the registered operation as well as the method.
    const engine::UiMessages::Operation* press = engine::UiMessages::global().find("LanguageCTL", "ChangeLanguage");
    ASSERT_NE(press, nullptr);
    (*press)(*from_template);
    // English is last in the template's list, so the press wraps to Russian; the order used in the
    // other tests would have given Spanish.
    EXPECT_EQ(static_cast<std::string>(func->Language), "Russian");
    EXPECT_EQ(object->find("Caption")->get_component<engine::UiLabel>()->text(), "Русский");
}

}  // namespace
}  // namespace game
