// A canvas lays out only when something it reads changed, and every such change is laid out by
// the next frame: what the frame shows is what a full layout would give.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_clip_panel.hpp"
#include "engine/ui/ui_label.hpp"
#include "engine/ui/ui_picture.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::kFrame;
using testing::UiWorld;

// Gives names from the topmost object down, such as "Canvas/Panel/Title". Siblings with the same
// name would share a path and overwrite each other in the map below.
std::string path_of(const GameObject& object) {
    return object.parent() ? path_of(*object.parent()) + "/" + object.name() : object.name();
}

// Everything the renderer and the hit tests read of each widget under the canvas.
std::map<std::string, std::string> laid_out(const UiCanvas& canvas) {
    // Keyed by path and not by pointer, so the snapshots of two separate trees can be compared.
    std::map<std::string, std::string> seen;
    for (const Widget* widget : canvas.game_object().get_components_in_children<Widget>(true)) {
        const WidgetLayout& at = widget->layout();
        // As text a mismatch can be read in the test output. The stream writes six significant
        // digits, so rounding noise below that does not count as a difference.
        std::ostringstream line;
        line << at.placed << at.visible << " order " << at.draw_order << " alpha " << at.world_alpha << " rect "
             << at.screen_rect.min.x << "," << at.screen_rect.min.y << " " << at.screen_rect.max.x << ","
             << at.screen_rect.max.y << " angle " << at.screen_angle << " clip " << at.clipped << " "
             << at.screen_visible_rect.min.x << "," << at.screen_visible_rect.max.x;
        seen[path_of(widget->game_object())] = line.str();
    }
    return seen;
}

// One tree with a case of each kind: a clipping panel with three children, a stretched bar, a
// plain object without a widget that holds a dot, and an inactive widget. The pointers do not own
// anything; the world does, so they dangle once a test destroys their objects.
struct LayoutOnChange : UiWorld {
    Widget* panel = nullptr;
    UiClipPanel* clip = nullptr;
    UiLabel* title = nullptr;
    UiLabel* fixed = nullptr;
    UiPicture* icon = nullptr;
    UiSprite* bar = nullptr;
    GameObject* holder = nullptr;
    Widget* dot = nullptr;
    GameObject* hidden = nullptr;

    LayoutOnChange() {
        // The texture sizes have to be known before the first layout, so that the icon takes 32 ×
        // 32 in place of its 1 × 1.
        sprites.sizes = {{"coin", {32, 32}}, {"star", {64, 48}}};
        panel = &add(root, "Panel", {400, 300}, {-100, 0});
        clip = &panel->game_object().add_component<UiClipPanel>();
        title = &add<UiLabel>(panel->game_object(), "Title", {10, 10}, {0, 100});
        title->set_overflow(LabelOverflow::ResizeFreely);
        title->set_text("Hi");
        // Keeps its size whatever its text, unlike Title, so a new text here must not cause a
        // layout.
        fixed = &add<UiLabel>(panel->game_object(), "Fixed", {200, 40}, {0, -100});
        icon = &add<UiPicture>(panel->game_object(), "Icon", {1, 1}, {150, 0});
        icon->set_texture("coin");
        bar = &add<UiSprite>(root, "Bar", {200, 20}, {0, 40}, HAnchor::Stretch, VAnchor::Bottom);
        holder = &world.create("Holder", &root);
        holder->transform().set_local_position({300, 0, 0});
        dot = &add(*holder, "Dot", {10, 10}, {20, 0});
        hidden = &add(*holder, "Hidden", {30, 30}, {0, 50}).game_object();
        hidden->set_active(false);
        // The first layout happens here. It gives Title and Icon new sizes itself, which is why
        // the tests run further frames before they call the tree clean.
        world.tick(kFrame);
    }
};

// A fresh tree for each case of a table.
struct FreshTree final : LayoutOnChange {
    // Fixtures inherit a pure virtual TestBody, so an empty one is needed to build the tree as a
    // local variable. No test runner calls SetUp on such an object; the constructor does the work.
    void TestBody() override {}
};

TEST_F(LayoutOnChange, ACleanTreeIsNotLaidOutAgainByFramesOrHitTests) {
    world.tick(kFrame);  // the first frame's own size changes settle
    const std::uint64_t done = canvas.layouts_done();
    const auto before = laid_out(canvas);
    // What the layout does not read: colours, fills, the text of a label that keeps its size.
    bar->set_color({1, 0, 0, 1});
    bar->set_fill_amount(0.5f);
    fixed->set_text("a longer text that wraps at the label's width");
    for (int frame = 0; frame < 5; ++frame) world.tick(kFrame);
    // The hit test needs the widgets' places but must use the ones already laid out, without
    // asking for a new pass.
    driver.tap("Canvas/Bar");
    EXPECT_EQ(canvas.layouts_done(), done);
    EXPECT_EQ(laid_out(canvas), before);
}

