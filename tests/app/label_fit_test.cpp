// The measure the text-fit check holds every label to, on labels of a small canvas of its own
// with the renderer's fonts: what fits, what runs out and by how much, and a cut word.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/ui_services.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_label.hpp"
#include "tests/app/label_fit.hpp"

namespace {

struct LabelFitCheck : ::testing::Test {
    engine::FontLibrary fonts;
    engine::TextMetrics metrics{fonts};
    engine::FontTextMeasurer measurer{metrics};
    engine::World world;
    engine::GameObject& canvas = world.create("Canvas");

    LabelFitCheck() { canvas.add_component<engine::UiCanvas>().set_text_measurer(&measurer); }

    engine::UiLabel& label(engine::Vec2 size, engine::LabelOverflow overflow, int font_size = 24, int min_size = 8) {
        auto& made = world.create("Label", &canvas).add_component<engine::UiLabel>();
        made.set_size(size);
        made.set_overflow(overflow);
        made.set_font_size(font_size);
        made.set_min_font_size(min_size);
        return made;
    }
};

TEST_F(LabelFitCheck, MeasuresHowFarATextRunsOutOfItsLabel) {
    ASSERT_TRUE(fonts.available());
    using engine::LabelOverflow;
    const float word = metrics.line_width("Reiniciar", 24, true);
    const float line = metrics.line_height(24, true);

    // One line that fits.
    EXPECT_TRUE(app_test::fit_of(label({word + 4, line + 2}, LabelOverflow::Wrap), "Reiniciar").fits());

    // Two words wrap into a second line below a one-line box.
    const app_test::LabelFit wrapped = app_test::fit_of(label({word + 4, line + 2}, LabelOverflow::Wrap), "Reiniciar Reiniciar");
    EXPECT_FALSE(wrapped.fits());
    EXPECT_NEAR(wrapped.too_tall, line - 2, 1);
    EXPECT_EQ(wrapped.cut_word, "");

    // One word wider than the box is cut between its letters.
    const app_test::LabelFit cut = app_test::fit_of(label({word / 2, 3 * line}, LabelOverflow::Wrap), "Reiniciar");
    EXPECT_FALSE(cut.fits());
    EXPECT_NE(cut.cut_word.find('|'), std::string::npos) << cut.describe();
    EXPECT_TRUE(app_test::fit_of(label({word / 2, 20 * line}, LabelOverflow::Wrap), "/home/player/saves/prefs.sqlite3").fits())
        << "a path may break anywhere";

    // Shrinking makes it fit when its smallest size is small enough, and says so when it is not.
    EXPECT_TRUE(app_test::fit_of(label({word / 2, line}, LabelOverflow::Shrink, 24, 8), "Reiniciar").fits());
    const app_test::LabelFit too_big = app_test::fit_of(label({word / 2, line}, LabelOverflow::Shrink, 24, 20), "Reiniciar");
    EXPECT_FALSE(too_big.fits());
    EXPECT_EQ(too_big.font_size, 20);
    EXPECT_NE(too_big.describe().find("at 20 px"), std::string::npos) << too_big.describe();
}

TEST_F(LabelFitCheck, ALabelThatSizesItselfIsHeldToItsParent) {
    auto& panel = world.create("Panel", &canvas).add_component<engine::Widget>();
    panel.set_size({60, 40});
    auto& grows = world.create("Grows", &panel.game_object()).add_component<engine::UiLabel>();
    grows.set_overflow(engine::LabelOverflow::ResizeFreely);
    EXPECT_TRUE(app_test::fit_of(grows, "Hi").fits());
    EXPECT_GT(app_test::fit_of(grows, "A long caption").too_wide, 0);
}

}  // namespace
