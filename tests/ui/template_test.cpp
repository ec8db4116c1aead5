// The user interface read from a template: a shop screen using every UI component, checked
// value by value, and a message button whose target comes from the file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets/component_registry.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_library.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/register_ui_components.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_center_on_child.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_grid.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_message_button.hpp"
#include "engine/ui/ui_messages.hpp"
#include "engine/ui/ui_picture.hpp"
#include "engine/ui/ui_scroll_view.hpp"
#include "engine/ui/ui_sprite.hpp"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The screen's controller: what the buy button calls.
class ShopCounter : public Component {
public:
    // Shows whether a click reached this component, and how many times.
    int bought = 0;
    void Buy() { ++bought; }
};

// Builds a fresh copy of the shop screen for each test. The constructor registers the component
// types and the Buy operation, SetUp instantiates the template into the world, and the tests then
// fetch components by path with on() and compare them with what the file sets.
class UiTemplate : public ::testing::Test {
protected:
    // Runs before SetUp, so the types are known by the time the template is read. ShopCounter
    // needs its own entry because it is defined here and sits on the screen's root.
    UiTemplate() {
        register_ui_components(registry);
        registry.add<ShopCounter>("ShopCounter");
        // Ties the name a message button carries to the method it runs; the button looks for the
        // same text, "Buy".
        operations.add<ShopCounter>("Buy", &ShopCounter::Buy);
    }

    // ASSERT_NE returns from the function it stands in, which a constructor does not allow. A
    // fatal failure here also makes the test body be skipped, so no test runs with a null shop,
    // and the message lists what the library found wrong.
    void SetUp() override {
        shop = library.instantiate("Screens/Shop", world);
        ASSERT_NE(shop, nullptr) << ::testing::PrintToString(library.last_errors());
    }

    // Finds the component of type T on the object at the path, where an empty path means the
    // screen's root. A missing object and a missing component both throw, so the reference
    // returned is always to a real component and the test fails with the path in the message.
    template <class T>
    T& on(const std::string& path) {
        GameObject* object = path.empty() ? shop : shop->find(path);
        T* component = object ? object->get_component<T>() : nullptr;
        if (!component) throw std::runtime_error("nothing of that type at '" + path + "'");
        return *component;
    }

    // Members are constructed in the order declared, and the library takes the resources and the
    // registry, so both have to stand above it.
    ComponentRegistry registry;
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/ui"};
    TemplateLibrary library{resources, registry};
    UiMessages operations;
    World world;
    // Null until SetUp has run; paths given to on() start from this object.
    GameObject* shop = nullptr;
};

// ElementsAre() without arguments matches only an empty list, and a failure prints the problems
// that were found.
TEST_F(UiTemplate, EveryEnumAndStructIsRegistered) { EXPECT_THAT(registry.problems(), ElementsAre()); }

