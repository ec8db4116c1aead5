#pragma once
// Lays the active children of its object out in a grid of equal cells, in sibling order (or by
// name): row by row with a fixed number of columns, or column by column with a fixed number of
// rows. Inactive children are skipped and take no cell. Each child's pivot goes to the centre of
// its cell. The block of cells is aligned inside the object's widget rectangle (or about its
// origin when it has none).
//
// It lays out when enabled and whenever reposition() is called (after children were added,
// removed, shown or hidden); reposition_next_frame() defers it to the next LateUpdate.

#include "engine/base/math.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/alignment.hpp"

namespace engine {

enum class GridConstraint {
    Columns,  // `count` cells per row, rows added as needed (0: one row)
    Rows,     // `count` cells per column, columns added as needed (0: one column)
};

class UiGrid : public Component {
public:
    // Canvas pixels.
    Vec2 cell_size() const { return cell_size_; }
    void set_cell_size(Vec2 size) { cell_size_ = size; }
    // Gap between neighbouring cells, canvas pixels.
    Vec2 spacing() const { return spacing_; }
    void set_spacing(Vec2 spacing) { spacing_ = spacing; }

    GridConstraint constraint() const { return constraint_; }
    int count() const { return count_; }
    void set_constraint(GridConstraint constraint, int count);

    HAlign horizontal_alignment() const { return h_align_; }
    VAlign vertical_alignment() const { return v_align_; }
    void set_alignment(HAlign horizontal, VAlign vertical);

    bool sort_by_name() const { return sort_by_name_; }
    void set_sort_by_name(bool by_name) { sort_by_name_ = by_name; }

    void reposition();
    void reposition_next_frame() { pending_ = true; }
    // Columns and rows of the last layout.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Size of the block of cells of the last layout, canvas pixels.
    Vec2 block_size() const;

    void OnEnable() override { reposition(); }
    void LateUpdate() override;

private:
    Vec2 cell_size_{100, 100};
    Vec2 spacing_{};
    GridConstraint constraint_ = GridConstraint::Columns;
    int count_ = 0;
    HAlign h_align_ = HAlign::Left;
    VAlign v_align_ = VAlign::Top;
    bool sort_by_name_ = false;
    bool pending_ = false;
    int columns_ = 0, rows_ = 0;
};

}  // namespace engine
