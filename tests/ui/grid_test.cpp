/*
 * Checks where a grid puts its children: cell by cell, aligned to the origin or to the grid's own
 * rectangle, skipping hidden children, and in sibling or name order. The main test is a table of
 * settings and expected centres, measured after a layout pass in canvas pixels with y upwards. The
 * other tests read local positions directly and cover when the grid lays out: on being enabled, on
 * request, or on the next frame.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/ui_grid.hpp"
#include "ui_fixture.hpp"

namespace engine {
namespace {

using testing::UiWorld;

// Fills a grid with numbered sprites and measures where they ended up.
struct Grids : UiWorld {
    // Children the size of a cell; their centres are where the grid put them.
    std::vector<Widget*> fill(GameObject& grid, int count, Vec2 cell, Anchor anchor = {}) {
        std::vector<Widget*> children;
        for (int i = 0; i < count; ++i) {
            Widget& child = add<UiSprite>(grid, "Item" + std::to_string(i), cell);
            child.set_anchor(anchor);
            children.push_back(&child);
        }
        return children;
    }
    // Reads the rectangle of the last layout pass, so layout() has to run after the grid has moved
    // anything.
    static Vec2 center(const Widget& w) { return w.layout().canvas_rect.center(); }
};

TEST_F(Grids, PlacesActiveChildrenInCellsByTheirSiblingOrder) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        Vec2 cell, spacing;
        HAlign h;
        VAlign v;
        std::optional<Vec2> grid_size;  // a widget on the grid object, or none (cells from the origin)
        Anchor child_anchor;
        int children;
        int inactive;  // -1: all shown
        std::vector<Vec2> centers;  // of the active children, canvas pixels
    };
    const Anchor top_left{HAnchor::Left, VAnchor::Top};
    // In the first case a cell takes 110 by 55 with its spacing: the second centre is 50 + 110 =
    // 160 and the fourth child wraps to y -25 - 55 = -80. The centred row has no column limit and
    // is 3 × 100 + 2 × 20 = 340 wide, so it starts at -170 with its first centre at -120.
    // Bottom-right in 400 × 300, a block of 200 × 200 spans x 0 to 200 and y 50 to -150, which
    // puts the first centre at (50, 0).
    const std::vector<Case> cases = {
        {"three columns with spacing", GridConstraint::Columns, 3, {100, 50}, {10, 5}, HAlign::Left, VAlign::Top,
         std::nullopt, {}, 5, -1, {{50, -25}, {160, -25}, {270, -25}, {50, -80}, {160, -80}}},
        {"hidden child takes no cell", GridConstraint::Columns, 3, {100, 50}, {10, 5}, HAlign::Left, VAlign::Top,
         std::nullopt, {}, 5, 1, {{50, -25}, {160, -25}, {270, -25}, {50, -80}}},
        {"two rows fill column by column", GridConstraint::Rows, 2, {100, 50}, {0, 0}, HAlign::Left, VAlign::Top,
         std::nullopt, {}, 5, -1, {{50, -25}, {50, -75}, {150, -25}, {150, -75}, {250, -25}}},
        {"one centred row", GridConstraint::Columns, 0, {100, 100}, {20, 0}, HAlign::Center, VAlign::Middle,
         std::nullopt, {}, 3, -1, {{-120, 0}, {0, 0}, {120, 0}}},
        {"top-left of the grid's rectangle", GridConstraint::Columns, 2, {100, 100}, {0, 0}, HAlign::Left,
         VAlign::Top, Vec2{400, 300}, {}, 3, -1, {{-150, 100}, {-50, 100}, {-150, 0}}},
        {"children anchored top-left land alike", GridConstraint::Columns, 2, {100, 100}, {0, 0}, HAlign::Left,
         VAlign::Top, Vec2{400, 300}, top_left, 3, -1, {{-150, 100}, {-50, 100}, {-150, 0}}},
        {"bottom-right of the grid's rectangle", GridConstraint::Columns, 2, {100, 100}, {0, 0}, HAlign::Right,
         VAlign::Bottom, Vec2{400, 300}, {}, 3, -1, {{50, 0}, {150, 0}, {50, -100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& grid_object = c.grid_size ? add(root, "Grid", *c.grid_size).game_object() : world.create("Grid", &root);
        std::vector<Widget*> children = fill(grid_object, c.children, c.cell, c.child_anchor);
        std::optional<Vec3> hidden_at;
        if (c.inactive >= 0) {
            // A place no cell would give, so that a grid which moved the hidden child would be
            // noticed.
            children[c.inactive]->transform().set_local_position({999, 999, 0});
            children[c.inactive]->game_object().set_active(false);
            hidden_at = children[c.inactive]->transform().local_position();
        }
        UiGrid& grid = grid_object.add_component<UiGrid>();  // lays out when enabled
        grid.set_cell_size(c.cell);
        grid.set_spacing(c.spacing);
        grid.set_constraint(c.constraint, c.count);
        grid.set_alignment(c.h, c.v);
        // The settings came after the component was enabled, so this lays the children out with
        // the whole case in force.
        grid.reposition();
        layout();

        std::size_t next = 0;
        for (int i = 0; i < c.children; ++i) {
            if (i == c.inactive) continue;
            // Stops the test before it reads past the expected centres. The count after the loop
            // catches the opposite, fewer active children than centres.
            ASSERT_LT(next, c.centers.size());
            EXPECT_NEAR(center(*children[i]).x, c.centers[next].x, 1e-3f) << "child " << i;
            EXPECT_NEAR(center(*children[i]).y, c.centers[next].y, 1e-3f) << "child " << i;
            ++next;
        }
        EXPECT_EQ(next, c.centers.size());
        if (hidden_at) {
            EXPECT_EQ(children[c.inactive]->transform().local_position(), *hidden_at);
        }
        world.destroy_immediate(grid_object);
    }
}

TEST_F(Grids, LaysOutWhenEnabledAndClosesGapsOnReposition) {
    GameObject& grid_object = world.create("Grid", &root);
    // Inactive before the grid is added, so that adding the component does not lay out yet.
    grid_object.set_active(false);
    std::vector<Widget*> items = fill(grid_object, 3, {100, 100});
    UiGrid& grid = grid_object.add_component<UiGrid>();
    grid.set_constraint(GridConstraint::Columns, 3);
    EXPECT_EQ(items[2]->transform().local_position().x, 0);  // not laid out while inactive

    grid_object.set_active(true);
    // No cell size is set here, so the numbers rest on the grid's defaults of 100 pixel cells
    // without spacing: the third centre is 2 × 100 + 50 = 250.
    EXPECT_FLOAT_EQ(items[2]->transform().local_position().x, 250);
    EXPECT_EQ(grid.columns(), 3);

    items[0]->game_object().set_active(false);
    // Only asks for a layout; the tick that follows carries it out. The two remaining children
    // then move up to 50 and 150.
    grid.reposition_next_frame();
    world.tick(testing::kFrame);
    EXPECT_FLOAT_EQ(items[1]->transform().local_position().x, 50);
    EXPECT_FLOAT_EQ(items[2]->transform().local_position().x, 150);
    // The block measures the cells in use, two of 100, and not the three columns allowed.
    EXPECT_EQ(grid.block_size(), (Vec2{200, 100}));
}

TEST_F(Grids, SortsByNameWhenAsked) {
    GameObject& grid_object = world.create("Grid", &root);
    // Created out of order on purpose: by sibling order Level03 would get the first cell, at 50,
    // instead of the last.
    Widget& c = add(grid_object, "Level03", {100, 100});
    Widget& a = add(grid_object, "Level01", {100, 100});
    Widget& b = add(grid_object, "Level02", {100, 100});
    UiGrid& grid = grid_object.add_component<UiGrid>();
    grid.set_sort_by_name(true);
    grid.reposition();
    EXPECT_FLOAT_EQ(a.transform().local_position().x, 50);
    EXPECT_FLOAT_EQ(b.transform().local_position().x, 150);
    EXPECT_FLOAT_EQ(c.transform().local_position().x, 250);
}

}  // namespace
}  // namespace engine
