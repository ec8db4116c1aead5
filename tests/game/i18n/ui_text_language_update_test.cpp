// A label filled by key: once per language on enable, with its extra piece on request, and read
// from a template.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/ui/ui_label.hpp"
#include "game/i18n/register_i18n_components.hpp"
#include "game/i18n/ui_text_language_update.hpp"
#include "game/state/func.hpp"
#include "language_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace game {
namespace {

// Each test gets its own tables, log capture and world. The Func component holds the chosen
// language and belongs to the world, so the pointer is good for the whole test.
struct LabelByKey : ::testing::Test {
    testing::LanguageFixture fixture;
    tw_test_support::LogCapture log;
    engine::World world;
    Func* func = nullptr;

    LabelByKey() {
        // Each line of a table is key|text. The Spanish texts all differ from the English ones, so
        // the text on a label tells which table it came from.
        fixture.write_table("english.txt", "Coins|Coins\nPlay|Play");
        fixture.write_table("spanish.txt", "Coins|Monedas\nPlay|Jugar");
        func = &world.create("Func").add_component<Func>();
        func->Language = "English";
    }

    // A label with the component, made inactive so the fields are set before OnEnable.
    UITextLanguageUpdate& label_showing(const std::string& key) {
        engine::GameObject& object = world.create("Label");
        object.set_active(false);
        // This text is in neither table, so a label that was not filled cannot pass for a filled
        // one.
        object.add_component<engine::UiLabel>().set_text("placeholder");
        UITextLanguageUpdate& update = object.add_component<UITextLanguageUpdate>();
        update.textID = key;
        object.set_active(true);
        return update;
    }
    static std::string shown(const UITextLanguageUpdate& update) {
        return update.game_object().get_component<engine::UiLabel>()->text();
    }
    // Setting the language is not enough while the old table is still loaded, so the table is
    // dropped too. Labels are not touched: a test has to enable one again or call ChangeLanguage
    // to see the new text.
    void switch_to(const std::string& language) {
        func->Language = language;
        GameLanguage::unload();
    }
};

TEST_F(LabelByKey, FillsTheLabelOnEnableInANewLanguageOnly) {
    // The table spells this key "Coins", so finding it also shows that case is ignored in the
    // lookup.
    UITextLanguageUpdate& update = label_showing("coins");
    EXPECT_EQ(update._Text.get(), update.game_object().get_component<engine::UiLabel>());
    EXPECT_EQ(shown(update), "Coins");
    EXPECT_EQ(update.languageID, "English");

    // Same language: what the label shows now stays.
    update.SetStringThem("12 ", true);
    // A refill here would drop the extra piece and show "Coins", so "12 Coins" proves the label
    // was left alone.
    update.game_object().set_active(false);
    update.game_object().set_active(true);
    EXPECT_EQ(shown(update), "12 Coins");

    // Another language: the text alone, in it.
    switch_to("Spanish");
    update.game_object().set_active(false);
    update.game_object().set_active(true);
    EXPECT_EQ(shown(update), "Monedas");
    EXPECT_EQ(update.languageID, "Spanish");
}

TEST_F(LabelByKey, PutsTheExtraPieceBeforeOrAfterTheText) {
    struct Case {
        const char* piece;
        bool before;
        const char* expected;
    };
    // The cases share one label, so each call must build from the table's text and not from what
    // is shown. Otherwise the second would give "x3Play x3" and the empty piece would not bring
    // back "Play".
    const Case cases[] = {{"x3", true, "x3Play"}, {" x3", false, "Play x3"}, {"", false, "Play"}};
    UITextLanguageUpdate& update = label_showing("Play");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        update.SetStringThem(c.piece, c.before);
        EXPECT_EQ(shown(update), c.expected);
        EXPECT_EQ(update._Them, c.piece);
        EXPECT_EQ(update.Truoc, c.before);
    }
    // ChangeLanguage reads the loaded table but leaves the language the label was filled in.
    switch_to("Spanish");
    // The last case left the extra piece empty, so "Jugar" here does not tell whether a piece
    // would be kept.
    update.ChangeLanguage();
    EXPECT_EQ(shown(update), "Jugar");
    EXPECT_EQ(update.languageID, "English");
}

TEST_F(LabelByKey, WithoutALabelItDoesNothing) {
    engine::GameObject& object = world.create("NoLabel");
    // The object is active, so the component is enabled as it is added, with no label to find. The
    // log is counted after SetStringThem as well, so the two together may warn just once.
    UITextLanguageUpdate& update = object.add_component<UITextLanguageUpdate>();
    EXPECT_EQ(update._Text.get(), nullptr);
    EXPECT_EQ(update.languageID, "");
    update.SetStringThem("x", false);
    EXPECT_EQ(log.count("UITextLanguageUpdate on NoLabel: no label"), 1) << log.text();
}

TEST_F(LabelByKey, IsReadFromATemplate) {
    std::filesystem::create_directories(fixture.folder / "Ui");
    // The folder has to exist first, as a file stream does not create it. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(fixture.folder / "Ui/CoinButton.json") << R"({
      "name": "CoinButton",
      "components": [
        {"type": "UiLabel", "fields": {"text": "placeholder"}},
        {"type": "UITextLanguageUpdate", "fields": {"textID": "Coins", "_Them": "+5 ", "Truoc": true}}
      ]
    })";
    // The template names one UI component and one i18n component, so both sets must be registered
    // before it is instantiated.
    engine::ComponentRegistry registry;
    engine::register_ui_components(registry);
    register_i18n_components(registry);
    engine::TemplateLibrary library(fixture.resources, registry);
    engine::GameObject* button = library.instantiate("Ui/CoinButton", world);
    ASSERT_NE(button, nullptr) << ::testing::PrintToString(library.last_errors());
    const UITextLanguageUpdate& update = *button->get_component<UITextLanguageUpdate>();
    EXPECT_EQ(update.textID, "Coins");
    EXPECT_EQ(update._Them, "+5 ");
    EXPECT_TRUE(update.Truoc);
    EXPECT_EQ(shown(update), "Coins");  // enabling shows the text alone
}

}  // namespace
}  // namespace game
