/*
 * Places the active children of an object in equal cells by writing their local positions. A pass
 * gathers the children, derives columns and rows from their number, aligns the whole block in the
 * object's rectangle and then walks the cells. The counts stay stored after the pass and the block
 * size is computed from them, so they must be set before the block is measured.
 */
#include "engine/ui/ui_grid.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

void UiGrid::set_constraint(GridConstraint constraint, int count) {
    constraint_ = constraint;
    count_ = std::max(0, count);
}

void UiGrid::set_alignment(HAlign horizontal, VAlign vertical) {
    h_align_ = horizontal;
    v_align_ = vertical;
}

// Gaps lie only between cells: 3 columns of 100 with a gap of 10 measure 320. With no cells the
// extent is 0, not minus one gap.
Vec2 UiGrid::block_size() const {
    auto extent = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
    return {extent(columns_, cell_size_.x, spacing_.x), extent(rows_, cell_size_.y, spacing_.y)};
}

void UiGrid::LateUpdate() {
    if (!pending_) return;
    reposition();
}

void UiGrid::reposition() {
    pending_ = false;
    GameObject& self = game_object();
    std::vector<GameObject*> cells;
    for (std::size_t i = 0; i < self.child_count(); ++i)
        if (GameObject& child = self.child(i); child.active_self() && !child.destroy_pending()) cells.push_back(&child);
    if (sort_by_name_)
        std::stable_sort(cells.begin(), cells.end(),
                         [](const GameObject* a, const GameObject* b) { return a->name() < b->name(); });

    const int n = static_cast<int>(cells.size());
    // A count above the number of children shrinks to it, so empty cells never widen the block; 0
    // puts all in one line. `other` rounds up: 7 children at 3 per line give (7 + 2) / 3 = 3
    // lines.
    const int fixed = count_ > 0 ? std::min(count_, n) : n;
    const int other = fixed > 0 ? (n + fixed - 1) / fixed : 0;
    columns_ = constraint_ == GridConstraint::Columns ? fixed : other;
    rows_ = constraint_ == GridConstraint::Columns ? other : fixed;

    const Rect frame = anchor_rect(self);
    const Vec2 block = block_size();
    const float left = frame.min.x + (frame.width() - block.x) * free_share(h_align_);
    const float top = frame.max.y - (frame.height() - block.y) * free_share(v_align_);
    const Vec2 pitch = cell_size_ + spacing_;
    for (int i = 0; i < n; ++i) {
        int column = constraint_ == GridConstraint::Columns ? i % std::max(1, columns_) : i / std::max(1, rows_);
        int row = constraint_ == GridConstraint::Columns ? i / std::max(1, columns_) : i % std::max(1, rows_);
        // Here y grows upward, so later rows subtract from `top`.
        Vec2 center{left + column * pitch.x + cell_size_.x / 2, top - row * pitch.y - cell_size_.y / 2};
        Transform& placed = cells[i]->transform();
        Vec2 offset = center - anchor_point(*cells[i], frame);
        placed.set_local_position({offset.x, offset.y, placed.local_position().z});
    }
}

}  // namespace engine