TEST_F(UiTemplate, CanvasAndPlainWidgetValues) {
    const UiCanvas& canvas = on<UiCanvas>("");
    EXPECT_EQ(canvas.virtual_size(), Vec2(1920, 1080));
    EXPECT_EQ(canvas.scaling(), CanvasScaling::MatchHeight);
    EXPECT_EQ(canvas.sorting_order(), 3);
    EXPECT_FLOAT_EQ(canvas.alpha(), 0.9f);

    const Widget& panel = on<Widget>("Panel");
    EXPECT_EQ(panel.size(), Vec2(600, 400));
    // The top-left corner, since y runs upwards in widget space.
    EXPECT_EQ(panel.pivot(), Vec2(0, 1));
    EXPECT_EQ(panel.anchor().horizontal, HAnchor::Stretch);
    EXPECT_EQ(panel.anchor().vertical, VAnchor::Top);
    EXPECT_FLOAT_EQ(panel.anchor().left, 10);
    EXPECT_FLOAT_EQ(panel.anchor().right, 20);
    EXPECT_FLOAT_EQ(panel.anchor().bottom, 0);  // left out: the anchor's own default
    EXPECT_EQ(panel.depth(), 2);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.8f);
    // Color values are compared exactly, so each channel is written as a byte over 255, here 0.2,
    // 0.4 and 0.6, instead of as a rounded decimal.
    EXPECT_EQ(panel.color(), (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
    EXPECT_TRUE(panel.raycast_target());
}

TEST_F(UiTemplate, LabelValues) {
    const UiLabel& title = on<UiLabel>("Title");
    EXPECT_EQ(title.text(), "Shop\nToday");
    EXPECT_EQ(title.font(), "bold");
    EXPECT_EQ(title.font_size(), 40);
    EXPECT_EQ(title.min_font_size(), 12);
    EXPECT_FLOAT_EQ(title.line_spacing(), 3);
    EXPECT_EQ(title.outline_color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(title.outline_width(), 2);
    EXPECT_EQ(title.horizontal_alignment(), HAlign::Left);
    EXPECT_EQ(title.vertical_alignment(), VAlign::Top);
    EXPECT_EQ(title.overflow(), LabelOverflow::Shrink);
    EXPECT_FLOAT_EQ(title.max_width(), 500);
    // The label is itself a widget, so its anchor and size are read straight from it and not from
    // a second component.
    EXPECT_EQ(title.anchor().horizontal, HAnchor::Center);
    EXPECT_EQ(title.anchor().vertical, VAnchor::Top);
    EXPECT_EQ(title.size(), Vec2(300, 60));
    EXPECT_TRUE(title.raycast_target());  // a label is no target unless the file says so
}

TEST_F(UiTemplate, SpriteAndPictureValues) {
    const UiSprite& coin = on<UiSprite>("Coin");
    EXPECT_EQ(coin.sprite(), "coin");
    EXPECT_EQ(coin.fill_method(), FillMethod::Radial360);
    // The method is set first (it resets the origin), whatever the order in the file.
    EXPECT_EQ(coin.fill_origin(), FillOrigin::Left);
    EXPECT_FLOAT_EQ(coin.fill_amount(), 0.25f);
    EXPECT_FALSE(coin.fill_clockwise());
    EXPECT_TRUE(coin.sliced());
    EXPECT_EQ(coin.borders(), (SliceBorders{4, 5, 6, 7}));
    EXPECT_TRUE(coin.flip_horizontal());
    EXPECT_TRUE(coin.flip_vertical());
    EXPECT_FALSE(coin.raycast_target());

    const UiPicture& photo = on<UiPicture>("Photo");
    EXPECT_EQ(photo.texture(), "shop_photo");
    EXPECT_FALSE(photo.native_size());
    EXPECT_EQ(photo.uv_rect(), (Rect{{0, 0}, {0.5f, 0.25f}}));
    EXPECT_FLOAT_EQ(photo.pixel_scale(), 2);
    // With the native size off, the size stays as the file gives it, although the uv rectangle and
    // the pixel scale above would otherwise resize the picture.
    EXPECT_EQ(photo.size(), Vec2(64, 48));
}

TEST_F(UiTemplate, LayoutValues) {
    // The clip panel and the scroll view share one object, the same Panel whose plain widget
    // values are checked above.
    const UiClipPanel& clip = on<UiClipPanel>("Panel");
    EXPECT_EQ(clip.clip_offset(), Vec2(0, 30));
    EXPECT_EQ(clip.clip_rect(), (Rect{{-100, -50}, {100, 50}}));
    EXPECT_EQ(clip.softness(), Vec2(4, 2));

    const UiScrollView& scroll = on<UiScrollView>("Panel");
    // The file can only name the content; the pointer must lead to the list inside this copy of
    // the screen.
    EXPECT_EQ(scroll.content(), shop->find("Panel/List"));
    EXPECT_TRUE(scroll.horizontal());
    EXPECT_FALSE(scroll.vertical());
    EXPECT_EQ(scroll.bounds(), ScrollBounds::Clamped);
    EXPECT_FALSE(scroll.momentum());
    EXPECT_FLOAT_EQ(scroll.deceleration_rate(), 0.5f);
    EXPECT_FLOAT_EQ(scroll.elastic_return_rate(), 6);
    EXPECT_FLOAT_EQ(scroll.center_seconds(), 0.4f);

    const UiGrid& grid = on<UiGrid>("Panel/List");
    EXPECT_EQ(grid.cell_size(), Vec2(120, 80));
    EXPECT_EQ(grid.spacing(), Vec2(4, 6));
    EXPECT_EQ(grid.constraint(), GridConstraint::Rows);
    EXPECT_EQ(grid.count(), 2);
    EXPECT_EQ(grid.horizontal_alignment(), HAlign::Center);
    EXPECT_EQ(grid.vertical_alignment(), VAlign::Bottom);
    EXPECT_TRUE(grid.sort_by_name());
    // Enabled when the copy was built, the grid laid its two children out in one column of two.
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.columns(), 1);

    // The centring helper found the scroll view above it.
    EXPECT_EQ(on<UiCenterOnChild>("Panel/List").scroll_view(), &scroll);
}

TEST_F(UiTemplate, ButtonValuesAndTheTargetFromTheFile) {
    UiMessageButton& buy = on<UiMessageButton>("BtnBuy");
    EXPECT_EQ(buy.operation(), "Buy");
    EXPECT_EQ(buy.feedback(), ButtonFeedback::TintAndScale);
    // Both feedback targets are the label below the button, not the button itself. One is kept as
    // a widget and the other as a game object, hence the different comparisons.
    EXPECT_EQ(buy.tint_target(), &on<UiLabel>("BtnBuy/Label"));
    EXPECT_EQ(&buy.scale_target(), shop->find("BtnBuy/Label"));
    EXPECT_EQ(buy.hover_tint(), (Color{0.8f, 0.8f, 1, 1}));
    EXPECT_EQ(buy.pressed_tint(), (Color{0.5f, 0.5f, 0.7f, 1}));
    EXPECT_EQ(buy.disabled_tint(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
    EXPECT_FLOAT_EQ(buy.hover_scale(), 1.05f);
    EXPECT_FLOAT_EQ(buy.pressed_scale(), 0.9f);
    EXPECT_FLOAT_EQ(buy.transition_seconds(), 0.2f);
    // The target is already resolved to the controller on the root, before any registry of
    // operations has been set.
    EXPECT_EQ(buy.resolve_target(), &on<ShopCounter>(""));
    // Must come before the click: the target says which object to call, while this registry says
    // which method "Buy" stands for.
    buy.set_registry(operations);
    // Clicks directly, without a pointer or a canvas hit test, so only the path from button to
    // controller is checked.
    buy.click();
    EXPECT_EQ(on<ShopCounter>("").bought, 1);

    // A button the file makes disabled shows its disabled tint over its widget's own colour.
    const UiButton& close = on<UiButton>("BtnClose");
    EXPECT_FALSE(close.is_enabled());
    EXPECT_EQ(close.state(), UiButton::State::Disabled);
    EXPECT_EQ(on<UiSprite>("BtnClose").color(), (Color{0.5f, 0.5f, 0, 1}));
}

TEST_F(UiTemplate, TweenValues) {
    const TweenPosition& slide = on<TweenPosition>("Title");
    EXPECT_EQ(slide.from(), Vec3(0, 50, 0));
    EXPECT_EQ(slide.to(), Vec3(0, -20, 0));
    EXPECT_DOUBLE_EQ(slide.duration(), 0.75);
    // Times are doubles from the file onwards. Passing 0.1 through a float would give about
    // 0.1000000015, which this comparison rejects.
    EXPECT_DOUBLE_EQ(slide.start_delay(), 0.1);
    EXPECT_EQ(slide.curve().ease, Ease::BackOut);
    EXPECT_EQ(slide.style(), TweenStyle::Once);
    EXPECT_TRUE(slide.ignore_time_scale());
    EXPECT_TRUE(slide.enabled());  // it plays

    const TweenAlpha& fade = on<TweenAlpha>("Title");
    EXPECT_FLOAT_EQ(fade.from(), 0);
    EXPECT_FLOAT_EQ(fade.to(), 0.5f);
    EXPECT_DOUBLE_EQ(fade.duration(), 0.3);
    EXPECT_EQ(fade.curve().ease, Ease::QuadIn);
    EXPECT_EQ(fade.style(), TweenStyle::PingPong);
    EXPECT_FALSE(fade.enabled());  // waits for code to play it

    const TweenScale& pulse = on<TweenScale>("Coin");
    EXPECT_EQ(pulse.from(), Vec3(1, 1, 1));  // [x, y] keeps the scale's z of 1
    EXPECT_EQ(pulse.to(), Vec3(1.2f, 1.5f, 1));
    EXPECT_EQ(pulse.style(), TweenStyle::Loop);
    EXPECT_EQ(pulse.curve().ease, Ease::Keyframes);  // a curve of keys
    // Stops the test here if the count is wrong, because the next lines index both keys.
    ASSERT_EQ(pulse.curve().keys.keys().size(), 2u);
    EXPECT_FLOAT_EQ(pulse.curve().keys.keys()[0].out_slope, 2);
    EXPECT_FLOAT_EQ(pulse.curve().keys.keys()[1].in_slope, 0.5f);
    EXPECT_FLOAT_EQ(pulse.curve().evaluate(1), 1);

    const TweenRotation& spin = on<TweenRotation>("Coin");
    EXPECT_FLOAT_EQ(spin.from(), -10);
    // From −10 to 350 is one full turn. Both ends point the same way, so wrapping the angles into
    // one range would leave nothing to animate; they have to stay as written.
    EXPECT_FLOAT_EQ(spin.to(), 350);
    EXPECT_DOUBLE_EQ(spin.duration(), 2);
    EXPECT_EQ(spin.curve().ease, Ease::EaseInOut);

    const TweenColor& flash = on<TweenColor>("Coin");
    EXPECT_EQ(flash.from(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(flash.to(), (Color{1, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(flash.start_delay(), 0.2);
    EXPECT_EQ(flash.curve().ease, Ease::CubicOut);
    EXPECT_EQ(flash.style(), TweenStyle::PingPong);
}

// Feeds small faulty templates to the parser and expects each to be refused with a message that
// gives the file, the path to the value and the reason. It needs no world, as the faults are found
// while parsing, and it does without the fixture, whose SetUp would load the shop.
TEST(UiTemplateErrors, WrongValuesNameTheFileAndThePath) {
    ComponentRegistry registry;
    register_ui_components(registry);
    Resources resources{std::string(TW_TEST_ASSETS_DIR) + "/ui"};
    TemplateLibrary library{resources, registry};
    // Every case puts its faulty component first in the list, so all the messages share this
    // prefix up to the field name.
    const std::string at = "Screens/Bad.json: /components/0/fields/";
    // Pairs the JSON of one component with the full message expected for it. Between them the
    // cases cover a wrong value type, an unknown enum name, an unknown field inside a list, a path
    // to no object and an object without the needed component.
    const std::pair<const char*, std::string> cases[] = {
        {R"({"type": "UiLabel", "fields": {"text": 5}})", at + "text: expected text, got 5"},
        {R"({"type": "UiLabel", "fields": {"anchor": {"horizontal": "Middle"}}})",
         at + R"(anchor/horizontal: expected a HAnchor: one of "Left", "Center", "Right", "Stretch" (or its number), got "Middle")"},
        {R"({"type": "UiScrollView", "fields": {"movementType": "Bouncy"}})",
         at + R"(movementType: expected a ScrollBounds: one of "Unrestricted", "Elastic", "Clamped" (or its number), got "Bouncy")"},
        {R"({"type": "TweenAlpha", "fields": {"duration": "long"}})", at + R"(duration: expected a number, got "long")"},
        {R"({"type": "TweenScale", "fields": {"curve": [{"time": 0, "slope": 1}]}})",
         at + R"(curve/0/slope: Keyframe has no field "slope")"},
        {R"({"type": "UiMessageButton", "fields": {"target": {"object": "Nope", "type": "X"}}})",
         at + R"(target/object: no object at "Nope": the root has no child "Nope")"},
        {R"({"type": "UiButton", "fields": {"tintTarget": "Plain"}})", at + R"(tintTarget: the object at "Plain" has no Widget)"},
    };
    for (const auto& [component, error] : cases) {
        SCOPED_TRACE(component);
        // Wraps the component in a root with one bare child. "Plain" therefore exists but has no
        // Widget, while "Nope" is not found at all, which keeps the two target errors apart.
        const std::string text =
            std::string(R"({"name": "Bad", "children": [{"name": "Plain"}], "components": [)") + component + "]}";
        EXPECT_EQ(library.parse_template("Screens/Bad", text), nullptr);
        // One entry in the list has to equal the expected text in full; a partial match is not
        // enough, though other errors may stand beside it.
        EXPECT_THAT(library.last_errors(), Contains(error));
    }
}

}  // namespace
}  // namespace engine