TEST_F(LayoutOnChange, EveryChangeAfterACleanFrameIsLaidOutInTheNextOne) {
    struct Case {
        const char* what;
        // Takes the tree as an argument because each case changes a tree of its own.
        std::function<void(LayoutOnChange&)> change;
    };
    const Case cases[] = {
        {"moved", [](LayoutOnChange& t) { t.dot->transform().set_local_position({25, 5, 0}); }},
        {"turned", [](LayoutOnChange& t) { t.dot->transform().set_local_rotation(30); }},
        {"parent scaled", [](LayoutOnChange& t) { t.holder->transform().set_local_scale({2, 2, 1}); }},
        {"hidden", [](LayoutOnChange& t) { t.icon->game_object().set_active(false); }},
        {"shown", [](LayoutOnChange& t) { t.hidden->set_active(true); }},
        {"moved to another parent", [](LayoutOnChange& t) { t.dot->game_object().set_parent(&t.panel->game_object(), false); }},
        {"child added", [](LayoutOnChange& t) { t.add(t.panel->game_object(), "New", {50, 50}, {0, 0}); }},
        {"child destroyed", [](LayoutOnChange& t) { t.world.destroy(t.fixed->game_object()); }},
        {"widget destroyed", [](LayoutOnChange& t) { t.world.destroy(*t.dot); }},
        {"widget added", [](LayoutOnChange& t) { t.holder->add_component<Widget>().set_size({5, 5}); }},
        {"widget disabled", [](LayoutOnChange& t) { t.bar->set_enabled(false); }},
        {"resized", [](LayoutOnChange& t) { t.panel->set_size({300, 200}); }},
        {"pivot", [](LayoutOnChange& t) { t.dot->set_pivot({0, 0}); }},
        {"anchor", [](LayoutOnChange& t) { t.title->set_anchor(HAnchor::Left, VAnchor::Top); }},
        {"depth", [](LayoutOnChange& t) { t.title->set_depth(5); }},
        {"alpha", [](LayoutOnChange& t) { t.panel->set_alpha(0.5f); }},
        {"resizing label's text", [](LayoutOnChange& t) { t.title->set_text("Hello there"); }},
        {"label made resizing", [](LayoutOnChange& t) { t.fixed->set_overflow(LabelOverflow::ResizeHeight); }},
        {"picture's texture", [](LayoutOnChange& t) { t.icon->set_texture("star"); }},
        {"clip offset", [](LayoutOnChange& t) { t.clip->set_clip_offset({0, 40}); }},
        {"clip rectangle", [](LayoutOnChange& t) { t.clip->set_clip_rect(Rect::from_size({-50, -50}, {100, 100})); }},
        {"clip disabled", [](LayoutOnChange& t) { t.clip->set_enabled(false); }},
        {"window resized", [](LayoutOnChange& t) { t.input.screen_resized({1920, 1080}); }},
        {"canvas faded", [](LayoutOnChange& t) { t.canvas.set_alpha(0.25f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, as some destroy or move objects that the other cases rely on.
        FreshTree t;
        t.world.tick(kFrame);
        const std::uint64_t clean = t.canvas.layouts_done();
        t.world.tick(kFrame);
        // Without a frame proven to do nothing, the higher count checked below could come from
        // settling and not from the change.
        ASSERT_EQ(t.canvas.layouts_done(), clean);
        const auto before = laid_out(t.canvas);

        c.change(t);
        t.world.tick(kFrame);
        const auto shown = laid_out(t.canvas);
        EXPECT_GT(t.canvas.layouts_done(), clean);
        // Guards the table itself: a change that altered nothing in the snapshot would pass the
        // comparison below without testing anything.
        EXPECT_NE(shown, before);
        // Forces a full layout and compares it with what the frame showed, so a change that
        // reached only some of the widgets it affects is caught.
        t.canvas.mark_layout_dirty();
        t.canvas.update_layout();
        EXPECT_EQ(shown, laid_out(t.canvas));  // nothing stale
    }
}

TEST_F(LayoutOnChange, WhereOnlyPlacementChangedOnlyThatSubtreeIsPlacedAgain) {
    struct Case {
        const char* what;
        std::function<void(LayoutOnChange&)> change;
        std::size_t placed;  // widgets placed by the next frame's layout
    };
    // Panel, Title, Fixed, Icon, Bar and Dot, with the canvas. Holder has no widget and Hidden is
    // inactive, so neither counts.
    const std::size_t all = 7;  // the canvas and its six active widgets
    // A change to Panel places it and its three children, 4 in all. Moving Holder places only Dot,
    // because Holder itself has no widget to place.
    const Case cases[] = {
        {"a leaf moved", [](LayoutOnChange& t) { t.dot->transform().set_local_position({0, 9, 0}); }, 1},
        {"a plain parent moved", [](LayoutOnChange& t) { t.holder->transform().set_local_position({0, 0, 0}); }, 1},
        {"a panel resized", [](LayoutOnChange& t) { t.panel->set_size({500, 300}); }, 4},
        {"a panel faded", [](LayoutOnChange& t) { t.panel->set_alpha(0.5f); }, 4},
        {"a clip offset", [](LayoutOnChange& t) { t.clip->set_clip_offset({3, 0}); }, 4},
        {"two leaves moved", [](LayoutOnChange& t) {
             // Dot and Title lie in different branches, so two separate subtrees of one widget
             // each are placed.
             t.dot->transform().set_local_rotation(10);
             t.title->transform().set_local_scale({2, 2, 1});
         }, 2},
        {"a leaf and its panel", [](LayoutOnChange& t) {
             // Title lies inside Panel, so it is placed once along with it: 4, not 5, though both
             // were marked.
             t.title->transform().set_local_position({0, 0, 0});
             t.panel->transform().set_local_position({0, 0, 0});
         }, 4},
        {"a depth: the drawing order changes", [](LayoutOnChange& t) { t.fixed->set_depth(3); }, all},
        {"an object shown", [](LayoutOnChange& t) { t.hidden->set_active(true); }, all + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshTree t;
        t.world.tick(kFrame);
        t.world.tick(kFrame);
        c.change(t);
        t.world.tick(kFrame);
        EXPECT_EQ(t.canvas.widgets_placed_last(), c.placed);
        const auto shown = laid_out(t.canvas);
        t.canvas.mark_layout_dirty();
        t.canvas.update_layout();
        // A forced layout places everything active: 7 widgets, or 8 in the one case that showed
        // Hidden.
        EXPECT_EQ(t.canvas.widgets_placed_last(), all + (c.placed == all + 1 ? 1 : 0));
        EXPECT_EQ(shown, laid_out(t.canvas));
    }
}

TEST_F(LayoutOnChange, SizesThePassItselfChangesSettleAsWhenEveryFrameLaidOut) {
    // A picture stretched across the canvas that also takes its texture's size: the first
    // layout gives it the texture's size, the next the stretched one, and there it stays.
    FreshTree every_frame;
    // The same picture goes into both trees. The casts give the list one element type, as the two
    // pointers differ.
    for (LayoutOnChange* t : {static_cast<LayoutOnChange*>(this), static_cast<LayoutOnChange*>(&every_frame)}) {
        UiPicture& banner = t->add<UiPicture>(t->root, "Banner", {10, 10}, {0, 0}, HAnchor::Stretch, VAnchor::Top);
        banner.game_object().set_active(false);
        banner.set_texture("star");  // taken at the next layout, after the stretch
        banner.game_object().set_active(true);
    }
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        // Only the second tree is forced to lay out each frame. The first must find out by itself
        // that its own pass changed a size and another is due, and the two have to match in every
        // frame, not just at the end.
        every_frame.canvas.mark_layout_dirty();
        world.tick(kFrame);
        every_frame.world.tick(kFrame);
        EXPECT_EQ(laid_out(canvas), laid_out(every_frame.canvas));
    }
    // The stretched width across the canvas wins in the end over the 64 of the texture.
    EXPECT_FLOAT_EQ(world.find("Canvas/Banner")->get_component<Widget>()->size().x, 1280);
}

TEST_F(LayoutOnChange, APictureWaitingForItsTextureTakesItsSizeWhenTheAtlasLearnsIt) {
    icon->set_texture("later");
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(icon->size(), (Vec2{32, 32}));  // the coin's, kept while the texture is unknown
    // The table is changed directly and nothing is called on the icon, so a canvas that is
    // otherwise clean still has to notice that the waiting size has become known.
    sprites.sizes["later"] = {20, 10};
    world.tick(kFrame);
    EXPECT_EQ(icon->size(), (Vec2{20, 10}));
    EXPECT_FLOAT_EQ(icon->layout().screen_rect.width(), 20);
}

TEST_F(LayoutOnChange, AWidgetMovedOutOfACanvasThatIsThenDestroyedMarksNothing) {
    GameObject& other = world.create("Other");
    UiCanvas& second = other.add_component<UiCanvas>();
    // Until the next layout the dot still carries what the first canvas gave it, which is the
    // state this test is about.
    dot->game_object().set_parent(&other, false);
    // Takes the first canvas and everything still under it, so of the fixture's widgets only the
    // dot may be used from here on.
    world.destroy(root);
    world.tick(kFrame);  // the first canvas is gone before the second lays the dot out
    // A new size has to mark the canvas the dot is under now; a link kept to the first one would
    // reach into a destroyed object.
    dot->set_size({40, 40});
    world.tick(kFrame);
    EXPECT_EQ(dot->layout().canvas, &second);
    EXPECT_FLOAT_EQ(dot->layout().screen_rect.width(), 40);
}

}  // namespace
}  // namespace engine
